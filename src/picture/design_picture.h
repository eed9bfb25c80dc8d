#pragma once
// The picture of the lab's chosen design for the display beside the console:
// the workbench's table as it stands and what its operations since the last
// key visited, as one JSON object. The lab reports its operations here (the
// workbench itself writes nothing); the page's device sets the picture, and
// without one nothing is kept.

#include <string>
#include <utility>
#include <vector>

#include "design/design.h"

class CurvePicture;

class DesignPicture {
 public:
  enum class Kind { kInsert, kSearch, kDelete, kRedesign, kEmpty };

  // The workbench the lab's design works on, or null while the lab works on
  // the program's own table. The operations since the key are forgotten.
  void Follow(const design::Workbench* bench);
  bool Following() const { return bench_ != nullptr; }

  // An operation of the design and what it visited; for an insertion, the
  // growth it caused. A redesign gives the sizes before and after; emptying
  // the table, nothing.
  void Traced(Kind kind, const NameString& name, const design::Trace& trace,
              const design::Growth& growth);
  void Redesigned(int from, int to);
  void Emptied();

  // A key was taken: the operations after it are marked afresh.
  void KeyTaken() { operations_.clear(); }

  // What the display draws beside this picture: the twin's design, drawn
  // as this one is, and the cost curve; null (the default) for none.
  void Accompany(DesignPicture* twin, CurvePicture* curve) {
    twin_ = twin;
    curve_ = curve;
  }
  DesignPicture* Twin() const { return twin_; }
  CurvePicture* Curve() const { return curve_; }

  // In UTF-8:
  //   {"design":{"size":7,"hash":"fnv1a","strategy":"linear","growth":"none",
  //     "limit":"0.75","names":3,"tombstones":1},
  //    "slots":[{"state":"empty"},{"state":"name","name":"…","home":3},
  //     {"state":"tombstone"}, ...m]                     (open addressing)
  //    or "buckets":[{"names":["…","…"]}, ...m]          (chaining)
  //    "operations":[{"kind":"insert","name":"…","value":123,"home":3,
  //     "step":0,"visited":[{"slot":3,"state":"name","name":"…"}, ...],
  //     "outcome":"inserted","slot":4,"comparisons":0,"from":7,"to":7}, ...]}
  // "value" is the hash H, "home" H mod m; after a growth ("to" above "from")
  // the visits and "slot" were in the smaller table, and "now" is where the
  // name stands in the larger one, and "moves" each name's way in the
  // growth, in the order the names went in again: [name, its slot or bucket
  // in the smaller table, in the larger, its home in the smaller]. Each
  // insertion, search and deletion also has the fields of its steps
  // (picture/steps_json.h) and "rows", the first row of the screen its lines
  // went to and the row after the last; "lines" the algorithms' lines. A redesign is {"kind":"redesign","from":16,"to":7}; emptying
  // {"kind":"empty","from":7,"to":7}.
  void Write(std::string& json) const;

 private:
  void WriteTable(std::string& json) const;
  unsigned WriteOperation(std::string& json, std::size_t i) const;
  struct Move {
    NameString Name;
    int From;
    int To;
  };
  struct Operation {
    Kind Done;
    NameString Name;
    uint32_t Value;
    design::Trace Trace;
    design::Growth Growth;
    int Now;  // the name's slot after a growth, else -1
    design::Strategy Collision;
    int Row;  // the cursor's row (from 0) when it was traced: where its lines begin
    // A growth's moves: each name held, from its place before to its place after.
    std::vector<Move> Moves;
  };

  // Where each name stood after the last operation told, for a growth's moves.
  void NoteLayout();

  const design::Workbench* bench_ = nullptr;
  std::vector<Operation> operations_;
  std::vector<std::pair<NameString, int>> layout_;
  DesignPicture* twin_ = nullptr;
  CurvePicture* curve_ = nullptr;
};

// The picture the lab's design reports to; null (the default) keeps none.
DesignPicture* SetDesignPicture(DesignPicture* picture);
DesignPicture* CurrentDesignPicture();
