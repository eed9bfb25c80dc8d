// The picture's JSON after the table's own operations on a scripted console.

#include "narrator/narrator.h"
#include "picture/picture.h"
#include "picture/trace_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "table_fixture.h"

namespace {

class PictureTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    previous_ = SetTableListener(&picture_);
    ClearTable(table_);
  }
  void TearDown() override {
    SetTableListener(previous_);
    TableTest::TearDown();
  }
  static NameString Name(std::string_view utf8) { return MakeName(Cp852(utf8)); }
  std::string Json() const {
    std::string json;
    picture_.Write(json);
    return json;
  }
  // The JSON object of bucket b.
  std::string BucketJson(int b) const {
    std::string json = Json();
    std::size_t at = json.find("{\"count\"");
    for (int i = 0; i < b; ++i) at = json.find("{\"count\"", at + 1);
    return json.substr(at, json.find("]}", json.find("\"removed\"", at)) + 2 - at);
  }
  TablePicture picture_;
  TableListener* previous_ = nullptr;
};

const std::string kEmptyBucket = "{\"count\":0,\"names\":[],\"removed\":[]}";

TEST_F(PictureTest, AnEmptyTableHasSixteenEmptyBucketsAndNoHash) {
  std::string buckets;
  for (int b = 0; b < kBucketCount; ++b) buckets += (b ? "," : "") + kEmptyBucket;
  EXPECT_EQ(Json(), "{\"buckets\":[" + buckets + "],\"operations\":[],\"lines\":{},\"hash\":null}");
}

// Bucket 1 gets A, Q, a (single letters whose low four bits are 1). The
// insertions since the last key are marked; after the key, a search marks
// what it compared up to the name it found.
TEST_F(PictureTest, TheOperationsSinceTheLastKeyAreMarked) {
  for (const char* name : {"A", "Q"}) TellInsert(table_, Name(name));
  picture_.KeyTaken();
  TellInsert(table_, Name("a"));
  EXPECT_EQ(BucketJson(1),
            "{\"count\":3,\"mark\":\"insert\",\"names\":[{\"name\":\"A\"},{\"name\":\"Q\"},"
            "{\"name\":\"a\",\"mark\":\"inserted\"}],\"removed\":[]}");
  picture_.KeyTaken();
  bool found = false;
  TellSearch(table_, Name("Q"), found);
  TellSearch(table_, Name("B"), found);
  EXPECT_EQ(BucketJson(1),
            "{\"count\":3,\"mark\":\"search\",\"names\":[{\"name\":\"A\",\"mark\":\"compared\"},"
            "{\"name\":\"Q\",\"mark\":\"found\"},{\"name\":\"a\"}],\"removed\":[]}");
  EXPECT_EQ(BucketJson(2), "{\"count\":0,\"mark\":\"search\",\"names\":[],\"removed\":[]}");
  std::string json = Json();
  // Each with its hash, its rows of the screen and its steps.
  EXPECT_NE(json.find("\"operations\":[{\"kind\":\"search\",\"name\":\"Q\",\"bucket\":1,"
                      "\"compared\":2,\"found\":true,\"value\":81,\"rows\":[9,11],"
                      "\"algorithm\":\"chainProbe\",\"open\":false,\"steps\":[[1,-1,1,\"empty\",null,0,0],"
                      "[2,-1,1,\"name\",\"A\",1,1],[2,-1,1,\"name\",\"Q\",2,2],[3,-1,1,\"name\",\"Q\",2,3]]},"
                      "{\"kind\":\"search\",\"name\":\"B\",\"bucket\":2,\"compared\":0,\"found\":false,"
                      "\"value\":66,\"rows\":[11,13],\"algorithm\":\"chainProbe\",\"open\":false,\"steps\":["
                      "[1,-1,2,\"empty\",null,0,0],[4,-1,2,\"empty\",null,0,0]]}]"),
            std::string::npos)
      << json;
}

