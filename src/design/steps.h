#pragma once
// An operation step by step, from its trace: one step a line of its
// algorithm as it ran, with the values it had then. The steps come from the
// trace alone, so the algorithm shown and the program agree by
// construction. Pure.
//
// The algorithms, line by line (Algorithm and its line numbers):
//   chaining, insertion:   1 b = H mod m   2 walk chain b to its tail
//                          3 append the name there
//   chaining, search:      1 b = H mod m   2 x = the next name of chain b
//                          3 x = key: found   4 end of chain: not found
//   chaining, deletion:    as the search, and 5 unlink x
//   open addressing,
//   insertion:             1 home = H mod m, i = 0
//                          2 slot = (home + offset(i)) mod m
//                          3 a name in slot: i = i + 1, again from 2
//                          4 put the name in slot
//                          5 no slot reached is free: not placed
//   open addressing,
//   search and deletion:   1 home = H mod m, i = 0
//                          2 slot = (home + offset(i)) mod m
//                          3 slot empty: not found
//                          4 slot holds the key: found
//                          5 a tombstone or another name: i = i + 1, again
//                            from 2
//                          6 (deletion) leave a tombstone in slot
//                          7 every slot reachable tried: not found

#include <vector>

#include "design/design.h"

namespace design {

enum class Operation { kInsert, kSearch, kDelete };
enum class Algorithm { kChainInsert, kChainProbe, kSlotInsert, kSlotProbe };

struct Step {
  int Line = 1;
  int I = -1;     // open addressing: the probe's number; -1 before the first
  int Slot = -1;  // the bucket, or the slot probed
  SlotState State = SlotState::kEmpty;  // what the slot or node held
  NameString Met{};                     // the name met, when State is kName
  int Compared = 0;     // names compared with the key so far
  int Comparisons = 0;  // the cost so far, by the counting rule
};

Algorithm AlgorithmOf(Strategy strategy, Operation operation);
// The home slot or bucket is trace.Home; H the hash value.
std::vector<Step> StepsOf(Strategy strategy, Operation operation, const NameString& name,
                          const Trace& trace);

}  // namespace design
