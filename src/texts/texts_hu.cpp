// The Hungarian texts: the program's own language and the default.

#include "console/cp852.h"
#include "texts/texts.h"

namespace {

// Each line is given to Cp852Text as a template argument, so the conversion from the source's
// characters is done at compile time and the array can be constexpr. The letters and words are
// typed out here a second time: f and fölvesz, for example, also stand in LabInsert below, and a
// change to one needs the same change in the other. The limits are plain text too: 1 to 100 for g
// is repeated in LabCountRange, and the 40 letters in LabTooLongEnd. The b line is the exception,
// with no entry of its own in the table below.
constexpr std::string_view kLabHelpPage[] = {
    Cp852Text<" Parancsok, egy betűvel vagy kiírva:">,
    Cp852Text<"   f NÉV   fölvesz NÉV   a név fölvétele a táblába">,
    Cp852Text<"   k NÉV   keres NÉV     a név keresése">,
    Cp852Text<"   t NÉV   töröl NÉV     a név törlése">,
    Cp852Text<"   l       listáz        a tábla kiírása a statisztikával">,
    Cp852Text<"   g N     generál N     N véletlen név fölvétele (1 és 100 között)">,
    Cp852Text<"   u       ürít          a tábla kiürítése">,
    Cp852Text<"   h NÉV   hasít NÉV     a név hasítása lépésenként: bájtok, XOR, mod 16">,
    Cp852Text<"   r       rajzol        a tábla rajza listánként, a kitöltési tényezővel">,
    Cp852Text<"   z [N]   kvíz [N]      kvíz (N: a kezdőértéke); z hiba [N]: hibakeresés">,
    Cp852Text<"   j [N]   jóslás [N]    előbb te mondod meg (N: minden N-edik; j ?: eredmény)">,
    Cp852Text<"   b       beállítás     tervezőpad: más méret, címfüggvény, ütközéskezelés">,
    Cp852Text<"   s, v    súgó, vége    ez a lap; a labor vége">,
    Cp852Text<" A név legfeljebb 40 betű; a hibás parancs nem változtat semmit; Ctrl-C: vége.">,
    Cp852Text<" Szerkesztés: Backspace, Del, bal/jobb nyíl, Home, End, Esc; fel/le: korábbiak.">,
};

}  // namespace

