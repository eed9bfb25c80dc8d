#pragma once
// The texts of the lab's design commands, by one name each; each language's
// texts in a file of their own (design_texts_hu.cpp, design_texts_en.cpp).
// CP852 bytes, written in UTF-8 in the source.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "design/design.h"
#include "design/steps.h"
#include "texts/texts.h"

template <std::size_t Count>
using ChoiceNames = std::array<std::string_view, Count>;

// The names of every choice of a table, as a list that must have one name
// for each: OneNamePer<design::kStrategyCount>({...}).
template <std::size_t Count, std::size_t N>
consteval ChoiceNames<Count> OneNamePer(const std::string_view (&names)[N]) {
  return design::OnePer<Count, std::string_view, N>(names);
}

struct DesignTexts {
  // The commands.
  CommandWord Show;      // the design and the design commands
  CommandWord Size;      // N
  CommandWord Hash;      // a hash function's word
  CommandWord Strategy;  // a strategy's word
  CommandWord Growth;    // a growth's word and a limit
  CommandWord Measure;   // the statistics
  CommandWord Compare;   // every strategy; with Hash's word or letter, every hash too
  CommandWord Curve;     // the cost curve: [size] [csv]
  CommandWord Twin;      // a second design beside: [size] [hash] [strategy] [growth]
  CommandWord Explain;   // the last operation step by step
  CommandWord Flood;     // N names that all land in one bucket, put in
  CommandWord Score;     // the cost of the names, and under FNV-1a and the keyed hash
  CommandWord Reach;     // where each home slot's probe can go, and when it can fail
  std::span<const std::string_view> HelpPage;

  // The choices, in the order of their tables (design/design.h), one for
  // each (written with OneNamePer, so that a name missed stops the build);
  // each is named by its word or any beginning of it that no other word of
  // its kind shares.
  ChoiceNames<design::kHashCount> HashWords;
  ChoiceNames<design::kHashCount> HashNames;  // as the design shows them
  ChoiceNames<design::kStrategyCount> StrategyWords;
  ChoiceNames<design::kStrategyCount> StrategyNames;
  ChoiceNames<design::kResizeCount> GrowthWords;
  ChoiceNames<design::kResizeCount> GrowthNames;

  // The design, in two rows: DesignHeading m unit HashLabel hash
  // StrategyLabel strategy, then GrowthLabel growth [LimitLabel limit]
  // NamesLabel n ".".
  std::string_view DesignHeading;
  CountedText BucketsUnit;
  CountedText SlotsUnit;
  std::string_view HashLabel;
  std::string_view StrategyLabel;
  std::string_view GrowthLabel;
  std::string_view LimitLabel;
  std::string_view NamesLabel;
  // Answers to a change: Rebuilt n RebuiltEnd, or Refused name RefusedEnd.
  std::string_view Rebuilt;
  CountedText RebuiltEnd;
  std::string_view Refused;
  std::string_view RefusedEnd;
  // The answer to the drawing and the worked hash in a design of its own.
  std::string_view ProgramDesignOnly;
  std::string_view SizeRange;
  std::string_view UnknownChoice;
  std::string_view AmbiguousChoice;  // a beginning that more than one word shares
  std::string_view MissingChoice;    // no word after the command
  std::string_view LimitRange;
  // The keyed hash's key: drawn (KeyDrawn), or given (KeyGiven, the 32
  // digits, KeyGivenEnd); KeyForm when a key is wrong or follows another hash.
  std::string_view KeyDrawn;
  std::string_view KeyGiven;
  std::string_view KeyGivenEnd;
  std::string_view KeyForm;
  std::string_view KeyNotYet;  // in the comparison of every hash, before a key

  // The traces of open addressing: an insertion's line 2 is InsertFrom home
  // FromEnd [StepLabel step] InsertTrying and the slots visited, each its
  // number and what it held; a search's line 1 ends ProbeFromEnd [StepLabel
  // step] ".", its line 2 is Trying and the slots.
  std::string_view InsertFrom;
  std::string_view FromEnd;
  std::string_view StepLabel;
  std::string_view InsertTrying;
  std::string_view Trying;
  std::string_view Empty;
  std::string_view Tombstone;
  std::string_view Placed;  // the slot follows, then PlacedEnd
  std::string_view PlacedEnd;
  std::string_view NoReachable;
  std::string_view Full;
  // Line 1 of a search or deletion: the key, then SearchFrom or DeleteFrom,
  // the home slot in the program's field and ProbeFromEnd.
  std::string_view SearchFrom;
  std::string_view DeleteFrom;
  std::string_view ProbeFromEnd;
  std::string_view Buried;  // after a deletion: the slot follows, then BuriedEnd
  std::string_view BuriedEnd;
  // A growth: GrowLoad limit GrowAbove, then GrowSizes m GrowArrow m'
  // GrowNames n RebuiltEnd, or GrowFailed, or GrowAtLargest m unit
  // GrowAtLargestEnd. After a growth, a row GrowPassed m unit GrowPassedEnd
  // for each size passed over, and GrowStillAbove when the load is still
  // above the limit.
  std::string_view GrowLoad;
  std::string_view GrowAbove;
  std::string_view GrowSizes;
  std::string_view GrowArrow;
  std::string_view GrowNames;
  std::string_view GrowFailed;
  std::string_view GrowAtLargest;
  std::string_view GrowAtLargestEnd;
  std::string_view GrowPassed;
  std::string_view GrowPassedEnd;
  std::string_view GrowStillAbove;

