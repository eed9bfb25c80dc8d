// Must not compile: CP852 has no euro sign. tests/console/CMakeLists.txt
// compiles it and expects the conversion's own message.
#include "console/cp852.h"

constexpr std::string_view kPrice = Cp852Text<"9 €">;

int main() {
  return static_cast<int>(kPrice.size());
}
