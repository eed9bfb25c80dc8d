#pragma once
// A hash table on a scripted console; its nodes are released after each test.

#include <string>
#include <vector>

#include "narrator/narrator.h"
#include "console_fixture.h"
#include "table/hash_table.h"

class TableTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    ClearTable(table_);
    ComparisonCount = 0;
  }
  void TearDown() override {
    for (Bucket& bucket : table_) {
      while (NameNode* node = bucket.Head) {
        bucket.Head = node->Next;
        delete node;
      }
    }
  }
  // The names of bucket b's chain, head first, as UTF-8.
  std::vector<std::string> Chain(int b) const {
    std::vector<std::string> names;
    for (const NameNode* node = table_[b].Head; node != nullptr; node = node->Next) {
      names.push_back(Utf8(NameText(node->Name)));
    }
    return names;
  }
  HashTable table_;
};