  // The listing of open addressing: a row a slot (a run of empty slots in
  // one row), a name with ListHome and its home slot ")"; then the counts.
  std::string_view ListTombstone;
  std::string_view ListHome;
  std::string_view ListNames;
  std::string_view ListTombstones;
  std::string_view ListEmpties;
  std::string_view ListLoad;

  // The statistics.
  std::string_view MeasureHeading;  // the load factor follows
  std::span<const std::string_view> Rule;
  std::string_view Columns;
  std::string_view Hit;
  std::string_view Miss;
  std::string_view NoFigure;
  std::string_view EmptyBuckets;
  std::string_view EmptySlots;
  std::string_view Tombstones;
  std::string_view CollidingChains;
  std::string_view CollidingSlots;
  std::string_view LongestChain;
  std::string_view LongestCluster;
  std::string_view LongestProbe;
  std::string_view ChainTable;
  std::string_view ChainTableGaps;  // when a length between is left out
  // SpreadLabel df SpreadFreedom, then SpreadStatistic X SpreadCritical x
  // and the verdict.
  std::string_view SpreadLabel;
  CountedText SpreadFreedom;
  std::string_view SpreadStatistic;
  std::string_view SpreadCritical;
  std::string_view SpreadEven;
  std::string_view SpreadUneven;
  std::string_view SpreadRough;
  std::string_view OneBucket;
  std::string_view SpreadUntested;
  // With a name held twice: HeldTwice n HeldTwiceEnd, then HeldTwiceWhy.
  std::string_view HeldTwice;
  CountedText HeldTwiceEnd;
  std::string_view HeldTwiceWhy;

  // The comparison: CompareHeading n CompareHeadingEnd, the columns, a row
  // a strategy (a design that cannot hold the names: CompareUnplaced name
  // RefusedEnd).
  std::string_view CompareHeading;
  std::string_view CompareHeadingEnd;
  std::span<const std::string_view> CompareColumns;
  std::string_view CompareUnplaced;
  std::string_view CompareUnplacedEnd;

  // The cost curve: a heading for each measure, the plot's legend (the
  // marks, in the order of design::kStrategies, then the predicted curve's),
  // where the names come from, the table's columns, and why a curve stops.
  std::string_view CurveHits;
  std::string_view CurveMisses;
  ChoiceNames<design::kStrategyCount> CurveMarks;  // one letter a strategy
  std::string_view CurveLegend;
  std::string_view CurveAbout;  // size, CurveAboutHash, hash name, CurveAboutEnd
  std::string_view CurveAboutHash;
  std::string_view CurveAboutEnd;
  std::string_view CurveAxis;  // under the x axis: what it is
  std::string_view CurveColumns;  // the table's heading, after the load column
  std::string_view CurveUnplaced;  // strategy, CurveStopAt, load, the reason
  std::string_view CurveTooSlow;
  std::string_view CurveStopAt;
  std::string_view CurveSizeRange;

  // The twin: a second design beside the session's. TwinOn, then the
  // design as WriteDesign gives it; TwinOff; the heading of each of its
  // operations (its strategy's name, TwinHeadingSize, its size and unit,
  // TwinHeadingEnd); a cost line: TwinVisited or TwinComparisons, the
  // session's, TwinHere, the twin's, TwinInTwin, the difference, TwinEnd.
  std::string_view TwinOn;
  std::string_view TwinOff;
  std::string_view TwinUsage;
  std::string_view TwinHeading;
  std::string_view TwinHeadingSize;
  std::string_view TwinHeadingEnd;
  std::string_view TwinVisited;
  std::string_view TwinComparisons;
  std::string_view TwinHere;
  std::string_view TwinInTwin;
  std::string_view TwinEnd;

