#pragma once
// A name of 0 to 40 CP852 characters: a length byte and the characters, 41
// bytes in all. The whole buffer, bytes after the name included, is what a
// names-file record holds.

#include <cstdint>
#include <cstring>
#include <string_view>

constexpr int kNameCapacity = 40;

struct NameString {
  uint8_t Length;
  char Chars[kNameCapacity];
};
static_assert(sizeof(NameString) == 41, "a names-file record is the 41-byte buffer");

inline std::string_view NameText(const NameString& name) {
  return std::string_view(name.Chars, name.Length < kNameCapacity ? name.Length : kNameCapacity);
}

// Copies `text` into `name`, keeping its first 40 characters; the bytes after
// them keep what they held, as when a shorter name overwrites a longer one.
inline void AssignName(NameString& name, std::string_view text) {
  constexpr std::size_t kCapacity = kNameCapacity;
  std::size_t length = text.size() < kCapacity ? text.size() : kCapacity;
  name.Length = static_cast<uint8_t>(length);
  std::memcpy(name.Chars, text.data(), length);
}

inline NameString MakeName(std::string_view text) {
  NameString name{};
  AssignName(name, text);
  return name;
}

// Same length and the same bytes: case and accents count.
inline bool operator==(const NameString& a, const NameString& b) {
  return NameText(a) == NameText(b);
}
