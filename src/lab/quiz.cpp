#include "lab/quiz.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <random>
#include <vector>

#include "console/charset.h"
#include "console/console.h"
#include "console/cp852.h"
#include "console/pages.h"
#include "lab/command_words.h"
#include "lab/design_lab.h"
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
// Draws for a question that fits before its kind gives way to a bucket
// question, which always fits.
constexpr int kDrawsPerQuestion = 20;
// A question starts a new page below this row: its lines, a second try, the
// feedback and the start of its trace stay above the row where a trace would
// start a page of its own.
constexpr int kLastQuestionRow = 12;
// The score, the question of another round and its answer.
constexpr int kRowsForTheEnd = 3;

constexpr QuestionKind kKinds[] = {QuestionKind::kBucket, QuestionKind::kComparisons,
                                   QuestionKind::kChainAfterDeletion, QuestionKind::kSlot};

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

void AppendNode(HashTable& table, NameString name) {
  Bucket& bucket = table[HashName(name)];
  NameNode** link = &bucket.Head;
  while (*link != nullptr) link = &(*link)->Next;
  *link = new NameNode{name, nullptr};
  ++bucket.Count;
}

void ReleaseChains(HashTable& table) {
  for (Bucket& bucket : table) {
    while (NameNode* node = bucket.Head) {
      bucket.Head = node->Next;
      delete node;
    }
    bucket.Count = 0;
  }
}

