#pragma once
// The lab's design workbench: the session's names in other table sizes,
// hash functions, collision strategies and growths, each operation narrated
// for its design, with the measured and the predicted cost. Until a design
// command changes the design the lab works on the program's own table, and
// the session keeps no more than its names in the order they went in,
// writing nothing.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "design/design.h"
#include "design/steps.h"
#include "names/name_string.h"
#include "picture/design_picture.h"
#include "texts/texts.h"

// How a design command's answer starts: on the lab's lines, where a trace
// would; on a page of its own below the command line again (the figures,
// the comparison); or on a page of its own like the help (the design's
// page).
enum class DesignAnswer { kLines, kPage, kHelpPage };

// What the workbench keeps for one lab session.
struct DesignState {
  design::Workbench Bench;
  // A design command has rebuilt the names in a design of its own: from
  // then on the session's operations take the program's table's place.
  bool Chosen = false;
  // The display beside the console that draws the chosen design, or null.
  DesignPicture* Picture = nullptr;
  // A second design beside the session's, every operation done on both.
  std::optional<design::Workbench> Twin;
  // The session's last operation, for its steps (x).
  struct Last {
    design::Design Design;
    design::Operation Operation = design::Operation::kInsert;
    NameString Name{};
    design::Trace Trace;
  };
  std::optional<Last> LastOperation;
  // The keyed hash's key has been drawn from the lab's random source or
  // given; until then it is drawn the first time a design or a figure needs
  // it, so that a session that never uses it draws what it always drew.
  bool KeySet = false;
};

// How the lab puts in a name without narrating it (the flood's names, each
// into the lab's table or the chosen design as an insertion of the lab
// would), and how many more names the lab has room for.
struct QuietInserter {
  std::function<void(NameString)> Insert;
  std::function<int()> Room;
};

class DesignSession {
 public:
  // A session starts in the program's design, with no names; `picture` is
  // the display beside the console, or null.
  explicit DesignSession(DesignPicture* picture);
  // The lab is left: the display shows the program's table again.
  ~DesignSession();
  DesignSession(const DesignSession&) = delete;
  DesignSession& operator=(const DesignSession&) = delete;

  bool Chosen() const { return state_.Chosen; }
  // The chosen design's table, for a prediction before its operations.
  const design::Workbench& Bench() const { return state_.Bench; }

  // The program's table's changes, kept in step.
  void NoteInserted(NameString name);
  void NoteDeleted(NameString name);
  void NoteEmptied();

  // The chosen design's operations, each on the page that shows it, drawn
  // and narrated. `texts` says which probe: Text().Search or Text().Delete.
  design::Trace Insert(NameString name);
  design::Trace Probe(const ProbeTexts& texts, NameString key);
  // With a twin: the same operation on it, narrated after the session's,
  // and the cost of both: the slots or names the insertion visited, the key
  // comparisons of the probe, here and in the twin.
  void TwinInsert(NameString name, int visited);
  // One of many names put in at once (the lab's flood): the chosen design's
  // insertion, drawn but not narrated, and the twin's; or, before a design
  // is chosen, the twin's alone (NoteInserted keeps the workbench's copy).
  void InsertQuietly(NameString name);
  void TwinProbe(const ProbeTexts& texts, NameString key, int comparisons);
  // The operation the session did last, in the program's table or the chosen
  // design, for x to take it step by step.
  void NoteOperation(design::Operation operation, NameString name, const design::Trace& trace);
  void List() const;
  int Names() const;
  void SetInserter(QuietInserter inserter) { inserter_ = std::move(inserter); }

  // The design commands' words, in the texts of the language now.
  static std::vector<const CommandWord*> CommandWords();
  // True when `word` names a design command.
  static bool IsCommand(std::string_view word);
  static DesignAnswer AnswerOf(std::string_view word, std::string_view argument);
  // Answers a design command from where the cursor stands.
  void Run(std::string_view word, std::string_view argument);

 private:
  void MakeFlood(std::string_view argument);
  // The display's pictures of the session, the twin and the curve let go.
  void Unfollow();

  DesignState state_;
  QuietInserter inserter_;
};
