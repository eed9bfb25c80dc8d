#include "run/run.h"

#include "console/console.h"
#include "console/pages.h"
#include "names/name_generator.h"
#include "names/random.h"
#include "narrator/narrator.h"
#include "predict/predict.h"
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

void FillPhase(Predictor* predictor) {
  ShowPage(Text().InsertTitle, 0);
  ClearTable(Table);
  TellCleared(Table);
  CreateNamesFile(Names);
  for (int16_t counter = 1; counter <= kNameCount; ++counter) {
    // Only the name's own bytes change: the rest of the buffer keeps what an
    // earlier, longer name left there, and goes into the record as it is.
    AssignName(CurrentName, NameText(MakeRandomName()));
    AppendRecord(Names, CurrentName);
    if (predictor) predictor->BeforeInsert(Table, CurrentName);
    TellInsert(Table, CurrentName);
  }
}

namespace {

using Probe = void (*)(HashTable&, NameString, bool&);
using Ask = void (Predictor::*)(const HashTable&, NameString);

void SearchProbe(HashTable& table, NameString key, bool& found) {
  TellSearch(table, key, found);
}

// Both phases: a page, the counters reset, `count` probes of random records,
// and a summary written where the last trace ended, without a page test.
void ProbePhase(std::string_view title, int16_t count, Probe probe, std::string_view label,
                Predictor* predictor, Ask ask) {
  ShowPage(title, -1);
  ComparisonCount = 0;
  SuccessCount = 0;
  for (int16_t counter = 1; counter <= count; ++counter) {
    SeekRecord(Names, static_cast<int16_t>(RandomInt(kNameCount)));
    ReadRecord(Names, CurrentName);
    if (predictor) (predictor->*ask)(Table, CurrentName);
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

void SearchPhase(Predictor* predictor) {
  ProbePhase(Text().Search.Title, kSearchCount, SearchProbe, Text().SearchesMade, predictor,
             &Predictor::BeforeSearch);
}

void DeletionPhase(Predictor* predictor) {
  ProbePhase(Text().Delete.Title, kDeletionCount, TellDelete, Text().DeletionsMade, predictor,
             &Predictor::BeforeDelete);
}

void RunDemo(Predictor* predictor) {
  FillPhase(predictor);
  PrintTable(Table);
  SearchPhase(predictor);
  DeletionPhase(predictor);
  PrintTable(Table);
  CloseNamesFile(Names);
  DeleteNamesFile(Names);
  if (predictor && predictor->Asked()) {
    ShowPage(Text().QuizTitle, 0);
    predictor->WriteSummary();
  }
}
