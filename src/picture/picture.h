#pragma once
// The picture of the table for a display beside the console (the browser
// page draws it): a listener on the traces of the table's operations that keeps what they
// did since the last key, and gives the table as it stands with those marks
// as one JSON object. It reads the table itself, never the screen.

#include <string>
#include <vector>

#include "design/design.h"
#include "table/hash_table.h"

class TablePicture final : public TableListener {
 public:
  void Traced(const HashTable& table, TableOperation operation, NameString name,
              const design::Trace& trace) override;
  void Cleared(const HashTable& table) override;

  // A key was taken: the operations after it are marked afresh. The last name
  // hashed stays.
  void KeyTaken();

  // The table and its marks, in UTF-8:
  //   {"buckets":[{"count":2,"mark":"insert","names":[{"name":"Nagy László"},
  //     {"name":"Sebestyén Ferenc","mark":"inserted"}],"removed":[]}, ...16],
  //    "operations":[{"kind":"insert","name":"…","bucket":10,"compared":0,
  //     "found":false,"value":78,"rows":[3,6],"algorithm":"chainInsert",
  //     "steps":[[1,-1,10,"empty",null,0,0], ...]}, ...],
  //    "lines":{"chainInsert":["b = H mod m", ...]},
  //    "hash":{"name":"…","letters":["N",…],"bytes":[78,…],"steps":[78,…],
  //     "bucket":10} or null}
  // A bucket's mark is the kind of the last operation on it since the key
  // ("insert", "search", "delete", "hash"); a name's is "inserted", "compared" or
  // "found"; "removed" holds the names deleted since the key, each with the
  // place in the chain it left ("index": the names before it). An
  // operation's "value" is its hash H (the XOR of its bytes), "rows" the
  // first row of the screen its lines went to and the row after the last,
  // its steps those of design/steps.h (picture/steps_json.h), and "lines"
  // the algorithms' lines in the learner's language.
  void Write(std::string& json) const;

 private:
  void WriteBucket(std::string& json, int b) const;
  unsigned WriteOperations(std::string& json) const;
  void WriteHash(std::string& json) const;
  // A name by its place: its bucket and the names before it in the chain.
  struct NodeMark {
    int Bucket;
    int Index;
    const char* Mark;
  };
  // A name deleted since the key, with the number of names now before the
  // place it left; kept in chain order.
  struct Gone {
    int Bucket;
    int Index;
    NameString Name;
  };
  struct Operation {
    const char* Kind;
    NameString Name;
    int Bucket;
    int Compared;
    bool Found;
    TableOperation Done;
    design::Trace Trace;
    int Row;  // the cursor's row (from 0) when it was traced: where its lines begin
  };

  void Mark(int bucket, int index, const char* mark);
  void Removed(int bucket, int index, NameString name);

  const HashTable* table_ = nullptr;
  std::vector<NodeMark> marks_;
  std::vector<Gone> gone_;
  std::vector<Operation> operations_;
  const char* bucket_marks_[kBucketCount] = {};
  bool hashed_ = false;
  NameString hashed_name_{};
  int hashed_bucket_ = 0;
};