// Deleted names are shown where they left their chain, in chain order, even
// when the name before them goes too.
TEST_F(PictureTest, DeletedNamesKeepTheirPlaceInTheChain) {
  for (const char* name : {"A", "Q", "a", "q"}) TellInsert(table_, Name(name));
  picture_.KeyTaken();
  bool found = false;
  TellDelete(table_, Name("Q"), found);
  TellDelete(table_, Name("a"), found);
  TellDelete(table_, Name("A"), found);
  EXPECT_EQ(BucketJson(1),
            "{\"count\":1,\"mark\":\"delete\",\"names\":[{\"name\":\"q\"}],\"removed\":["
            "{\"index\":0,\"name\":\"A\"},{\"index\":0,\"name\":\"Q\"},"
            "{\"index\":0,\"name\":\"a\"}]}");
  // Bucket 2: B, R, b, r; the later name goes first.
  for (const char* name : {"B", "R", "b", "r"}) TellInsert(table_, Name(name));
  TellDelete(table_, Name("r"), found);
  TellDelete(table_, Name("R"), found);
  EXPECT_EQ(BucketJson(2),
            "{\"count\":2,\"mark\":\"delete\",\"names\":[{\"name\":\"B\",\"mark\":"
            "\"compared\"},{\"name\":\"b\",\"mark\":\"compared\"}],\"removed\":["
            "{\"index\":1,\"name\":\"R\"},{\"index\":2,\"name\":\"r\"}]}");
  picture_.KeyTaken();
  EXPECT_EQ(BucketJson(1), "{\"count\":1,\"names\":[{\"name\":\"q\"}],\"removed\":[]}");
}

// The hash of the last name hashed stays after the key: its letters in UTF-8,
// its CP852 bytes and the XOR after each. "á" is byte A0 (160).
TEST_F(PictureTest, TheLastNameHashedIsWorkedOut) {
  bool found = false;
  TellSearch(table_, Name("Sá\"b"), found);
  picture_.KeyTaken();
  std::string json = Json();
  EXPECT_EQ(json.substr(json.find("\"hash\"")),
            "\"hash\":{\"name\":\"Sá\\\"b\",\"letters\":[\"S\",\"á\",\"\\\"\",\"b\"],"
            "\"bytes\":[83,160,34,98],\"steps\":[83,243,209,179],\"bucket\":3}}");
}

// Told that the table was emptied, the picture drops its marks (an
// insertion's, a removal's) even while the chains it is shown still hold
// names.
TEST_F(PictureTest, EmptyingTheTableDropsItsMarks) {
  bool found = false;
  TellInsert(table_, Name("A"));
  TellDelete(table_, Name("A"), found);
  TellInsert(table_, Name("A"));
  ASSERT_NE(BucketJson(1).find("\"mark\""), std::string::npos);
  ASSERT_NE(BucketJson(1).find("\"removed\":[{"), std::string::npos);
  TellCleared(table_);
  EXPECT_EQ(BucketJson(1), "{\"count\":1,\"names\":[{\"name\":\"A\"}],\"removed\":[]}");
  ReleaseChains(table_);
  TellCleared(table_);
  EXPECT_EQ(BucketJson(1), kEmptyBucket);
}

}  // namespace

// The quiz's traces, told apart from the tables: each with its steps, and
// forgotten at the next key.
TEST_F(PictureTest, TheTracesToldApartAreWrittenWithTheirSteps) {
  TracePicture traces;
  TraceListener* previous = SetTraceListener(&traces);
  InsertName(table_, Name("A"));
  const design::Trace trace = SearchName(table_, Name("Q"));
  TellExplained(design::Strategy::kChaining, design::Operation::kSearch, 81, Name("Q"), trace);
  SetTraceListener(previous);
  ASSERT_TRUE(traces.Any());
  std::string json;
  traces.Write(json);
  EXPECT_EQ(json.substr(0, json.find(",\"lines\"")),
            "{\"traces\":true,\"operations\":[{\"kind\":\"search\",\"name\":\"Q\",\"value\":81,"
            "\"home\":1,\"strategy\":\"chaining\",\"rows\":[0,0],\"algorithm\":\"chainProbe\",\"open\":false,\"steps\":["
            "[1,-1,1,\"empty\",null,0,0],[2,-1,1,\"name\",\"A\",1,1],[4,-1,1,\"empty\",null,1,2]]}]");
  traces.KeyTaken();
  EXPECT_FALSE(traces.Any());
}
