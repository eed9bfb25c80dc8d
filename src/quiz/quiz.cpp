#include "quiz/quiz.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <random>
#include <vector>

#include "console/charset.h"
#include "console/console.h"
#include "console/cp852.h"
#include "console/pages.h"
#include "console/field.h"
#include "lines/command_words.h"
#include "narrator/narrator.h"
#include "names/name_generator.h"
#include "names/random.h"
#include "texts/texts.h"

namespace {

// What keeps a question on its two lines of 79 columns in every language:
// the longest name whose bytes are shown, the longest name asked about, the
// longest chain written out. Fixed here, not by the texts, so that a seed
// gives the same questions in every language.
constexpr std::size_t kLongestBytesName = 21;
constexpr std::size_t kLongestAskedName = 32;
constexpr std::size_t kLongestChain = 44;
// Draws for a question of its kind that fits; far more than a round needs.
constexpr int kMostDraws = 1000;
// A question starts a new page below this row: its lines, a second try, the
// feedback and the start of its trace stay above the row where a trace would
// start a page of its own.
constexpr int kLastQuestionRow = 12;
// The score, the question of another round and its answer.
constexpr int kRowsForTheEnd = 3;

// The kind of each of a round's questions, in order: the four kinds in turn.
// Every seed's round is made from it, and a seed handed out (a #quiz= link)
// keeps its questions only while it stays as it is: a new kind gets places
// of its own in a longer round, or a table of its own, never these.
constexpr QuestionKind kB = QuestionKind::kBucket;
constexpr QuestionKind kC = QuestionKind::kComparisons;
constexpr QuestionKind kD = QuestionKind::kChainAfterDeletion;
constexpr QuestionKind kS = QuestionKind::kSlot;
constexpr QuestionKind kRoundKinds[] = {kB, kC, kD, kS, kB, kC, kD, kS, kB, kC};
// Every kind once, in the order of QuestionKind.
constexpr QuestionKind kKindsInOrder[] = {kB, kC, kD, kS};
static_assert(std::size(kRoundKinds) == kQuizQuestions);

using Names = std::vector<std::string>;

int NodesIn(const HashTable& table) {
  int nodes = 0;
  for (const Bucket& bucket : table) nodes += bucket.Count;
  return nodes;
}

const NameNode* NodeAt(const HashTable& table, int index) {
  for (const Bucket& bucket : table) {
    for (const NameNode* node = bucket.Head; node != nullptr; node = node->Next, --index) {
      if (index == 0) return node;
    }
  }
  return nullptr;
}

Names ChainOf(const Bucket& bucket) {
  Names names;
  for (const NameNode* node = bucket.Head; node != nullptr; node = node->Next) {
    names.emplace_back(NameText(node->Name));
  }
  return names;
}

std::string Joined(const Names& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += '/';
    text += name;
  }
  return text;
}

// A table of its own with the same chains, for an operation that changes
// them: the round's table stays as it is for every question.
struct TableCopy {
  explicit TableCopy(const HashTable& table) {
    for (const Bucket& bucket : table) {
      for (const NameNode* node = bucket.Head; node != nullptr; node = node->Next) {
        InsertName(Table, node->Name);
      }
    }
  }
  ~TableCopy() { ReleaseChains(Table); }
  TableCopy(const TableCopy&) = delete;
  TableCopy& operator=(const TableCopy&) = delete;
  HashTable Table{};
};

bool Fits(const HashTable& table, NameString name, std::size_t longest_name) {
  return NameText(name).size() <= longest_name &&
         Joined(ChainOf(table[HashName(name)])).size() <= kLongestChain;
}

NameString BytesQuestionName() {
  for (;;) {
    NameString name = MakeRandomName();
    if (NameText(name).size() <= kLongestBytesName) return name;
  }
}

// A name of the table (drawn over all its nodes) or a new one.
NameString DrawnName(const HashTable& table, bool from_table) {
  if (!from_table) return MakeRandomName();
  return NodeAt(table, RandomInt(static_cast<uint16_t>(NodesIn(table))))->Name;
}

// A slot question's table: its names placed in its design, in their order.
design::Workbench SlotTable(const Question& question) {
  design::Design chosen;
  chosen.Size = kQuizSlots;
  chosen.Collision = question.Probing;
  design::Workbench workbench(chosen);
  for (const NameString& name : question.Placed) workbench.Insert(name);
  return workbench;
}

