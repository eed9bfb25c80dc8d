/*
 * Keeps a record of what the table's operations did and writes it, beside the chains as they
 * stand, as one JSON object. Each trace updates three things together: the marks on names, the
 * mark on the bucket and the list of removed names, all held by bucket and chain index. Write then
 * joins those marks to the live chains by the same index, so an operation that is not traced here
 * leaves them pointing at the wrong names. The table is kept by pointer and read at writing time,
 * so it must still exist then.
 */
#include "picture/picture.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "console/charset.h"
#include "console/console.h"
#include "console/cp852.h"
#include "picture/json.h"
#include "picture/steps_json.h"

namespace {

// Indexed by the value of TableOperation, so the order must follow that enum's.
constexpr const char* kOperationKinds[] = {"insert", "search", "delete", "hash"};

using picture_json::WriteNumber;
using picture_json::WriteString;

}  // namespace

// Keeps at most one mark per place: a later operation on the same name replaces the earlier mark,
// so a name inserted and then found ends as "found". Only the pointer is stored, so the text must
// outlive the picture, as the string literals passed here do.
void TablePicture::Mark(int bucket, int index, const char* mark) {
  for (NodeMark& marked : marks_) {
    if (marked.Bucket == bucket && marked.Index == index) {
      marked.Mark = mark;
      return;
    }
  }
  marks_.push_back({bucket, index, mark});
}

// Files one operation: the bucket's mark and the last hash are set for every kind, then the names'
// marks according to how the walk ended.
void TablePicture::Traced(const HashTable& table, TableOperation operation, NameString name,
                          const design::Trace& trace) {
  table_ = &table;
  const int bucket = trace.Home;
  const char* kind = kOperationKinds[static_cast<int>(operation)];
  bucket_marks_[bucket] = kind;
  hashed_ = true;
  hashed_name_ = name;
  hashed_bucket_ = bucket;
  const int met = static_cast<int>(trace.Visited.size());
  if (operation == TableOperation::kInsert) {
    // The walk passed met names, so the new one stands at index met: after two names, index 2.
    // Compared is given as 0 however long the walk was.
    operations_.push_back({kind, name, bucket, 0, false, operation, trace, CursorRow() - 1});
    Mark(bucket, met, "inserted");
    return;
  }
  const bool found = trace.Result == design::Outcome::kFound ||
                     trace.Result == design::Outcome::kDeleted;
  operations_.push_back({kind, name, bucket, operation == TableOperation::kHash ? 0 : met,
                         found, operation, trace, CursorRow() - 1});
  // Hashing alone visits no chain, so it leaves the names unmarked.
  if (operation == TableOperation::kHash) return;
  // The names compared before the last keep their places; the last is the
  // one found, or the tail where the walk stopped.
  for (int i = 0; i + 1 < met; ++i) Mark(bucket, i, "compared");
  // With an empty chain there is no last name, and met - 1 would be -1.
  if (met == 0) return;
  if (trace.Result == design::Outcome::kDeleted) {
    // The marks just set all lie before met - 1, so the shift made by the removal does not touch
    // them.
    Removed(bucket, met - 1, name);
  } else {
    Mark(bucket, met - 1, found ? "found" : "compared");
  }
}

void TablePicture::Removed(int bucket, int index, NameString name) {
  // The names behind it move one place up, marks and all.
  std::vector<NodeMark> kept;
  // With marks at 1, 2 and 3 and the name at 1 removed, the first mark is dropped and the others
  // become 1 and 2.
  for (NodeMark marked : marks_) {
    if (marked.Bucket == bucket && marked.Index == index) continue;
    if (marked.Bucket == bucket && marked.Index > index) --marked.Index;
    kept.push_back(marked);
  }
  marks_ = std::move(kept);
  // Names that left from behind it now stand where it stood, after it, as
  // they did in the chain; those that left from before it stay before it.
  auto at = gone_.begin();
  // The place is sought before the indexes below are lowered, since afterwards a name from just
  // behind would look like one from before. Take A, B, C: deleting C records index 2; deleting B,
  // at 1, stops in front of C, whose index then drops to 1, and the list reads B, C. The loop that
  // follows changes values only, so the iterator stays valid.
  while (at != gone_.end() && (at->Bucket < bucket || (at->Bucket == bucket && at->Index <= index))) {
    ++at;
  }
  for (Gone& gone : gone_) {
    if (gone.Bucket == bucket && gone.Index > index) --gone.Index;
  }
  gone_.insert(at, {bucket, index, name});
}

// The marks go because their places no longer exist, but operations_ stays: the operations told
// earlier since the key are still written.
void TablePicture::Cleared(const HashTable& table) {
  table_ = &table;
  marks_.clear();
  gone_.clear();
  std::fill(std::begin(bucket_marks_), std::end(bucket_marks_), nullptr);
}

void TablePicture::KeyTaken() {
  marks_.clear();
  gone_.clear();
  operations_.clear();
  std::fill(std::begin(bucket_marks_), std::end(bucket_marks_), nullptr);
}