  // The flood: FloodMade n FloodLand (one name or many), the hash's name,
  // FloodBucket place FloodBucketEnd (or FloodSlot, FloodSlotEnd); how they
  // were found, FloodReordered or FloodSearched; FloodFewer when fewer were
  // found than asked; then FloodIn n FloodInEnd and FloodScore. FloodKeyed
  // under the keyed hash.
  std::string_view FloodRange;
  std::string_view FloodKeyed;
  std::string_view FloodMade;
  CountedText FloodLand;
  CountedText FloodBucket;
  std::string_view FloodBucketEnd;
  CountedText FloodSlot;
  std::string_view FloodSlotEnd;
  std::string_view FloodReordered;
  std::string_view FloodSearched;
  std::string_view FloodFewer;
  std::string_view FloodIn;
  CountedText FloodInEnd;
  std::string_view FloodScore;
  // The score: ScoreHeading n ScoreHeadingEnd, the columns, a row a hash
  // (the design's, FNV-1a's, the keyed hash's), and what the columns mean.
  std::string_view ScoreHeading;
  std::string_view ScoreHeadingEnd;
  std::span<const std::string_view> ScoreColumns;

  // Where a probe can go (design/design.h, Reachable): the heading
  // (ReachHeading, the strategy's name, the size); chaining: ReachChaining;
  // without a step: ReachCount r ReachCountOf m ReachCountEnd and the
  // offsets; with steps: ReachStepIs, a row a reach (ReachStepsRow, the
  // steps, ": " r ReachStepsSlots) and ReachWithStep s ":" for the step that
  // reaches fewest; then a row a home slot (ReachHome h ": " its slots, or
  // ReachEverySlot), ReachHomesMore after the 16th; then ReachNever, or
  // ReachFirst r ReachFirstLoad r/m = a ReachFirstEnd and why: ReachWhy r
  // ReachWhySlots (or ReachStepWhy s ReachStepShares g ReachStepOnly r
  // ReachStepSlots), then r ReachFill (or ReachFillStep), then ReachTail m-r
  // ReachTailEnd, each on a row of its own.
  std::string_view ReachHeading;
  std::string_view ReachChaining;
  std::string_view ReachCount;
  std::string_view ReachCountOf;
  std::string_view ReachCountEnd;
  std::string_view ReachStepIs;
  std::string_view ReachStepsRow;
  std::string_view ReachStepsSlots;
  std::string_view ReachWithStep;
  std::string_view ReachHome;
  std::string_view ReachEverySlot;
  std::string_view ReachHomesMore;
  std::string_view ReachNever;
  std::string_view ReachFirst;
  std::string_view ReachFirstLoad;
  std::string_view ReachFirstEnd;
  std::string_view ReachWhy;
  std::string_view ReachWhySlots;
  std::string_view ReachStepWhy;
  std::string_view ReachStepShares;
  std::string_view ReachStepOnly;
  std::string_view ReachStepSlots;
  std::string_view ReachFill;
  std::string_view ReachFillStep;
  std::string_view ReachTail;
  std::string_view ReachTailEnd;

  // Inserting a name held already: the convention's words (the program's
  // own, a second copy; or looking first), the design's note when it looks
  // first, and the narration of an insertion that found the name: its
  // head, LooksFirst and what the search met, then AlreadyHeld place
  // AlreadyHeldEnd.
  std::array<std::string_view, 2> CopyWords;
  std::string_view LooksFirstLabel;
  std::string_view LooksFirst;
  std::string_view AlreadyHeld;
  std::string_view AlreadyHeldEnd;

  // The last operation step by step (design/steps.h): the heading (the
  // operation's words, the name, ExplainIn, the strategy's name,
  // ExplainSize, m, ExplainEnd), the algorithm, a row a step (its line and
  // the values then), or ExplainNothing before any operation.
  std::string_view ExplainInsert;
  std::string_view ExplainSearch;
  std::string_view ExplainDelete;
  std::string_view ExplainIn;
  std::string_view ExplainSize;
  std::string_view ExplainEnd;
  std::string_view ExplainAlgorithm;
  std::string_view ExplainSteps;
  std::string_view ExplainNothing;
  // The algorithms' lines, in the order design/steps.h numbers them.
  std::array<std::string_view, 3> ChainInsertLines;
  std::array<std::string_view, 5> ChainProbeLines;
  std::array<std::string_view, 5> SlotInsertLines;
  std::array<std::string_view, 7> SlotProbeLines;
  // The values beside a step.
  std::string_view ValueHash;       // H =
  std::string_view ValueBucket;     // b =
  std::string_view ValueHome;       // home =
  std::string_view ValueCompared;   // compared:
  std::string_view ValueCost;       // comparisons:

