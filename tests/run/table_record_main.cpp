// Prints the run's table at each key wait of the standard run and at its end:
// one line each, the 16 chains head first as a JSON array of arrays of names
// (UTF-8). It reads the run's own table, so that the browser tests can hold
// the page's picture to what the run has built by each wait.

#include <cstdio>
#include <string>

#include "standard_run.h"

namespace {

void PrintTable() {
  std::string line = "[";
  for (int b = 0; b < kBucketCount; ++b) {
    line += b > 0 ? ",[" : "[";
    for (const NameNode* node = Table[b].Head; node != nullptr; node = node->Next) {
      if (node != Table[b].Head) line += ',';
      line += '"';
      for (char c : Utf8(NameText(node->Name))) {
        if (c == '"' || c == '\\') line += '\\';
        line += c;
      }
      line += '"';
    }
    line += ']';
  }
  std::puts((line + "]").c_str());
}

class TableAtEachWait final : public ScriptedDevice {
 public:
  int ReadKey(const Screen& screen) override {
    PrintTable();
    return ScriptedDevice::ReadKey(screen);
  }
};

}  // namespace

int main() {
  TableAtEachWait device;
  std::filesystem::remove_all(RunInScratchDirectory(device));
  PrintTable();
  return 0;
}
