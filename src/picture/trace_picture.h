#pragma once
// The operations the run explained since the last key on tables no picture
// shows (the quiz's traces, on copies), for the page's step mode: each with
// its steps, as one JSON object.

#include <string>
#include <vector>

#include "narrator/narrator.h"

class TracePicture final : public TraceListener {
 public:
  void Explained(design::Strategy strategy, design::Operation operation, uint32_t value,
                 NameString name, const design::Trace& trace) override;

  bool Any() const { return !operations_.empty(); }
  void KeyTaken() { operations_.clear(); }

  // In UTF-8:
  //   {"traces":true,"operations":[{"kind":"search","name":"…","value":78,
  //     "home":10,"strategy":"chaining","rows":[3,6],"algorithm":"chainProbe",
  //     "steps":[...]}, ...],
  //    "lines":{...}}
  // the fields as picture/picture.h and picture/steps_json.h give them.
  void Write(std::string& json) const;

 private:
  struct Operation {
    design::Strategy Strategy;
    design::Operation Done;
    uint32_t Value;
    NameString Name;
    design::Trace Trace;
    int Row;  // the cursor's row (from 0) when it was told: where its lines begin
  };
  std::vector<Operation> operations_;
};
