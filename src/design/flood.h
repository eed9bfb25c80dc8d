#pragma once
// Names made to collide: N different names that all land in one bucket or
// home slot of a design, the attack a table whose hash is known invites.
// Pure: the names come from the draw it is given.

#include <vector>

#include "design/design.h"
#include "names/name_string.h"

namespace design {

// How the names were found.
enum class FloodWay {
  kReordered,  // the XOR and the sum: another order of the same bytes keeps H
  kSearched,   // any other unkeyed hash: names drawn until one lands there
  kKeyed,      // the keyed hash: not aimed at; no names
};

struct Flood {
  FloodWay Way = FloodWay::kReordered;
  int Target = 0;  // H mod m of every name made
  std::vector<NameString> Names;  // fewer than asked when no more were found
};

// At most the most draws a flood takes (a search under a hash that spreads
// well needs about m draws a name).
constexpr int kFloodMostDraws = 2'000'000;

// `count` names, none of them in `held` and no two alike, that all land in
// the bucket or home slot of the first name `draw` gives, under `hash` and
// `size`. Under the XOR and the sum they are that name's letters in other
// orders (the first letter of each word and the blanks kept in place), then,
// when its orders run out, another drawn name's that lands there too.
Flood MakeFlood(HashFunction hash, int size, int count, const std::vector<NameString>& held,
                NameString (*draw)());

}  // namespace design
