/*
 * Records the operations done on a workbench's table and writes them as JSON along with the table
 * as it stands. Follow starts with no records and a snapshot of where each name lies; Traced,
 * Redesigned and Emptied each append a record and then renew the snapshot, which so holds the
 * places before the next operation. They must therefore be called after each operation and before
 * another changes the table. Write puts out the table first, then the records in order, then the
 * lines of the algorithms those records used.
 */
#include "picture/design_picture.h"

#include "console/console.h"
#include "design/steps.h"
#include "picture/json.h"
#include "picture/steps_json.h"

namespace {

using design::Outcome;
using design::SlotState;
using picture_json::WriteNumber;
using picture_json::WriteString;

// Borrowed, never deleted here; null while no picture is set.
DesignPicture* design_picture = nullptr;

// Indexed by the number of a Kind, so the order here must be that enum's order.
constexpr const char* kKinds[] = {"insert", "search", "delete", "redesign", "empty"};
// Indexed by the number of a SlotState in the same way, both for the table's slots and for the
// visited ones.
constexpr const char* kStates[] = {"empty", "tombstone", "name"};

const char* OutcomeOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::kInserted:
      return "inserted";
    case Outcome::kFound:
      return "found";
    case Outcome::kDeleted:
      return "deleted";
    case Outcome::kMissed:
      return "missed";
    case Outcome::kNoReachableSlot:
      return "unreachable";
    // Leaves the switch for the return below it, so that the function returns a word on every
    // path.
    case Outcome::kFull:
      break;
  }
  return "full";
}

// Begins with a comma, so it can't write the first member of an object; callers write that one by
// hand.
void WriteField(std::string& json, const char* name, long long value) {
  json += ",\"";
  json += name;
  json += "\":";
  WriteNumber(json, value);
}

// The word goes in unescaped, which suits fixed words such as states and outcomes; the names held
// in the table go through WriteString instead.
void WriteWord(std::string& json, const char* name, std::string_view word) {
  json += ",\"";
  json += name;
  json += "\":\"";
  json += word;
  json += '"';
}

// A limit from 0.1 to 10 as the lab shows it: rounded to two decimals, or
// three for a limit given so (0.125).
void WriteLimit(std::string& json, double limit) {
  const int decimals = design::LimitDecimals(limit);
  const long long scale = decimals == 3 ? 1000 : 100;
  // Works in whole hundredths or thousandths; the added half makes the cast round instead of cut.
  // A limit of 0.75 becomes 75, and 0.125 with three decimals becomes 125.
  auto parts = static_cast<long long>(limit * static_cast<double>(scale) + 0.5);
  json += ",\"limit\":\"";
  WriteNumber(json, parts / scale);
  json += '.';
  // Takes the decimals from the highest down, which keeps inner zeros: for 1.05, parts is 105,
  // unit 10 gives 0 and unit 1 gives 5.
  for (long long unit = scale / 10; unit > 0; unit /= 10) {
    json += static_cast<char>('0' + parts / unit % 10);
  }
  json += '"';
}

}  // namespace

// Hands back the picture set before, so that a caller can put it back later.
DesignPicture* SetDesignPicture(DesignPicture* picture) {
  DesignPicture* previous = design_picture;
  design_picture = picture;
  return previous;
}

DesignPicture* CurrentDesignPicture() {
  return design_picture;
}

void DesignPicture::Follow(const design::Workbench* bench) {
  bench_ = bench;
  // Records made for the bench followed before would make no sense beside the new one's table.
  // With a null bench the recording methods return at once, and Write must not be called.
  operations_.clear();
  if (bench_) NoteLayout();
}

void DesignPicture::NoteLayout() {
  layout_.clear();
  const std::vector<NameString>& held = bench_->Held();
  const std::vector<int>& at = bench_->HeldAt();
  // Pairs each name with its place by index and stops at the shorter of the two lists.
  for (std::size_t j = 0; j < held.size() && j < at.size(); ++j) layout_.emplace_back(held[j], at[j]);
}

