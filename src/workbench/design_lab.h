#pragma once
// The lab's design workbench: the session's names in other table sizes,
// hash functions, collision strategies and growths, each operation narrated
// for its design, with the measured and the predicted cost. Until a design
// command changes the design the lab works on the program's own table, and
// this keeps no more than its names in the order they went in, writing
// nothing.

#include <string_view>

#include "design/design.h"
#include "names/name_string.h"
#include "table/hash_table.h"

// A session starts in the program's design, with no names.
void StartDesignSession();
// The lab is left: the display beside the console shows the program's table.
void EndDesignSession();
// A design command has rebuilt the names in a design of its own: from then
// on the operations below take the program's table's place.
bool DesignChosen();

// The program's table's changes, kept in step.
void NoteInserted(NameString name);
void NoteDeleted(NameString name);
void NoteEmptied();

// The chosen design's traced operations. The probes have the lab's probe
// signature (the program's table goes unused) and add to ComparisonCount.
void DesignInsert(NameString name);
void DesignSearch(HashTable& unused, NameString key, bool& found);
void DesignDelete(HashTable& unused, NameString key, bool& found);
void DesignList();
int DesignNames();
// An insertion into a workbench of the caller's, narrated as the lab narrates
// its own design's (the quiz's question on open addressing).
void NarrateInsertion(design::Workbench& workbench, NameString name);

// True when `word` names a design command.
bool IsDesignCommand(std::string_view word);
// How a design command's answer starts: on the lab's lines, where a trace
// would; on a page of its own below the command line again (the figures,
// the comparison); or on a page of its own like the help (the design's
// page).
enum class DesignAnswer { kLines, kPage, kHelpPage };
DesignAnswer DesignAnswerOf(std::string_view word, std::string_view argument);
// Answers a design command from where the cursor stands.
void RunDesignCommand(std::string_view word, std::string_view argument);
