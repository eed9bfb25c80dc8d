/*
 * Listens to the hash table and writes its chains as JSON, with marks for what happened since the
 * last key. Hashed opens an operation record and Compared updates the newest one, so a comparison
 * must follow a Hashed call with no KeyTaken between. Marks and removed names refer to nodes by
 * address, and Write walks the live chains through the stored table pointer, so the table must
 * outlive this object's use of it.
 */
#include "picture/picture.h"

#include <algorithm>
#include <utility>

#include "console/charset.h"
#include "console/cp852.h"
#include "picture/json.h"

namespace {

constexpr const char* kOperationKinds[] = {"insert", "search", "delete", "hash"};

using picture_json::WriteNumber;
using picture_json::WriteString;

}  // namespace

// A node carries one mark and the latest wins: a name inserted and then found reads "found". The
// text pointer is kept, not copied, so it must be a literal.
void TablePicture::Mark(const NameNode& node, const char* mark) {
  for (NodeMark& marked : marks_) {
    if (marked.Node == &node) {
      marked.Mark = mark;
      return;
    }
  }
  marks_.push_back({&node, mark});
}

void TablePicture::Hashed(const HashTable& table, TableOperation operation, NameString name,
                          int bucket) {
  table_ = &table;
  const char* kind = kOperationKinds[static_cast<int>(operation)];
  bucket_marks_[bucket] = kind;
  operations_.push_back({kind, name, bucket, 0, false});
  hashed_ = true;
  hashed_name_ = name;
  hashed_bucket_ = bucket;
}

void TablePicture::Compared(int, int, const NameNode& node) {
  Operation& operation = operations_.back();
  ++operation.Compared;
  // Overwritten at each comparison, so the record ends with the result of the last one.
  operation.Found = node.Name == operation.Name;
  Mark(node, operation.Found ? "found" : "compared");
}

void TablePicture::Inserted(int, int, const NameNode& node) {
  Mark(node, "inserted");
}

void TablePicture::Removed(int bucket, int index, const NameNode& node) {
  // Stays null for the head of the chain. For index 2 the walk starts at the head and takes one
  // step, ending on the node at index 1.
  const NameNode* before = nullptr;
  if (index > 0) {
    before = (*table_)[bucket].Head;
    for (int i = 1; i < index; ++i) before = before->Next;
  }
  // The address must not stay behind: a later node allocated at the same place would inherit the
  // mark.
  marks_.erase(std::remove_if(marks_.begin(), marks_.end(),
                              [&](const NodeMark& marked) { return marked.Node == &node; }),
               marks_.end());
  // Names that left after this one now follow what this one followed, and
  // come after it, as they did in the chain.
  auto first_after = std::find_if(gone_.begin(), gone_.end(),
                                  [&](const Gone& gone) { return gone.After == &node; });
  // No entry may keep pointing at the node that is leaving, because Write looks for that address
  // in the chain. The search above has to come first, as this loop changes the very field it
  // tests.
  for (Gone& gone : gone_) {
    if (gone.After == &node) gone.After = before;
  }
  gone_.insert(first_after, {bucket, before, node.Name});
}

// Operations and the last hashed name are kept, so what was done before the emptying still shows
// until the next key.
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
    // Until a table has been reported the pointer is null, and each bucket is written with a count
    // of 0 and no names.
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
    for (const NameNode* node = bucket ? bucket->Head : nullptr; node; node = node->Next) {
      if (index++ > 0) json += ',';
      json += "{\"name\":";
      WriteString(json, NameText(node->Name));
      for (const NodeMark& marked : marks_) {
        if (marked.Node == node) {
          json += ",\"mark\":\"";
          json += marked.Mark;
          json += '"';
        }
      }
      json += '}';
    }
    json += "],\"removed\":[";
    // In chain order: by the number of names before each.
    std::vector<std::pair<int, const NameString*>> removed;
    for (const Gone& gone : gone_) {
      if (gone.Bucket != b) continue;
      int at = 0;
      // Counts the names up to and including the one it followed: 0 with none before it, 1 after
      // the head, 2 after the second node. The bucket cannot be null here, since After is set only
      // by walking the table.
      if (gone.After) {
        at = 1;
        for (const NameNode* node = bucket->Head; node && node != gone.After; node = node->Next) {
          ++at;
        }
      }
      removed.emplace_back(at, &gone.Name);
    }
    // Few, and mostly in order already: an insertion sort keeps equal places
    // in the order they left.
    for (std::size_t i = 1; i < removed.size(); ++i) {
      // The strict comparison leaves equal places unswapped: 2, 0, 2 becomes 0, 2, 2 with the two
      // 2s in their former order.
      for (std::size_t j = i; j > 0 && removed[j - 1].first > removed[j].first; --j) {
        std::swap(removed[j - 1], removed[j]);
      }
    }
    for (std::size_t i = 0; i < removed.size(); ++i) {
      if (i > 0) json += ',';
      json += "{\"index\":";
      WriteNumber(json, removed[i].first);
      json += ",\"name\":";
      WriteString(json, NameText(*removed[i].second));
      json += '}';
    }
    json += "]}";
  }
  json += "],\"operations\":[";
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
    json += operation.Found ? ",\"found\":true}" : ",\"found\":false}";
  }
  json += "],\"hash\":";
  // No name has been hashed yet in this picture's life; KeyTaken does not bring this state back.
  if (!hashed_) {
    json += "null}";
    return;
  }
  std::string_view text = NameText(hashed_name_);
  json += "{\"name\":";
  WriteString(json, text);
  json += ",\"letters\":[";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) json += ',';
    WriteString(json, text.substr(i, 1));
  }
  json += "],\"bytes\":[";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) json += ',';
    WriteNumber(json, static_cast<uint8_t>(text[i]));
  }
  json += "],\"steps\":[";
  // Each step is the XOR of the bytes so far: 78 and 97 give the steps 78 and 47. The steps are
  // recomputed from the name, while the bucket written after them is the one Hashed was given.
  uint8_t accumulator = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) json += ',';
    accumulator ^= static_cast<uint8_t>(text[i]);
    WriteNumber(json, accumulator);
  }
  json += "],\"bucket\":";
  WriteNumber(json, hashed_bucket_);
  json += "}}";
}
