// The English texts. The names on the screen stay the Hungarian names they
// are: they are the data.

#include "console/cp852.h"
#include "texts/texts.h"

namespace {

// LabHelpPage is a span and holds only a reference to these rows, so the array has to live as long
// as the table; at namespace scope it lasts for the whole run. One element is one row, without a
// line ending, and the span takes its length from the array, so a row can be added here alone. The
// letters and words repeat the CommandWord entries of kEnglishTexts, and the limits (1 to 100, 40
// letters) repeat its answers: nothing ties them together, so a renamed command or a changed limit
// must be edited in both places.
constexpr std::string_view kLabHelpPage[] = {
    " Commands, as one letter or spelled out:",
    "   i NAME  insert NAME   insert the name into the table",
    "   f NAME  find NAME     search for the name",
    "   d NAME  delete NAME   delete the name",
    "   l       list          list the table with its statistics",
    "   g N     generate N    insert N random names (1 to 100)",
    "   e       empty         empty the table",
    "   b NAME  bytes NAME    the name's hash worked out: bytes, XOR, mod 16",
    "   p       plot          the table drawn: a bar per bucket, the load factor",
    "   z [N]   quiz [N]      a quiz (N: its seed); z fault [N]: find the fault",
    "   a [N]   ask [N]       predict each outcome first (N: every N-th; a ?: score)",
    "   w       workbench     other sizes, hash functions, collision strategies",
    "   h, q    help, quit    this page; end the lab",
    " A name has at most 40 letters; a wrong command changes nothing; Ctrl-C ends.",
    " Editing: Backspace, Del, Left/Right, Home, End, Esc; Up/Down: earlier lines.",
};

}  // namespace