// Call it once the operation is done: the bench then gives the new places, while layout_ still has
// the old ones.
void DesignPicture::Traced(Kind kind, const NameString& name, const design::Trace& trace,
                           const design::Growth& growth) {
  if (!bench_) return;
  // Moves are worked out only if the size really changed; otherwise the list stays empty and no
  // "grown" member is written.
  bool grown = growth.To != growth.From && !growth.Failed;
  std::vector<Move> moves;
  if (grown) {
    // Each name held before, where it stood; the name inserted where its
    // probe put it in the smaller table. A name held twice takes its places
    // in turn.
    std::vector<bool> taken(layout_.size(), false);
    const std::vector<int>& now = bench_->HeldAt();
    for (std::size_t j = 0; j < bench_->Held().size() && j < now.size(); ++j) {
      const NameString& held = bench_->Held()[j];
      int place = -1;
      for (std::size_t k = 0; k < layout_.size(); ++k) {
        // Marking an entry as taken keeps equal names apart: one held at 3 and 7 gets 3 the first
        // time and 7 the second, not 3 twice.
        if (!taken[k] && layout_[k].first == held) {
          taken[k] = true;
          place = layout_[k].second;
          break;
        }
      }
      // Where the insertion's own moves (Robin Hood's, cuckoo's) left it.
      for (const design::Move& move : trace.Moves) {
        // The moves are followed in order, each from the place the last one left: 2 to 5, then 5
        // to 9, ends at 9. The name is compared too, since a slot can change its holder during one
        // insertion.
        if (place >= 0 && move.From == place && move.Name == held) place = move.To;
      }
      // A name with no entry in the old layout is the one just inserted, so its old place is the
      // slot its trace ended at.
      moves.push_back({held, place < 0 ? trace.Slot : place, now[j]});
    }
  }
  // The hash value and the strategy are stored now because the JSON is written later. After a
  // growth, trace.Slot is a place in the smaller table, so a search finds where the name lies now;
  // without one, -1 leaves "now" out.
  operations_.push_back({kind, name, design::HashValue(bench_->Current().Hash, name), trace, growth,
                         grown ? bench_->Search(name).Slot : -1, bench_->Current().Collision,
                         CursorRow() - 1, std::move(moves)});
  // Must come last, since the moves above need the layout from before the operation.
  NoteLayout();
}

void DesignPicture::Redesigned(int from, int to) {
  if (!bench_) return;
  design::Growth sizes;
  sizes.From = from;
  sizes.To = to;
  // Nothing was probed, so the trace is empty and only the two sizes tell what happened.
  operations_.push_back({Kind::kRedesign, NameString{}, 0, design::Trace{}, sizes, -1,
                         bench_->Current().Collision, CursorRow() - 1, {}});
  NoteLayout();
}

void DesignPicture::Emptied() {
  if (!bench_) return;
  design::Growth none;
  // Equal sizes say that the table kept its size.
  none.From = none.To = bench_->Table().Size();
  operations_.push_back({Kind::kEmpty, NameString{}, 0, design::Trace{}, none, -1,
                         bench_->Current().Collision, CursorRow() - 1, {}});
  NoteLayout();
}

void DesignPicture::Write(std::string& json) const {
  WriteTable(json);
  json += ",\"operations\":[";
  // Gathers one bit for each algorithm, so ten searches of one kind still set a single bit.
  unsigned used = 0;
  for (std::size_t i = 0; i < operations_.size(); ++i) {
    if (i > 0) json += ',';
    used |= WriteOperation(json, i);
  }
  json += ']';
  picture_json::WriteAlgorithmLines(json, used);
  // Closes the object that WriteTable opened and left open for the operations.
  json += '}';
}

// The design and its table as it stands: "{" and the design's fields, then
// its slots or buckets.
void DesignPicture::WriteTable(std::string& json) const {
  const design::Design& d = bench_->Current();
  const design::CollisionTable& table = bench_->Table();
  const int m = table.Size();
  json += "{\"design\":{";
  // The first member has no comma before it, so WriteField can't be used; the key is appended
  // before the number because the argument is evaluated first.
  WriteNumber(json += "\"size\":", m);
  WriteWord(json, "hash", design::Entry(d.Hash).Name);
  WriteWord(json, "strategy", design::Entry(d.Collision).Name);
  WriteWord(json, "growth", design::Entry(d.Growth).Name);
  WriteLimit(json, d.LoadLimit);
  WriteField(json, "names", table.Names());
  WriteField(json, "tombstones", table.Tombstones());
  json += '}';
  const bool open = design::IsOpenAddressing(d.Collision);
  // The member's name tells the reader which form the entries have: slots with a state, or buckets
  // with a list of names, empty for an empty bucket.
  json += open ? ",\"slots\":[" : ",\"buckets\":[";
  for (int i = 0; i < m; ++i) {
    if (i > 0) json += ',';
    std::vector<NameString> names = table.At(i);
    if (!open) {
      json += "{\"names\":[";
      for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) json += ',';
        WriteString(json, NameText(names[k]));
      }
      json += "]}";
      continue;
    }
    SlotState state = table.StateAt(i);
    json += "{\"state\":\"";
    json += kStates[static_cast<int>(state)];
    json += '"';
    if (state == SlotState::kName) {
      json += ",\"name\":";
      WriteString(json, NameText(names.front()));
      // The slot where the name's probe begins, which differs from i if a collision sent it
      // elsewhere: a hash of 37 in 16 slots has home 5.
      WriteField(json, "home", design::HashValue(d.Hash, names.front()) % static_cast<uint32_t>(m));
      // Cuckoo hashing: the name's second place.
      if (d.Collision == design::Strategy::kCuckoo) {
        WriteField(json, "other", table.Search(names.front()).Other);
      }
    }
    json += '}';
  }
  json += ']';
}

