// The design picture's JSON after a workbench's traced operations.

#include "picture/curve_picture.h"
#include "picture/design_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
            "\"slot\":6,\"comparisons\":2,\"from\":0,\"to\":0},"
            "{\"kind\":\"search\",\"name\":\"h\",\"value\":104,\"home\":6,\"step\":0,"
            "\"visited\":[{\"slot\":6,\"state\":\"tombstone\"},{\"slot\":0,\"state\":\"name\","
            "\"name\":\"h\"}],\"outcome\":\"found\",\"slot\":0,\"comparisons\":2,\"from\":0,"
            "\"to\":0}]}");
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
          "\"outcome\":\"inserted\",\"slot\":1,\"comparisons\":0,\"now\":3,\"from\":2,\"to\":4}"),
      std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"kind\":\"redesign\",\"from\":4,\"to\":5},"
                      "{\"kind\":\"empty\",\"from\":4,\"to\":4}"),
            std::string::npos)
      << json;
}

TEST(DesignPictureTest, NothingKeptWithoutAWorkbench) {
  DesignPicture picture;
  design::Workbench bench;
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
  bench.Insert(Name("a"));
  design::Growth growth;
  design::Trace trace = bench.Insert(Name("d"), &growth);
  ASSERT_EQ(growth.To, 4);
  picture.Traced(DesignPicture::Kind::kInsert, Name("d"), trace, growth);
  EXPECT_NE(Json(picture).find("\"now\":0,\"from\":2,\"to\":4}"), std::string::npos)
      << Json(picture);
}

}  // namespace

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
