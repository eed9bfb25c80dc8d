// The design commands' Hungarian texts.

#include "console/cp852.h"
#include "texts/design_texts.h"

namespace {

// Gives the design commands their Hungarian words, help page and message pieces in one constant
// table, as code page 852 bytes. Literals with accented letters go through Cp852Text as template
// arguments, so they are converted while compiling; plain ASCII ones such as "adatok" stand as
// they are, since code page 852 agrees with ASCII there. One letter is then one byte: "méret"
// takes 6 bytes in UTF-8 but 5 here, which keeps columns aligned by blanks straight. The row
// arrays are private to this file and go out through kHungarianDesignTexts.
constexpr std::string_view kHelpPage[] = {
    Cp852Text<" A tábla terve, egy betűvel vagy kiírva (kezdetben a program saját terve):">,
    Cp852Text<"   b          beállítás       a mostani terv és ez a lap">,
    Cp852Text<"   m N        méret N         a tábla mérete (m), 1 és 1000 között">,
    Cp852Text<"   c FV       címfüggvény FV  xor, összeg, polinom, djb2 vagy fnv">,
    Cp852Text<"   e MÓD      eljárás MÓD     lánc, lineáris, négyzetes, háromszög, kettős">,
    Cp852Text<"   n MÓD H    növekedés MÓD H nincs, dupla, prím; ha (nevek+törölt)/m > H">,
    Cp852Text<"   a          adatok          mért és várt keresési költség, szóródás">,
    Cp852Text<"   o [c]      összevet [c]    minden eljárás egy sorban (c: minden címfv.)">,
    Cp852Text<" Minden változás a neveket fölvételük sorrendjében újra beszúrja.">,
    Cp852Text<" A címfüggvény a név 852-es bájtjaiból (b) H-t számol; a hely H mod m.">,
    Cp852Text<"   xor: a bájtok kizáró vagya (8 bit); összeg: a bájtok összege;">,
    Cp852Text<"   polinom: H = 0, majd 31H + b; djb2: H = 5381, majd 33H + b;">,
    Cp852Text<"   fnv: H = 2166136261, majd (H xor b) * 16777619 (32 bit, előjel nélkül).">,
    Cp852Text<" Nyílt címzés: az i. próba helye (H mod m + eltolás) mod m, i = 0, 1, ...:">,
    Cp852Text<"   lineáris i, négyzetes i*i, háromszög i(i+1)/2, kettős i*(1 + H mod (m-1))">,
    Cp852Text<"   (m = 1 és 2: lépésköz 1); legföljebb m próba (négyzetes: m/2 + 1; kettős:">,
    Cp852Text<"   m/lnko(lépésköz, m), ennyi helyet ér el a lépésköze).">,
    Cp852Text<" Kulcshasonlítás: minden név, amellyel a keresettet összevetem, 1, és ha volt">,
    Cp852Text<"   ilyen, a befejező vizsgálat még 1; üres hely és törölt jel: 0.">,
    Cp852Text<" Törlés nyílt címzésnél: törölt jel marad; a növekedés a jeleket elhagyja.">,
};

// Comparisons and path are different figures: comparisons count names only, the path counts
// tombstones too. If a search meets a tombstone, a name, another tombstone and then the name it
// wants, k is 2 and the cost 3, while the path is 4. A miss that meets one tombstone and then an
// empty slot costs 0. The textbook formulas are converted to this way of counting, so that
// predicted and measured figures can be compared.
constexpr std::string_view kRule[] = {
    Cp852Text<" Kulcshasonlítás: a k. érintett névnél megtalált név k + 1, a j nevet érintő">,
    Cp852Text<" hiány j + 1, a nevet nem érintő 0. Várt: a tankönyv képlete, erre átszámítva.">,
    Cp852Text<" Út: a keresés érintette listaelemek vagy helyek, a törölt jelekkel együtt.">,
};

// The third row explains a heading with two meanings: "sor" is the longest list under chaining,
// but the longest run of taken slots in open addressing. Align the headings by letters, not by
// source bytes, because an accented letter fills two bytes in the source and one column on the
// screen.
constexpr std::string_view kCompareColumns[] = {
    Cp852Text<"                                    --- találat ---  ---- hiány ---">,
    Cp852Text<" eljárás        m  üres   sor    út    mért   várt    mért   várt">,
    Cp852Text<" (sor: a leghosszabb lista vagy foglalt sor; út: a leghosszabb találaté)">,
};

}  // namespace

