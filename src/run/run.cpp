#include "run/run.h"

#include "console/console.h"
#include "console/pages.h"
#include "names/name_generator.h"
#include "names/random.h"
#include "narrator/narrator.h"
#include "texts/texts.h"

HashTable Table;
NameString CurrentName;
bool FoundFlag;
int16_t SuccessCount;
NamesFile Names;

void ResetRunState() {
  Table = {};
  CurrentName = {};
  FoundFlag = false;
  ComparisonCount = 0;
  SuccessCount = 0;
  Names = NamesFile{};
  RandomSeed = 0;
}

void FillPhase() {
  ShowPage(Text().InsertTitle, 0);
  ClearTable(Table);
  TellCleared(Table);
  CreateNamesFile(Names);
  for (int16_t counter = 1; counter <= kNameCount; ++counter) {
    // Only the name's own bytes change: the rest of the buffer keeps what an
    // earlier, longer name left there, and goes into the record as it is.
    AssignName(CurrentName, NameText(MakeRandomName()));
    AppendRecord(Names, CurrentName);
    TellInsert(Table, CurrentName);
  }
}

namespace {

using Probe = void (*)(HashTable&, NameString, bool&);

void SearchProbe(HashTable& table, NameString key, bool& found) {
  TellSearch(table, key, found);
}

// Both phases: a page, the counters reset, `count` probes of random records,
// and a summary written where the last trace ended, without a page test.
void ProbePhase(std::string_view title, int16_t count, Probe probe, std::string_view label) {
  ShowPage(title, -1);
  ComparisonCount = 0;
  SuccessCount = 0;
  for (int16_t counter = 1; counter <= count; ++counter) {
    SeekRecord(Names, static_cast<int16_t>(RandomInt(kNameCount)));
    ReadRecord(Names, CurrentName);
    probe(Table, CurrentName, FoundFlag);
    if (FoundFlag) ++SuccessCount;
  }
  WriteText("\r\n");
  WriteText(label);
  WriteInt(count);
  NewLine();
  WriteText(Text().Successes);
  WriteInt(SuccessCount);
  NewLine();
  WriteText(Text().Comparisons);
  WriteInt(ComparisonCount);
  NewLine();
}

}  // namespace

void SearchPhase() {
  ProbePhase(Text().Search.Title, kSearchCount, SearchProbe, Text().SearchesMade);
}

void DeletionPhase() {
  ProbePhase(Text().Delete.Title, kDeletionCount, TellDelete, Text().DeletionsMade);
}

void RunDemo() {
  FillPhase();
  PrintTable(Table);
  SearchPhase();
  DeletionPhase();
  PrintTable(Table);
  CloseNamesFile(Names);
  DeleteNamesFile(Names);
}
