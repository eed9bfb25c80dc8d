// Triangular probing: home + i(i + 1)/2, the offsets 0, 1, 3, 6, 10, ... On
// 2^k slots its first m offsets are every slot once. Modulo m the offsets
// repeat after 2m steps, and the offset of 2m - 1 - i is that of i, so the
// first m reach every slot the sequence ever does.

#include "design/strategies.h"

namespace design {

namespace {

class TriangularProbingTable : public OpenAddressingTable {
 public:
  using OpenAddressingTable::OpenAddressingTable;
  std::unique_ptr<CollisionTable> Clone() const override {
    return std::make_unique<TriangularProbingTable>(*this);
  }

 protected:
  long long Offset(long long i, int /*step*/) const override { return i * (i + 1) / 2; }
};

}  // namespace

std::unique_ptr<CollisionTable> MakeTriangularProbing(HashFunction hash, int size) {
  return std::make_unique<TriangularProbingTable>(hash, size);
}

}  // namespace design
