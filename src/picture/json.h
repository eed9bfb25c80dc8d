#pragma once
// The few JSON writers the pictures share.

#include <string>
#include <string_view>

namespace picture_json {

// A CP852 text as a JSON string, in UTF-8.
void WriteString(std::string& json, std::string_view cp852);
// A count, a slot or a byte: never negative.
void WriteNumber(std::string& json, long long value);

}  // namespace picture_json