// Designated initializers have to follow the order in which TextTable declares its members, so an
// entry can't be moved here alone. Many messages are pieces around a value: LabTooLong, the
// length, then LabTooLongEnd, so the blanks at the ends of the pieces belong to the sentence.
// Entries with two forms hold the same text twice, because a Hungarian noun stays singular after a
// number. Literals with letters beyond ASCII go through Cp852Text, while plain ones such as
// "keres" may stand bare. The adjacent literals of Usage are joined before the conversion, so one
// Cp852Text covers them together.
const TextTable kHungarianTexts = {
    .InsertTitle = Cp852Text<"Táblázat -- táblába fölvétel\r\n">,
    .ListTitle = Cp852Text<"Táblázat -- kiírás\r\n">,
    .LabTitle = Cp852Text<"Táblázat -- labor\r\n">,

    .InsertOpening = Cp852Text<"Fölveszem \"">,
    .InsertAfterName = "\"-t",
    .InsertBucket = "  a(z) ",
    .InsertBeforeCount = Cp852Text<". listába, ahol a következô ">,
    .InsertAfterCount = {" db elem van:", " db elem van:"},
    .InsertChain = "  ->",

    .Search = {Cp852Text<"Táblázat -- keresés táblában\r\n">, "Keresem a(z) ", ", ami a(z) ",
               Cp852Text<"  Mégpedig (a megtalálásig): ">},
    .Delete = {Cp852Text<"Táblázat -- táblából törlés\r\n">, Cp852Text<"Törlöm a(z) ">,
               "-t, ami a(z) ", Cp852Text<"  Mégpedig: ">},
    .ProbeIndexWidth = 5,
    .ProbeBeforeCount = Cp852Text<". indexü, ahol ">,
    .ProbeAfterCount = {" elem van.", " elem van."},

    .ListTotal = Cp852Text<" Összes táblában lévô elemek száma:">,
    .ListColliding = Cp852Text<" Összes ütközô elemek száma:">,
    .ListShortest = Cp852Text<" Minimális listahossz:">,
    .ListLongest = Cp852Text<" Maximális listahossz:">,
    // "Atlagos" with a plain A, as the screen has always had it.
    .ListAverage = " Atlagos listahossz:",
    .ListLengthWidth = 3,
    .ListAverageWidth = 5,

    .SearchesMade = Cp852Text<" Összes keresési kísérletek száma:">,
    .DeletionsMade = Cp852Text<" Összes törlési kísérletek száma:">,
    .Successes = Cp852Text<" Sikerek száma:">,
    .Comparisons = Cp852Text<" Kulcshasonlítások száma:">,

    .LabInsert = {'f', Cp852Text<"fölvesz">},
    .LabSearch = {'k', "keres"},
    .LabDelete = {'t', Cp852Text<"töröl">},
    .LabList = {'l', Cp852Text<"listáz">},
    .LabGenerate = {'g', Cp852Text<"generál">},
    .LabEmpty = {'u', Cp852Text<"ürít">},
    .LabHash = {'h', Cp852Text<"hasít">},
    .LabDraw = {'r', "rajzol"},
    .LabQuiz = {'z', Cp852Text<"kvíz">},
    .LabPredict = {'j', Cp852Text<"jóslás">},
    .LabHelp = {'s', Cp852Text<"súgó">},
    .LabEnd = {'v', Cp852Text<"vége">},
    .LabHelpPage = kLabHelpPage,
    .LabPageWaitSign = Cp852Text<"-- Tovább: egy billentyű --">,
    .LabMissingName = Cp852Text<" Hiányzik a név (például: f Kiss Anna).">,
    .LabLackingLetter =
        Cp852Text<" A névben olyan betű van (?), amely a 852-es kódlapon nincs meg.">,
    .LabSeparatorInName =
        Cp852Text<" A név nem tartalmazhat / vagy , jelet: ezek választják el a neveket.">,
    .LabTooLong = Cp852Text<" Túl hosszú a név: ">,
    .LabTooLongEnd = Cp852Text<" betű; legfeljebb 40 lehet.">,
    .LabTableFull = Cp852Text<" Megtelt a tábla: legfeljebb 1000 név fér bele (u: ürít).">,
    .LabSearched = {Cp852Text<" Megvan; kulcshasonlítások száma:">,
                    {Cp852Text<" keresés, ">, Cp852Text<" keresés, ">}},
    .LabDeleted = {Cp852Text<" Töröltem; kulcshasonlítások száma:">,
                   {Cp852Text<" törlés, ">, Cp852Text<" törlés, ">}},
    .LabNotFound = Cp852Text<" Nincs meg; kulcshasonlítások száma:">,
    .LabSoFar = " Eddig: ",
    .LabSuccessful = " sikeres, ",
    .LabComparisons = {Cp852Text<" kulcshasonlítás">, Cp852Text<" kulcshasonlítás">},
    .LabCountRange = Cp852Text<" A g után egy szám álljon 1 és 100 között.">,
    .LabSeedRange = Cp852Text<" A z után 0 és 4294967295 közötti kezdőérték álljon, vagy semmi.">,
    .LabRoomLeft = Cp852Text<" Már csak ">,
    .LabRoomLeftEnd = {Cp852Text<" név fér a táblába.">, Cp852Text<" név fér a táblába.">},
    .LabEmptied = Cp852Text<" Kiürítettem a táblát (">,
    .LabEmptiedEnd = {Cp852Text<" név volt benne).">, Cp852Text<" név volt benne).">},
    .LabUnknownCommand = " Ismeretlen parancs: \"",
    .LabUnknownCommandEnd = Cp852Text<"\". A parancsokat az s (súgó) sorolja föl.">,
    .LabNothingAfter = " A(z) ",
    .LabNothingAfterEnd = Cp852Text<" parancs után nem állhat semmi.">,
    .LabHashHeading = " A(z) \"",
    .LabHashHeadingEnd = Cp852Text<"\" hasítása:">,
    .LabHashRule =
        Cp852Text<"  bájtjai a 852-es kódlap szerint, egymás után kizáró vagyban (XOR):">,
    .LabHashColumns = Cp852Text<"  betű   hex dec  bitek      XOR eddig:   hex dec  bitek">,
    .LabHashResult = Cp852Text<" Az XOR eredménye ">,
    .LabHashBucket = Cp852Text<": a név a(z) ">,
    .LabHashBucketEnd = Cp852Text<". listába kerül.">,
    .LabDrawHeading = Cp852Text<" A tábla rajza: listánként a nevek száma (">,
    .LabDrawHeadingEnd = {Cp852Text<" név).">, Cp852Text<" név).">},
    .LabDrawBucketColumn = "lista",
    .LabDrawCountColumn = "hossz",
    .LabDrawNames = {Cp852Text<" név, ">, Cp852Text<" név, ">},
    .LabDrawEmpty = {Cp852Text<" üres lista; kitöltési tényező n/m = ">,
                     Cp852Text<" üres lista; kitöltési tényező n/m = ">},

    .QuizTitle = Cp852Text<"Táblázat -- kvíz\r\n">,
    .QuizSeed = Cp852Text<" Kezdőérték: ">,
    .QuizSeedAgain = " (a --seed ",
    .LabQuizAgain = " (a z ",
    .QuizSeedAgainEnd = Cp852Text<" ugyanezeket a kérdéseket adja)">,
    .QuizHowTo = Cp852Text<" Írd be a választ, és nyomj Entert. Egy kör 10 kérdés.">,
    .QuizNumber = "",
    .QuizOf = "/",
    .QuizNumberEnd = Cp852Text<". kérdés: ">,
    .QuizBucketAsk = Cp852Text<"melyik listába kerül a(z) \"">,
    .QuizBucketAskEnd = "\"?",
    .QuizBytes = Cp852Text<" Bájtok (CP852): ">,
    .QuizChainIn = "a(z) ",
    .QuizChainHolds = ". lista: ",
    .QuizChainEnd = "",
    .QuizChainEmpty = Cp852Text<". lista üres.">,
    .QuizSearchAsk = Cp852Text<" Hány kulcshasonlítást jelent a(z) \"">,
    .QuizSearchAskEnd = Cp852Text<"\" keresése?">,
    .QuizDeleteAsk = Cp852Text<" Mi marad benne a(z) \"">,
    .QuizDeleteAskEnd = Cp852Text<"\" törlése után?">,
    .QuizLinear = Cp852Text<"lineáris próbálás">,
    .QuizQuadratic = Cp852Text<"négyzetes próbálás">,
    .QuizSlotsTaken = " 16 helyen; foglalt: ",
    .QuizSlotsEnd = "",
    .QuizSlotAsk = Cp852Text<" Melyik helyre kerül a(z) \"">,
    .QuizSlotAskHome = Cp852Text<"\"? Kezdőhelye: ">,
    .QuizSlotAskEnd = ".",
    .QuizRight = Cp852Text<" Jó: ">,
    .QuizWrong = Cp852Text<" Rossz: a jó válasz ">,
    .QuizUnanswered = Cp852Text<" Nincs válasz; a jó válasz ">,
    .QuizXor = " (XOR: ",
    .QuizWhyUtf8 =
        Cp852Text<" A látott CP852 bájtokat XOR-old: UTF-8-ban az ékezetes betű két másik bájt.">,
    .QuizWhySummed = Cp852Text<" A bájtokat XOR-old, ne add össze; a lista a XOR 16-os maradéka.">,
    .QuizWhyFirstDigit = Cp852Text<" A 16-os maradék a XOR utolsó hexa jegye, nem az első.">,
    .QuizWhyXor =
        Cp852Text<" A lista az összes bájt XOR-ja, 16-os maradékkal: az utolsó hexa jegye.">,
    .QuizWhyEmpty =
        Cp852Text<" A lista üres: semmit sem hasonlít össze, így a keresés 0-t jelent.">,
    .QuizWhyStopTwice =
        Cp852Text<" A keresés a nevet, ahol megáll, kétszer számolja: az elért nevek + 1.">,
    .QuizWhyMissAll =
        Cp852Text<" Nincs a listában: a bejárás minden nevet elér, és eggyel többet jelent.">,
    .QuizWhyCount = Cp852Text<" Ha a keresés a lista k-adik nevénél áll meg, k + 1-et jelent.">,
    .QuizWhyNotInChain = Cp852Text<" A név nincs a listában: a törlés nem változtat semmit.">,
    .QuizWhyFirstCopy =
        Cp852Text<" A törlés csak az első példányt veszi ki, a fejhez legközelebbit.">,
    .QuizWhyDeletion = Cp852Text<" A törlés a név első elemét fűzi ki; a többi sorrendje marad.">,
    .QuizWhySlotTaken = Cp852Text<" Az a hely foglalt: név csak szabad helyre kerül.">,
    .QuizWhyLinearSlot =
        Cp852Text<" Az a lineáris próbálás helye: a négyzetes a kezdőhely + 1, 4, 9, ...-et nézi.">,
    .QuizWhyLinear =
        Cp852Text<" A lineáris próbálás a kezdőhely + 0, 1, 2, ... (mod 16) helyeit nézi.">,
    .QuizWhyQuadratic =
        Cp852Text<" A négyzetes próbálás a kezdőhely + 0, 1, 4, 9, ... (mod 16) helyeit nézi.">,
    .QuizBucketHint = Cp852Text<" A lista egy szám 0 és 15 között; próbáld újra.">,
    .QuizNumberHint = Cp852Text<" Egy számmal válaszolj, például 3; próbáld újra.">,
    .QuizChainHint = Cp852Text<" A nevek /-rel elválasztva, vagy a helyük a fejtől, 1-től ">,
    .QuizChainHintEnd = Cp852Text<"-ig; próbáld újra.">,
    .QuizSlotHint = Cp852Text<" A hely egy szám 0 és 15 között; próbáld újra.">,
    .QuizExplainBucket = Cp852Text<" Listák: a név összes bájtjának XOR-ja, ennek 16-os maradéka a lista.">,
    .QuizExplainComparisons =
        Cp852Text<" Keresés: ha a lista k-adik nevénél áll meg, k + 1; üres listában 0.">,
    .QuizExplainChain =
        Cp852Text<" Törlés: a maradó lista, nevek /-rel (Kiss Anna/Tóth Gábor) vagy helyek: 1 3.">,
    .QuizExplainSlot = Cp852Text<" Helyek: a saját helytől a terv szerint próbálj az első szabad helyig.">,
    .PredictBucketAsk = Cp852Text<" Jósold meg: melyik listába kerül \"">,
    .PredictBucketAskEnd = "\"?",
    .PredictSlotAsk = Cp852Text<" Jósold meg: melyik helyre kerül \"">,
    .PredictSlotAskHome = Cp852Text<"\"? A saját helye a(z) ">,
    .PredictSlotAskEnd = ".",
    .PredictSearchAsk = Cp852Text<" Jósold meg \"">,
    .PredictSearchAskEnd =
        Cp852Text<"\" keresését: hány kulcshasonlítás, és megvan-e? (3 i)">,
    .PredictChainIn = Cp852Text<" Jósold meg: a(z) ">,
    .PredictDeleteAsk = Cp852Text<" Mi marad benne \"">,
    .PredictDeleteAskEnd = Cp852Text<"\" törlése után?">,
    .PredictSearchHint = Cp852Text<" Egy szám, aztán i vagy n, például 3 i; próbáld újra.">,
    .PredictSkipped = Cp852Text<" Kihagyva; a válasz ">,
    .PredictWhyFound =
        Cp852Text<" Csak akkor van meg, ha a listája tartalmazza; lent a bejárt nevek.">,
    .PredictWhyPlace =
        Cp852Text<" A saját helytől a próba a terv szerint halad, az első szabad helyig.">,
    .PredictWhyBucket =
        Cp852Text<" A lista H mod m, ahol H-t a terv címfüggvénye a név bájtjaiból számolja.">,
    .PredictSummary = Cp852Text<" Jóslataid:">,
    .PredictKindPlaces = Cp852Text<"   listák és helyek: ">,
    .PredictKindSearches = Cp852Text<"   keresések: ">,
    .PredictKindDeletions = Cp852Text<"   törlések: ">,
    .PredictRightOf = Cp852Text<" jó, összesen ">,
    .PredictSlips = Cp852Text<" Tévedések, és a művelet, ahol először előfordultak:">,
    .PredictFirstAt = Cp852Text<"   (">,
    .PredictFirstAtEnd = Cp852Text<". művelet)">,
    .PredictNoSlips = Cp852Text<" Nem volt tévedés.">,
    .PredictOff = Cp852Text<" A jóslás ki van kapcsolva.">,
    .PredictUntilSure =
        Cp852Text<" Jóslás: minden fajtát kérdez, míg ötször egymás után jó, aztán néha.">,
    .PredictEvery = Cp852Text<" Jóslás: minden ">,
    .PredictEveryEnd = Cp852Text<". műveletnél (1: mindegyiknél).">,
    .PredictRange =
        Cp852Text<" A j után 1 és 100 közötti szám (minden N-edik), ? (összegzés) vagy semmi.">,
    .QuizScore = Cp852Text<" Eredmény: ">,
    .QuizScoreEnd = ".",
    .QuizAgain = Cp852Text<" Még egy kör? (i/n)">,
    .QuizYes = {'i', "igen"},
    .QuizNo = {'n', "nem"},

    .Usage =
        Cp852Text<"Használat: hashdemo [KAPCSOLÓ]...\n"
                  "In English: hashdemo --lang en --help\n"
                  "Hasítótábla láncolással, lépésről lépésre elmondva egy 80x25-ös\n"
                  "terminálképernyőn: 100 név kerül a tábla 16 listájába, a tábla kiírása,\n"
                  "200 keresés, 100 törlés, majd újra a tábla kiírása. Minden futás ugyanaz.\n"
                  "\n"
                  "Kapcsoló nélkül a futás magát a terminált veszi át (sosem a szabványos\n"
                  "bemenetet vagy kimenetet). Egy billentyű továbblapoz (egy teljes futás\n"
                  "65-ször vár); a Ctrl-C azonnal befejezi a futást.\n"
                  "\n"
                  "Kapcsolók:\n"
                  "  --lang NYELV   a program nyelve: hu (magyar, ez az alapértelmezés) vagy\n"
                  "                 en (English); --lang=en is jó\n"
                  "  --lab          a labor: saját nevek ugyanabban a táblában, ugyanazzal a\n"
                  "                 magyarázattal; parancsok a készenléti jelnél (az s sorolja\n"
                  "                 föl őket): f NÉV, k NÉV, t NÉV egy név fölvétele, keresése,\n"
                  "                 törlése; l kiírás; g N N generált név fölvétele; u ürítés;\n"
                  "                 h NÉV a név hasítása lépésenként; r a tábla rajza;\n"
                  "                 z [N] egy kvízkör (z hiba [N]: keresd a hibát); j [N|?]\n"
                  "                 jóslás; s súgó; v vége; és a\n"
                  "                 tervezőé (a b sorolja föl őket): m N méret, c FV\n"
                  "                 címfüggvény, e MÓD eljárás, n MÓD H növekedés, a adatok,\n"
                  "                 o [c] összevet, d [N] költséggörbe, p [...] pár mellé,\n"
                  "                 x az utolsó művelet lépésenként, i N árasztás, q pontoz,\n"
                  "                 w hová ér a próba; a Ctrl-C azonnal befejezi\n"
                  "  --quiz         kvíz: 10 kérdéses körök egy véletlen nevekből álló táblán\n"
                  "                 (melyik listába kerül egy név, hány kulcshasonlítást jelent\n"
                  "                 egy keresés, mi marad egy listában egy törlés után, melyik\n"
                  "                 helyre kerül egy név nyílt címzéssel); minden válasz\n"
                  "                 értékelve, a program saját nyomával magyarázva; a végén\n"
                  "                 az eredmény, aztán kérésre újabb kör (i/n)\n"
                  "  --fault        keresd a hibát: egy rövid menet egy hibás táblán (a keresés\n"
                  "                 megáll a törölt jelnél, a törlés nem hagy jelet, a próba\n"
                  "                 sosem ér véget, ...), ahogy az a tábla mondja el; te mondod\n"
                  "                 meg az első hibás lépést, és mit kellett volna adnia; az =N\n"
                  "                 (1-től 6-ig) választja a feladatot, nélküle a program\n"
                  "                 választ; a laborban: z hiba [N]\n"
                  "  --predict      a futásban vagy a laborban: minden művelet előtt te mondod\n"
                  "                 meg, mit ad (a lista, a hasonlítások, a lánc), értékelve és\n"
                  "                 magyarázva; fajtánként ötször egymás után jó válaszig,\n"
                  "                 vagy =N-nel minden N-edik műveletnél; a végén összegzés\n"
                  "  --seed N       a kvíz kérdései az N kezdőértékből, 0 és 4294967295 között:\n"
                  "                 ugyanaz a kezdőérték ugyanazokat a kérdéseket adja; nélküle\n"
                  "                 a program választ egyet, és kiírja\n"
                  "  --transcript   az egész futás szövegként a szabványos kimenetre: nincs\n"
                  "                 várakozás, nem kell terminál; minden új képernyő előtt\n"
                  "                 lapdobás. A --lab, a --quiz vagy a --fault mellett: a labor\n"
                  "                 parancsai vagy a válaszok soronként a szabványos bemenetről\n"
                  "                 jönnek, és a menet szövegként megy ki\n"
                  "  -h, --help     ez a súgó, és kilép\n"
                  "  -V, --version  a változat, és kilép\n"
                  "\n"
                  "A futás a neveit a munkakönyvtár _GenNev_.tmp fájljában tartja, és a végén\n"
                  "törli; a labor nem használ fájlt. A betűket (és a labor parancsfájljának\n"
                  "betűit) a locale karakterkészlete szerint írja és olvassa (LC_ALL,\n"
                  "LC_CTYPE, LANG): UTF-8 egy UTF-8-as vagy a C locale-ban.\n"
                  "\n"
                  "Kilépési kód: 0 a futás végigment, a labor a v-vel vagy a parancsfájl végén\n"
                  "ért véget, vagy a kvíz véget ért; 255 Ctrl-C-vel ért véget; 203 nem maradt\n"
                  "memória egy láncelemnek; 1 nincs terminál, vagy a szöveget nem lehetett\n"
                  "kiírni; 2 hibás argumentum.\n">,
    .UnknownArgument = "hashdemo: ismeretlen argumentum: '",
    .UnknownArgumentEnd = Cp852Text<"'; lásd: 'hashdemo --help'\n">,
    .UnknownLanguage = Cp852Text<"hashdemo: a --lang után hu vagy en álljon, nem '">,
    .UnknownLanguageEnd = Cp852Text<"'; lásd: 'hashdemo --help'\n">,
    .BadSeed = Cp852Text<"hashdemo: a --seed után 0 és 4294967295 közötti szám álljon, nem '">,
    .BadSeedEnd = Cp852Text<"'; lásd: 'hashdemo --help'\n">,
    .SeedWithoutQuiz =
        Cp852Text<"hashdemo: a --seed a --quiz mellé való; lásd: 'hashdemo --help'\n">,
    .QuizWithLab =
        Cp852Text<"hashdemo: a --quiz és a --lab nem adható meg együtt; lásd: 'hashdemo --help'\n">,
    .PredictWithQuiz = Cp852Text<"hashdemo: a --predict a futás vagy a --lab mellé való, a --quiz mellé nem\n">,
    .BadPredict = Cp852Text<": a --predict után semmi, vagy =N (minden N-edik művelet, 1 és 100 között)\n">,
    .NeedsATerminal = Cp852Text<"hashdemo: terminál kell hozzá: ">,
    .TerminalReasons =
        {
            .DeviceOpen = Cp852Text<"egy másik konzoleszköz már nyitva van">,
            .NoControllingTerminal =
                Cp852Text<"nincs vezérlő terminál, amelyet /dev/tty néven meg lehetne nyitni">,
            .CannotOpenTty = Cp852Text<"a /dev/tty nem nyitható meg">,
            .NotATerminal = Cp852Text<"a megnyitott eszköz nem terminál">,
            .CannotReadTerminalMode = Cp852Text<"nem olvasható ki a terminál üzemmódja">,
            .CannotSetTerminalMode = Cp852Text<"nem állítható be a terminál üzemmódja">,
            .Mintty = Cp852Text<"a mintty (a Git Bash terminálja) nem konzol: futtasd a "
                                "Windows Terminalban, a cmd-ben vagy a PowerShellben, vagy így: "
                                "winpty ./hashdemo.exe">,
            .NoConsoleInput = Cp852Text<"nincs konzol (a CONIN$ nem nyitható meg)">,
            .NoConsoleOutput = Cp852Text<"nincs konzol (a CONOUT$ nem nyitható meg)">,
            .NotAConsole = Cp852Text<"a megnyitott eszköz nem konzol">,
            .CannotCreateEvent = Cp852Text<"nem hozható létre eseményobjektum">,
            .CannotHandleBreak = Cp852Text<"a Ctrl-C kezelése nem állítható be">,
            .CannotSetConsoleInputMode = Cp852Text<"nem állítható be a konzol bemeneti üzemmódja">,
        },
    .TerminalErrorCode = Cp852Text<" (hibakód: ">,
    .TerminalErrorCodeEnd = ")",
    .TranscriptLost = Cp852Text<"hashdemo: a szöveget nem lehetett a szabványos kimenetre írni\n">,
    .OutputLost = Cp852Text<"hashdemo: a szabványos kimenetre nem lehetett írni\n">,
};