// The initializers must keep TextTable's order of declaration, and a std::string_view left out
// would be empty without an error. Most texts are pieces joined around values, so their edge
// spaces and punctuation count: with seed 7, QuizSeed, QuizSeedAgain and QuizSeedAgainEnd give "
// Seed: 7 (--seed 7 gives the same questions)". CountedText takes its first form for 1 only, so 0
// reads " names:". Plain literals do here because ASCII has the same bytes in CP852;
// QuizExplainChain has accented letters and goes through Cp852Text. The extern declaration in
// texts.h gives this const object the external linkage that languages.h needs.
const TextTable kEnglishTexts = {
    .InsertTitle = "Hash table -- insertion\r\n",
    .ListTitle = "Hash table -- listing\r\n",
    .LabTitle = "Hash table -- lab\r\n",

    .InsertOpening = "Inserting \"",
    .InsertAfterName = "\"",
    .InsertBucket = "  into bucket ",
    .InsertBeforeCount = ", which already holds ",
    .InsertAfterCount = {" name:", " names:"},
    .InsertChain = "  ->",

    .Search = {"Hash table -- search\r\n", "Searching for ", " in bucket ",
               "  Compared from the head on: "},
    .Delete = {"Hash table -- deletion\r\n", "Deleting ", " from bucket ", "  Compared: "},
    .ProbeIndexWidth = 0,
    .ProbeBeforeCount = ", which holds ",
    .ProbeAfterCount = {" name.", " names."},

    .ListTotal = " Names in the table: ",
    .ListColliding = " Colliding names (not first in their chain): ",
    .ListShortest = " Chain length: shortest ",
    .ListLongest = ", longest ",
    .ListAverage = ", average ",
    .ListLengthWidth = 0,
    .ListAverageWidth = 0,

    .SearchesMade = " Searches tried: ",
    .DeletionsMade = " Deletions tried: ",
    .Successes = " Successful: ",
    .Comparisons = " Key comparisons: ",

    .LabInsert = {'i', "insert"},
    .LabSearch = {'f', "find"},
    .LabDelete = {'d', "delete"},
    .LabList = {'l', "list"},
    .LabGenerate = {'g', "generate"},
    .LabEmpty = {'e', "empty"},
    .LabHash = {'b', "bytes"},
    .LabDraw = {'p', "plot"},
    .LabQuiz = {'z', "quiz"},
    .LabPredict = {'a', "ask"},
    .LabHelp = {'h', "help"},
    .LabEnd = {'q', "quit"},
    .LabHelpPage = kLabHelpPage,
    .LabPageWaitSign = "-- More: any key --",
    .LabMissingName = " The name is missing (for example: i Kiss Anna).",
    .LabLackingLetter = " The name has a letter (?) that code page 852 lacks.",
    .LabSeparatorInName = " A name may not hold a / or a comma: they separate the names.",
    .LabTooLong = " The name is too long: ",
    .LabTooLongEnd = " letters; 40 at most.",
    .LabTableFull = " The table is full: it holds at most 1000 names (e: empty).",
    .LabSearched = {" Found; key comparisons: ", {" search, ", " searches, "}},
    .LabDeleted = {" Deleted; key comparisons: ", {" deletion, ", " deletions, "}},
    .LabNotFound = " Not found; key comparisons: ",
    .LabSoFar = " So far: ",
    .LabSuccessful = " successful, ",
    .LabComparisons = {" key comparison", " key comparisons"},
    .LabCountRange = " g takes a number from 1 to 100.",
    .LabSeedRange = " z takes a seed from 0 to 4294967295, or nothing.",
    .LabRoomLeft = " Only ",
    .LabRoomLeftEnd = {" more name fits in the table.", " more names fit in the table."},
    .LabEmptied = " Emptied the table (it held ",
    .LabEmptiedEnd = {" name).", " names)."},
    .LabUnknownCommand = " Unknown command: \"",
    .LabUnknownCommandEnd = "\". h (help) lists the commands.",
    .LabNothingAfter = " Nothing may follow the command ",
    .LabNothingAfterEnd = ".",
    .LabHashHeading = " The hash of \"",
    .LabHashHeadingEnd = "\":",
    .LabHashRule = "  its code page 852 bytes, one after the other, in an exclusive or (XOR):",
    .LabHashColumns = "  letter hex dec  bits       XOR so far:  hex dec  bits",
    .LabHashResult = " The XOR is ",
    .LabHashBucket = ": the name goes into bucket ",
    .LabHashBucketEnd = ".",
    .LabDrawHeading = " The table drawn: the names in each bucket (",
    .LabDrawHeadingEnd = {" name).", " names)."},
    .LabDrawBucketColumn = "bucket",
    .LabDrawCountColumn = "names",
    .LabDrawNames = {" name, ", " names, "},
    .LabDrawEmpty = {" empty bucket; load factor n/m = ", " empty buckets; load factor n/m = "},

    .QuizTitle = "Hash table -- quiz\r\n",
    .QuizSeed = " Seed: ",
    .QuizSeedAgain = " (--seed ",
    .LabQuizAgain = " (z ",
    .QuizSeedAgainEnd = " gives the same questions)",
    .QuizHowTo = " Type each answer and press Enter. A round has 10 questions.",
    .QuizNumber = "Question ",
    .QuizOf = "/",
    .QuizNumberEnd = ": ",
    .QuizBucketAsk = "which bucket does \"",
    .QuizBucketAskEnd = "\" go to?",
    .QuizBytes = " Bytes (CP852): ",
    .QuizChainIn = "bucket ",
    .QuizChainHolds = " holds ",
    .QuizChainEnd = ".",
    .QuizChainEmpty = " is empty.",
    .QuizSearchAsk = " A search for \"",
    .QuizSearchAskEnd = "\": how many key comparisons?",
    .QuizDeleteAsk = " What does it hold after deleting \"",
    .QuizDeleteAskEnd = "\"?",
    .QuizLinear = "linear probing",
    .QuizQuadratic = "quadratic probing",
    .QuizSlotsTaken = " in 16 slots; taken: ",
    .QuizSlotsEnd = ".",
    .QuizSlotAsk = " Into which slot does \"",
    .QuizSlotAskHome = "\" go? Its home slot is ",
    .QuizSlotAskEnd = ".",
    .QuizRight = " Right: ",
    .QuizWrong = " Wrong: the answer is ",
    .QuizUnanswered = " No answer; the answer is ",
    .QuizXor = " (XOR: ",
    .QuizWhyUtf8 = " XOR the CP852 bytes shown: in UTF-8 an accented letter is two other bytes.",
    .QuizWhySummed = " XOR the bytes, do not add them; the bucket is the XOR modulo 16.",
    .QuizWhyFirstDigit = " Modulo 16 keeps the last hex digit of the XOR, not the first.",
    .QuizWhyXor = " The bucket is the XOR of all the bytes, modulo 16: its last hex digit.",
    .QuizWhyEmpty = " The bucket is empty: nothing is compared, so the search reports 0.",
    .QuizWhyStopTwice = " The search counts the name it stops at twice: the names reached, plus 1.",
    .QuizWhyMissAll = " Not in the chain: the walk reaches every name, and reports them plus 1.",
    .QuizWhyCount = " A search that stops at the k-th name of its chain reports k + 1.",
    .QuizWhyNotInChain = " The name is not in the chain: the deletion changes nothing.",
    .QuizWhyFirstCopy = " A deletion removes only the first copy, the one nearest the head.",
    .QuizWhyDeletion =
        " The deletion unlinks the first node with the name; the rest keep their order.",
    .QuizWhySlotTaken = " That slot is taken: a name goes only into a free one.",
    .QuizWhyLinearSlot =
        " That is linear probing's slot: quadratic probing tries home + 1, 4, 9, ...",
    .QuizWhyLinear = " Linear probing tries home, home + 1, home + 2, ... (mod 16) to a free slot.",
    .QuizWhyQuadratic = " Quadratic probing tries home + 0, 1, 4, 9, ... (mod 16) to a free slot.",
    .QuizBucketHint = " A bucket is a number from 0 to 15; try again.",
    .QuizNumberHint = " Answer with a number, for example 3; try again.",
    .QuizChainHint = " The names separated by /, or their places from the head, 1 to ",
    .QuizChainHintEnd = "; try again.",
    .QuizSlotHint = " A slot is a number from 0 to 15; try again.",
    .QuizExplainBucket = " Buckets: XOR all the bytes of the name; the bucket is that modulo 16.",
    .QuizExplainComparisons =
        " Searches: one stopping at the k-th name of its chain reports k + 1; empty: 0.",
    .QuizExplainChain =
        Cp852Text<" Deletions: the chain left, names and / (Kiss Anna/Tóth Gábor) or places: 1 3.">,
    .QuizExplainSlot = " Slots: from the home slot, probe as the design says to the first free slot.",
    .PredictBucketAsk = " Predict: which bucket will \"",
    .PredictBucketAskEnd = "\" go into?",
    .PredictSlotAsk = " Predict: into which slot will \"",
    .PredictSlotAskHome = "\" go? Its home slot is ",
    .PredictSlotAskEnd = ".",
    .PredictSearchAsk = " Predict the search for \"",
    .PredictSearchAskEnd = "\": its key comparisons, and found? (3 y)",
    .PredictChainIn = " Predict: bucket ",
    .PredictDeleteAsk = " What will it hold after deleting \"",
    .PredictDeleteAskEnd = "\"?",
    .PredictSearchHint = " A number, then y or n, for example 3 y; try again.",
    .PredictSkipped = " Skipped; it is ",
    .PredictWhyFound = " It is found only if its chain holds it; the walk below shows the names met.",
    .PredictWhyPlace = " From the home slot the probe goes as the design says, to the first free one.",
    .PredictWhyBucket = " The bucket is H mod m, H worked out from the name's bytes by the design's hash.",
    .PredictSummary = " Your predictions:",
    .PredictKindPlaces = "   buckets and slots: ",
    .PredictKindSearches = "   searches: ",
    .PredictKindDeletions = "   deletions: ",
    .PredictRightOf = " right of ",
    .PredictSlips = " Slips, each with the operation where it first happened:",
    .PredictFirstAt = "   (operation ",
    .PredictFirstAtEnd = ")",
    .PredictNoSlips = " No slips.",
    .PredictOff = " Predicting is off.",
    .PredictUntilSure =
        " Predicting: each kind is asked until it is right 5 times in a row, then now and then.",
    .PredictEvery = " Predicting: once every ",
    .PredictEveryEnd = " operations (1: each one).",
    .PredictRange = " a takes a number from 1 to 100 (ask every N-th), ? (the summary) or nothing.",
    .QuizScore = " Score: ",
    .QuizScoreEnd = ".",
    .QuizAgain = " Another round? (y/n)",
    .QuizYes = {'y', "yes"},
    .QuizNo = {'n', "no"},

    .Usage =
        "Usage: hashdemo [OPTION]...\n"
        "A hash table with separate chaining, narrated on an 80x25 terminal screen:\n"
        "100 names go into 16 buckets, the table is listed, searched 200 times,\n"
        "has 100 deletions and is listed again. Every run is the same.\n"
        "\n"
        "With no option the run takes over the terminal itself (never standard\n"
        "input or output). Any key ends a wait (65 in a whole run); Ctrl-C ends the\n"
        "run at once.\n"
        "\n"
        "Options:\n"
        "  --lang LANG    the language of everything written: hu (Hungarian, the\n"
        "                 default) or en (English); --lang=en works too. The names\n"
        "                 stay Hungarian names\n"
        "  --lab          the lab: your own names in the same table, with the same\n"
        "                 narration; commands at its prompt (h shows them):\n"
        "                 i NAME, f NAME, d NAME insert, find, delete a name;\n"
        "                 l list; g N insert N generated names; e empty;\n"
        "                 b NAME the name's hash worked out; p plot the table;\n"
        "                 z [N] a quiz round (z fault [N]: find the fault);\n"
        "                 a [N|?] predict first; h help; q quit;\n"
        "                 and the workbench's (w shows them): s N size, u F hash\n"
        "                 function, c S collision strategy, r G L resize, m measure,\n"
        "                 v [u] versus, k [N] the cost curve, t [...] a twin beside,\n"
        "                 x the last operation step by step, o N flood one bucket,\n"
        "                 n score, j where a probe can reach; Ctrl-C ends it at once\n"
        "  --quiz         a quiz: rounds of 10 questions on a table of random names\n"
        "                 (the bucket of a name, the key comparisons of a search,\n"
        "                 a chain after a deletion, the slot of a name in open\n"
        "                 addressing), each answer graded and explained by the\n"
        "                 program's own trace; the score at the end, then another\n"
        "                 round if you like (y/n)\n"
        "  --fault        find the fault: a short session on a table with one fault\n"
        "                 (a search that stops at a tombstone, a deletion that\n"
        "                 leaves none, a probe that never ends, ...), told as that\n"
        "                 table tells it; you name the first wrong step and what it\n"
        "                 should have given; =N (1 to 6) picks the exercise, else\n"
        "                 one is drawn; in the lab: z fault [N]\n"
        "  --predict      with the run or the lab: before each operation is shown you\n"
        "                 say what it gives (the bucket, the comparisons, the chain),\n"
        "                 graded and explained; each kind until right 5 times in a\n"
        "                 row, or with =N every N-th operation; a summary at the end\n"
        "  --seed N       the quiz's questions from seed N, 0 to 4294967295: the\n"
        "                 same seed gives the same questions; without it a seed is\n"
        "                 drawn and shown\n"
        "  --transcript   write the whole run to standard output as text: no key\n"
        "                 waits, no terminal; a form feed for each new screen.\n"
        "                 With --lab, --quiz or --fault: the lab's commands or the\n"
        "                 answers are read from standard input, one a line, and\n"
        "                 the session is written as text\n"
        "  -h, --help     show this help and exit\n"
        "  -V, --version  show the version and exit\n"
        "\n"
        "The run keeps its names in _GenNev_.tmp in the current directory and\n"
        "deletes it at the end; the lab uses no file. Letters are written (and a\n"
        "lab script is read) in the charset of the locale (LC_ALL, LC_CTYPE,\n"
        "LANG): UTF-8 in a UTF-8 or C locale.\n"
        "\n"
        "Exit status: 0 the run went to its end, the lab ended with q or at the\n"
        "end of its script, or the quiz ended; 255 ended with Ctrl-C; 203 no\n"
        "memory left for a chain node; 1 no terminal, or the transcript could not\n"
        "be written; 2 a wrong argument.\n",
    .UnknownArgument = "hashdemo: unknown argument '",
    .UnknownArgumentEnd = "'; see 'hashdemo --help'\n",
    .UnknownLanguage = "hashdemo: --lang takes hu or en, not '",
    .UnknownLanguageEnd = "'; see 'hashdemo --help'\n",
    .BadSeed = "hashdemo: --seed takes a number from 0 to 4294967295, not '",
    .BadSeedEnd = "'; see 'hashdemo --help'\n",
    .SeedWithoutQuiz = "hashdemo: --seed goes with --quiz; see 'hashdemo --help'\n",
    .QuizWithLab = "hashdemo: --quiz and --lab do not go together; see 'hashdemo --help'\n",
    .PredictWithQuiz = "hashdemo: --predict goes with the run or --lab, not --quiz\n",
    .BadPredict = ": --predict takes nothing, or =N for every N-th operation (1 to 100)\n",
    .NeedsATerminal = "hashdemo: needs a terminal: ",
    .TerminalReasons =
        {
            .DeviceOpen = "another console device is open",
            .NoControllingTerminal = "no controlling terminal to open as /dev/tty",
            .CannotOpenTty = "cannot open /dev/tty",
            .NotATerminal = "not a terminal",
            .CannotReadTerminalMode = "cannot read the terminal mode",
            .CannotSetTerminalMode = "cannot set the terminal mode",
            .Mintty = "mintty (Git Bash's terminal) is no console: run it in Windows Terminal, "
                      "cmd or PowerShell, or as: winpty ./hashdemo.exe",
            .NoConsoleInput = "no console (CONIN$ cannot be opened)",
            .NoConsoleOutput = "no console (CONOUT$ cannot be opened)",
            .NotAConsole = "not a console",
            .CannotCreateEvent = "cannot create an event",
            .CannotHandleBreak = "cannot handle Ctrl-C",
            .CannotSetConsoleInputMode = "cannot set the console's input mode",
        },
    .TerminalErrorCode = " (error ",
    .TerminalErrorCodeEnd = ")",
    .TranscriptLost = "hashdemo: could not write the transcript to standard output\n",
    .OutputLost = "hashdemo: could not write to standard output\n",
};
