#include "names/name_generator.h"

#include <string>

#include "names/random.h"

namespace {

// The tables are CP852 bytes: the hash works on these bytes, so they are held
// exactly so, whatever encoding this source file is in. Repeated entries are
// separate outcomes of their draw.
// Five entries a row, as the tables are read.
// clang-format off
constexpr std::string_view kSurnames[] = {
    "Nagy", "Malgot", "Timk\xA2", "Micu", "V\xA0rnai",  // 1: Nagy, Malgot, Timkó, Micu, Várnai
    "Luk\xA0" "cs", "Nyoszoli", "L\xA0z\xA0r", "Simk\xA2", "S\xA2" "falvy",  // 6: Lukács, Nyoszoli, Lázár, Simkó, Sófalvy
    "V\xA0radi", "Ch\xA0k", "K\xA0rp\xA0ti", "Fekete", "Dadi",  // 11: Váradi, Chák, Kárpáti, Fekete, Dadi
    "Kormos", "Farkas", "Czipot", "Egri", "Kima",  // 16: Kormos, Farkas, Czipot, Egri, Kima
    "Barna", "Apk\xA2", "Bal\xA0zs", "Bo\x82r", "Bujtor",  // 21: Barna, Apkó, Balázs, Boér, Bujtor
    "Bukovszky", "G\xA0sp\xA0r", "Jaszovszky", "Ivacs", "K\x94vi",  // 26: Bukovszky, Gáspár, Jaszovszky, Ivacs, Kövi
    "Kulik", "Borsos", "Daku", "\x90l\x93", "Flanek",  // 31: Kulik, Borsos, Daku, Élô, Flanek
    "F\x94ldi", "Farkas", "Altai", "Avar", "Bradics",  // 36: Földi, Farkas, Altai, Avar, Bradics
    "Majda", "Pallos", "Sebesty\x82n", "Szekeres", "Sz\x93nyi",  // 41: Majda, Pallos, Sebestyén, Szekeres, Szônyi
    "Vasi", "Major", "M\x82hi", "S\xA0rv\xA0ri", "Szatm\xA0ri",  // 46: Vasi, Major, Méhi, Sárvári, Szatmári
    "\x99" "d\x94n", "T\x94k", "\x9Ar\x94mi", "\xB5ron", "\xB5kos",  // 51: Ödön, Tök, Ürömi, Áron, Ákos
};
constexpr std::string_view kFirstNames[] = {
    "\xB5gota", "Erika", "J\xA3lia", "Andrea", "Enik\x93",  // 1: Ágota, Erika, Júlia, Andrea, Enikô
    "\x90va", "Zsuzsanna", "Margit", "\xB5gnes", "N\xA2ra",  // 6: Éva, Zsuzsanna, Margit, Ágnes, Nóra
    "Anna", "Katalin", "Gabriella", "Irma", "Anik\xA2",  // 11: Anna, Katalin, Gabriella, Irma, Anikó
    "\xB5gnes", "Kamilla", "\x90va", "T\x81nde", "Katalin",  // 16: Ágnes, Kamilla, Éva, Tünde, Katalin
    "Dezs\x93", "S\xA0ndor", "Gyula", "K\xA0roly", "Ern\x93",  // 21: Dezsô, Sándor, Gyula, Károly, Ernô
    "Elem\x82r", "G\xA0" "bor", "Ferenc", "J\xA2zsef", "Istv\xA0n",  // 26: Elemér, Gábor, Ferenc, József, István
    "Alad\xA0r", "G\xA0" "bor", "Gyula", "Emil", "Mikl\xA2s",  // 31: Aladár, Gábor, Gyula, Emil, Miklós
    "J\xA2zsef", "Lajos", "Gyula", "J\xA2zsef", "Endre",  // 36: József, Lajos, Gyula, József, Endre
    "Ferenc", "Gy\x94rgy", "Attila", "P\xA0l", "Antal",  // 41: Ferenc, György, Attila, Pál, Antal
    "Ott\xA2", "J\xA0nos", "S\xA0ndor", "Lajos", "L\xA0szl\xA2",  // 46: Ottó, János, Sándor, Lajos, László
    "Istv\xA0n", "K\xA0lm\xA0n", "B\x82la", "J\xA2zsef", "Ferenc",  // 51: István, Kálmán, Béla, József, Ferenc
    "\x99" "d\x94n", "\xB5ron", "\xB5kos",  // 56: Ödön, Áron, Ákos
};
// clang-format on

static_assert(std::size(kSurnames) == kSurnameCount);
static_assert(std::size(kFirstNames) == kFirstNameCount);

constexpr std::string_view kWifeSuffix = "n\x82";   // "né"
constexpr std::string_view kMaidenJoin = "n\x82 ";  // "né "

// r < 0.14 and r2 < 0.2 in double precision; float constants would be larger
// and change the names.
constexpr double kMarriedShare = 0.14;
constexpr double kMaidenShare = 0.2;

}  // namespace

std::string_view Surname(int index) {
  return kSurnames[index - 1];
}
std::string_view FirstName(int index) {
  return kFirstNames[index - 1];
}

NameString MakeRandomName() {
  std::string name(Surname(RandomInt(kSurnameCount) + 1));
  if (RandomReal() < kMarriedShare) {
    if (RandomReal() < kMaidenShare) {
      int own_surname = RandomInt(kSurnameCount) + 1;
      int own_first = RandomInt(kWomensFirstNames) + 1;
      name += kMaidenJoin;
      name += Surname(own_surname);
      name += ' ';
      name += FirstName(own_first);
    } else {
      name += ' ';
      name += FirstName(RandomInt(kFirstNameCount - kWomensFirstNames) + kWomensFirstNames + 1);
      name += kWifeSuffix;
    }
  } else {
    name += ' ';
    name += FirstName(RandomInt(kFirstNameCount) + 1);
  }
  return MakeName(name);
}
