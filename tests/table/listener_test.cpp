#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "narrator/narrator.h"
#include "console/pages.h"
#include "table_fixture.h"

namespace {

// Writes every event as one line: its kind (for Hashed, the operation's), the bucket, the position
// in the chain and the name, in UTF-8.
// Writes every operation's trace as lines: its kind, its bucket and its name;
// then each name compared (bucket:place in the chain), the name inserted or
// the name removed, in UTF-8.
class RecordingListener final : public TableListener {
 public:
  void Traced(const HashTable& table, TableOperation operation, NameString name,
              const design::Trace& trace) override {
    constexpr const char* kKinds[] = {"insert", "search", "delete", "hash"};
    Note(kKinds[static_cast<int>(operation)], trace.Home, -1, name);
    last_table = &table;
    const int met = static_cast<int>(trace.Visited.size());
    if (operation == TableOperation::kInsert) {
      Note("inserted", trace.Home, met, name);
      return;
    }
    for (int i = 0; i < met; ++i) Note("compared", trace.Home, i, trace.Visited[i].Name);
    if (trace.Result == design::Outcome::kDeleted) Note("removed", trace.Home, met - 1, name);
  }
  void Cleared(const HashTable& table) override {
    events.push_back("cleared");
    last_table = &table;
  }

  std::vector<std::string> events;
  const HashTable* last_table = nullptr;
  // When set, each event also says how many key waits came before it.
  const std::vector<Screen>* waits = nullptr;

 private:
  void Note(const char* kind, int bucket, int index, NameString name) {
    std::string event = std::string(kind) + " " + std::to_string(bucket);
    if (index >= 0) event += ":" + std::to_string(index);
    event += " " + Utf8(NameText(name));
    if (waits) event += " @" + std::to_string(waits->size());
    events.push_back(event);
  }
};

class ListenerTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    previous_ = SetTableListener(&listener_);
  }
  void TearDown() override {
    SetTableListener(previous_);
    TableTest::TearDown();
  }
  static NameString Name(std::string_view utf8) { return MakeName(Cp852(utf8)); }
  RecordingListener listener_;
  TableListener* previous_ = nullptr;
};

// The first two names of the standard run share bucket 10.
TEST_F(ListenerTest, AnInsertionReportsItsBucketAndTheChainPositionItTakes) {
  TellInsert(table_, Name("Nagy László"));
  TellInsert(table_, Name("Sebestyén Ferenc"));
  TellInsert(table_, Name("Farkas Sándor"));
  EXPECT_EQ(listener_.events, (std::vector<std::string>{
                                  "insert 10 Nagy László",
                                  "inserted 10:0 Nagy László",
                                  "insert 10 Sebestyén Ferenc",
                                  "inserted 10:1 Sebestyén Ferenc",
                                  "insert 8 Farkas Sándor",
                                  "inserted 8:0 Farkas Sándor",
                              }));
  EXPECT_EQ(listener_.last_table, &table_);
}

// Bucket 1 holds A, Q, a, Q: a probe compares from the head up to the first
// node that holds the key, or to the chain's end; an empty bucket compares
// nothing. A deletion removes the first match.
TEST_F(ListenerTest, AProbeReportsEveryNodeItComparedAndADeletionTheNodeItRemoved) {
  for (const char* name : {"A", "Q", "a", "Q"}) TellInsert(table_, Name(name));
  listener_.events.clear();
  bool found = false;
  TellSearch(table_, Name("a"), found);
  TellSearch(table_, Name("1"), found);
  TellSearch(table_, Name("B"), found);
  TellDelete(table_, Name("Q"), found);
  EXPECT_EQ(listener_.events, (std::vector<std::string>{
                                  "search 1 a",
                                  "compared 1:0 A",
                                  "compared 1:1 Q",
                                  "compared 1:2 a",
                                  "search 1 1",
                                  "compared 1:0 A",
                                  "compared 1:1 Q",
                                  "compared 1:2 a",
                                  "compared 1:3 Q",
                                  "search 2 B",
                                  "delete 1 Q",
                                  "compared 1:0 A",
                                  "compared 1:1 Q",
                                  "removed 1:1 Q",
                              }));
  EXPECT_EQ(Chain(1), (std::vector<std::string>{"A", "a", "Q"}));
}

// A trace that starts a new page waits for its key first: the whole operation
// is reported after that wait, with the page that shows it.
TEST_F(ListenerTest, AnOperationThatTurnsThePageIsReportedAfterItsKeyWait) {
  TellInsert(table_, Name("A"));
  listener_.events.clear();
  listener_.waits = &device_.Waits;
  bool found = false;
  for (const char* name : {"A", "Q"}) {
    while (CursorRow() < kTracePageRow) NewLine();
    TellSearch(table_, Name(name), found);
    while (CursorRow() < kTracePageRow) NewLine();
    TellDelete(table_, Name(name), found);
  }
  while (CursorRow() < kTracePageRow) NewLine();
  TellInsert(table_, Name("B"));
  EXPECT_EQ(listener_.events, (std::vector<std::string>{
                                  "search 1 A @1",
                                  "compared 1:0 A @1",
                                  "delete 1 A @2",
                                  "compared 1:0 A @2",
                                  "removed 1:0 A @2",
                                  "search 1 Q @3",
                                  "delete 1 Q @4",
                                  "insert 2 B @5",
                                  "inserted 2:0 B @5",
                              }));
}

TEST_F(ListenerTest, AHashShownAloneIsReportedAsAHash) {
  EXPECT_EQ(TellHash(table_, Name("Czipot Sándor")), 15);
  EXPECT_EQ(listener_.events, std::vector<std::string>{"hash 15 Czipot Sándor"});
}

TEST_F(ListenerTest, ClearingTheTableIsReported) {
  ClearTable(table_);
  TellCleared(table_);
  EXPECT_EQ(listener_.events, std::vector<std::string>{"cleared"});
  EXPECT_EQ(listener_.last_table, &table_);
}

}  // namespace
