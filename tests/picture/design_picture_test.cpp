// The design picture's JSON after a workbench's traced operations.

#include "picture/curve_picture.h"
#include "picture/design_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "picture/json.h"
#include "texts/design_texts.h"

namespace {

// An algorithm's lines as the picture writes them.
template <std::size_t N>
std::string LinesJson(const std::array<std::string_view, N>& lines) {
  std::string json;
  for (std::string_view line : lines) {
    if (!json.empty()) json += ',';
    picture_json::WriteString(json, line);
  }
  return json;
}

NameString Name(std::string_view ascii) {
  return MakeName(ascii);
}

std::string Json(const DesignPicture& picture) {
  std::string json;
  picture.Write(json);
  return json;
}

// Seven slots, the byte sum, linear probing: "a" (97) and "h" (104) both
// have home 6, so "h" wraps round to slot 0.
TEST(DesignPictureTest, SlotsTombstoneAndTheLastProbe) {
  design::Workbench bench(
      {7, design::HashFunction::kSum, design::Strategy::kLinear, design::Resize::kNone, 0.75});
  DesignPicture picture;
  picture.Follow(&bench);
  for (std::string_view name : {"a", "h"}) {
    picture.Traced(DesignPicture::Kind::kInsert, Name(name), bench.Insert(Name(name)), {});
  }
  picture.KeyTaken();
  picture.Traced(DesignPicture::Kind::kDelete, Name("a"), bench.Delete(Name("a")), {});
  picture.Traced(DesignPicture::Kind::kSearch, Name("h"), bench.Search(Name("h")), {});
  EXPECT_EQ(Json(picture),
            "{\"design\":{\"size\":7,\"hash\":\"sum\",\"strategy\":\"linear\",\"growth\":\"none\","
            "\"limit\":\"0.75\",\"names\":1,\"tombstones\":1},\"slots\":["
            "{\"state\":\"name\",\"name\":\"h\",\"home\":6},{\"state\":\"empty\"},"
            "{\"state\":\"empty\"},{\"state\":\"empty\"},{\"state\":\"empty\"},"
            "{\"state\":\"empty\"},{\"state\":\"tombstone\"}],\"operations\":["
            "{\"kind\":\"delete\",\"name\":\"a\",\"value\":97,\"home\":6,\"step\":0,"
            "\"visited\":[{\"slot\":6,\"state\":\"name\",\"name\":\"a\"}],\"outcome\":\"deleted\","
            "\"slot\":6,\"comparisons\":2,\"algorithm\":\"slotProbe\",\"open\":true,\"steps\":["
            "[1,-1,6,\"empty\",null,0,0],[2,0,6,\"name\",\"a\",0,0],[4,0,6,\"name\",\"a\",1,2],"
            "[6,0,6,\"name\",\"a\",1,2]],\"rows\":[0,0],\"from\":0,\"to\":0},"
            "{\"kind\":\"search\",\"name\":\"h\",\"value\":104,\"home\":6,\"step\":0,"
            "\"visited\":[{\"slot\":6,\"state\":\"tombstone\"},{\"slot\":0,\"state\":\"name\","
            "\"name\":\"h\"}],\"outcome\":\"found\",\"slot\":0,\"comparisons\":2,"
            "\"algorithm\":\"slotProbe\",\"open\":true,\"steps\":[[1,-1,6,\"empty\",null,0,0],"
            "[2,0,6,\"tombstone\",null,0,0],[5,0,6,\"tombstone\",null,0,0],[2,1,0,\"name\",\"h\",0,0],"
            "[4,1,0,\"name\",\"h\",1,2]],\"rows\":[0,0],\"from\":0,\"to\":0}],"
            "\"lines\":{\"slotProbe\":[" + LinesJson(DesignText().SlotProbeLines) + "]}}");
}

// A growth: the name's bucket in the smaller table, then in the larger;
// chaining lists chains.
TEST(DesignPictureTest, GrowthAndChains) {
  design::Workbench bench({2, design::HashFunction::kSum, design::Strategy::kChaining,
                           design::Resize::kDoubling, 0.75});
  DesignPicture picture;
  picture.Follow(&bench);
  design::Growth growth;
  bench.Insert(Name("a"));
  design::Trace trace = bench.Insert(Name("c"), &growth);
  picture.Traced(DesignPicture::Kind::kInsert, Name("c"), trace, growth);
  picture.Redesigned(4, 5);
  picture.Emptied();
  std::string json = Json(picture);
  EXPECT_NE(json.find("\"buckets\":[{\"names\":[]},{\"names\":[\"a\"]},{\"names\":[]},"
                      "{\"names\":[\"c\"]}]"),
            std::string::npos)
      << json;
  EXPECT_NE(
      json.find(
          "\"outcome\":\"inserted\",\"slot\":1,\"comparisons\":0,\"now\":3,"),
      std::string::npos)
      << json;
  // Each name's way in the growth: [name, before, after, home before].
  EXPECT_NE(json.find("\"grown\":[[\"a\",1,1,1],[\"c\",1,3,1]],\"rows\":[0,0],\"from\":2,\"to\":4}"),
      std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"kind\":\"redesign\",\"rows\":[0,0],\"from\":4,\"to\":5},"
                      "{\"kind\":\"empty\",\"rows\":[0,0],\"from\":4,\"to\":4}"),
            std::string::npos)
      << json;
}

