#include "design/flood.h"

#include <algorithm>
#include <set>
#include <string>

namespace design {

namespace {

int HomeOf(HashFunction hash, int size, const NameString& name) {
  return static_cast<int>(HashValue(hash, name) % static_cast<uint32_t>(size));
}

// The places of the bytes a new order may move: all but the blanks and the
// first letter of each word, so the names still read as a name and a
// surname.
std::vector<std::size_t> Movable(const std::string& text) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ' && i > 0 && text[i - 1] != ' ') at.push_back(i);
  }
  return at;
}

}  // namespace

Flood MakeFlood(HashFunction hash, int size, int count, const std::vector<NameString>& held,
                NameString (*draw)()) {
  Flood flood;
  if (hash == HashFunction::kSip) {
    flood.Way = FloodWay::kKeyed;
    return flood;
  }
  const bool reorder = hash == HashFunction::kXor || hash == HashFunction::kSum;
  flood.Way = reorder ? FloodWay::kReordered : FloodWay::kSearched;
  std::set<std::string> taken;
  for (const NameString& name : held) taken.emplace(NameText(name));
  auto keep = [&](const std::string& text) {
    if (!taken.insert(text).second) return;
    flood.Names.push_back(MakeName(text));
  };
  std::set<std::string> bases;
  bool first = true;
  for (int draws = 0; static_cast<int>(flood.Names.size()) < count && draws < kFloodMostDraws;
       ++draws) {
    const NameString drawn = draw();
    if (first) {
      flood.Target = HomeOf(hash, size, drawn);
      first = false;
    } else if (HomeOf(hash, size, drawn) != flood.Target) {
      continue;
    }
    const std::string text(NameText(drawn));
    keep(text);
    // A name drawn again has given its orders already.
    if (!reorder || !bases.insert(text).second) continue;
    // Every other order of its movable bytes, from the lowest up; each keeps
    // the bytes, so their XOR and their sum.
    const std::vector<std::size_t> at = Movable(text);
    std::string bytes;
    for (std::size_t i : at) bytes += text[i];
    std::sort(bytes.begin(), bytes.end());
    std::string order = text;
    for (bool more = true; more && static_cast<int>(flood.Names.size()) < count;
         more = std::next_permutation(bytes.begin(), bytes.end())) {
      for (std::size_t k = 0; k < at.size(); ++k) order[at[k]] = bytes[k];
      keep(order);
    }
  }
  return flood;
}

}  // namespace design