void TablePicture::Write(std::string& json) const {
  json += "{\"buckets\":[";
  for (int b = 0; b < kBucketCount; ++b) {
    if (b > 0) json += ',';
    WriteBucket(json, b);
  }
  json += "],\"operations\":[";
  // The operations are written first because only this pass tells which algorithms' lines are
  // needed.
  const unsigned used = WriteOperations(json);
  json += ']';
  picture_json::WriteAlgorithmLines(json, used);
  json += ",\"hash\":";
  WriteHash(json);
  json += '}';
}

// A bucket: its count and mark, its names with theirs, and the names
// removed from it since the last key.
void TablePicture::WriteBucket(std::string& json, int b) const {
  // Until a first trace or clearing gives a table, each bucket is written with count 0 and no
  // names.
  const Bucket* bucket = table_ ? &(*table_)[b] : nullptr;
  json += "{\"count\":";
  WriteNumber(json, bucket ? bucket->Count : 0);
  if (bucket_marks_[b]) {
    json += ",\"mark\":\"";
    json += bucket_marks_[b];
    json += '"';
  }
  json += ",\"names\":[";
  int index = 0;
  for (const NameNode* node = bucket ? bucket->Head : nullptr; node; node = node->Next, ++index) {
    if (index > 0) json += ',';
    json += "{\"name\":";
    WriteString(json, NameText(node->Name));
    for (const NodeMark& marked : marks_) {
      if (marked.Bucket == b && marked.Index == index) {
        json += ",\"mark\":\"";
        json += marked.Mark;
        json += '"';
      }
    }
    json += '}';
  }
  json += "],\"removed\":[";
  bool first = true;
  for (const Gone& gone : gone_) {
    if (gone.Bucket != b) continue;
    if (!first) json += ',';
    first = false;
    json += "{\"index\":";
    WriteNumber(json, gone.Index);
    json += ",\"name\":";
    WriteString(json, NameText(gone.Name));
    json += '}';
  }
  json += "]}";
}

// The operations since the last key, each with its steps; returns the
// algorithms they used (a bit each).
unsigned TablePicture::WriteOperations(std::string& json) const {
  unsigned used = 0;
  for (std::size_t i = 0; i < operations_.size(); ++i) {
    const Operation& operation = operations_[i];
    if (i > 0) json += ',';
    json += "{\"kind\":\"";
    json += operation.Kind;
    json += "\",\"name\":";
    WriteString(json, NameText(operation.Name));
    json += ",\"bucket\":";
    WriteNumber(json, operation.Bucket);
    json += ",\"compared\":";
    WriteNumber(json, operation.Compared);
    json += operation.Found ? ",\"found\":true" : ",\"found\":false";
    json += ",\"value\":";
    WriteNumber(json, XorOfBytes(NameText(operation.Name)));
    json += ",\"rows\":[";
    WriteNumber(json, operation.Row);
    json += ',';
    // An operation's lines end where the next one's begin; the last one's end at the cursor as it
    // is now. Operations traced at rows 3 and 6 give the first [3,6].
    WriteNumber(json, i + 1 < operations_.size() ? operations_[i + 1].Row : CursorRow() - 1);
    json += ']';
    // A hash has no steps, so it gets no algorithm field and sets no bit.
    if (operation.Done != TableOperation::kHash) {
      const design::Operation done = operation.Done == TableOperation::kInsert ? design::Operation::kInsert
                                     : operation.Done == TableOperation::kSearch ? design::Operation::kSearch
                                                                                 : design::Operation::kDelete;
      used |= 1u << static_cast<unsigned>(picture_json::WriteSteps(
                  json, design::Strategy::kChaining, done, operation.Name, operation.Trace));
    }
    json += '}';
  }
  return used;
}

// The name last hashed, byte by byte: its letters, their bytes, the XOR so
// far after each and the bucket; null when none was.
void TablePicture::WriteHash(std::string& json) const {
  if (!hashed_) {
    json += "null";
    return;
  }
  std::string_view text = NameText(hashed_name_);
  json += "{\"name\":";
  WriteString(json, text);
  json += ",\"letters\":[";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) json += ',';
    // CP852 holds each letter in one byte, so a one-byte piece is a whole letter; in UTF-8 it may
    // take more.
    WriteString(json, text.substr(i, 1));
  }
  json += "],\"bytes\":[";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) json += ',';
    WriteNumber(json, static_cast<uint8_t>(text[i]));
  }
  json += "],\"steps\":[";
  uint8_t accumulator = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) json += ',';
    // The cast keeps bytes above 127 from turning negative where char is signed. For "Na" the
    // bytes are 78 and 97, and the steps 78 and 78 ^ 97 = 47.
    accumulator ^= static_cast<uint8_t>(text[i]);
    WriteNumber(json, accumulator);
  }
  json += "],\"bucket\":";
  WriteNumber(json, hashed_bucket_);
  json += '}';
}