bool Taken(const design::Workbench& workbench, int slot) {
  return workbench.Table().StateAt(slot) == design::SlotState::kName;
}

// Where the question's name goes: the workbench's own insertion, on a table
// of the question's; -1 when no slot it can reach is free.
int SlotOf(const Question& question) {
  design::Workbench workbench = SlotTable(question);
  design::Trace trace = workbench.Insert(question.Name);
  return trace.Result == design::Outcome::kInserted ? trace.Slot : -1;
}

// The names a slot question's table holds: the round's, each that its
// probing can place, and further names drawn until there are eight.
std::vector<NameString> PlacedNames(design::Strategy probing,
                                    const std::vector<NameString>& drawn) {
  Question question{QuestionKind::kSlot, {}};
  question.Probing = probing;
  design::Workbench workbench = SlotTable(question);
  std::vector<NameString> placed;
  auto place = [&](const NameString& name) {
    if (workbench.Insert(name).Result == design::Outcome::kInserted) placed.push_back(name);
  };
  for (const NameString& name : drawn) place(name);
  while (placed.size() < static_cast<std::size_t>(kQuizSlotNames)) place(MakeRandomName());
  return placed;
}

// Mostly a name whose home slot is taken, so that it has to probe; one
// whose home slot is free gives its answer away, and a round has at most
// one such question (`gave_away`).
Question SlotQuestion(const std::vector<NameString>& drawn, bool& gave_away) {
  Question question{QuestionKind::kSlot, {}};
  question.Probing = RandomInt(2) == 0 ? design::Strategy::kLinear : design::Strategy::kQuadratic;
  question.Placed = PlacedNames(question.Probing, drawn);
  const design::Workbench workbench = SlotTable(question);
  for (int draw = 0; draw < kMostDraws; ++draw) {
    const bool collides = RandomInt(4) != 0 || gave_away;
    question.Name = MakeRandomName();
    if (NameText(question.Name).size() <= kLongestAskedName &&
        Taken(workbench, HashName(question.Name)) == collides && SlotOf(question) >= 0) {
      gave_away = gave_away || !collides;
      return question;
    }
  }
  // Not met in practice; still a slot question.
  while (SlotOf(question) < 0) question.Name = MakeRandomName();
  return question;
}

// A search question: a name of the table or a new one. A search in an empty
// bucket, or for the head of its chain, gives its answer away (0, 2): at
// most one a round.
bool GivesAway(const HashTable& table, NameString name) {
  const Bucket& bucket = table[HashName(name)];
  return bucket.Head == nullptr || bucket.Head->Name == name;
}

Question ComparisonsQuestion(const HashTable& table, bool& gave_away) {
  for (int draw = 0; draw < kMostDraws; ++draw) {
    NameString name = DrawnName(table, RandomInt(2) == 0);
    if (!Fits(table, name, kLongestAskedName)) continue;
    const bool gives_away = GivesAway(table, name);
    if (gives_away && gave_away) continue;
    gave_away = gave_away || gives_away;
    return {QuestionKind::kComparisons, name};
  }
  // Not met in practice: the table's first name that fits.
  for (int i = 0; i < NodesIn(table); ++i) {
    const NameString name = NodeAt(table, i)->Name;
    if (Fits(table, name, kLongestAskedName)) return {QuestionKind::kComparisons, name};
  }
  return {QuestionKind::kComparisons, NodeAt(table, 0)->Name};
}

// A deletion question: mostly a name in its chain; now and then one that is
// not there; always a chain of two names or more.
Question ChainQuestion(const HashTable& table) {
  for (int draw = 0; draw < kMostDraws; ++draw) {
    NameString name = DrawnName(table, RandomInt(4) != 0);
    if (table[HashName(name)].Count >= 2 && Fits(table, name, kLongestAskedName)) {
      return {QuestionKind::kChainAfterDeletion, name};
    }
  }
  // Not met in practice: 24 names in 16 buckets put two in one.
  for (int i = 0;; ++i) {
    const NameString name = NodeAt(table, i)->Name;
    if (table[HashName(name)].Count >= 2) return {QuestionKind::kChainAfterDeletion, name};
  }
}

Question MakeQuestion(const HashTable& table, const std::vector<NameString>& placed,
                      QuestionKind kind, bool& gave_away) {
  switch (kind) {
    case QuestionKind::kBucket:
      return {kind, BytesQuestionName()};
    case QuestionKind::kComparisons:
      return ComparisonsQuestion(table, gave_away);
    case QuestionKind::kChainAfterDeletion:
      return ChainQuestion(table);
    case QuestionKind::kSlot:
      return SlotQuestion(placed, gave_away);
  }
  std::abort();
}

