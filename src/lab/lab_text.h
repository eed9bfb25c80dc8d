/*
 * The literal travels as a template argument: Utf8Literal copies it, ToCp852 decodes it one
 * character at a time, Cp852Of looks up the byte, and Cp852Text views the stored result.
 */
#pragma once
// Stand-in until the console's compile-time CP852 conversion is in the tree:
// Cp852Text<"Fölveszem"> gives the CP852 bytes of a UTF-8 text, made while
// compiling. Only the letters the lab's texts use are known here.

#include <cstddef>
#include <string_view>

namespace lab_text_detail {

template <std::size_t N>
struct Utf8Literal {
  char Bytes[N];
  consteval Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) Bytes[i] = text[i];
  }
};

// Not constexpr, so reaching its call ends the constant evaluation: a letter missing from kLetters
// stops the build.
void TheTextHasALetterThisTableLacks();

consteval char Cp852Of(char32_t code_point) {
  constexpr struct {
    char32_t Letter;
    unsigned char Byte;
  } kLetters[] = {{U'á', 0xA0}, {U'é', 0x82}, {U'í', 0xA1}, {U'ó', 0xA2}, {U'ö', 0x94},
                  {U'ő', 0x8B}, {U'ú', 0xA3}, {U'ü', 0x81}, {U'ű', 0xFB}, {U'Á', 0xB5},
                  {U'É', 0x90}, {U'Í', 0xD6}, {U'Ó', 0xE0}, {U'Ö', 0x99}, {U'Ő', 0x8A},
                  {U'Ú', 0xE9}, {U'Ü', 0x9A}, {U'Ű', 0xEB}, {U'ô', 0x93}};
  if (code_point < 0x80) return static_cast<char>(code_point);
  for (const auto& letter : kLetters) {
    if (letter.Letter == code_point) return static_cast<char>(letter.Byte);
  }
  TheTextHasALetterThisTableLacks();
  return '?';
}

template <std::size_t N>
struct Cp852Bytes {
  // N is enough, as no character takes more bytes in CP852 than in UTF-8.
  char Bytes[N]{};
  std::size_t Size = 0;
};

template <std::size_t N>
consteval Cp852Bytes<N> ToCp852(const Utf8Literal<N>& text) {
  Cp852Bytes<N> out;
  // Stops before the terminating zero, which Size leaves out too.
  for (std::size_t i = 0; i + 1 < N;) {
    const auto lead = static_cast<unsigned char>(text.Bytes[i]);
    const std::size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // Keeps the lead byte's payload bits: for ő (C5 91) 0xC5 & 0x1F = 5, then 5 * 64 + 0x11 =
    // 0x151.
    char32_t code_point = extra == 0 ? lead : lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
      code_point = (code_point << 6) | (static_cast<unsigned char>(text.Bytes[i + k]) & 0x3F);
    }
    out.Bytes[out.Size++] = Cp852Of(code_point);
    i += 1 + extra;
  }
  return out;
}

// A variable, not a temporary, so the view's pointer stays valid.
template <Utf8Literal Text>
inline constexpr Cp852Bytes kCp852Of = ToCp852(Text);

}  // namespace lab_text_detail

template <lab_text_detail::Utf8Literal Text>
inline constexpr std::string_view Cp852Text =
    std::string_view(lab_text_detail::kCp852Of<Text>.Bytes, lab_text_detail::kCp852Of<Text>.Size);
