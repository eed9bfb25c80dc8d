#include "lines/script.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "console/console.h"
#include "console/key_decoder.h"

std::string ScriptLineText(std::string_view bytes, const TerminalCharset& charset) {
  KeyDecoder decoder(charset);
  decoder.Feed(bytes, 0);
  // Long enough for a lone Esc at the end to come out as a key.
  decoder.Tick(kEscapeTimeoutMs);
  std::string text;
  for (uint8_t code; decoder.Next(code);) {
    if (code == 0) {
      decoder.Next(code);  // the scan code
    } else if (code == '\t') {
      text += ' ';
    } else if (!IsControlByte(code)) {
      text += static_cast<char>(code);
    }
  }
  return text;
}

namespace {

enum class ScriptEncoding { kCharset, kUtf8, kUtf16Le, kUtf16Be };

// A script's bytes: those read to look for a byte-order mark, then the rest.
struct ScriptInput {
  std::FILE* In = nullptr;
  std::string Peeked;
  std::size_t At = 0;
  std::optional<ScriptEncoding> Encoding;  // known once the first line is read
  int Get() { return At < Peeked.size() ? static_cast<uint8_t>(Peeked[At++]) : std::getc(In); }
};

// A script may start with a byte-order mark, as Windows editors write UTF-8
// and PowerShell's `>` writes UTF-16: the mark says the encoding, whatever the
// charset. No byte past the mark is waited for, so a program driving the lab
// through a pipe gets each answer before it sends the next line.
ScriptEncoding ReadByteOrderMark(ScriptInput& input) {
  auto peek = [&input] {
    const int c = std::getc(input.In);
    if (c != EOF) input.Peeked += static_cast<char>(c);
    return c;
  };
  const int first = peek();
  if (first == 0xEF && peek() == 0xBB && peek() == 0xBF) {
    input.Peeked.clear();
    return ScriptEncoding::kUtf8;
  }
  if ((first == 0xFF && peek() == 0xFE) || (first == 0xFE && peek() == 0xFF)) {
    input.Peeked.clear();
    return first == 0xFF ? ScriptEncoding::kUtf16Le : ScriptEncoding::kUtf16Be;
  }
  return ScriptEncoding::kCharset;
}

// One line of a UTF-16 script as UTF-8, without its line end; false at the
// end of the input. A lone surrogate reads as a character CP852 lacks.
bool ReadUtf16Line(ScriptInput& input, bool big_endian, std::string& bytes) {
  auto unit = [&]() -> long {
    const int a = input.Get();
    const int b = a == EOF ? EOF : input.Get();
    if (b == EOF) return -1;
    return big_endian ? (a << 8 | b) : (b << 8 | a);
  };
  long code = unit();
  if (code < 0) return false;
  while (code >= 0 && code != '\n') {
    long next = unit();
    if (code >= 0xD800 && code <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (next - 0xDC00);
      next = unit();
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    bytes += EncodeUtf8(static_cast<char32_t>(code));
    code = next;
  }
  return true;
}

}  // namespace

CommandLines ScriptLines(std::FILE* in, const TerminalCharset& charset, ScriptWait wait) {
  auto input = std::make_shared<ScriptInput>();
  input->In = in;
  return [input, charset, wait](std::string_view prompt, std::string& line) {
    if (wait) wait(true);
    if (!input->Encoding) input->Encoding = ReadByteOrderMark(*input);
    const ScriptEncoding encoding = *input->Encoding;
    std::string bytes;
    bool got = true;
    if (encoding == ScriptEncoding::kUtf16Le || encoding == ScriptEncoding::kUtf16Be) {
      got = ReadUtf16Line(*input, encoding == ScriptEncoding::kUtf16Be, bytes);
    } else {
      int c = input->Get();
      for (; c != EOF && c != '\n'; c = input->Get()) bytes += static_cast<char>(c);
      got = c != EOF || !bytes.empty();
    }
    if (wait) wait(false);
    if (!got) return false;
    line = ScriptLineText(bytes, encoding == ScriptEncoding::kCharset ? charset : Utf8Charset());
    WriteText(prompt);
    WriteText(line);
    return true;
  };
}