TEST(DesignPictureTest, NothingKeptWithoutAWorkbench) {
  DesignPicture picture;
  design::Workbench bench;
  // The name enters the workbench, but the operation is dropped, and following later does not
  // bring it back.
  picture.Traced(DesignPicture::Kind::kInsert, Name("a"), bench.Insert(Name("a")), {});
  EXPECT_FALSE(picture.Following());
  picture.Follow(&bench);
  EXPECT_NE(Json(picture).find("\"operations\":[]"), std::string::npos);
}

// The limit as the lab shows it, rounded: 0.29 is 28.999... hundredths.
TEST(DesignPictureTest, TheLimitIsRoundedAsTheLabShowsIt) {
  for (auto [limit, shown] :
       {std::pair{0.29, "\"limit\":\"0.29\""}, std::pair{0.125, "\"limit\":\"0.125\""},
        std::pair{10.0, "\"limit\":\"10.00\""}}) {
    design::Workbench bench({7, design::HashFunction::kSum, design::Strategy::kLinear,
                             design::Resize::kDoubling, limit});
    DesignPicture picture;
    picture.Follow(&bench);
    EXPECT_NE(Json(picture).find(shown), std::string::npos) << limit << Json(picture);
  }
}

// "d" (100) grows the table from 2 buckets to 4 and ends in bucket 0: its
// place after the growth is written, 0 as any other.
TEST(DesignPictureTest, ANameInSlotZeroAfterAGrowthKeepsItsPlace) {
  design::Workbench bench({2, design::HashFunction::kSum, design::Strategy::kChaining,
                           design::Resize::kDoubling, 0.75});
  DesignPicture picture;
  picture.Follow(&bench);
  picture.Traced(DesignPicture::Kind::kInsert, Name("a"), bench.Insert(Name("a")), {});
  picture.KeyTaken();
  design::Growth growth;
  design::Trace trace = bench.Insert(Name("d"), &growth);
  ASSERT_EQ(growth.To, 4);
  picture.Traced(DesignPicture::Kind::kInsert, Name("d"), trace, growth);
  EXPECT_NE(Json(picture).find("\"now\":0,"), std::string::npos) << Json(picture);
  EXPECT_NE(Json(picture).find("\"grown\":[[\"a\",1,1,1],[\"d\",0,0,0]],\"rows\":[0,0],\"from\":2,\"to\":4}"),
            std::string::npos)
      << Json(picture);
}