// The outcome of a probe by the table's own operation, on a copy where it
// changes the table.
struct Probed {
  bool Found = false;
  int Comparisons = 0;
  Names ChainAfter;
};

Probed Searched(const HashTable& table, NameString name) {
  design::Trace trace = SearchName(table, name);
  return {trace.Result == design::Outcome::kFound, trace.Comparisons, {}};
}

Probed Deleted(const HashTable& table, NameString name) {
  TableCopy copy(table);
  design::Trace trace = DeleteName(copy.Table, name);
  return {trace.Result == design::Outcome::kDeleted, trace.Comparisons,
          ChainOf(copy.Table[HashName(name)])};
}

// The name's letters as UTF-8 sends them: what a learner who copies the name
// from a page or an editor XORs.
std::string Utf8Bytes(std::string_view cp852) {
  std::string utf8;
  for (char c : cp852) utf8 += EncodeUtf8(Cp852ToUnicode(static_cast<uint8_t>(c)));
  return utf8;
}

std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ') kept += c;
  }
  return kept;
}

// A name as an answer is matched: blanks, case and accents do not count.
std::string Folded(std::string_view name) {
  std::string folded;
  for (char c : WithoutBlanks(name)) folded += FoldLetter(c);
  return folded;
}

Names FoldedAll(const Names& names) {
  Names folded;
  for (const std::string& name : names) folded.push_back(Folded(name));
  return folded;
}

// A number of one to five digits, blanks around it; "1 2" is two numbers,
// so no answer of a number.
bool ParseNumber(std::string_view text, int& value) {
  uint64_t digits = 0;
  if (!ParseDigits(TrimBlanks(text), 5, digits)) return false;
  value = static_cast<int>(digits);
  return true;
}

// The names an answer gives for a chain, folded: places from the head (of
// `before`, separated by blanks, '/' or ','), or names separated by '/' (or
// ','). False when it gives none, or a place the chain does not have.
bool ParseChain(std::string_view answer, const Names& before, Names& names) {
  names.clear();
  if (WithoutBlanks(answer).empty()) return false;
  bool places = answer.find_first_not_of("0123456789 /,") == std::string_view::npos;
  std::string item;
  auto finish = [&]() {
    if (places) {
      if (item.empty()) return true;
      int place = 0;
      if (!ParseNumber(item, place) || place < 1 || place > static_cast<int>(before.size())) {
        return false;
      }
      names.push_back(Folded(before[place - 1]));
    } else {
      names.push_back(Folded(item));
    }
    item.clear();
    return true;
  };
  for (char c : answer) {
    bool separator = c == '/' || c == ',' || (places && c == ' ');
    if (!separator) {
      item += c;
    } else if (!finish()) {
      return false;
    }
  }
  return finish() && !names.empty();
}

Grade GradeBucket(const Question& question, std::string_view answer) {
  int given = 0;
  if (!ParseNumber(answer, given) || given >= kBucketCount)
    return {Verdict::kMalformed, Why::kNone};
  std::string_view name = NameText(question.Name);
  if (given == HashName(question.Name)) return {Verdict::kRight, Why::kNone};
  uint8_t sum = 0;
  for (char c : name) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
  Why why = Why::kXorRule;
  if (given == XorOfBytes(Utf8Bytes(name)) % kBucketCount) {
    why = Why::kUtf8Bytes;
  } else if (given == sum % kBucketCount) {
    why = Why::kSummed;
  } else if (given == XorOfBytes(name) / kBucketCount) {
    why = Why::kFirstDigit;
  }
  return {Verdict::kWrong, why};
}

Grade GradeComparisons(const HashTable& table, const Question& question, std::string_view answer) {
  int given = 0;
  if (!ParseNumber(answer, given)) return {Verdict::kMalformed, Why::kNone};
  Probed probed = Searched(table, question.Name);
  if (given == probed.Comparisons) return {Verdict::kRight, Why::kNone};
  return {Verdict::kWrong, CountSlip(given, probed.Comparisons, probed.Found)};
}

