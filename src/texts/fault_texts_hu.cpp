// A hibás táblák feladatának magyar szövegei.

#include "console/cp852.h"
#include "texts/fault_texts.h"

// Gives the find-the-fault exercise its Hungarian wording, in code page 852 bytes. The pieces
// cover the exercise from its title and number through two questions, first the wrong step and
// then the slot it should have given, to the explanation and the offer of another. FaultText()
// reads this table until another language is selected. Including fault_texts.h matters: its extern
// declaration lets other files link to this constant, which would otherwise be private to this
// one.
const FaultTexts kHungarianFaultTexts = {
    .Title = Cp852Text<"Táblázat -- keresd a hibát\r\n">,
    .Exercise = " Feladat: ",
    .Again = " (a --fault=",
    .LabAgain = " (a z hiba ",
    .AgainEnd = " ugyanezt adja)",
    .HowTo = Cp852Text<" Egy lépés hibás: melyik az első, és mit kellett volna adnia?">,
    .Emptied = "  -> a(z) ",
    .EmptiedEnd = Cp852Text<". hely újra üres.">,
    .Endless = Cp852Text<"  ... és újra körbe: ez a próba sosem érne véget; itt elvágtam.">,
    .WhichStep = Cp852Text<"1/2. kérdés: melyik az első hibás lépés? (1 és ">,
    .WhichStepEnd = Cp852Text<" között)">,
    .StepHint = Cp852Text<" Egy lépés száma, 1 és ">,
    .StepHintEnd = Cp852Text<" között; próbáld újra.">,
    .OutcomeAsk = Cp852Text<"2/2. kérdés: mit kellett volna adnia a(z) ">,
    .OutcomeAskEnd = Cp852Text<". lépésnek?">,
    .OutcomeHow = Cp852Text<" A hely, ahová tennie, ahol találnia vagy törölnie kellett a nevet; n: sehol.">,
    .OutcomeHint = Cp852Text<" Egy hely, 0 és ">,
    .OutcomeHintEnd = Cp852Text<" között, vagy n; próbáld újra.">,
    .None = {'n', "nincs"},
    .SoundStep = " A(z) ",
    .SoundStepEnd = Cp852Text<". lépés a hibátlan táblán:">,
    .What = OneNamePer<design::kFaultCount>({
        Cp852Text<" A hiba: a keresés megállt a törölt jelnél, mintha üres hely volna.">,
        Cp852Text<" A hiba: a fölvétel az első törölt jelre tette a nevet, tovább nem kereste.">,
        Cp852Text<" A hiba: a törlés kiürítette a helyet, törölt jel helyett.">,
        Cp852Text<" A hiba: a lépésköznek közös osztója van m-mel; a próba örökké körbejár.">,
        Cp852Text<" A hiba: a teli táblán a próba körbe-körbe jár, és sosem ér véget.">,
        Cp852Text<" A hiba: a 0. helyen megtalált nevet hiányzónak mondta.">,
    }),
    .Why = OneNamePer<design::kFaultCount>({
        Cp852Text<" A törölt jel egy törölt név helye: a sorozaton utána levő nevek megvannak.">,
        Cp852Text<" A név a törölt jel után még ott lehet: most kétszer van benne, egy megmarad.">,
        Cp852Text<" Az üres hely minden keresést megállít: az utána levő neveket nem találja.">,
        Cp852Text<" Az s lépésköz csak m/lnko(s, m) helyet ér el: utánuk a próba megáll, hiába.">,
        Cp852Text<" m hely után minden helyet kipróbált: a próba megáll, a név nincs benne.">,
        Cp852Text<" A 0. hely is olyan hely, mint a többi: a 0 indexet \"nincs hely\"-nek vette.">,
    }),
    .Another = Cp852Text<" Még egy feladat? (i/n)">,
    .LabWord = "hiba",
    .LabRange = Cp852Text<" A z hiba után semmi vagy egy feladat száma jön, 1 és 6 között.">,
    .BadFault = Cp852Text<": a --fault után semmi, vagy =N (az N-edik feladat, 1 és 6 között)\n">,
    .FaultAlone = Cp852Text<"hashdemo: a --fault mellé csak a --lang és a --transcript való\n">,
};
