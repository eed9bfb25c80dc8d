/*
 * Writes the steps of a traced operation as compact JSON arrays, and the text of the algorithms
 * those steps refer to. WriteSteps derives the steps from the trace and returns the algorithm; the
 * pictures gather these as bits and pass them to WriteAlgorithmLines after the last operation, so
 * an algorithm's lines appear once however many operations used it. Both append fields that begin
 * with a comma, so the caller's object must be open and already hold a field.
 */
#include "picture/steps_json.h"

#include <cstdlib>

#include "picture/json.h"
#include "texts/design_texts.h"

namespace picture_json {

namespace {

// Indexed by the value of design::SlotState, so the order must follow that enum's.
constexpr const char* kStepStates[] = {"empty", "tombstone", "name"};

// The same name serves as an operation's "algorithm" and as the key in "lines", which is how the
// two are matched. A value outside the enum ends the program.
const char* AlgorithmName(design::Algorithm algorithm) {
  switch (algorithm) {
    case design::Algorithm::kChainInsert:
      return "chainInsert";
    case design::Algorithm::kChainProbe:
      return "chainProbe";
    case design::Algorithm::kSlotInsert:
      return "slotInsert";
    case design::Algorithm::kSlotProbe:
      return "slotProbe";
    case design::Algorithm::kRobinInsert:
      return "robinInsert";
    case design::Algorithm::kRobinProbe:
      return "robinProbe";
    case design::Algorithm::kCuckooInsert:
      return "cuckooInsert";
    case design::Algorithm::kCuckooProbe:
      return "cuckooProbe";
  }
  std::abort();
}

// A count that may be -1 (i before the first probe).
void WriteSigned(std::string& json, int value) {
  // WriteNumber takes no negative value, so the sign goes out first: -1 becomes '-' and then 1.
  if (value < 0) {
    json += '-';
    value = -value;
  }
  WriteNumber(json, value);
}

// What a step of a strategy that moves names adds (Robin Hood's distances,
// cuckoo hashing's evictions and rebuilds and the visit of its step, the name
// a step moves, from where to where) as an eighth element, an object of
// those it has; nothing for the others.
void WriteMoving(std::string& json, const design::Step& step) {
  // The fields are collected apart so that a step with none adds nothing, not even a comma. A
  // negative value means the step lacks that field, while 0 is written: a distance of 0 appears,
  // one of -1 does not.
  std::string fields;
  const auto field = [&](const char* key, int value) {
    if (value < 0) return;
    fields += fields.empty() ? "\"" : ",\"";
    fields += key;
    fields += "\":";
    WriteNumber(fields, value);
  };
  // An empty name means that nothing moved. This field comes first, so it needs no comma check.
  if (step.Moved.Length > 0) {
    fields += "\"moved\":";
    WriteString(fields, NameText(step.Moved));
  }
  field("from", step.From);
  field("to", step.To);
  field("distance", step.Distance);
  field("theirs", step.MetDistance);
  field("evictions", step.Evictions);
  field("rebuilds", step.Rebuilds);
  field("visit", step.Visit);
  if (fields.empty()) return;
  json += ",{";
  json += fields;
  json += '}';
}

}  // namespace

design::Algorithm WriteSteps(std::string& json, design::Strategy strategy,
                             design::Operation operation, const NameString& name,
                             const design::Trace& trace) {
  const design::Algorithm algorithm = design::AlgorithmOf(strategy, operation);
  json += ",\"algorithm\":\"";
  json += AlgorithmName(algorithm);
  json += design::IsOpenAddressing(strategy) ? "\",\"open\":true" : "\",\"open\":false";
  json += ",\"steps\":[";
  bool first = true;
  for (const design::Step& step : design::StepsOf(strategy, operation, name, trace)) {
    if (!first) json += ',';
    first = false;
    json += '[';
    WriteNumber(json, step.Line);
    json += ',';
    WriteSigned(json, step.I);
    json += ',';
    WriteSigned(json, step.Slot);
    json += ",\"";
    json += kStepStates[static_cast<int>(step.State)];
    json += "\",";
    // Met is read only when the slot holds a name; for an empty slot or a tombstone the element is
    // null, which keeps the later elements in their positions.
    if (step.State == design::SlotState::kName) {
      WriteString(json, NameText(step.Met));
    } else {
      json += "null";
    }
    json += ',';
    WriteNumber(json, step.Compared);
    json += ',';
    WriteNumber(json, step.Comparisons);
    WriteMoving(json, step);
    json += ']';
  }
  json += ']';
  return algorithm;
}

void WriteAlgorithmLines(std::string& json, unsigned used) {
  json += ",\"lines\":{";
  bool first = true;
  // The bound is tested before the shift, since shifting a 32-bit value by 32 is undefined. With
  // used = 5, entries 0 and 2 are written, 1 is skipped, and the loop ends at 3, where no bits are
  // left. Entries thus follow the enum's order, not the order of use.
  for (unsigned a = 0; a < 32 && (used >> a) != 0; ++a) {
    if ((used & (1u << a)) == 0) continue;
    const auto algorithm = static_cast<design::Algorithm>(a);
    if (!first) json += ',';
    first = false;
    json += '"';
    json += AlgorithmName(algorithm);
    json += "\":[";
    bool first_line = true;
    for (std::string_view line : AlgorithmLines(algorithm)) {
      if (!first_line) json += ',';
      first_line = false;
      WriteString(json, line);
    }
    json += ']';
  }
  json += '}';
}

}  // namespace picture_json