Grade GradeChain(const HashTable& table, const Question& question, std::string_view answer) {
  Names before = ChainOf(table[HashName(question.Name)]);
  Names given;
  if (!ParseChain(answer, before, given)) return {Verdict::kMalformed, Why::kNone};
  Probed probed = Deleted(table, question.Name);
  if (given == FoldedAll(probed.ChainAfter)) return {Verdict::kRight, Why::kNone};
  if (!probed.Found) return {Verdict::kWrong, Why::kNotInChain};
  // A name held twice: the answer took out a later copy than the first.
  const std::string key(NameText(question.Name));
  auto first = std::find(before.begin(), before.end(), key);
  for (auto copy = std::find(std::next(first), before.end(), key); copy != before.end();
       copy = std::find(std::next(copy), before.end(), key)) {
    Names other = before;
    other.erase(other.begin() + (copy - before.begin()));
    if (given == FoldedAll(other)) return {Verdict::kWrong, Why::kFirstCopy};
  }
  return {Verdict::kWrong, Why::kDeletionRule};
}

Grade GradeSlot(const Question& question, std::string_view answer) {
  int given = 0;
  if (!ParseNumber(answer, given) || given >= kQuizSlots) return {Verdict::kMalformed, Why::kNone};
  if (given == SlotOf(question)) return {Verdict::kRight, Why::kNone};
  const design::Workbench workbench = SlotTable(question);
  if (Taken(workbench, given)) return {Verdict::kWrong, Why::kSlotTaken};
  if (question.Probing == design::Strategy::kLinear) return {Verdict::kWrong, Why::kLinearRule};
  int linear = HashName(question.Name);
  while (Taken(workbench, linear)) linear = (linear + 1) % kQuizSlots;
  return {Verdict::kWrong, given == linear ? Why::kLinearSlot : Why::kQuadraticRule};
}

}  // namespace

Why CountSlip(int given, int comparisons, bool found) {
  if (comparisons == 0) return Why::kEmptyBucket;
  // A miss one short forgot the extra 1 as much as a miss one long: both are
  // told that a miss reaches the whole chain.
  if (!found) return Why::kMissWalksAll;
  if (given == comparisons - 1) return Why::kStopCountsTwice;
  return Why::kCountRule;
}

std::string_view VerdictText(Verdict verdict) {
  const TextTable& text = Text();
  switch (verdict) {
    case Verdict::kRight:
      return text.QuizRight;
    case Verdict::kWrong:
      return text.QuizWrong;
    case Verdict::kMalformed:
      return text.QuizUnanswered;
  }
  std::abort();
}

std::string_view ReasonText(Why why) {
  const TextTable& text = Text();
  switch (why) {
    case Why::kUtf8Bytes:
      return text.QuizWhyUtf8;
    case Why::kSummed:
      return text.QuizWhySummed;
    case Why::kFirstDigit:
      return text.QuizWhyFirstDigit;
    case Why::kXorRule:
      return text.QuizWhyXor;
    case Why::kEmptyBucket:
      return text.QuizWhyEmpty;
    case Why::kStopCountsTwice:
      return text.QuizWhyStopTwice;
    case Why::kMissWalksAll:
      return text.QuizWhyMissAll;
    case Why::kCountRule:
      return text.QuizWhyCount;
    case Why::kNotInChain:
      return text.QuizWhyNotInChain;
    case Why::kFirstCopy:
      return text.QuizWhyFirstCopy;
    case Why::kDeletionRule:
      return text.QuizWhyDeletion;
    case Why::kSlotTaken:
      return text.QuizWhySlotTaken;
    case Why::kLinearSlot:
      return text.QuizWhyLinearSlot;
    case Why::kLinearRule:
      return text.QuizWhyLinear;
    case Why::kQuadraticRule:
      return text.QuizWhyQuadratic;
    case Why::kNone:
      break;
  }
  return {};
}

