#pragma once
// The cost curve for the display beside the console: the last sweep the lab
// made, as CSV (the lines `k csv` writes, which the page offers as a file and
// draws its chart and table from) and the axis tops the terminal's plots use,
// with the load of the session's table now, which the chart marks. Kept until
// another sweep replaces it or the lab ends.

#include <string>

#include "design/design.h"
#include "design/sweep.h"

// One line a point and strategy, each ended by a line feed, the header first.
void WriteSweepCsv(std::string& csv, const design::Sweep& sweep);

class CurvePicture {
 public:
  // The sweep made now, and the session's table whose load the chart marks.
  void Show(const design::Sweep& sweep, const design::Workbench* table);
  void Forget() { table_ = nullptr; }
  bool Shown() const { return table_ != nullptr; }

  // In UTF-8:
  //   {"size":1000,"hash":"fnv1a","names":44,"slots":16,
  //    "top":{"hits":15,"misses":100},
  //    "strategies":[{"name":"chaining","stop":"none"},
  //     {"name":"double","stop":"unplaced"}, ...],   (in the table's order)
  //    "csv":"strategy,size,alpha,...\n..."}
  // "names" and "slots" are the session's table now; "stop" is "none",
  // "unplaced" or "slow".
  void Write(std::string& json) const;

 private:
  design::Sweep sweep_;
  std::string csv_;
  const design::Workbench* table_ = nullptr;
};
