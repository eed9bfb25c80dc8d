// Triangular probing: home + i(i + 1)/2, the offsets 0, 1, 3, 6, 10, ... On
// 2^k slots its first m offsets are every slot once. Its sequence repeats
// after m steps on an odd m and after 2m on an even one; on 2^k slots the
// first m already reach them all.

#include "design/strategies.h"

namespace design {

namespace {

bool IsPowerOfTwo(int n) {
  return (n & (n - 1)) == 0;
}

class TriangularProbingTable : public OpenAddressingTable {
 public:
  using OpenAddressingTable::OpenAddressingTable;

 protected:
  long long Offset(long long i, int /*step*/) const override { return i * (i + 1) / 2; }
  long long Period(int /*step*/) const override {
    return size_ % 2 == 1 || IsPowerOfTwo(size_) ? size_ : 2LL * size_;
  }
};

}  // namespace

std::unique_ptr<CollisionTable> MakeTriangularProbing(HashFunction hash, int size) {
  return std::make_unique<TriangularProbingTable>(hash, size);
}

}  // namespace design