namespace {

// After an answer that is no answer of its kind: what one looks like. A
// chain's places are those of the chain asked about.
void WriteHint(const HashTable& table, const Question& question) {
  const TextTable& text = Text();
  switch (question.Kind) {
    case QuestionKind::kBucket:
      return WriteLine(text.QuizBucketHint);
    case QuestionKind::kComparisons:
      return WriteLine(text.QuizNumberHint);
    case QuestionKind::kSlot:
      return WriteLine(text.QuizSlotHint);
    case QuestionKind::kChainAfterDeletion:
      WriteText(text.QuizChainHint);
      WriteInt(table[HashName(question.Name)].Count);
      return WriteLine(text.QuizChainHintEnd);
  }
}

// How a question of the kind is answered and counted, before the round's
// first of it.
std::string_view Explanation(QuestionKind kind) {
  const TextTable& text = Text();
  switch (kind) {
    case QuestionKind::kBucket:
      return text.QuizExplainBucket;
    case QuestionKind::kComparisons:
      return text.QuizExplainComparisons;
    case QuestionKind::kChainAfterDeletion:
      return text.QuizExplainChain;
    case QuestionKind::kSlot:
      return text.QuizExplainSlot;
  }
  std::abort();
}

// The rule behind the right answer, for a question left unanswered: the
// reason a wrong answer of no particular slip is given.
Why RuleOf(const HashTable& table, const Question& question) {
  switch (question.Kind) {
    case QuestionKind::kBucket:
      return Why::kXorRule;
    case QuestionKind::kComparisons: {
      const Probed probed = Searched(table, question.Name);
      if (probed.Comparisons == 0) return Why::kEmptyBucket;
      return probed.Found ? Why::kCountRule : Why::kMissWalksAll;
    }
    case QuestionKind::kChainAfterDeletion:
      return Deleted(table, question.Name).Found ? Why::kDeletionRule : Why::kNotInChain;
    case QuestionKind::kSlot:
      return question.Probing == design::Strategy::kLinear ? Why::kLinearRule
                                                          : Why::kQuadraticRule;
  }
  std::abort();
}

// Waits, with the sign of a wait on the bottom row (a transcript, which
// waits for nothing, has neither), and starts a new page
// when the cursor stands below `last_row`.
void MakeRoom(int last_row) {
  if (CursorRow() <= last_row) return;
  if (WaitsAreSeen()) {
    while (CursorRow() < kScreenRows) NewLine();
    WriteText(Text().LabPageWaitSign);
  }
  ShowPage(Text().QuizTitle, -1);
}

void WriteBucketQuestion(const Question& question) {
  const TextTable& text = Text();
  std::string_view name = NameText(question.Name);
  WriteText(text.QuizBucketAsk);
  WriteText(name);
  WriteLine(text.QuizBucketAskEnd);
  WriteText(text.QuizBytes);
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i > 0) WriteChar(' ');
    WriteText(HexDigits(static_cast<uint8_t>(name[i])));
  }
  NewLine();
}

void WriteSlotQuestion(const Question& question) {
  const TextTable& text = Text();
  const design::Workbench workbench = SlotTable(question);
  bool linear = question.Probing == design::Strategy::kLinear;
  WriteText(linear ? text.QuizLinear : text.QuizQuadratic);
  WriteText(text.QuizSlotsTaken);
  bool first = true;
  for (int slot = 0; slot < kQuizSlots; ++slot) {
    if (!Taken(workbench, slot)) continue;
    if (!first) WriteChar(' ');
    first = false;
    WriteInt(slot);
  }
  WriteLine(text.QuizSlotsEnd);
  WriteText(text.QuizSlotAsk);
  WriteText(NameText(question.Name));
  WriteText(text.QuizSlotAskHome);
  WriteInt(HashName(question.Name));
  WriteLine(text.QuizSlotAskEnd);
}

// A search's or a deletion's question: the chain, then what is asked.
void WriteChainQuestion(const HashTable& table, const Question& question) {
  const TextTable& text = Text();
  int b = HashName(question.Name);
  WriteText(text.QuizChainIn);
  WriteInt(b);
  if (table[b].Head == nullptr) {
    WriteLine(text.QuizChainEmpty);
  } else {
    WriteText(text.QuizChainHolds);
    WriteText(Joined(ChainOf(table[b])));
    WriteLine(text.QuizChainEnd);
  }
  bool search = question.Kind == QuestionKind::kComparisons;
  WriteText(search ? text.QuizSearchAsk : text.QuizDeleteAsk);
  WriteText(NameText(question.Name));
  WriteLine(search ? text.QuizSearchAskEnd : text.QuizDeleteAskEnd);
}

