// The design commands' English texts.

#include "console/cp852.h"
#include "texts/design_texts.h"

namespace {

// Gives the design commands their English command words, choice names, help page and message
// pieces as one constant table; nothing is computed here. Messages are cut where a number or a
// name goes in, so blanks and punctuation at the ends of a piece belong to the layout. The row
// arrays are private to the unnamed namespace, and kEnglishDesignTexts hands them out.
constexpr std::string_view kHelpPage[] = {
    " The table's design, as one letter or spelled out (at first the program's):",
    "   w          workbench       the design now and this page",
    "   s N        size N          the table's size (m), 1 to 1000",
    "   u F        function F      the hash: xor, sum, polynomial, djb2 or fnv",
    "   c S        collision S     chaining, linear, quadratic, triangular, double",
    "   r G L      resize G L      none, double, prime; when (names+tombstones)/m > L",
    "   m          measure         measured and predicted search cost, the spread",
    "   v [u]      versus [u]      every strategy, a row each (u: every hash too)",
    " Every change inserts the names again, in the order they went in.",
    " A hash works out H from the name's code page 852 bytes b; the slot is H mod m.",
    "   xor: the bytes xor-ed (8 bits); sum: the bytes added up;",
    "   polynomial: H = 0, then 31H + b; djb2: H = 5381, then 33H + b;",
    "   fnv: H = 2166136261, then (H xor b) * 16777619 (32 bits, unsigned).",
    " Open addressing: probe i goes to (H mod m + offset) mod m, i = 0, 1, ...:",
    "   linear i, quadratic i*i, triangular i(i+1)/2, double i*(1 + H mod (m-1))",
    "   (m = 1 and 2: step 1); at most m probes (quadratic: m/2 + 1).",
    " Key comparisons: each name the key is compared with counts 1, and if there was",
    "   one, the test that ends the probe 1 more; empty slots and tombstones: 0.",
    " Deleting in open addressing leaves a tombstone; resizing drops them.",
};

// The test that ends the search counts too: a hit on the third name met costs 4, a miss past two
// names 3, but a miss in an empty bucket 0, not 1. The key comparison rows of kHelpPage state the
// same rule, so change both together.
constexpr std::string_view kRule[] = {
    " Key comparisons: a name found at the k-th name met costs k + 1, a miss that",
    " met j names j + 1, one that met none 0. Predicted: the textbook, so counted.",
};

// The group headings in the first row span the meas. and pred. pairs below them, and only blanks
// hold them in place. A heading made longer must give up as many blanks, or the ones after it
// shift.
constexpr std::string_view kCompareColumns[] = {
    "                                    ---- hit -----  ---- miss -----",
    " strategy       m empty   run  path    meas.  pred.   meas.  pred.",
    " (run: the longest chain or run of taken slots; path: the longest hit's)",
};

}  // namespace

