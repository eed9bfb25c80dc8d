/*
 * Stores each explained operation with its own trace and strategy, and writes them all as JSON on
 * request. Nothing here refers back to the table an operation ran on, so that table may be gone by
 * then.
 */
#include "picture/trace_picture.h"

#include "console/console.h"
#include "picture/json.h"
#include "picture/steps_json.h"

namespace {

// Indexed by the value of design::Operation, so the order must follow that enum's.
constexpr const char* kKinds[] = {"insert", "search", "delete"};

}  // namespace

void TracePicture::Explained(design::Strategy strategy, design::Operation operation,
                             uint32_t value, NameString name, const design::Trace& trace) {
  operations_.push_back({strategy, operation, value, name, trace, CursorRow() - 1});
}

void TracePicture::Write(std::string& json) const {
  using picture_json::WriteNumber;
  json += "{\"traces\":true,\"operations\":[";
  unsigned used = 0;
  for (std::size_t i = 0; i < operations_.size(); ++i) {
    const Operation& operation = operations_[i];
    if (i > 0) json += ',';
    json += "{\"kind\":\"";
    json += kKinds[static_cast<int>(operation.Done)];
    json += "\",\"name\":";
    picture_json::WriteString(json, NameText(operation.Name));
    json += ",\"value\":";
    WriteNumber(json, operation.Value);
    json += ",\"home\":";
    WriteNumber(json, operation.Trace.Home);
    json += ",\"strategy\":\"";
    json += design::Entry(operation.Strategy).Name;
    json += '"';
    json += ",\"rows\":[";
    WriteNumber(json, operation.Row);
    json += ',';
    // The next operation's first row closes this one's range; the last range runs to the present
    // cursor.
    WriteNumber(json, i + 1 < operations_.size() ? operations_[i + 1].Row : CursorRow() - 1);
    json += ']';
    // Strategies can differ between operations, so several bits may be set.
    used |= 1u << static_cast<unsigned>(picture_json::WriteSteps(
                json, operation.Strategy, operation.Done, operation.Name, operation.Trace));
    json += '}';
  }
  json += ']';
  picture_json::WriteAlgorithmLines(json, used);
  json += '}';
}
