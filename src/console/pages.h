#pragma once
// Page control: every screen of the run goes through ShowPage.

#include <cstdint>
#include <string_view>

// A trace starts a new page when the cursor stands on this row or lower
// before it is written; a listing after a bucket's entry reaches kListPageRow.
constexpr int kTracePageRow = 20;
constexpr int kListPageRow = 19;

// A page title is a CP852 text ending in CR LF (the titles are in
// texts/texts.h); it is right-aligned, CR LF included, in a field of (its
// length div 2) + 40, which centres the visible part. A wait of -1 waits for
// a key first; 0 to 327 pause wait x 100 ms. Then the screen is cleared, the
// title written on row 1, row 2 left empty and the cursor put at row 3. Waits
// above 327 are outside the contract: they pause as long as 327 would.
void ShowPage(std::string_view title, int16_t wait);
// Waits for one key and discards it. A session that keeps its own pages
// (PageKeeper, console/console.h) does the key wait of ShowPage instead.
void WaitKey();
