/*
 * Holds the standard run, played once through a scripted device, to known screens, names and
 * counts. The run is a row of screens, one for each wait for a key, and the tests find their place
 * in it by index: 18 fill pages, the first listing, the searches, the deletions and the second
 * listing. Helpers join wrapped rows into logical lines and pick each search or deletion out as a
 * pair of lines. The numbers of one phase bear on the next, so a change in one usually shows in
 * several tests. The last test compares the whole record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "console/cp852.h"
#include "standard_run.h"

namespace {

using Rows = std::vector<std::string>;

// Whether a screen row begins a line of its own rather than continuing the
// one above it after a wrap.
bool StartsALine(const std::string& utf8_row) {
  // Tells a new line from a wrapped one where the row above is full. A list number is set to five
  // columns, so "    8(" has four blanks and "   10(" three. The lone end mark lets an empty row
  // count as a line. A new kind of line in the run has to be added here, or it may be joined to
  // the one above.
  static const std::regex start(
      "^(Keresem|Törlöm|Fölveszem|  Mégpedig|  a\\(z\\)|  ->| Összes| Sikerek| Kulcshasonl|"
      " Minimális| {3,4}[0-9]+\\(|$)");
  return std::regex_search(utf8_row, start);
}

// The logical lines of a page from row 3 on, wrapped rows joined.
Rows Lines(const Screen& screen) {
  Rows lines;
  // Rows count from 0 here, so 2 is the third row, below the title and the blank row.
  for (int r = 2; r < kScreenRows; ++r) {
    std::string row = Utf8(screen.RowText(r));
    // The row is still in CP852, one byte to a character, so its size is its width; the UTF-8 text
    // would count accented letters twice.
    std::size_t above = screen.RowText(r - 1).size();
    // A wrap at a blank leaves the row above one character short once trimmed.
    if (!lines.empty() && above + 1 >= kScreenColumns && !StartsALine(row)) {
      // Puts back the blank that trimming took: a row above of 79 characters gets one, a row of 80
      // none.
      lines.back() += std::string(kScreenColumns - above, ' ') + row;
      continue;
    }
    lines.push_back(row);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // Only the empty lines at the end are dropped; one between two blocks stays, as the second
  // listing page needs.
  return lines;
}

bool Contains(const Screen& screen, const std::string& utf8_row) {
  // The whole row has to be equal; a row that merely contains the text does not count.
  auto rows = ScreenRows(screen);
  return std::find(rows.begin(), rows.end(), utf8_row) != rows.end();
}

// Index of the first wait whose screen shows `row`.
std::size_t WaitShowing(const std::string& row) {
  const auto& waits = StandardRun::Get().Waits;
  for (std::size_t i = 0; i < waits.size(); ++i) {
    if (Contains(waits[i], row)) return i;
  }
  // The number of waits stands for "not found" and is no valid index.
  return waits.size();
}

struct Probe {
  // Line1 names the key, the list and its length; Line2 gives the names passed on the way, up to
  // the one where the probe stopped.
  std::string Line1;
  std::string Line2;
};

// The probes of a phase in order, from the pages that ended at waits first..last.
std::vector<Probe> Probes(std::size_t first, std::size_t last, const std::string& opening) {
  std::vector<Probe> probes;
  // Both ends are included, because the page with the summary can hold the last probes of its
  // phase.
  for (std::size_t i = first; i <= last; ++i) {
    Rows lines = Lines(StandardRun::Get().Waits[i]);
    // A pair is taken from one page only, so the last line of a page never opens a probe.
    for (std::size_t l = 0; l + 1 < lines.size(); ++l) {
      if (lines[l].rfind(opening, 0) == 0) probes.push_back({lines[l], lines[l + 1]});
    }
  }
  return probes;
}

const std::string kSearchSummary = " Összes keresési kísérletek száma:200";
const std::string kDeletionSummary = " Összes törlési kísérletek száma:100";

std::vector<Probe> Searches() {
  // Waits 0 to 17 are the fill pages, 18 to 20 the listing with its extra key, so the searches
  // begin at 21.
  return Probes(21, WaitShowing(kSearchSummary), "Keresem a(z) ");
}
std::vector<Probe> Deletions() {
  // The deletions begin one wait after the search summary, since that page still belongs to the
  // searches.
  return Probes(WaitShowing(kSearchSummary) + 1, WaitShowing(kDeletionSummary), "Törlöm a(z) ");
}

std::string Key(const Probe& probe) {
  // The key is what stands between the first two quotation marks: "Ivacs Júlia" in the first
  // search.
  std::size_t open = probe.Line1.find('"');
  return probe.Line1.substr(open + 1, probe.Line1.find('"', open + 1) - open - 1);
}

bool Succeeded(const Probe& probe) {
  std::string key = Key(probe);
  // A probe that found its key stops there, so Line2 ends in it. The size is compared first, or
  // the subtraction would wrap around. The character before must be a blank or a comma, so that
  // the tail of a longer word does not pass for the key.
  return probe.Line2.size() >= key.size() &&
         probe.Line2.compare(probe.Line2.size() - key.size(), key.size(), key) == 0 &&
         (probe.Line2.size() == key.size() ||
          std::strchr(" ,", probe.Line2[probe.Line2.size() - key.size() - 1]) != nullptr);
}

// The insertion that opens each page of the fill phase, and its name.
const struct {
  // Counted from 1 and used only in the failure message. Pages hold six insertions up to the 79th
  // and five after it, as the lists printed grow longer.
  int Insertion;
  const char* Name;
} kFillPageStarts[] = {
    {1, "Nagy László"},      {7, "Sebestyén Ferenc"},   {13, "Jaszovszky Sándor"},
    {19, "Ürömi Ákos"},      {25, "Váradi Béla"},       {31, "Borsos Kamilla"},
    {37, "Szônyi Éva"},      {43, "Gáspár Antal"},      {49, "Major József"},
    {55, "Kulik Éva"},       {61, "Jaszovszky Kálmán"}, {67, "Pallos Irma"},
    {73, "Szônyi Miklósné"}, {79, "Pallos Anna"},       {84, "Pallos Ágnes"},
    {89, "Kulik Ágnes"},     {94, "Malgot Nóra"},       {99, "Farkas János"},
};

}  // namespace

TEST(StandardRun, TheFirstPageComesWithoutAKeyAndHoldsSixTraces) {
  const StandardRun& run = StandardRun::Get();
  EXPECT_EQ(run.Sleeps, (std::vector<unsigned>{0}));
  EXPECT_EQ(ScreenRows(run.Waits[0], 1, 6),
            (Rows{"                         Táblázat -- táblába fölvétel", "",
                  "Fölveszem \"Nagy László\"-t",
                  "  a(z) 10. listába, ahol a következô 0 db elem van:", "  ->",
                  "Fölveszem \"Chák József\"-t"}));
  // Each of the six traces takes three rows from row 3 on, so the sixth begins at 3 + 5 * 3 = 18
  // and row 21 is empty.
  EXPECT_EQ(ScreenRows(run.Waits[0], 18, 21),
            (Rows{"Fölveszem \"Farkas Sándor\"-t",
                  "  a(z) 8. listába, ahol a következô 0 db elem van:", "  ->", ""}));
}

TEST(StandardRun, TheSeventhInsertionOnANewPage) {
  // The first list with something in it: both names fall into list 10, so the trace shows the name
  // of the first insertion.
  EXPECT_EQ(ScreenRows(StandardRun::Get().Waits[1], 1, 5),
            (Rows{"                         Táblázat -- táblába fölvétel", "",
                  "Fölveszem \"Sebestyén Ferenc\"-t",
                  "  a(z) 10. listába, ahol a következô 1 db elem van:", "  ->Nagy László"}));
}

TEST(StandardRun, FillPagesStartBeforeTheirInsertions) {
  const auto& waits = StandardRun::Get().Waits;
  for (std::size_t page = 0; page < std::size(kFillPageStarts); ++page) {
    // Row 3 is the first below the title, so a page that broke one insertion early or late would
    // show another name there.
    EXPECT_EQ(ScreenRows(waits[page], 3, 3)[0],
              "Fölveszem \"" + std::string(kFillPageStarts[page].Name) + "\"-t")
        << "page " << page + 1 << ", insertion " << kFillPageStarts[page].Insertion;
  }
  // The 54th insertion, the last of the page from 49, wraps onto a fourth row.
  auto rows = ScreenRows(waits[8], 18, 22);
  // The five traces before it take three rows each, so this one begins on row 18 and its fourth
  // row is 21.
  EXPECT_EQ(rows[0], "Fölveszem \"Timkó István\"-t");
  EXPECT_FALSE(rows[3].empty());
  EXPECT_TRUE(rows[4].empty());
}

TEST(StandardRun, TheNamesFileAfterTheFillPhase) {
  const std::string& file = StandardRun::Get().FileAtFirstListing;
  ASSERT_EQ(file.size(), 4100u);
  // Each record is the whole working buffer: a shorter name keeps the bytes
  // that a longer one before it left ("or" of Czipot Sándor, the third).
  const struct {
    // Counted from 0. Record 8 shows the rule twice over: "Major Éva" left " Ferenc" of "Sebestyén
    // Ferenc", and "Simkó Ferenc", 12 characters long, then left the last four, "renc".
    int Record;
    // The literal is split before C and B, because a hex escape would take these letters in as
    // further digits.
    std::string_view Bytes;  // the rest of the 41 are zero
  } kRecords[] = {
      {0, Cp852Text<"\x0BNagy László">},
      {2, Cp852Text<"\x0D"
                    "Czipot Sándor">},
      {3, Cp852Text<"\x0B"
                    "Boér Ferencor">},
      {4, Cp852Text<"\x0BMicu Andreaor">},
      {7, Cp852Text<"\x09Major Éva Ferenc">},
      {8, Cp852Text<"\x0CSimkó Ferencrenc">},
  };
  for (const auto& r : kRecords) {
    // The expected bytes are filled up with zeros to 41, so a stray byte anywhere in the record
    // fails too.
    EXPECT_EQ(file.substr(41 * r.Record, 41),
              std::string(r.Bytes) + std::string(41 - r.Bytes.size(), '\0'))
        << "record " << r.Record;
  }
  // The run removes its file at the end; the contents above were taken while it still existed.
  EXPECT_FALSE(StandardRun::Get().FileLeftBehind);
}

TEST(StandardRun, TheFirstListing) {
  const auto& waits = StandardRun::Get().Waits;
  Rows page1 = ScreenRows(waits[18]);
  EXPECT_EQ(page1[0], "                              Táblázat -- kiírás");
  Rows entries = Lines(waits[18]);
  ASSERT_EQ(entries.size(), 11u);
  // These add up to 66; the other 34 of the 100 names are in lists 11 to 15 on the next page.
  const int counts[] = {7, 4, 7, 9, 7, 4, 2, 6, 4, 6, 10};
  for (int b = 0; b <= 10; ++b) {
    std::string start =
        (b < 10 ? "    " : "   ") + std::to_string(b) + "(" + std::to_string(counts[b]) + "):";
    EXPECT_EQ(entries[b].rfind(start, 0), 0u) << entries[b];
  }
  // Bucket 10's entry of 148 characters wraps from row 18 onto row 19.
  EXPECT_EQ(Cp852(Lines(waits[18]).back()).size(), 148u);
  EXPECT_FALSE(page1[18].empty());
  EXPECT_TRUE(page1[19].empty());
  Rows page2 = Lines(waits[19]);
  // Five lists, an empty line and three lines of totals. 100 names in 16 lists give 100 - 16 = 84
  // collisions and 100 / 16 = 6.25 on average.
  ASSERT_EQ(page2.size(), 9u);
  EXPECT_EQ(page2[0].rfind("   11(5):", 0), 0u);
  EXPECT_EQ(page2[4].rfind("   15(10):", 0), 0u);
  EXPECT_EQ(Rows(page2.begin() + 5, page2.end()),
            (Rows{"", " Összes táblában lévô elemek száma:100", " Összes ütközô elemek száma:84",
                  " Minimális listahossz:  2 Maximális listahossz: 10 Atlagos listahossz: 6.25"}));
  // One more key ends the listing before the search page; the screen stays.
  EXPECT_EQ(waits[20], waits[19]);
  EXPECT_EQ(ScreenRows(waits[21])[0], "                         Táblázat -- keresés táblában");
}

TEST(StandardRun, TheSearchPhase) {
  auto searches = Searches();
  ASSERT_EQ(searches.size(), 200u);
  EXPECT_EQ(searches[0].Line1,
            "Keresem a(z) \"Ivacs Júlia\", ami a(z)     3. indexü, ahol 9 elem van.");
  EXPECT_EQ(searches[0].Line2,
            "  Mégpedig (a megtalálásig): Fekete Kamilla,Kormos Gáborné,Szônyi Éva,Nyoszoli Gábor,"
            "Altai József,Flanek Gábor,Avar Ödön,Malgot Nóra,Ivacs Júlia");
  // Records 99, 16, 4, 5 and 10 (from 0).
  const Rows keys = {"Ivacs Júlia", "Sebestyén Gyula", "Micu Andrea", "Farkas Sándor",
                     "Gáspár István"};
  // Only the first five keys are named: they pin down the order in which records are drawn.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Key(searches[i]), keys[i]);
  // Keys come from the file of stored names and nothing has been deleted yet, so no search may
  // fail.
  for (const Probe& probe : searches)
    EXPECT_TRUE(Succeeded(probe)) << probe.Line1 << "\n" << probe.Line2;
  // The first search page holds probes 1 to 7.
  EXPECT_EQ(Probes(21, 21, "Keresem a(z) ").size(), 7u);
  const Screen& summary = StandardRun::Get().Waits[WaitShowing(kSearchSummary)];
  EXPECT_TRUE(Contains(summary, " Sikerek száma:200"));
  EXPECT_TRUE(Contains(summary, " Kulcshasonlítások száma:1052"));
}

TEST(StandardRun, TheDeletionPhase) {
  auto deletions = Deletions();
  ASSERT_EQ(deletions.size(), 100u);
  // Records 87, 72, 29, 59 and 10 (from 0).
  const Rows keys = {"Bradics Gyula", "Szônyi Miklósné", "Simkó Anna", "Pallos József",
                     "Gáspár István"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Key(deletions[i]), keys[i]);
  // The 30th deletion fails: the three names left in the list are passed and the last is not the
  // key. As keys come from stored names, an earlier deletion must have removed this one.
  EXPECT_EQ(deletions[29].Line1,
            "Törlöm a(z) \"Szatmári Dezsô\"-t, ami a(z)     1. indexü, ahol 3 elem van.");
  EXPECT_EQ(deletions[29].Line2, "  Mégpedig: Kormos Áron,Kövi Ottóné,Tök Gyulané");
  EXPECT_FALSE(Succeeded(deletions[29]));
  // The same name is deleted twice with success, so the table holds it twice: equal names are
  // kept, and a deletion takes out one.
  for (int twice : {6, 13}) {
    EXPECT_EQ(Key(deletions[twice]), "Jaszovszky Sándor");
    EXPECT_TRUE(Succeeded(deletions[twice]));
  }
  // 61 of 100 succeed, which leaves the 39 names that the second listing counts.
  EXPECT_EQ(std::count_if(deletions.begin(), deletions.end(), Succeeded), 61);
  const Screen& summary = StandardRun::Get().Waits[WaitShowing(kDeletionSummary)];
  EXPECT_TRUE(Contains(summary, " Sikerek száma:61"));
  EXPECT_TRUE(Contains(summary, " Kulcshasonlítások száma:417"));
}

TEST(StandardRun, TheSecondListingEndsTheRun) {
  const StandardRun& run = StandardRun::Get();
  const std::size_t n = run.Waits.size();
  Rows page1 = ScreenRows(run.Waits[n - 2]);
  // These add up to 39. No list is empty, so there are 39 - 16 = 23 collisions, and 39 / 16 rounds
  // to 2.44.
  const int counts[] = {1, 1, 3, 2, 3, 4, 1, 3, 3, 1, 2, 2, 4, 2, 2, 5};
  for (int b = 0; b < 16; ++b) {
    std::string start =
        (b < 10 ? "    " : "   ") + std::to_string(b) + "(" + std::to_string(counts[b]) + "):";
    // Rows are used as they stand: with at most five names, each list fits one row, and list 15 is
    // on row 18.
    EXPECT_EQ(page1[2 + b].rfind(start, 0), 0u) << page1[2 + b];
  }
  EXPECT_TRUE(page1[18].empty());
  EXPECT_EQ(ScreenRows(run.Waits[n - 1], 1, 8),
            (Rows{"                              Táblázat -- kiírás", "", "",
                  " Összes táblában lévô elemek száma:39", " Összes ütközô elemek száma:23",
                  " Minimális listahossz:  1 Maximális listahossz:  5 Atlagos listahossz: 2.44", "",
                  ""}));
  // Nothing more is drawn after the last key.
  EXPECT_EQ(run.Final, run.Waits[n - 1]);
  EXPECT_EQ(run.Final.Row(), 6);
}

TEST(StandardRun, MatchesTheCheckedInScreenRecord) {
  std::ifstream in(HASHDEMO_TEST_DATA "/standard_run.screens", std::ios::binary);
  ASSERT_TRUE(in) << "no screen record";
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The record follows the header's comment lines.
  std::size_t body = file.find("=== wait 1 ");
  ASSERT_NE(body, std::string::npos);
  // Compared inside EXPECT_TRUE so that a failure prints the hint below and not two whole records.
  EXPECT_TRUE(file.substr(body) == ScreenRecord(StandardRun::Get()))
      << "regenerate with build/tests/run/screen_record and review the difference";
}