// Designated initializers must keep the order in which DesignTexts declares its fields, or this
// does not compile. Word and name lists correspond by position: index 1 is "sum" in HashWords and
// "byte sum" in HashNames. The command letters are written out again in kHelpPage,
// ProgramDesignOnly, SizeRange and UnknownChoice, so a changed letter has to be changed there as
// well. RebuiltEnd holds the singular first, then the plural. The resize limit is worded as
// strictly above: with 0.75 and m = 10, 7 taken slots (0.7) are within it and 8 (0.8) exceed it.
const DesignTexts kEnglishDesignTexts = {
    .Show = {'w', "workbench"},
    .Size = {'s', "size"},
    .Hash = {'u', "function"},
    .Strategy = {'c', "collision"},
    .Growth = {'r', "resize"},
    .Measure = {'m', "measure"},
    .Compare = {'v', "versus"},
    .HelpPage = kHelpPage,

    .HashWords = OneNamePer<design::kHashCount>({"xor", "sum", "polynomial", "djb2", "fnv"}),
    .HashNames =
        OneNamePer<design::kHashCount>({"XOR", "byte sum", "polynomial", "djb2", "FNV-1a"}),
    .StrategyWords = OneNamePer<design::kStrategyCount>(
        {"chaining", "linear", "quadratic", "triangular", "double"}),
    .StrategyNames = OneNamePer<design::kStrategyCount>({"separate chaining", "linear probing",
                                                         "quadratic probing", "triangular probing",
                                                         "double hashing"}),
    .GrowthWords = OneNamePer<design::kResizeCount>({"none", "double", "prime"}),
    .GrowthNames = OneNamePer<design::kResizeCount>({"none", "doubling", "to the next prime"}),

    .DesignHeading = " Design: ",
    .BucketsUnit = " buckets",
    .SlotsUnit = " slots",
    .HashLabel = ", hash: ",
    .StrategyLabel = ", ",
    .GrowthLabel = " Resize: ",
    .LimitLabel = " when (names + tombstones) / m > ",
    .NamesLabel = "; names: ",
    .Rebuilt = " Rebuilt the table (",
    .RebuiltEnd = {" name).", " names)."},
    .Refused = " This design cannot hold every name (\"",
    .RefusedEnd = "\" found no slot); the old one stays.",
    .ProgramDesignOnly = " b and p show the program's own table; for this design: l, m.",
    .SizeRange = " s takes a number from 1 to 1000.",
    .UnknownChoice = " Unknown choice; w (workbench) lists what there is.",
    .LimitRange = " The limit is a number from 0.1 to 10 (for example 0.75).",

    .InsertFrom = "  from home slot ",
    .FromEnd = "",
    .StepLabel = ", step ",
    .InsertTrying = ", probing: ",
    .Trying = "  Probing: ",
    .Empty = "empty",
    .Tombstone = "tombstone",
    .Placed = "  -> into slot ",
    .PlacedEnd = ".",
    .NoReachable = "  -> no free slot can be reached, though some are free: nothing changed.",
    .Full = "  -> the table is full, no free slot: nothing changed.",
    .SearchFrom = ", home slot ",
    .DeleteFrom = ", home slot ",
    .ProbeFromEnd = "",
    .Buried = "  -> slot ",
    .BuriedEnd = " now holds a tombstone.",
    .GrowLoad = "  (names + tombstones) / m > ",
    .GrowAbove = ": ",
    .GrowSizes = "the table grows, ",
    .GrowArrow = " -> ",
    .GrowNames = " (",
    .GrowFailed = "no larger table holds every name, it stays.",

    .ListTombstone = "(tombstone)",
    .ListHome = " (home ",
    .ListNames = " Names: ",
    .ListTombstones = "; tombstones: ",
    .ListEmpties = "; empty slots: ",
    .ListLoad = "; load factor n/m = ",

    .MeasureHeading = " Measured: the load factor a = n/m = ",
    .Rule = kRule,
    .Columns = "                        meas.   pred.   the prediction's formula",
    .Hit = " Successful search:  ",
    .Miss = " Unsuccessful:       ",
    .NoFigure = "--",
    .EmptyBuckets = " Empty buckets: ",
    .EmptySlots = " Empty slots: ",
    .Tombstones = "; tombstones: ",
    .CollidingChains = "; colliding names: ",
    .CollidingSlots = "; names away from their home slot: ",
    .LongestChain = " Longest chain: ",
    .LongestCluster = " Longest run of taken slots: ",
    .LongestProbe = "; the longest hit's path: ",
    .ChainTable = " Chain length: buckets / expected (binomial, for a random spread):",
    .SpreadLabel = " Spread (chi-square test, ",
    .SpreadFreedom = " degrees of freedom):",
    .SpreadStatistic = "   X = ",
    .SpreadCritical = ", the 5 % point ",
    .SpreadEven = ": fine.",
    .SpreadUneven = ": UNEVEN!",
    .SpreadRough = " (Fewer than 5 names a slot: the test is only rough.)",
    .OneBucket = " Every name hashes to the same place!",
    .SpreadUntested = " Spread: nothing to test (it takes 1 name and 2 slots).",

    .CompareHeading = " Versus: the same names (",
    .CompareHeadingEnd = "), the size and resizing as now.",
    .CompareColumns = kCompareColumns,
    .CompareUnplaced = "  cannot hold every name (\"",
    .CompareUnplacedEnd = "\")",
};
