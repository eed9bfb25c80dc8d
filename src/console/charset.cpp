#include "console/charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Code page 852 from 0x80 up; one row per high nibble.
constexpr char32_t kCp852High[128] = {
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

bool IsControl(uint8_t byte) {
  return byte < 0x20 || byte == 0x7F;
}

bool SameCharsetName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsUtf8Name(std::string_view name) {
  return SameCharsetName(name, "UTF-8") || SameCharsetName(name, "utf8");
}

// One iconv conversion descriptor, closed on every way out.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from)
      : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (Ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The whole of `input` converted on its own, from the initial shift state;
  // nothing when any of it is invalid, incomplete or lacking in the target.
  std::optional<std::string> Convert(std::string_view input) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string in(input);
    char out[32];
    char* in_ptr = in.data();
    size_t in_left = in.size();
    char* out_ptr = out;
    size_t out_left = sizeof out;
    // A non-zero count means irreversible conversions: some C libraries put a
    // substitute in place of what the target lacks instead of failing.
    if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) != 0 || in_left != 0) {
      return std::nullopt;
    }
    if (iconv(cd_, nullptr, nullptr, &out_ptr, &out_left) == static_cast<size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(out, static_cast<size_t>(out_ptr - out));
  }

  // Tells a byte cut short (EINVAL: the start of a multi-byte character)
  // from one that is converted or invalid.
  bool IsIncomplete(char byte) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char out[32];
    char* in_ptr = &byte;
    size_t in_left = 1;
    char* out_ptr = out;
    size_t out_left = sizeof out;
    return iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1) &&
           errno == EINVAL;
  }

 private:
  iconv_t cd_;
};

// UTF-32LE is spelled out byte by byte so the host's byte order does not matter.
std::string EncodeUtf32Le(char32_t code_point) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((code_point >> (8 * i)) & 0xFF);
  return out;
}

std::optional<char32_t> DecodeUtf32Le(const std::string& bytes) {
  if (bytes.size() != 4) return std::nullopt;
  char32_t code_point = 0;
  for (int i = 0; i < 4; ++i) {
    code_point |= static_cast<char32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
  }
  return code_point;
}

}  // namespace

std::string EncodeUtf8(char32_t code_point) {
  std::string out;
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
  return out;
}

char32_t Cp852ToUnicode(uint8_t byte) {
  return byte < 0x80 ? static_cast<char32_t>(byte) : kCp852High[byte - 0x80];
}

uint8_t UnicodeToCp852(char32_t code_point) {
  if (code_point < 0x80) return static_cast<uint8_t>(code_point);
  for (int i = 0; i < 128; ++i) {
    if (kCp852High[i] == code_point) return static_cast<uint8_t>(0x80 + i);
  }
  return '?';
}

TerminalCharset Utf8Charset() {
  TerminalCharset charset;
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<uint8_t>(byte);
    charset.Output[b] = IsControl(b) ? "?" : EncodeUtf8(Cp852ToUnicode(b));
  }
  charset.Utf8 = true;
  charset.InputHigh.fill('?');
  return charset;
}

TerminalCharset CharsetNamed(std::string_view name) {
  if (IsUtf8Name(name)) return Utf8Charset();
  const std::string target(name);
  Converter to_terminal(target, "UTF-32LE");
  Converter from_terminal("UTF-32LE", target);
  if (!to_terminal.Ok() || !from_terminal.Ok()) return Utf8Charset();

  TerminalCharset charset;
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<uint8_t>(byte);
    charset.Output[b] = IsControl(b)
                            ? std::string("?")
                            : to_terminal.Convert(EncodeUtf32Le(Cp852ToUnicode(b))).value_or("?");
  }

  charset.Utf8 = false;
  for (int i = 0; i < 128; ++i) {
    const char typed = static_cast<char>(0x80 + i);
    if (from_terminal.IsIncomplete(typed)) {
      // A multi-byte charset other than UTF-8: its keyboard input is read as
      // UTF-8, the nearest thing the decoder knows.
      charset.Utf8 = true;
      charset.InputHigh.fill('?');
      break;
    }
    const auto code_point = DecodeUtf32Le(from_terminal.Convert({&typed, 1}).value_or(""));
    charset.InputHigh[i] = code_point ? UnicodeToCp852(*code_point) : '?';
  }
  return charset;
}

std::string LocaleCodeset(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* chosen = nullptr;
  for (const char* value : {lc_all, lc_ctype, lang}) {
    if (value != nullptr && *value != '\0') {
      chosen = value;
      break;
    }
  }
  const std::string_view name = chosen ? chosen : "C";
  if (name == "C" || name == "POSIX") return "UTF-8";
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return "";
  const std::string_view codeset = name.substr(dot + 1, name.find('@', dot) - dot - 1);
  return std::string(codeset);
}

TerminalCharset LocaleCharset() {
  std::string codeset =
      LocaleCodeset(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  if (codeset.empty()) {
    // Only a locale named without its charset is loaded, to ask it.
    setlocale(LC_CTYPE, "");
    const char* asked = nl_langinfo(CODESET);
    codeset = asked ? asked : "";
  }
  const std::string_view name(codeset);
  // The C locale's ASCII is taken for UTF-8: terminals run from it mostly are.
  if (name.empty() || IsUtf8Name(name) || SameCharsetName(name, "ANSI_X3.4-1968") ||
      SameCharsetName(name, "ASCII")) {
    return Utf8Charset();
  }
  return CharsetNamed(name);
}