// A table of its own with the same chains, for an operation that changes
// them: the round's table stays as it is for every question.
struct TableCopy {
  explicit TableCopy(const HashTable& table) {
    for (const Bucket& bucket : table) {
      for (const NameNode* node = bucket.Head; node != nullptr; node = node->Next) {
        AppendNode(Table, node->Name);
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

// Mostly a name whose home slot is taken, so that it has to probe.
Question SlotQuestion(const std::vector<NameString>& placed) {
  Question question{QuestionKind::kSlot, {}};
  question.Probing = RandomInt(2) == 0 ? design::Strategy::kLinear : design::Strategy::kQuadratic;
  question.Placed = placed;
  const design::Workbench workbench = SlotTable(question);
  for (int draw = 0; draw < kDrawsPerQuestion; ++draw) {
    bool collides = RandomInt(4) != 0;
    question.Name = MakeRandomName();
    if (NameText(question.Name).size() <= kLongestAskedName &&
        Taken(workbench, HashName(question.Name)) == collides && SlotOf(question) >= 0) {
      return question;
    }
  }
  return {QuestionKind::kBucket, BytesQuestionName()};
}

Question MakeQuestion(const HashTable& table, const std::vector<NameString>& placed,
                      QuestionKind kind) {
  if (kind == QuestionKind::kSlot) return SlotQuestion(placed);
  for (int draw = 0; kind != QuestionKind::kBucket && draw < kDrawsPerQuestion; ++draw) {
    if (kind == QuestionKind::kComparisons) {
      NameString name = DrawnName(table, RandomInt(2) == 0);
      if (Fits(table, name, kLongestAskedName)) return {kind, name};
    } else {
      // Mostly a name in its chain; now and then one that is not there.
      NameString name = DrawnName(table, RandomInt(4) != 0);
      if (table[HashName(name)].Count >= 2 && Fits(table, name, kLongestAskedName)) {
        return {kind, name};
      }
    }
  }
  return {QuestionKind::kBucket, BytesQuestionName()};
}

// The outcome of a probe by the table's own operation, its trace written
// aside.
struct Probed {
  bool Found = false;
  int16_t Comparisons = 0;
  Names ChainAfter;
};

Probed Searched(const HashTable& table, NameString name) {
  Probed probed;
  int16_t kept = ComparisonCount;
  WriteAside([&] {
    ComparisonCount = 0;
    SearchName(table, name, probed.Found);
    probed.Comparisons = ComparisonCount;
  });
  ComparisonCount = kept;
  return probed;
}

Probed Deleted(const HashTable& table, NameString name) {
  Probed probed;
  TableCopy copy(table);
  int16_t kept = ComparisonCount;
  WriteAside([&] {
    ComparisonCount = 0;
    DeleteName(copy.Table, name, probed.Found);
    probed.Comparisons = ComparisonCount;
  });
  ComparisonCount = kept;
  probed.ChainAfter = ChainOf(copy.Table[HashName(name)]);
  return probed;
}

uint8_t XorOf(std::string_view bytes) {
  uint8_t accumulator = 0;
  for (char c : bytes) accumulator ^= static_cast<uint8_t>(c);
  return accumulator;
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

// A number of one to five digits; blanks in it do not count.
bool ParseNumber(std::string_view text, int& value) {
  uint64_t digits = 0;
  if (!ParseDigits(WithoutBlanks(text), 5, digits)) return false;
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
  if (given == XorOf(Utf8Bytes(name)) % kBucketCount) {
    why = Why::kUtf8Bytes;
  } else if (given == sum % kBucketCount) {
    why = Why::kSummed;
  } else if (given == XorOf(name) / kBucketCount) {
    why = Why::kFirstDigit;
  }
  return {Verdict::kWrong, why};
}

Grade GradeComparisons(const HashTable& table, const Question& question, std::string_view answer) {
  int given = 0;
  if (!ParseNumber(answer, given)) return {Verdict::kMalformed, Why::kNone};
  Probed probed = Searched(table, question.Name);
  if (given == probed.Comparisons) return {Verdict::kRight, Why::kNone};
  Why why = Why::kCountRule;
  if (probed.Comparisons == 0) {
    why = Why::kEmptyBucket;
  } else if (given == probed.Comparisons - 1) {
    why = Why::kStopCountsTwice;
  } else if (!probed.Found) {
    why = Why::kMissWalksAll;
  }
  return {Verdict::kWrong, why};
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

std::string_view HintText(QuestionKind kind) {
  switch (kind) {
    case QuestionKind::kBucket:
      return Text().QuizBucketHint;
    case QuestionKind::kComparisons:
      return Text().QuizNumberHint;
    case QuestionKind::kSlot:
      return Text().QuizSlotHint;
    case QuestionKind::kChainAfterDeletion:
      break;
  }
  return Text().QuizChainHint;
}

void WriteLine(std::string_view text) {
  WriteText(text);
  NewLine();
}

std::string Hex(uint8_t byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

// Waits, with the sign of a wait on the bottom row, and starts a new page
// when the cursor stands below `last_row`.
void MakeRoom(int last_row) {
  if (CursorRow() <= last_row) return;
  while (CursorRow() < kScreenRows) NewLine();
  WriteText(Text().LabPageWaitSign);
  ShowPage(Text().QuizTitle, -1);
}

void WriteQuestion(const HashTable& table, const Question& question, int number) {
  const TextTable& text = Text();
  MakeRoom(kLastQuestionRow);
  WriteText(text.QuizNumber);
  WriteInt(number);
  WriteText(text.QuizOf);
  WriteInt(kQuizQuestions);
  WriteText(text.QuizNumberEnd);
  std::string_view name = NameText(question.Name);
  if (question.Kind == QuestionKind::kBucket) {
    WriteText(text.QuizBucketAsk);
    WriteText(name);
    WriteLine(text.QuizBucketAskEnd);
    WriteText(text.QuizBytes);
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (i > 0) WriteChar(' ');
      WriteText(Hex(static_cast<uint8_t>(name[i])));
    }
    NewLine();
    return;
  }
  if (question.Kind == QuestionKind::kSlot) {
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
    WriteText(name);
    WriteText(text.QuizSlotAskHome);
    WriteInt(HashName(question.Name));
    WriteLine(text.QuizSlotAskEnd);
    return;
  }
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
  WriteText(name);
  WriteLine(search ? text.QuizSearchAskEnd : text.QuizDeleteAskEnd);
}

// The program's own trace of the question's operation, on a copy where it
// changes the table, with a search's or a deletion's outcome after it.
void WriteTrace(const HashTable& table, const Question& question) {
  const TextTable& text = Text();
  TableCopy copy(table);
  bool found = false;
  int16_t kept = ComparisonCount;
  ComparisonCount = 0;
  if (question.Kind == QuestionKind::kBucket) {
    InsertName(copy.Table, question.Name);
  } else if (question.Kind == QuestionKind::kSlot) {
    design::Workbench workbench = SlotTable(question);
    NarrateInsertion(workbench, question.Name);
  } else {
    bool search = question.Kind == QuestionKind::kComparisons;
    if (search) {
      SearchName(copy.Table, question.Name, found);
    } else {
      DeleteName(copy.Table, question.Name, found);
    }
    WriteText(!found ? text.LabNotFound : search ? text.LabSearched.Found : text.LabDeleted.Found);
    WriteInt(ComparisonCount);
    NewLine();
  }
  ComparisonCount = kept;
}

// The question, its answer (a second try after one that is no answer of its
// kind), the feedback and the trace. True when the answer was right; `more`
// goes false once the answers have run out.
bool AskQuestion(const HashTable& table, const Question& question, int number,
                 const CommandLines& answers, bool& more) {
  const TextTable& text = Text();
  MarkLines(LineKind::kPrompt);
  WriteQuestion(table, question, number);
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
      WriteLine(HintText(question.Kind));
      MarkLines(LineKind::kUnsaid);
    }
  }
  MarkLines(LineKind::kFeedback);
  switch (grade.Outcome) {
    case Verdict::kRight:
      WriteText(text.QuizRight);
      break;
    case Verdict::kWrong:
      WriteText(text.QuizWrong);
      break;
    case Verdict::kMalformed:
      WriteText(text.QuizUnanswered);
      break;
  }
  WriteText(RightAnswer(table, question));
  if (question.Kind == QuestionKind::kBucket) {
    WriteText(text.QuizXor);
    WriteText(Hex(XorOf(NameText(question.Name))));
    WriteChar(')');
  }
  WriteLine(".");
  if (grade.Outcome == Verdict::kWrong) WriteLine(ReasonText(grade.Reason));
  MarkLines(LineKind::kUnsaid);
  WriteTrace(table, question);
  NewLine();
  return grade.Outcome == Verdict::kRight;
}

bool IsWord(std::string_view typed, const CommandWord& word) {
  std::string folded = Folded(typed);
  return folded == std::string(1, word.Letter) || folded == Folded(word.Word);
}

// Asks for another round until the answer is yes or no; no when the answers
// run out.
bool AnotherRound(const CommandLines& answers) {
  for (;;) {
    const LineKind around = MarkLines(LineKind::kPrompt);
    WriteLine(Text().QuizAgain);
    MarkLines(around);
    std::string line;
    if (!answers(kLabPrompt, line)) return false;
    NewLine();
    if (IsWord(line, Text().QuizYes)) return true;
    if (IsWord(line, Text().QuizNo)) return false;
  }
}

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
  for (int i = 0; i < kQuizQuestions; ++i) {
    if (AskQuestion(round.Table, round.Questions[i], i + 1, answers, more)) ++score;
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
  for (int i = 0; i < kQuizTableNames; ++i) AppendNode(round.Table, MakeRandomName());
  std::vector<NameString> placed;
  for (int i = 0; i < kQuizSlotNames; ++i) placed.push_back(MakeRandomName());
  for (int i = 0; i < kQuizQuestions; ++i) {
    round.Questions[i] = MakeQuestion(round.Table, placed, kKinds[i % std::size(kKinds)]);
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
      break;
  }
  return GradeChain(table, question, answer);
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
      break;
  }
  return Joined(Deleted(table, question.Name).ChainAfter);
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
  // The quiz's tables are its own, and its copies go as soon as their trace
  // is written, unreported: a listener to the table's operations (the page's
  // picture) keeps the nodes it is handed, so it hears nothing of the quiz.
  struct Unheard {
    TableListener* Kept = SetTableListener(nullptr);
    ~Unheard() { SetTableListener(Kept); }
  } unheard;
  bool more = true;
  for (;;) {
    QuizRound round;
    MakeRound(seed, round);
    const uint32_t next = RandomSeed;
    PlayRound(round, seed, again, answers, more);
    if (!more || !AnotherRound(answers)) return;
    seed = next;
  }
}
