#pragma once
// Code page 852, the encoding of every text of the program. Texts are written
// in UTF-8 in the source and turned into CP852 bytes while compiling:
//   constexpr std::string_view kListTitle = Cp852Text<"Táblázat -- kiírás\r\n">;
// so a search for a word of the screen finds its line. A letter CP852 lacks,
// or bytes that are not UTF-8 (a source read in another charset), stop the
// build with a call to one of the two undefined functions below in the error.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Code page 852 from 0x80 up; one row per high nibble. Bytes below 0x80 are
// ASCII.
inline constexpr char32_t kCp852High[128] = {
    // 0x80
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,  //
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,  //
    // 0x90
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,  //
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,  //
    // 0xA0
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,  //
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,  //
    // 0xB0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,  //
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,  //
    // 0xC0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,  //
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  //
    // 0xD0
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,  //
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,  //
    // 0xE0
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,  //
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,  //
    // 0xF0
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,  //
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,  //
};

// The Unicode character of a CP852 byte.
constexpr char32_t Cp852ToUnicode(uint8_t byte) {
  return byte < 0x80 ? static_cast<char32_t>(byte) : kCp852High[byte - 0x80];
}

// The CP852 byte of a Unicode character, or -1 when CP852 lacks it.
constexpr int FindCp852(char32_t code_point) {
  if (code_point < 0x80) return static_cast<int>(code_point);
  for (int i = 0; i < 128; ++i) {
    if (kCp852High[i] == code_point) return 0x80 + i;
  }
  return -1;
}

// The CP852 byte of a Unicode character, or '?' when CP852 lacks it.
constexpr uint8_t UnicodeToCp852(char32_t code_point) {
  int byte = FindCp852(code_point);
  return byte < 0 ? '?' : static_cast<uint8_t>(byte);
}

namespace cp852_detail {

// A string literal as a template argument: its bytes, the closing NUL included.
template <std::size_t N>
struct Utf8Literal {
  char Bytes[N];
  consteval Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) Bytes[i] = text[i];
  }
};

// Never defined: reaching a call while compiling stops the build and names
// the fault.
void TheTextHasALetterCp852Lacks();
void TheTextIsNotUtf8();

// At most as many CP852 bytes as there are UTF-8 bytes.
template <std::size_t N>
struct Cp852Bytes {
  char Bytes[N]{};
  std::size_t Size = 0;
};

template <std::size_t N>
consteval Cp852Bytes<N> ToCp852(const Utf8Literal<N>& text) {
  Cp852Bytes<N> out;
  for (std::size_t i = 0; i + 1 < N;) {
    const auto lead = static_cast<unsigned char>(text.Bytes[i]);
    const std::size_t extra = lead < 0x80   ? 0
                              : lead < 0xC2 ? 4
                              : lead < 0xE0 ? 1
                              : lead < 0xF0 ? 2
                                            : 3;
    if (extra > 3 || i + extra + 1 >= N) TheTextIsNotUtf8();
    char32_t code_point = extra == 0 ? lead : lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text.Bytes[i + k]);
      if ((next & 0xC0) != 0x80) TheTextIsNotUtf8();
      code_point = (code_point << 6) | (next & 0x3F);
    }
    const int byte = FindCp852(code_point);
    if (byte < 0) TheTextHasALetterCp852Lacks();
    out.Bytes[out.Size++] = static_cast<char>(byte);
    i += 1 + extra;
  }
  return out;
}

// One array of static storage per distinct text.
template <Utf8Literal Text>
inline constexpr Cp852Bytes kBytesOf = ToCp852(Text);

}  // namespace cp852_detail

// Cp852Text<"Fölveszem \"">: the CP852 bytes of a UTF-8 text, made while
// compiling; a NUL follows them, so data() is a C string too. (A variable
// template rather than a literal suffix: clang 14 crashes printing a
// suffixed literal of this kind in a diagnostic.)
template <cp852_detail::Utf8Literal Text>
inline constexpr std::string_view Cp852Text = std::string_view(cp852_detail::kBytesOf<Text>.Bytes,
                                                               cp852_detail::kBytesOf<Text>.Size);
