/*
 * Turns the finished trace of one table operation into a list of steps that can be shown one at a
 * time, without touching the table. StepsOf asks AlgorithmOf which procedure applies and hands the
 * trace to the matching builder, which walks the visits in order and, where names were displaced
 * or shifted, the moves. A builder fills one Step and pushes copies of it, so a field keeps its
 * value until it is overwritten or the Step is reset. Line numbers a step within its own
 * algorithm, so the same number means different things in different builders.
 */
#include "design/steps.h"

namespace design {

// Deletion shares the probe algorithm with search, since it first has to find the key. Robin Hood
// and cuckoo are picked out before the general test, so they never reach the plain slot
// algorithms.
Algorithm AlgorithmOf(Strategy strategy, Operation operation) {
  const bool insertion = operation == Operation::kInsert;
  if (strategy == Strategy::kRobinHood) {
    return insertion ? Algorithm::kRobinInsert : Algorithm::kRobinProbe;
  }
  if (strategy == Strategy::kCuckoo) {
    return insertion ? Algorithm::kCuckooInsert : Algorithm::kCuckooProbe;
  }
  const bool open = IsOpenAddressing(strategy);
  if (operation == Operation::kInsert) return open ? Algorithm::kSlotInsert : Algorithm::kChainInsert;
  return open ? Algorithm::kSlotProbe : Algorithm::kChainProbe;
}

namespace {

// An insertion walks the whole chain and then adds at its end, leaving the comparison counts
// alone. A search or deletion counts one comparison for each name met.
std::vector<Step> ChainSteps(Operation operation, const NameString& key, const Trace& trace) {
  std::vector<Step> steps;
  Step step;
  step.Slot = trace.Home;
  steps.push_back(step);  // 1: the bucket
  if (operation == Operation::kInsert) {
    for (const Visit& visit : trace.Visited) {
      step.Line = 2;
      step.State = SlotState::kName;
      step.Met = visit.Name;
      steps.push_back(step);
    }
    step.Line = 3;
    step.State = SlotState::kEmpty;
    step.Met = {};
    steps.push_back(step);
    return steps;
  }
  for (const Visit& visit : trace.Visited) {
    step.Line = 2;
    step.State = SlotState::kName;
    step.Met = visit.Name;
    ++step.Compared;
    step.Comparisons = step.Compared;
    steps.push_back(step);
    if (visit.Name == key && trace.Result != Outcome::kMissed) {
      step.Line = 3;
      // The extra one is the test that ends the probe: a key found third in its chain shows 3,
      // then 4.
      step.Comparisons = step.Compared + 1;
      steps.push_back(step);
      if (operation == Operation::kDelete) {
        step.Line = 5;
        steps.push_back(step);
      }
      return steps;
    }
  }
  step.Line = 4;
  step.State = SlotState::kEmpty;
  step.Met = {};
  // A miss costs one more than the names compared, but an empty bucket costs nothing: 2 names give
  // 3, none give 0.
  step.Comparisons = step.Compared == 0 ? 0 : step.Compared + 1;
  steps.push_back(step);
  return steps;
}

std::vector<Step> SlotSteps(Operation operation, const NameString& key, const Trace& trace) {
  std::vector<Step> steps;
  Step step;
  step.Slot = trace.Home;
  steps.push_back(step);  // 1: home, i = 0
  const bool insertion = operation == Operation::kInsert;
  for (std::size_t v = 0; v < trace.Visited.size(); ++v) {
    const Visit& visit = trace.Visited[v];
    step.I = static_cast<int>(v);
    step.Line = 2;
    step.Slot = visit.Slot;
    step.State = visit.State;
    // Only a slot in state kName shows a name; whatever the visit recorded for an empty slot or a
    // tombstone stays out of the step.
    step.Met = visit.State == SlotState::kName ? visit.Name : NameString{};
    steps.push_back(step);
    if (insertion) {
      if (visit.State == SlotState::kName) {
        step.Line = 3;
      } else {
        // Any slot without a name ends the insertion, a tombstone as well as an empty slot.
        step.Line = 4;
        steps.push_back(step);
        return steps;
      }
      steps.push_back(step);
      continue;
    }
    if (visit.State == SlotState::kEmpty) {
      step.Line = 3;
      step.Comparisons = step.Compared == 0 ? 0 : step.Compared + 1;
      steps.push_back(step);
      return steps;
    }
    if (visit.State == SlotState::kName) {
      ++step.Compared;
      step.Comparisons = step.Compared;
      // The slot is checked as well as the name, so an equal copy passed on the way to a later one
      // does not end the steps.
      if (visit.Name == key && visit.Slot == trace.Slot && trace.Result != Outcome::kMissed) {
        step.Line = 4;
        step.Comparisons = step.Compared + 1;
        steps.push_back(step);
        if (operation == Operation::kDelete) {
          step.Line = 6;
          steps.push_back(step);
        }
        return steps;
      }
    }
    step.Line = 5;
    steps.push_back(step);
  }
  // The probe sequence ran out. With quadratic probing this can happen to an insertion while slots
  // outside the sequence are still free.
  step.Line = insertion ? 5 : 7;
  step.State = SlotState::kEmpty;
  step.Met = {};
  if (!insertion) step.Comparisons = step.Compared == 0 ? 0 : step.Compared + 1;
  steps.push_back(step);
  return steps;
}

// Returns -1 when the trace has no distance for the visit, the same value Robin Hood traces record
// for an empty slot.
int DistanceOf(const Trace& trace, std::size_t visit) {
  return visit < trace.Distances.size() ? trace.Distances[visit] : -1;
}

// The move made at this visit, or null if the visit displaced and carried nothing. The pointer
// goes into trace.Moves, so the trace must outlive it. Backward-shift moves carry Visit -1 and so
// never match.
const Move* MoveAt(const Trace& trace, std::size_t visit) {
  for (const Move& move : trace.Moves) {
    if (move.Visit == static_cast<int>(visit)) return &move;
  }
  return nullptr;
}

// Replays the insertion from its trace, tracking the carried name and its distance just as the
// table did. The visits hold each slot's contents from before the swap, which is what lets the
// displaced name be read from them.
std::vector<Step> RobinInsertSteps(const NameString& name, const Trace& trace) {
  std::vector<Step> steps;
  Step step;
  step.Slot = trace.Home;
  step.Distance = 0;
  step.Moved = name;
  steps.push_back(step);  // 1
  int distance = 0;
  NameString carried = name;
  for (std::size_t v = 0; v < trace.Visited.size(); ++v) {
    const Visit& visit = trace.Visited[v];
    // Clears the From and To of the previous visit, which would otherwise show up in this one.
    step = Step{};
    step.I = static_cast<int>(v);
    step.Line = 2;
    step.Slot = visit.Slot;
    step.State = visit.State;
    step.Met = visit.State == SlotState::kName ? visit.Name : NameString{};
    step.Moved = carried;
    step.Distance = distance;
    step.MetDistance = DistanceOf(trace, v);
    steps.push_back(step);
    if (trace.Result == Outcome::kInserted && visit.State == SlotState::kEmpty) {
      step.Line = 3;
      // A name carried on came from the slot it was displaced from.
      if (const Move* move = MoveAt(trace, v)) step.From = move->From;
      step.To = visit.Slot;
      steps.push_back(step);
      return steps;
    }
    // The occupant is displaced and becomes the carried name, with its own distance. If a name at
    // distance 2 meets one at distance 0, the carried distance drops to 0 and the increment below
    // makes it 1 for the next slot.
    if (const Move* move = MoveAt(trace, v); move && trace.Result == Outcome::kInserted) {
      step.Line = 4;
      step.From = move->From;
      step.To = move->To;
      steps.push_back(step);
      carried = visit.Name;
      distance = step.MetDistance;
    }
    ++distance;
    step.Line = 5;
    step.From = step.To = -1;
    step.Distance = distance;
    step.Moved = carried;
    steps.push_back(step);
  }
  // Reached when no empty slot ended the walk, as on a full table, where each slot was visited and
  // nothing moved.
  step = Step{};
  step.Line = 6;
  steps.push_back(step);
  return steps;
}

std::vector<Step> RobinProbeSteps(Operation operation, const NameString& key, const Trace& trace) {
  std::vector<Step> steps;
  Step step;
  step.Slot = trace.Home;
  steps.push_back(step);  // 1
  for (std::size_t v = 0; v < trace.Visited.size(); ++v) {
    const Visit& visit = trace.Visited[v];
    step.I = static_cast<int>(v);
    step.Line = 2;
    step.Slot = visit.Slot;
    step.State = visit.State;
    step.Met = visit.State == SlotState::kName ? visit.Name : NameString{};
    // The probe starts at the key's home and goes one slot at a time, so the visit number is also
    // the key's distance.
    step.Distance = static_cast<int>(v);
    step.MetDistance = DistanceOf(trace, v);
    steps.push_back(step);
    const bool last = v + 1 == trace.Visited.size();
    if (visit.State == SlotState::kEmpty) {
      step.Line = 3;
      step.Comparisons = step.Compared == 0 ? 0 : step.Compared + 1;
      steps.push_back(step);
      return steps;
    }
    // The name at the stop is not compared, yet the stopping test costs one. No zero case is
    // needed: a distance is never below 0, so the stop cannot come at the home slot and at least
    // one name was compared before it.
    if (last && trace.StoppedEarly) {
      step.Line = 4;
      step.Comparisons = step.Compared + 1;
      steps.push_back(step);
      return steps;
    }
    ++step.Compared;
    step.Comparisons = step.Compared;
    if (visit.Name == key && visit.Slot == trace.Slot && trace.Result != Outcome::kMissed) {
      step.Line = 5;
      step.Comparisons = step.Compared + 1;
      steps.push_back(step);
      // Deletion goes on from the hit with the backward shift. With the key in slot 3, names in 4
      // and 5 shifted and the stop at 6, the steps show 4 to 3, 5 to 4, then Slot 6 with To 5, the
      // slot left empty.
      if (operation == Operation::kDelete) {
        int hole = trace.Slot;
        // The shift is not part of the probe, so its index and distances are cleared.
        step.I = -1;
        step.Distance = step.MetDistance = -1;
        for (const Move& move : trace.Moves) {
          step.Line = 7;
          step.Slot = move.From;
          step.State = SlotState::kName;
          step.Met = move.Name;
          step.Moved = move.Name;
          step.From = move.From;
          step.To = move.To;
          steps.push_back(step);
          // Each shifted name leaves the hole where it stood; with no moves the hole stays at the
          // key's own slot.
          hole = move.From;
        }
        step.Line = 8;
        step.Slot = trace.ShiftStop;
        step.Met = {};
        step.Moved = {};
        step.From = -1;
        step.To = hole;
        steps.push_back(step);
      }
      return steps;
    }
    step.Line = 6;
    steps.push_back(step);
  }
  // All slots were visited with neither an empty slot nor an early stop.
  step.Line = 9;
  step.State = SlotState::kEmpty;
  step.Met = {};
  step.Comparisons = step.Compared == 0 ? 0 : step.Compared + 1;
  steps.push_back(step);
  return steps;
}

std::vector<Step> CuckooInsertSteps(const NameString& name, const Trace& trace) {
  std::vector<Step> steps;
  Step step;
  step.Slot = trace.Home;
  step.To = trace.Other;
  steps.push_back(step);  // 1
  // When both places are the same slot there is only one to look at, and a second visit would
  // belong to the eviction chain.
  const std::size_t places = trace.Other == trace.Home ? 1 : 2;
  for (std::size_t v = 0; v < places && v < trace.Visited.size(); ++v) {
    const Visit& visit = trace.Visited[v];
    step = Step{};
    step.Line = 2 + static_cast<int>(v);
    step.Visit = static_cast<int>(v);
    step.Slot = visit.Slot;
    step.State = visit.State;
    step.Met = visit.State == SlotState::kName ? visit.Name : NameString{};
    // An empty place takes the name at once, so looking and placing share one step.
    if (visit.State == SlotState::kEmpty) {
      step.Moved = name;
      step.To = visit.Slot;
      steps.push_back(step);
      return steps;
    }
    steps.push_back(step);
  }
  if (trace.Result == Outcome::kFull) {
    step = Step{};
    step.Line = 8;
    steps.push_back(step);
    return steps;
  }
  // Both places are taken: the new name goes to its first place and the eviction chain starts
  // there.
  step = Step{};
  step.Line = 4;
  step.Visit = 0;
  step.Slot = trace.Home;
  step.State = trace.Visited.front().State;
  step.Met = trace.Visited.front().Name;
  step.Moved = name;
  step.Evictions = 0;
  steps.push_back(step);
  int evictions = 0;
  for (const Move& move : trace.Moves) {
    // Visit indexes the trace here, so each cuckoo move must carry a valid visit number, never -1.
    const Visit& there = trace.Visited[static_cast<std::size_t>(move.Visit)];
    step = Step{};
    step.Visit = move.Visit;
    step.Slot = move.To;
    step.State = there.State;
    step.Met = there.State == SlotState::kName ? there.Name : NameString{};
    step.Moved = move.Name;
    step.From = move.From;
    step.To = move.To;
    if (there.State == SlotState::kEmpty) {
      step.Line = 5;
      step.Evictions = evictions;
      steps.push_back(step);
      return steps;
    }
    step.Line = 7;
    // Counted before the step is stored, so the step includes the eviction it shows. Two occupied
    // slots and then an empty one give counts 1, 2 and 2.
    step.Evictions = ++evictions;
    steps.push_back(step);
  }
  // The chain reached its bound: the table rebuilt, or the name not placed.
  step = Step{};
  step.Line = 6;
  step.Slot = trace.Slot;
  step.Evictions = evictions;
  step.Rebuilds = trace.Rebuilds;
  steps.push_back(step);
  return steps;
}

std::vector<Step> CuckooProbeSteps(Operation operation, const NameString& key, const Trace& trace) {
  std::vector<Step> steps;
  Step step;
  step.Slot = trace.Home;
  step.To = trace.Other;
  steps.push_back(step);  // 1
  step.To = -1;
  for (std::size_t v = 0; v < trace.Visited.size(); ++v) {
    const Visit& visit = trace.Visited[v];
    step.Line = 2 + static_cast<int>(v);
    step.Visit = static_cast<int>(v);
    step.Slot = visit.Slot;
    step.State = visit.State;
    step.Met = visit.State == SlotState::kName ? visit.Name : NameString{};
    if (visit.State == SlotState::kName) {
      ++step.Compared;
      step.Comparisons = step.Compared;
      if (visit.Name == key && visit.Slot == trace.Slot && trace.Result != Outcome::kMissed) {
        // The hit has no step of its own: the closing test is added to the step that met the key,
        // so a key in its first place shows 2.
        step.Comparisons = step.Compared + 1;
        steps.push_back(step);
        if (operation == Operation::kDelete) {
          step.Line = 5;
          steps.push_back(step);
        }
        return steps;
      }
    }
    steps.push_back(step);
  }
  // Neither place held the key. One name compared gives 2; two empty places give 0.
  step.Line = 4;
  step.Visit = -1;
  step.Slot = -1;
  step.State = SlotState::kEmpty;
  step.Met = {};
  step.Comparisons = step.Compared == 0 ? 0 : step.Compared + 1;
  steps.push_back(step);
  return steps;
}

}  // namespace

// The strategy, operation and name must be those that produced the trace, because the builders
// read its fields by that algorithm's rules. The empty list at the end is for a value that no case
// names.
std::vector<Step> StepsOf(Strategy strategy, Operation operation, const NameString& name,
                          const Trace& trace) {
  switch (AlgorithmOf(strategy, operation)) {
    case Algorithm::kChainInsert:
    case Algorithm::kChainProbe:
      return ChainSteps(operation, name, trace);
    case Algorithm::kSlotInsert:
    case Algorithm::kSlotProbe:
      return SlotSteps(operation, name, trace);
    case Algorithm::kRobinInsert:
      return RobinInsertSteps(name, trace);
    case Algorithm::kRobinProbe:
      return RobinProbeSteps(operation, name, trace);
    case Algorithm::kCuckooInsert:
      return CuckooInsertSteps(name, trace);
    case Algorithm::kCuckooProbe:
      return CuckooProbeSteps(operation, name, trace);
  }
  return {};
}

}  // namespace design