// Hungarian nouns stay singular after a number, so pairs such as BucketsUnit repeat one form;
// HeldTwiceEnd differs, as its possessive ending follows the number. The article is written a(z)
// because the number after it decides between "a" and "az". AmbiguousChoice is for a beginning
// that several words share: "l" could be "lánc" or "lineáris", "li" only the second.
// GrowStillAbove tells that one insertion grows the table once: with a limit of 0.1, 3 names in 4
// slots double it to 8, and 3/8 is still above. SpreadUntested asks for 2 slots because one slot
// leaves no degree of freedom.
const DesignTexts kHungarianDesignTexts = {
    .Show = {'b', Cp852Text<"beállítás">},
    .Size = {'m', Cp852Text<"méret">},
    .Hash = {'c', Cp852Text<"címfüggvény">},
    .Strategy = {'e', Cp852Text<"eljárás">},
    .Growth = {'n', Cp852Text<"növekedés">},
    .Measure = {'a', "adatok"},
    .Compare = {'o', Cp852Text<"összevet">},
    .HelpPage = kHelpPage,

    .HashWords =
        OneNamePer<design::kHashCount>({"xor", Cp852Text<"összeg">, "polinom", "djb2", "fnv"}),
    .HashNames = OneNamePer<design::kHashCount>(
        {"XOR", Cp852Text<"bájtösszeg">, "polinom", "djb2", "FNV-1a"}),
    .StrategyWords = OneNamePer<design::kStrategyCount>(
        {Cp852Text<"lánc">, Cp852Text<"lineáris">, Cp852Text<"négyzetes">, Cp852Text<"háromszög">,
         Cp852Text<"kettős">}),
    .StrategyNames = OneNamePer<design::kStrategyCount>(
        {Cp852Text<"láncolás">, Cp852Text<"lineáris próbálás">, Cp852Text<"négyzetes próbálás">,
         Cp852Text<"háromszög-próbálás">, Cp852Text<"kettős hasítás">}),
    .GrowthWords = OneNamePer<design::kResizeCount>({"nincs", "dupla", Cp852Text<"prím">}),
    .GrowthNames = OneNamePer<design::kResizeCount>(
        {"nincs", Cp852Text<"duplázás">, Cp852Text<"a következő prímre">}),

    .DesignHeading = " Terv: ",
    .BucketsUnit = {" lista", " lista"},
    .SlotsUnit = {" hely", " hely"},
    .HashLabel = Cp852Text<", címfüggvény: ">,
    .StrategyLabel = ", ",
    .GrowthLabel = Cp852Text<" Növekedés: ">,
    .LimitLabel = Cp852Text<", ha (nevek + törölt) / m > ">,
    .NamesLabel = "; nevek: ",
    .Rebuilt = Cp852Text<" Újraépítettem a táblát (">,
    .RebuiltEnd = {Cp852Text<" név).">, Cp852Text<" név).">},
    .Refused = Cp852Text<" Ez a terv nem fogadja be minden nevét (\"">,
    .RefusedEnd = Cp852Text<"\" nem kapott helyet); marad a régi.">,
    .ProgramDesignOnly =
        Cp852Text<" A h és az r a program saját tábláját mutatja; ehhez a tervhez: l, a.">,
    .SizeRange = Cp852Text<" Az m után egy szám álljon 1 és 1000 között.">,
    .UnknownChoice = Cp852Text<" Ismeretlen választás; a b (beállítás) sorolja föl, mi lehet.">,
    .AmbiguousChoice = Cp852Text<" Így több választás is kezdődik; írjon többet a szavából.">,
    .MissingChoice = Cp852Text<" Melyik? A betű után álljon egy választás; a b fölsorolja.">,
    .LimitRange = Cp852Text<" A határ egy szám 0,1 és 10 között (például 0,75).">,

    .InsertFrom = "  a(z) ",
    .FromEnd = Cp852Text<". helytől">,
    .StepLabel = Cp852Text<", lépésköz ">,
    .InsertTrying = Cp852Text<", próbálom: ">,
    .Trying = Cp852Text<"  Próbálom: ">,
    .Empty = Cp852Text<"üres">,
    .Tombstone = Cp852Text<"törölt">,
    .Placed = "  -> a(z) ",
    .PlacedEnd = Cp852Text<". helyre tettem.">,
    .NoReachable =
        Cp852Text<"  -> nem érek el szabad helyet, pedig van még: a tábla nem változott.">,
    .Full = Cp852Text<"  -> megtelt a tábla, nincs szabad hely: nem változott.">,
    .SearchFrom = ", ami a(z) ",
    .DeleteFrom = "-t, ami a(z) ",
    .ProbeFromEnd = Cp852Text<". helyen kezdődik">,
    .Buried = "  -> a(z) ",
    .BuriedEnd = Cp852Text<". helyre törölt jelet tettem.">,
    .GrowLoad = Cp852Text<"  (nevek + törölt) / m > ">,
    .GrowAbove = ": ",
    .GrowSizes = Cp852Text<"a tábla nő, ">,
    .GrowArrow = " -> ",
    .GrowNames = " (",
    .GrowFailed = Cp852Text<"nagyobb tábla sem fogad be minden nevet, marad.">,
    .GrowAtLargest = Cp852Text<"a tábla marad, a legnagyobb méretén, ">,
    .GrowAtLargestEnd = ".",
    .GrowPassed = "  (",
    .GrowPassedEnd = Cp852Text<" nem fogadott be minden nevet: a következő méretet vettem.)">,
    .GrowStillAbove =
        Cp852Text<"  (Beszúrásonként egyszer nő: a kitöltés még a határ fölött van.)">,

    .ListTombstone = Cp852Text<"(törölt)">,
    .ListHome = Cp852Text<" (kezdőhelye ">,
    .ListNames = " Nevek: ",
    .ListTombstones = Cp852Text<"; törölt jel: ">,
    .ListEmpties = Cp852Text<"; üres hely: ">,
    .ListLoad = Cp852Text<"; kitöltési tényező n/m = ">,

    .MeasureHeading = Cp852Text<" Adatok: a kitöltési tényező a = n/m = ">,
    .Rule = kRule,
    .Columns = Cp852Text<"                        mért    várt   a várt érték képlete">,
    .Hit = Cp852Text<" Sikeres keresés:    ">,
    .Miss = Cp852Text<" Sikertelen keresés: ">,
    .NoFigure = "--",
    .EmptyBuckets = Cp852Text<" Üres lista: ">,
    .EmptySlots = Cp852Text<" Üres hely: ">,
    .Tombstones = Cp852Text<"; törölt jel: ">,
    .CollidingChains = Cp852Text<"; ütköző nevek: ">,
    .CollidingSlots = Cp852Text<"; nem a kezdőhelyén álló nevek: ">,
    .LongestChain = " Leghosszabb lista: ",
    .LongestCluster = Cp852Text<" Leghosszabb foglalt sor: ">,
    .LongestProbe = Cp852Text<"; a leghosszabb találat útja: ">,
    .ChainTable = Cp852Text<" Listahossz: listák száma / várt (binomiális, véletlen szórásnál):">,
    .ChainTableGaps =
        Cp852Text<" (A kihagyott hossz egy listáé sem, és 0,005-nél kevesebb a várt.)">,
    .SpreadLabel = Cp852Text<" Szóródás (khi-négyzet próba, ">,
    .SpreadFreedom = {Cp852Text<" szabadságfok):">, Cp852Text<" szabadságfok):">},
    .SpreadStatistic = "   X = ",
    .SpreadCritical = Cp852Text<", az 5 %-os határ ">,
    .SpreadEven = Cp852Text<": rendben.">,
    .SpreadUneven = Cp852Text<": EGYENETLEN!">,
    .SpreadRough = Cp852Text<" (Egy helyre 5 névnél kevesebb jut: a próba csak durva.)">,
    .OneBucket = Cp852Text<" Minden név ugyanarra a helyre hasít!">,
    .SpreadUntested = Cp852Text<" Szóródás: nincs mit vizsgálni (kell 1 név és 2 hely).">,
    .HeldTwice = " ",
    .HeldTwiceEnd = {Cp852Text<" név egy másik példánya: a találat számolja az elérését,">,
                     Cp852Text<" név egy másik példánya: a találat számolja az elérésüket,">},
    .HeldTwiceWhy =
        Cp852Text<" bár keresés ezt sosem teszi (az elsőként érintett példánynál megáll).">,

    .CompareHeading = Cp852Text<" Összevetés: ugyanazok a nevek (">,
    .CompareHeadingEnd = Cp852Text<"), a mostani méret és növekedés.">,
    .CompareColumns = kCompareColumns,
    .CompareUnplaced = Cp852Text<"  nem fogad be minden nevet (\"">,
    .CompareUnplacedEnd = "\")",
};
