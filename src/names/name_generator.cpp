/*
 * Draws entries from two tables and joins them into one personal name. MakeRandomName takes the
 * family name first, then one or two fractions that pick the form, then the remaining entries, and
 * packs the text into a fixed-size record. Each draw advances the one seed in names/random.cpp, so
 * the number and order of draws decide this name and those after it. From seed 0 the first call
 * draws surname 1, a fraction of about 0.53 and first name 50.
 */
#include "names/name_generator.h"

#include <string>

#include "console/cp852.h"
#include "names/random.h"

namespace {

// The tables are CP852 bytes: the hash works on these bytes. Every text of the
// program writes ô (0x93) where Hungarian has ő. Repeated entries are separate
// outcomes of their draw. Five entries a row, numbered as the draws count.
// clang-format off
constexpr std::string_view kSurnames[] = {
    Cp852Text<"Nagy">, Cp852Text<"Malgot">, Cp852Text<"Timkó">, Cp852Text<"Micu">, Cp852Text<"Várnai">,  // 1
    Cp852Text<"Lukács">, Cp852Text<"Nyoszoli">, Cp852Text<"Lázár">, Cp852Text<"Simkó">, Cp852Text<"Sófalvy">,  // 6
    Cp852Text<"Váradi">, Cp852Text<"Chák">, Cp852Text<"Kárpáti">, Cp852Text<"Fekete">, Cp852Text<"Dadi">,  // 11
    Cp852Text<"Kormos">, Cp852Text<"Farkas">, Cp852Text<"Czipot">, Cp852Text<"Egri">, Cp852Text<"Kima">,  // 16
    Cp852Text<"Barna">, Cp852Text<"Apkó">, Cp852Text<"Balázs">, Cp852Text<"Boér">, Cp852Text<"Bujtor">,  // 21
    Cp852Text<"Bukovszky">, Cp852Text<"Gáspár">, Cp852Text<"Jaszovszky">, Cp852Text<"Ivacs">, Cp852Text<"Kövi">,  // 26
    Cp852Text<"Kulik">, Cp852Text<"Borsos">, Cp852Text<"Daku">, Cp852Text<"Élô">, Cp852Text<"Flanek">,  // 31
    Cp852Text<"Földi">, Cp852Text<"Farkas">, Cp852Text<"Altai">, Cp852Text<"Avar">, Cp852Text<"Bradics">,  // 36
    Cp852Text<"Majda">, Cp852Text<"Pallos">, Cp852Text<"Sebestyén">, Cp852Text<"Szekeres">, Cp852Text<"Szônyi">,  // 41
    Cp852Text<"Vasi">, Cp852Text<"Major">, Cp852Text<"Méhi">, Cp852Text<"Sárvári">, Cp852Text<"Szatmári">,  // 46
    Cp852Text<"Ödön">, Cp852Text<"Tök">, Cp852Text<"Ürömi">, Cp852Text<"Áron">, Cp852Text<"Ákos">,  // 51
};
constexpr std::string_view kFirstNames[] = {
    Cp852Text<"Ágota">, Cp852Text<"Erika">, Cp852Text<"Júlia">, Cp852Text<"Andrea">, Cp852Text<"Enikô">,  // 1
    Cp852Text<"Éva">, Cp852Text<"Zsuzsanna">, Cp852Text<"Margit">, Cp852Text<"Ágnes">, Cp852Text<"Nóra">,  // 6
    Cp852Text<"Anna">, Cp852Text<"Katalin">, Cp852Text<"Gabriella">, Cp852Text<"Irma">, Cp852Text<"Anikó">,  // 11
    Cp852Text<"Ágnes">, Cp852Text<"Kamilla">, Cp852Text<"Éva">, Cp852Text<"Tünde">, Cp852Text<"Katalin">,  // 16
    Cp852Text<"Dezsô">, Cp852Text<"Sándor">, Cp852Text<"Gyula">, Cp852Text<"Károly">, Cp852Text<"Ernô">,  // 21
    Cp852Text<"Elemér">, Cp852Text<"Gábor">, Cp852Text<"Ferenc">, Cp852Text<"József">, Cp852Text<"István">,  // 26
    Cp852Text<"Aladár">, Cp852Text<"Gábor">, Cp852Text<"Gyula">, Cp852Text<"Emil">, Cp852Text<"Miklós">,  // 31
    Cp852Text<"József">, Cp852Text<"Lajos">, Cp852Text<"Gyula">, Cp852Text<"József">, Cp852Text<"Endre">,  // 36
    Cp852Text<"Ferenc">, Cp852Text<"György">, Cp852Text<"Attila">, Cp852Text<"Pál">, Cp852Text<"Antal">,  // 41
    Cp852Text<"Ottó">, Cp852Text<"János">, Cp852Text<"Sándor">, Cp852Text<"Lajos">, Cp852Text<"László">,  // 46
    Cp852Text<"István">, Cp852Text<"Kálmán">, Cp852Text<"Béla">, Cp852Text<"József">, Cp852Text<"Ferenc">,  // 51
    Cp852Text<"Ödön">, Cp852Text<"Áron">, Cp852Text<"Ákos">,  // 56
};
// clang-format on

static_assert(std::size(kSurnames) == kSurnameCount);
// The counts bound the draws, so a table and its count must change together. The check cannot see
// a man's name moved among the first 20.
static_assert(std::size(kFirstNames) == kFirstNameCount);

constexpr std::string_view kWifeSuffix = Cp852Text<"né">;
constexpr std::string_view kMaidenJoin = Cp852Text<"né ">;

// r < 0.14 and r2 < 0.2 in double precision; float constants would be larger
// and change the names.
constexpr double kMarriedShare = 0.14;
constexpr double kMaidenShare = 0.2;

}  // namespace

// The index is not checked: it must be 1..55, since 0 or 56 would read outside the table.
std::string_view Surname(int index) {
  return kSurnames[index - 1];
}
std::string_view FirstName(int index) {
  return kFirstNames[index - 1];
}

NameString MakeRandomName() {
  std::string name(Surname(RandomInt(kSurnameCount) + 1));
  // By these shares about 11.2% of names take the husband's form (0.14 * 0.8) and 2.8% the maiden
  // form (0.14 * 0.2). The second fraction is drawn only inside this branch.
  if (RandomReal() < kMarriedShare) {
    if (RandomReal() < kMaidenShare) {
      // Separate statements fix the order of the two draws, family name before first name.
      int own_surname = RandomInt(kSurnameCount) + 1;
      int own_first = RandomInt(kWomensFirstNames) + 1;
      name += kMaidenJoin;
      name += Surname(own_surname);
      name += ' ';
      name += FirstName(own_first);
    } else {
      name += ' ';
      // A draw of 0..37 plus 21 gives 21..58, the men's part of the table.
      name += FirstName(RandomInt(kFirstNameCount - kWomensFirstNames) + kWomensFirstNames + 1);
      name += kWifeSuffix;
    }
  } else {
    name += ' ';
    name += FirstName(RandomInt(kFirstNameCount) + 1);
  }
  // The longest text these tables can give is 10 + 3 + 10 + 1 + 9 = 33 bytes, so MakeName's cut at
  // 40 takes nothing off.
  return MakeName(name);
}
