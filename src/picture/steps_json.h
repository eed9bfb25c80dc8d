#pragma once
// An operation's steps for the page's step mode (design/steps.h), as JSON
// fields of the operation, and the lines of the algorithms they name in the
// learner's language: the page shows whatever algorithm and lines these give,
// so a strategy with steps of its own needs nothing of the page.

#include <string>

#include "design/steps.h"

namespace picture_json {

// Appends ,"algorithm":"chainProbe","open":false,"steps":[[line,i,slot,
// "state","met" or null,compared,comparisons], ...] ("open": the strategy is
// open addressing, its steps probe slots) and returns the algorithm.
design::Algorithm WriteSteps(std::string& json, design::Strategy strategy,
                             design::Operation operation, const NameString& name,
                             const design::Trace& trace);

// Appends ,"lines":{"chainProbe":["b = H mod m", ...], ...}: one entry per
// algorithm whose bit (1 << its value) is in `used`.
void WriteAlgorithmLines(std::string& json, unsigned used);

}  // namespace picture_json