namespace {

// Robin Hood's and cuckoo hashing's names moved, in order: each name, the
// slot it left (none for the name being inserted) and the slot it went to.
void WriteMoves(std::string& json, const std::vector<design::Move>& moves) {
  if (moves.empty()) return;
  json += ",\"moves\":[";
  for (std::size_t k = 0; k < moves.size(); ++k) {
    const design::Move& move = moves[k];
    if (k > 0) json += ',';
    json += "{\"name\":";
    WriteString(json, NameText(move.Name));
    if (move.From >= 0) WriteField(json, "from", move.From);
    WriteField(json, "to", move.To);
    json += '}';
  }
  json += ']';
}

// A rebuild's table before it, the names a slot (null: empty).
void WriteBefore(std::string& json, const std::vector<NameString>& before) {
  if (before.empty()) return;
  json += ",\"before\":[";
  for (std::size_t k = 0; k < before.size(); ++k) {
    if (k > 0) json += ',';
    // A name of length zero stands for an empty slot, and null keeps its position in the array.
    if (before[k].Length > 0) {
      WriteString(json, NameText(before[k]));
    } else {
      json += "null";
    }
  }
  json += ']';
}

// The slots or nodes an operation visited, with what each held.
void WriteVisited(std::string& json, const std::vector<design::Visit>& visited) {
  // Written even when nothing was visited, unlike "moves" and "before", which are left out when
  // empty.
  json += ",\"visited\":[";
  for (std::size_t k = 0; k < visited.size(); ++k) {
    const design::Visit& visit = visited[k];
    if (k > 0) json += ',';
    WriteNumber(json += "{\"slot\":", visit.Slot);
    WriteWord(json, "state", kStates[static_cast<int>(visit.State)]);
    if (visit.State == SlotState::kName) {
      json += ",\"name\":";
      WriteString(json, NameText(visit.Name));
    }
    json += '}';
  }
  json += ']';
}

}  // namespace

// Operation i since the last key: what it did, its trace, its steps and, for
// a growth, each name's move ("grown": name, old place, new place, home in
// the smaller table); returns the bit of the algorithm it used.
unsigned DesignPicture::WriteOperation(std::string& json, std::size_t i) const {
  const Operation& operation = operations_[i];
  // Stays 0 for a redesign or an emptying, which run no algorithm whose lines would be wanted.
  unsigned used = 0;
  json += "{\"kind\":\"";
  json += kKinds[static_cast<int>(operation.Done)];
  json += '"';
  if (operation.Done != Kind::kRedesign && operation.Done != Kind::kEmpty) {
    const design::Trace& trace = operation.Trace;
    json += ",\"name\":";
    WriteString(json, NameText(operation.Name));
    WriteField(json, "value", operation.Value);
    WriteField(json, "home", trace.Home);
    WriteField(json, "step", trace.Step);
    WriteVisited(json, trace.Visited);
    WriteWord(json, "outcome", OutcomeOf(trace.Result));
    // A negative slot means there is none, and the member is left out rather than written as -1;
    // "now" and "other" follow the same rule.
    if (trace.Slot >= 0) WriteField(json, "slot", trace.Slot);
    WriteField(json, "comparisons", trace.Comparisons);
    if (operation.Now >= 0) WriteField(json, "now", operation.Now);
    if (trace.Other >= 0) WriteField(json, "other", trace.Other);
    WriteMoves(json, trace.Moves);
    if (trace.StoppedEarly) json += ",\"stoppedEarly\":true";
    if (bench_->Current().Collision == design::Strategy::kCuckoo && operation.Done == Kind::kInsert) {
      WriteField(json, "evictions", trace.Evictions);
      WriteField(json, "rebuilds", trace.Rebuilds);
    }
    WriteBefore(json, trace.Before);
    // The last branch can only be a deletion, as the test above has ruled out the redesign and the
    // emptying.
    const design::Operation done = operation.Done == Kind::kInsert   ? design::Operation::kInsert
                                   : operation.Done == Kind::kSearch ? design::Operation::kSearch
                                                                     : design::Operation::kDelete;
    // WriteSteps returns the algorithm's number, which becomes a bit here: 3 gives 8.
    used = 1u << static_cast<unsigned>(
               picture_json::WriteSteps(json, operation.Collision, done, operation.Name, trace));
    if (!operation.Moves.empty()) {
      json += ",\"grown\":[";
      for (std::size_t k = 0; k < operation.Moves.size(); ++k) {
        const Move& move = operation.Moves[k];
        if (k > 0) json += ',';
        json += '[';
        WriteString(json, NameText(move.Name));
        json += ',';
        WriteNumber(json, move.From);
        json += ',';
        WriteNumber(json, move.To);
        json += ',';
        WriteNumber(json, design::HashValue(bench_->Current().Hash, move.Name) %
                              static_cast<uint32_t>(operation.Growth.From));
        json += ']';
      }
      json += ']';
    }
  }
  json += ",\"rows\":[";
  WriteNumber(json, operation.Row);
  json += ',';
  // An operation's rows run to where the next one was recorded, or to the cursor's present row for
  // the last. Records at 4 and 7, with CursorRow() now 10, give [4,7] and [7,9].
  WriteNumber(json, i + 1 < operations_.size() ? operations_[i + 1].Row : CursorRow() - 1);
  json += ']';
  WriteField(json, "from", operation.Growth.From);
  WriteField(json, "to", operation.Growth.To);
  json += '}';
  return used;
}