void WriteQuestion(const HashTable& table, const Question& question, int number, bool explain) {
  const TextTable& text = Text();
  // The explanation's row comes out of the question's room.
  MakeRoom(explain ? kLastQuestionRow - 1 : kLastQuestionRow);
  if (explain) WriteLine(Explanation(question.Kind));
  WriteText(text.QuizNumber);
  WriteInt(number);
  WriteText(text.QuizOf);
  WriteInt(kQuizQuestions);
  WriteText(text.QuizNumberEnd);
  switch (question.Kind) {
    case QuestionKind::kBucket:
      return WriteBucketQuestion(question);
    case QuestionKind::kSlot:
      return WriteSlotQuestion(question);
    case QuestionKind::kComparisons:
    case QuestionKind::kChainAfterDeletion:
      return WriteChainQuestion(table, question);
  }
}

// The program's own trace of the question's operation, on a copy where it
// changes the table, with a search's or a deletion's outcome after it.
void WriteTrace(const HashTable& table, const Question& question) {
  const TextTable& text = Text();
  switch (question.Kind) {
    case QuestionKind::kBucket: {
      TableCopy copy(table);
      const design::Trace trace = InsertName(copy.Table, question.Name);
      TellExplained(design::Strategy::kChaining, design::Operation::kInsert, XorOfBytes(NameText(question.Name)),
                    question.Name, trace);
      NarrateChainInsertion(question.Name, trace);
      return;
    }
    case QuestionKind::kSlot: {
      design::Workbench workbench = SlotTable(question);
      const design::Trace trace = workbench.Insert(question.Name);
      TellExplained(workbench.Current().Collision, design::Operation::kInsert,
                    design::HashValue(workbench.Current().Hash, question.Name), question.Name, trace);
      NarrateInsertion(workbench.Current(), question.Name, trace);
      return;
    }
    case QuestionKind::kComparisons:
    case QuestionKind::kChainAfterDeletion: {
      const bool search = question.Kind == QuestionKind::kComparisons;
      TableCopy copy(table);
      const int length = table[HashName(question.Name)].Count;
      const design::Trace trace =
          search ? SearchName(copy.Table, question.Name) : DeleteName(copy.Table, question.Name);
      TellExplained(design::Strategy::kChaining,
                    search ? design::Operation::kSearch : design::Operation::kDelete,
                    XorOfBytes(NameText(question.Name)), question.Name, trace);
      NarrateChainProbe(search ? text.Search : text.Delete, question.Name, trace, length);
      NewLine();
      const bool found = trace.Result == design::Outcome::kFound ||
                         trace.Result == design::Outcome::kDeleted;
      WriteText(!found    ? text.LabNotFound
                : search ? text.LabSearched.Found
                         : text.LabDeleted.Found);
      WriteInt(trace.Comparisons);
      NewLine();
      return;
    }
  }
}

// The question, its answer (a second try after one that is no answer of its
// kind), the feedback and the trace. True when the answer was right; `more`
// goes false once the answers have run out.
bool AskQuestion(const HashTable& table, const Question& question, int number, bool explain,
                 const CommandLines& answers, bool& more) {
  const TextTable& text = Text();
  MarkLines(LineKind::kPrompt);
  WriteQuestion(table, question, number, explain);
  MarkLines(LineKind::kUnsaid);
  Grade grade{Verdict::kMalformed, Why::kNone};
  for (int attempt = 0; attempt < 2 && grade.Outcome == Verdict::kMalformed; ++attempt) {
    std::string line;
    if (!more || !answers(kLabPrompt, line)) {
      more = false;
      break;
    }
    NewLine();
    grade = GradeAnswer(table, question, line);
    if (grade.Outcome == Verdict::kMalformed && attempt == 0) {
      MarkLines(LineKind::kFeedback);
      WriteHint(table, question);
      MarkLines(LineKind::kUnsaid);
    }
  }
  MarkLines(LineKind::kFeedback);
  WriteText(VerdictText(grade.Outcome));
  WriteText(RightAnswer(table, question));
  if (question.Kind == QuestionKind::kBucket) {
    WriteText(text.QuizXor);
    WriteText(HexDigits(XorOfBytes(NameText(question.Name))));
    WriteChar(')');
  }
  WriteLine(".");
  if (grade.Outcome == Verdict::kWrong) WriteLine(ReasonText(grade.Reason));
  if (grade.Outcome == Verdict::kMalformed) WriteLine(ReasonText(RuleOf(table, question)));
  MarkLines(LineKind::kUnsaid);
  WriteTrace(table, question);
  NewLine();
  return grade.Outcome == Verdict::kRight;
}

bool IsWord(std::string_view typed, const CommandWord& word) {
  std::string folded = Folded(typed);
  return folded == std::string(1, word.Letter) || folded == Folded(word.Word);
}

}  // namespace

