#include "platform/posix/locale_charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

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

TerminalCharset CharsetNamed(std::string_view name) {
  if (IsUtf8Name(name)) return Utf8Charset();
  const std::string target(name);
  Converter to_terminal(target, "UTF-32LE");
  Converter from_terminal("UTF-32LE", target);
  if (!to_terminal.Ok() || !from_terminal.Ok()) return Utf8Charset();

  TerminalCharset charset;
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<uint8_t>(byte);
    charset.Output[b] = IsControlByte(b)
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
