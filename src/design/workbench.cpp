/*
 * Keeps a list of names in a hash table of a chosen design and rebuilds the table when the load or
 * a new design calls for it. The table does the hashing and probing, while held_ records the
 * placed names in insertion order, and both growth and Redesign replay that list into a fresh
 * table. The two change together, and only when the table reports success. A rebuilt table
 * replaces the current one only once every held name is in it.
 */
#include <algorithm>

#include "design/strategies.h"

namespace design {

bool IsProgramDesign(const Design& design) {
  return design.Size == kProgramSize && design.Hash == HashFunction::kXor &&
         design.Collision == Strategy::kChaining && design.Growth == Resize::kNone;
}

bool IsOpenAddressing(Strategy strategy) {
  return strategy != Strategy::kChaining;
}

std::unique_ptr<CollisionTable> MakeTable(Strategy strategy, HashFunction hash, int size) {
  switch (strategy) {
    case Strategy::kLinear:
      return MakeLinearProbing(hash, size);
    case Strategy::kQuadratic:
      return MakeQuadraticProbing(hash, size);
    case Strategy::kTriangular:
      return MakeTriangularProbing(hash, size);
    case Strategy::kDouble:
      return MakeDoubleHashing(hash, size);
    case Strategy::kChaining:
      break;
  }
  return MakeChaining(hash, size);
}

Prediction Predict(Strategy strategy, int names, int size) {
  switch (strategy) {
    case Strategy::kLinear:
      return PredictLinearProbing(names, size);
    case Strategy::kQuadratic:
    case Strategy::kTriangular:
      return PredictSecondaryClustering(names, size);
    case Strategy::kDouble:
      return PredictDoubleHashing(names, size);
    case Strategy::kChaining:
      break;
  }
  return PredictChaining(names, size);
}

bool IsPrime(int n) {
  if (n < 2) return false;
  for (int d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

// Away from the cap, 11 gives 22 by doubling and 23 by next prime. An unchanged size means no step
// is left, which ends the loop in Insert.
int GrownSize(Resize resize, int size) {
  switch (resize) {
    case Resize::kNone:
      return size;
    case Resize::kDoubling:
      return std::min(2 * size, kLargestSize);
    case Resize::kNextPrime: {
      int p = 2 * size;
      while (p <= kLargestSize && !IsPrime(p)) ++p;
      if (p <= kLargestSize) return p;
      // No prime from 2 * size up fits, so take the largest within the cap; the max below keeps
      // the table from shrinking.
      for (p = kLargestSize; !IsPrime(p); --p) {
      }
      return std::max(p, size);
    }
  }
  return size;
}

Workbench::Workbench() : Workbench(Design{}) {}

Workbench::Workbench(const Design& design)
    : design_(design), table_(MakeTable(design.Collision, design.Hash, design.Size)) {}

Trace Workbench::Insert(const NameString& name, Growth* growth) {
  Trace trace = table_->Insert(name);
  Growth grown{table_->Size(), table_->Size(), false};
  if (trace.Result == Outcome::kInserted) {
    held_.push_back(name);
    // Tombstones count as load: 6 names and 2 tombstones in 10 slots make 0.8. The value stays
    // fixed, so the loop repeats only when a size could not take every name.
    double load = static_cast<double>(table_->Names() + table_->Tombstones()) / table_->Size();
    for (int size = table_->Size(); load > design_.LoadLimit;) {
      int next = GrownSize(design_.Growth, size);
      if (next == size) {
        // True only after a larger size was tried in vain, not when the design cannot grow at all.
        grown.Failed = size != table_->Size();
        break;
      }
      size = next;
      auto bigger = MakeTable(design_.Collision, design_.Hash, size);
      bool placed = true;
      for (const NameString& held : held_) {
        if (bigger->Insert(held).Result != Outcome::kInserted) {
          placed = false;
          break;
        }
      }
      if (placed) {
        table_ = std::move(bigger);
        design_.Size = size;
        grown.To = size;
        break;
      }
    }
  }
  if (growth) *growth = grown;
  return trace;
}

Trace Workbench::Delete(const NameString& key) {
  Trace trace = table_->Delete(key);
  if (trace.Result == Outcome::kDeleted) {
    // The find cannot miss, since a name enters the table only along with held_.
    held_.erase(std::find(held_.begin(), held_.end(), key));
  }
  return trace;
}

// Keeps the design, including a size reached by growth.
void Workbench::Empty() {
  held_.clear();
  table_ = MakeTable(design_.Collision, design_.Hash, design_.Size);
}

bool Workbench::InsertAll(const std::vector<NameString>& names, NameString* unplaced) {
  for (const NameString& name : names) {
    if (Insert(name).Result != Outcome::kInserted) {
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