  // Robin Hood hashing and cuckoo hashing (design.h).
  // A move of an insertion: "   \"X\" (" d MoveFromHome ") MoveTakes s
  // MoveOf "\"Y\" (" e MoveFromHome ")" MoveGoesOn; its last: "   \"X\""
  // MoveLands s "."; a cuckoo's: "   \"X\"" MoveTakes s MoveEvicting "\"Y\""
  // MoveToOther s2 ".".
  std::string_view MoveFromHome;
  std::string_view MoveTakes;
  std::string_view MoveOf;
  std::string_view MoveGoesOn;
  std::string_view MoveLands;
  std::string_view MoveEvicting;
  std::string_view MoveToOther;
  // A search that stopped early: EarlyStop "\"Y\"" EarlyStopSlot s
  // EarlyStopStands e EarlyStopProbe i EarlyStopEnd.
  std::string_view EarlyStop;
  std::string_view EarlyStopSlot;
  std::string_view EarlyStopStands;
  std::string_view EarlyStopProbe;
  std::string_view EarlyStopEnd;
  // A deletion without tombstones: Emptied s EmptiedEnd; then ShiftHeading
  // and "\"X\" a -> b" each, or NoShift; ShiftEnds s, ShiftEmpty or ShiftHome.
  std::string_view Emptied;
  std::string_view EmptiedEnd;
  std::string_view ShiftHeading;
  std::string_view ShiftEnds;
  std::string_view ShiftEmpty;
  std::string_view ShiftHome;
  // Cuckoo: CuckooPlaces h CuckooAnd o ", " InsertTrying ...; after a chain
  // at its bound CuckooBound e CuckooBoundEnd, then CuckooRebuilt r
  // CuckooRebuiltTries e CuckooRebuiltEnd, or CuckooGaveUp; CuckooEvictions e.
  std::string_view CuckooPlaces;
  std::string_view CuckooAnd;
  std::string_view CuckooBound;
  std::string_view CuckooBoundEnd;
  std::string_view CuckooRebuilt;
  CountedText CuckooRebuiltTries;
  std::string_view CuckooRebuiltEnd;
  std::string_view CuckooGaveUp;
  std::string_view CuckooEvictions;
  // The figures: LengthsLabel "0:n 1:n ..." LengthsLongest l LengthsVariance
  // v "."; LinearLengths then the same for linear probing; CuckooFirst n1
  // CuckooSecond n2 CuckooEvicted e CuckooRebuilds r ".".
  std::string_view LengthsLabel;
  std::string_view LengthsLongest;
  std::string_view LengthsVariance;
  std::string_view LinearLengths;
  std::string_view CuckooFirst;
  std::string_view CuckooSecond;
  std::string_view CuckooEvicted;
  std::string_view CuckooRebuilds;
  std::span<const std::string_view> ReachCuckoo;
  std::string_view CurveCuckooStop;
  std::array<std::string_view, 6> RobinInsertLines;
  std::array<std::string_view, 9> RobinProbeLines;
  std::array<std::string_view, 8> CuckooInsertLines;
  std::array<std::string_view, 5> CuckooProbeLines;
  std::string_view ValueDistance;  // d =
  std::string_view ValueTheirs;    // the occupant's distance
  std::string_view ValueEvictions; // evictions
  // The listing of a cuckoo table: after ListHome h, ListOther o, then ")".
  std::string_view ListOther;
  // The cost curve's table of the strategies that move names, on a page of
  // its own (CurveColumns heads the others'), after the load column.
  std::string_view CurveColumnsMoving;
  // A cuckoo curve whose fill had no name left that the table did not hold.
  std::string_view CurveNoNewNames;
};

extern const DesignTexts kHungarianDesignTexts;
extern const DesignTexts kEnglishDesignTexts;

// The texts of the language the program writes in; Hungarian until
// SelectLanguage (texts/languages.h) says otherwise.
inline const DesignTexts* CurrentDesignTexts = &kHungarianDesignTexts;
inline const DesignTexts& DesignText() {
  return *CurrentDesignTexts;
}

// An algorithm's lines of pseudo-code in the chosen language: the lab's x
// and the page's step mode show the same.
inline std::span<const std::string_view> AlgorithmLines(design::Algorithm algorithm) {
  const DesignTexts& t = DesignText();
  switch (algorithm) {
    case design::Algorithm::kChainInsert:
      return t.ChainInsertLines;
    case design::Algorithm::kChainProbe:
      return t.ChainProbeLines;
    case design::Algorithm::kSlotInsert:
      return t.SlotInsertLines;
    case design::Algorithm::kSlotProbe:
      return t.SlotProbeLines;
    case design::Algorithm::kRobinInsert:
      return t.RobinInsertLines;
    case design::Algorithm::kRobinProbe:
      return t.RobinProbeLines;
    case design::Algorithm::kCuckooInsert:
      return t.CuckooInsertLines;
    case design::Algorithm::kCuckooProbe:
      return t.CuckooProbeLines;
  }
  return {};
}