bool AskAnother(const CommandLines& answers, std::string_view question) {
  for (;;) {
    const LineKind around = MarkLines(LineKind::kPrompt);
    WriteLine(question);
    MarkLines(around);
    std::string line;
    if (!answers(kLabPrompt, line)) return false;
    NewLine();
    if (IsWord(line, Text().QuizYes)) return true;
    if (IsWord(line, Text().QuizNo)) return false;
  }
}

namespace {

// One round, on a page of its own; returns its score.
int PlayRound(const QuizRound& round, uint32_t seed, std::string_view again,
              const CommandLines& answers, bool& more) {
  const TextTable& text = Text();
  const std::string seed_text = std::to_string(seed);
  NoteRoundSeed(seed);
  ShowPage(text.QuizTitle, 0);
  MarkLines(LineKind::kPrompt);
  WriteText(text.QuizSeed);
  WriteText(seed_text);
  WriteText(again);
  WriteText(seed_text);
  WriteLine(text.QuizSeedAgainEnd);
  WriteLine(text.QuizHowTo);
  MarkLines(LineKind::kUnsaid);
  NewLine();
  int score = 0;
  bool explained[std::size(kKindsInOrder)] = {};
  for (int i = 0; i < kQuizQuestions; ++i) {
    const Question& question = round.Questions[i];
    bool& first = explained[static_cast<int>(question.Kind)];
    const bool explain = !first;
    first = true;
    if (AskQuestion(round.Table, question, i + 1, explain, answers, more)) ++score;
  }
  MakeRoom(kScreenRows - kRowsForTheEnd);
  MarkLines(LineKind::kPrompt);
  WriteText(text.QuizScore);
  WriteInt(score);
  WriteText(text.QuizOf);
  WriteInt(kQuizQuestions);
  WriteLine(text.QuizScoreEnd);
  MarkLines(LineKind::kUnsaid);
  return score;
}

}  // namespace

QuizRound::~QuizRound() {
  ReleaseChains(Table);
}

void MakeRound(uint32_t seed, QuizRound& round) {
  ReleaseChains(round.Table);
  RandomSeed = seed;
  for (int i = 0; i < kQuizTableNames; ++i) InsertName(round.Table, MakeRandomName());
  std::vector<NameString> placed;
  for (int i = 0; i < kQuizSlotNames; ++i) placed.push_back(MakeRandomName());
  bool gave_away = false;
  for (int i = 0; i < kQuizQuestions; ++i) {
    round.Questions[i] = MakeQuestion(round.Table, placed, kRoundKinds[i], gave_away);
  }
}

Grade GradeAnswer(const HashTable& table, const Question& question, std::string_view answer) {
  switch (question.Kind) {
    case QuestionKind::kBucket:
      return GradeBucket(question, answer);
    case QuestionKind::kComparisons:
      return GradeComparisons(table, question, answer);
    case QuestionKind::kSlot:
      return GradeSlot(question, answer);
    case QuestionKind::kChainAfterDeletion:
      return GradeChain(table, question, answer);
  }
  std::abort();
}

std::string RightAnswer(const HashTable& table, const Question& question) {
  switch (question.Kind) {
    case QuestionKind::kBucket:
      return std::to_string(HashName(question.Name));
    case QuestionKind::kComparisons:
      return std::to_string(Searched(table, question.Name).Comparisons);
    case QuestionKind::kSlot:
      return std::to_string(SlotOf(question));
    case QuestionKind::kChainAfterDeletion:
      return Joined(Deleted(table, question.Name).ChainAfter);
  }
  std::abort();
}

bool ParseSeed(std::string_view text, uint32_t& seed) {
  uint64_t value = 0;
  if (!ParseDigits(text, 10, value) || value > UINT32_MAX) return false;
  seed = static_cast<uint32_t>(value);
  return true;
}

uint32_t DrawSeed() {
  try {
    std::random_device entropy;
    return entropy();
  } catch (...) {
    return static_cast<uint32_t>(std::time(nullptr));
  }
}

void RunQuiz(const CommandLines& answers, uint32_t seed, std::string_view again) {
  bool more = true;
  for (;;) {
    QuizRound round;
    MakeRound(seed, round);
    const uint32_t next = RandomSeed;
    PlayRound(round, seed, again, answers, more);
    if (!more || !AskAnother(answers, Text().QuizAgain)) return;
    seed = next;
  }
}
