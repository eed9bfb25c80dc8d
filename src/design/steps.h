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
//   Robin Hood, insertion: 1 home = H mod m, i = 0, d = 0 (the carried
//                            name's distance from its home)
//                          2 slot = (home + i) mod m
//                          3 slot empty: put the carried name there
//                          4 its name's distance < d: swap them (the
//                            displacement), d = that distance
//                          5 i = i + 1, d = d + 1, again from 2
//                          6 the table is full: not placed
//   Robin Hood, search
//   and deletion:          1 home = H mod m, i = 0
//                          2 slot = (home + i) mod m
//                          3 slot empty: not found
//                          4 its name's distance < i: not found (stopped
//                            early; the name is not compared with the key)
//                          5 slot holds the key: found
//                          6 another name: i = i + 1, again from 2
//                          7 (deletion) the next slot's name is away from
//                            its home: move it back one slot, again
//                          8 (deletion) the next slot is empty or its name
//                            at home: empty the last slot moved from
//                          9 every slot tried: not found
//   cuckoo, insertion:     1 p1 = H mod m, p2 = the second hash's place
//                          2 p1 empty: put the name there
//                          3 p2 empty: put the name there
//                          4 x = the name, slot = p1
//                          5 slot empty: put x there
//                          6 evictions = the bound: rebuild with a new
//                            second hash
//                          7 x takes slot, evicting its name y (the
//                            eviction): x = y, slot = y's other place,
//                            again from 5
//                          8 the table is full: not placed
//   cuckoo, search
//   and deletion:          1 p1 = H mod m, p2 = the second hash's place
//                          2 p1 holds the key: found
//                          3 p2 holds the key: found
//                          4 neither holds it: not found
//                          5 (deletion) empty the slot

#include <vector>

#include "design/design.h"

namespace design {

enum class Operation { kInsert, kSearch, kDelete };
enum class Algorithm {
  kChainInsert,
  kChainProbe,
  kSlotInsert,
  kSlotProbe,
  kRobinInsert,
  kRobinProbe,
  kCuckooInsert,
  kCuckooProbe,
};

struct Step {
  int Line = 1;
  int I = -1;     // open addressing: the probe's number; -1 before the first
  int Slot = -1;  // the bucket, or the slot probed
  SlotState State = SlotState::kEmpty;  // what the slot or node held
  NameString Met{};                     // the name met, when State is kName
  int Compared = 0;     // names compared with the key so far
  int Comparisons = 0;  // the cost so far, by the counting rule
  // A step that moves a name (a displacement, a backward shift, an
  // eviction): the name moved, the slot it left (-1: the name being
  // inserted) and the slot it went to; -1 and empty for the others.
  NameString Moved{};
  int From = -1;
  int To = -1;
  // Robin Hood: the carried name's distance from its home (insertion) or
  // the probe's i (search), and the distance of the name met; -1 when none.
  int Distance = -1;
  int MetDistance = -1;
  // Cuckoo: the evictions so far, and the rebuilds (line 6); -1 for the
  // others.
  int Evictions = -1;
  int Rebuilds = -1;
  // Cuckoo (whose lines have no i): the slot's visit, its index in the
  // trace's Visited; -1 for the others.
  int Visit = -1;
};

Algorithm AlgorithmOf(Strategy strategy, Operation operation);
// The home slot or bucket is trace.Home; H the hash value.
std::vector<Step> StepsOf(Strategy strategy, Operation operation, const NameString& name,
                          const Trace& trace);

}  // namespace design
