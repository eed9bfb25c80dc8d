#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "design/strategies.h"

namespace design {

std::unique_ptr<CollisionTable> MakeTable(Strategy strategy, HashFunction hash, int size) {
  return Entry(strategy).Make(hash, size);
}

Prediction Predict(Strategy strategy, int names, int size) {
  return Entry(strategy).Predict(names, size);
}

bool IsPrime(int n) {
  if (n < 2) return false;
  for (int d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

int LimitDecimals(double limit) {
  double hundredths = limit * 100;
  return std::fabs(hundredths - std::round(hundredths)) < 1e-6 ? 2 : 3;
}

int GrowNone(int size) {
  return size;
}

int GrowDoubling(int size) {
  return std::min(2 * size, kLargestSize);
}

// The smallest prime above 2m, or the largest prime of the sizes; never
// below m (from 998 to 1000 there is no larger prime to grow to).
int GrowNextPrime(int size) {
  int p = 2 * size;
  while (p <= kLargestSize && !IsPrime(p)) ++p;
  if (p <= kLargestSize) return p;
  for (p = kLargestSize; !IsPrime(p); --p) {
  }
  return std::max(p, size);
}

int GrownSize(Resize resize, int size) {
  return Entry(resize).Grown(size);
}

namespace {

// Where each held name stands, found again after a table moved its names
// wholesale (a cuckoo rebuild, a growth): the copies of a name, in the order
// they went in, where a search reaches them in turn.
std::vector<int> PlacesOf(const CollisionTable& table, const std::vector<NameString>& held) {
  std::map<std::string, int> copies;
  std::vector<int> at;
  for (const NameString& name : held) {
    int& before = copies[std::string(NameText(name))];
    at.push_back(table.Reach(name, before).Slot);
    ++before;
  }
  return at;
}

// An insertion's moves, followed: the name being inserted (the last held,
// its place not yet known) goes where the first move puts it, and each name
// a move puts somewhere is the one the move before found there.
void FollowInsertion(const Trace& trace, std::vector<int>& held_at) {
  const std::size_t fresh = held_at.size() - 1;
  held_at[fresh] = -1;
  std::ptrdiff_t hand = static_cast<std::ptrdiff_t>(fresh);
  for (const Move& move : trace.Moves) {
    const std::ptrdiff_t mover = move.From < 0 ? static_cast<std::ptrdiff_t>(fresh) : hand;
    hand = -1;
    for (std::size_t j = 0; j < held_at.size(); ++j) {
      if (static_cast<std::ptrdiff_t>(j) != mover && held_at[j] == move.To) {
        hand = static_cast<std::ptrdiff_t>(j);
        break;
      }
    }
    if (mover >= 0) held_at[static_cast<std::size_t>(mover)] = move.To;
  }
  if (held_at[fresh] < 0) held_at[fresh] = trace.Slot;
}

// A deletion's backward shift: each name moved one slot back.
void FollowDeletion(const Trace& trace, std::vector<int>& held_at) {
  for (const Move& move : trace.Moves) {
    auto moved = std::find(held_at.begin(), held_at.end(), move.From);
    if (moved != held_at.end()) *moved = move.To;
  }
}

}  // namespace

Workbench::Workbench() : Workbench(Design{}) {}

Workbench::Workbench(const Design& design)
    : design_(design), table_(MakeTable(design.Collision, design.Hash, design.Size)) {}

Trace Workbench::Insert(const NameString& name, Growth* growth) {
  Growth grown;
  grown.From = grown.To = table_->Size();
  if (design_.LooksFirst) {
    // A free slot before the key (a tombstone) is no reason to stop: the key
    // may lie beyond it, and the search passes tombstones.
    Trace found = table_->Search(name);
    if (found.Result == Outcome::kFound) {
      if (growth) *growth = grown;
      return found;
    }
  }
  Trace trace = table_->Insert(name);
  if (trace.Result == Outcome::kInserted) {
    held_.push_back(name);
    held_at_.push_back(trace.Slot);
    if (trace.Rebuilds > 0) {
      held_at_ = PlacesOf(*table_, held_);
    } else if (!trace.Moves.empty()) {
      FollowInsertion(trace, held_at_);
    }
    double load = static_cast<double>(table_->Names() + table_->Tombstones()) / table_->Size();
    for (int size = table_->Size(); load > design_.LoadLimit;) {
      int next = GrownSize(design_.Growth, size);
      if (next == size) {
        grown.Failed = size != table_->Size();
        grown.AtLargest = !grown.Failed && design_.Growth != Resize::kNone;
        break;
      }
      size = next;
      auto bigger = MakeTable(design_.Collision, design_.Hash, size);
      std::vector<int> at;
      for (const NameString& held : held_) {
        Trace placed = bigger->Insert(held);
        if (placed.Result != Outcome::kInserted) break;
        at.push_back(placed.Slot);
      }
      if (at.size() == held_.size()) {
        // A strategy that moves names has moved some since they went in.
        if (Entry(design_.Collision).Moves) at = PlacesOf(*bigger, held_);
        table_ = std::move(bigger);
        held_at_ = std::move(at);
        design_.Size = size;
        grown.To = size;
        break;
      }
      grown.Unplaced.push_back(size);
    }
  }
  if (growth) *growth = grown;
  return trace;
}

Trace Workbench::Delete(const NameString& key) {
  Trace trace = table_->Delete(key);
  if (trace.Result == Outcome::kDeleted) {
    // The copy in the place the probe freed: in a chain the first copy, in
    // slots whichever the probe met first (a later copy may have taken a
    // tombstone's slot before an earlier one's).
    for (std::size_t i = 0; i < held_.size(); ++i) {
      if (held_at_[i] == trace.Slot && held_[i] == key) {
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
        held_at_.erase(held_at_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    FollowDeletion(trace, held_at_);
  }
  return trace;
}

Workbench Workbench::Copy() const {
  Workbench copy(design_);
  copy.table_ = table_->Clone();
  copy.held_ = held_;
  copy.held_at_ = held_at_;
  return copy;
}

void Workbench::Empty() {
  held_.clear();
  held_at_.clear();
  table_ = MakeTable(design_.Collision, design_.Hash, design_.Size);
}

bool Workbench::InsertAll(const std::vector<NameString>& names, NameString* unplaced) {
  for (const NameString& name : names) {
    // A second copy, in a design that looks first, is left out.
    const Outcome result = Insert(name).Result;
    if (result == Outcome::kFound) continue;
    if (result != Outcome::kInserted) {
      if (unplaced) *unplaced = name;
      return false;
    }
  }
  return true;
}

// Builds aside, so a refusal leaves this workbench as it was. Tombstones are not carried over, and
// the new design may already grow during the replay.
bool Workbench::Redesign(const Design& design, NameString* unplaced) {
  Workbench rebuilt(design);
  if (!rebuilt.InsertAll(held_, unplaced)) return false;
  *this = std::move(rebuilt);
  return true;
}

}  // namespace design