// Robin Hood: an insertion's displacements, in order; a search that stopped
// early says so. Cuckoo: each name's second place beside its home, and an
// insertion's evictions and rebuilds.
TEST(DesignPictureTest, TheMovesOfRobinHoodAndTheTwoPlacesOfCuckoo) {
  design::Workbench robin({8, design::HashFunction::kSum, design::Strategy::kRobinHood,
                           design::Resize::kNone, 0.75});
  DesignPicture picture;
  picture.Follow(&robin);
  for (std::string_view name : {"A", "B", "I"}) {
    picture.Traced(DesignPicture::Kind::kInsert, Name(name), robin.Insert(Name(name)), {});
  }
  EXPECT_NE(Json(picture).find("\"moves\":[{\"name\":\"I\",\"to\":2},"
                               "{\"name\":\"B\",\"from\":2,\"to\":3}]"),
            std::string::npos)
      << Json(picture);
  picture.KeyTaken();
  picture.Traced(DesignPicture::Kind::kSearch, Name("Q"), robin.Search(Name("Q")), {});
  EXPECT_NE(Json(picture).find("\"stoppedEarly\":true"), std::string::npos) << Json(picture);

  design::Workbench cuckoo({5, design::HashFunction::kSum, design::Strategy::kCuckoo,
                            design::Resize::kNone, 0.75});
  picture.Follow(&cuckoo);
  picture.Traced(DesignPicture::Kind::kInsert, Name("A"), cuckoo.Insert(Name("A")), {});
  const design::Trace a = cuckoo.Search(Name("A"));
  // "A" (65) has home 0; its second place comes from the second hash.
  EXPECT_NE(Json(picture).find("{\"state\":\"name\",\"name\":\"A\",\"home\":0,\"other\":" +
                               std::to_string(a.Other) + "}"),
            std::string::npos)
      << Json(picture);
  EXPECT_NE(Json(picture).find("\"other\":" + std::to_string(a.Other) +
                               ",\"evictions\":0,\"rebuilds\":0"),
            std::string::npos)
      << Json(picture);
}

}  // namespace

// A growth's moves: each name told before from where it stood in the smaller
// table to where it stands in the larger, the name inserted from where its
// probe put it. "b" (98) goes from bucket 0 of 2 to bucket 2 of 4, "c" (99)
// from 1 to 3.
TEST(DesignPictureTest, AGrowthMovesEachNameFromItsOldPlace) {
  design::Workbench bench({2, design::HashFunction::kSum, design::Strategy::kChaining,
                           design::Resize::kDoubling, 0.75});
  DesignPicture picture;
  picture.Follow(&bench);
  picture.Traced(DesignPicture::Kind::kInsert, Name("b"), bench.Insert(Name("b")), {});
  picture.KeyTaken();
  design::Growth growth;
  design::Trace trace = bench.Insert(Name("c"), &growth);
  ASSERT_EQ(growth.To, 4);
  picture.Traced(DesignPicture::Kind::kInsert, Name("c"), trace, growth);
  EXPECT_NE(Json(picture).find("\"grown\":[[\"b\",0,2,0],[\"c\",1,3,1]]"), std::string::npos)
      << Json(picture);
}

// The cost curve as the page takes it: the CSV the lab writes, each
// strategy's stop, the axis tops and the session's table's load; a figure
// not measured is an empty cell.
TEST(CurvePictureTest, TheSweepAsCsvBesideTheSessionsTable) {
  design::Sweep sweep;
  sweep.Size = 20;
  sweep.Hash = design::HashFunction::kFnv1a;
  design::SweepPoint chained{0.05, 1, true, 2.0, 0.125, true, {true, 2.0, true, 0.1}};
  design::SweepPoint unmeasured{0.95, 19, false, 0, 0, false, {true, 10.5, false, 0}};
  sweep.Curves = {{design::Strategy::kChaining, {chained}, design::SweepStop::kNone},
                  {design::Strategy::kLinear, {unmeasured}, design::SweepStop::kUnplaced}};
  design::Workbench bench;
  bench.Insert(Name("a"));
  CurvePicture curve;
  EXPECT_FALSE(curve.Shown());
  curve.Show(sweep, &bench);
  std::string json;
  curve.Write(json);
  EXPECT_EQ(json,
            "{\"size\":20,\"hash\":\"fnv1a\",\"names\":1,\"slots\":16,\"top\":{\"hits\":2,"
            "\"misses\":2},\"strategies\":[{\"name\":\"chaining\",\"stop\":\"none\"},"
            "{\"name\":\"linear\",\"stop\":\"unplaced\"}],\"csv\":\"strategy,size,alpha,names,"
            "hit_measured,hit_predicted,miss_measured,miss_predicted\\n"
            "chaining,20,0.05,1,2.0000,2.0000,0.1250,0.1000\\n"
            "linear,20,0.95,19,,10.5000,,\\n\"}");
  curve.Forget();
  EXPECT_FALSE(curve.Shown());
}
