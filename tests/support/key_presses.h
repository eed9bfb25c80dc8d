#pragma once
// Key presses as terminals send them, and the GetKey results each gives: a
// character code, or 0 and then a scan code. One table for the key decoder's
// unit test, the console's end-to-end test and the program's fault test.
//
// Every entry is complete: once its bytes are in, the decoder waits for
// nothing more, so entries sent one after another give their results one
// after another. None holds a byte a terminal turns into a signal (Ctrl-C,
// Ctrl-Z, Ctrl-\).

#include <string>
#include <vector>

struct KeyPress {
  const char* Name;  // a test name
  std::string Bytes;
  std::vector<int> Codes;
};

inline const std::vector<KeyPress>& KeyPresses() {
  // clang-format off
  static const std::vector<KeyPress> presses = {
      // Plain bytes give themselves.
      {"Letter", "a", {'a'}},
      {"CapitalLetter", "Z", {'Z'}},
      {"Blank", " ", {' '}},
      {"Enter", "\r", {13}},
      {"Tab", "\t", {9}},
      {"Backspace", "\x7f", {127}},
      {"CtrlA", "\x01", {1}},
      // Letters outside ASCII, typed as UTF-8: their CP852 byte, or '?'.
      {"SmallAAcute", "á", {0xA0}},
      {"SmallODoubleAcute", "ő", {0x8B}},
      {"SmallUDiaeresis", "ü", {0x81}},
      {"CapitalUDoubleAcute", "Ű", {0xEB}},
      {"BoxDrawing", "╔", {0xC9}},
      {"NotInCp852", "ñ", {'?'}},
      {"EuroSign", "€", {'?'}},
      {"FourByteUtf8", "😀", {'?'}},
      // xterm and VT220 cursor keys, CSI and SS3.
      {"XtermUp", "\x1b[A", {0, 72}},
      {"XtermDown", "\x1b[B", {0, 80}},
      {"XtermRight", "\x1b[C", {0, 77}},
      {"XtermLeft", "\x1b[D", {0, 75}},
      {"XtermHome", "\x1b[H", {0, 71}},
      {"XtermEnd", "\x1b[F", {0, 79}},
      {"ApplicationUp", "\x1bOA", {0, 72}},
      {"ApplicationDown", "\x1bOB", {0, 80}},
      {"ApplicationRight", "\x1bOC", {0, 77}},
      {"ApplicationLeft", "\x1bOD", {0, 75}},
      {"ApplicationHome", "\x1bOH", {0, 71}},
      {"ApplicationEnd", "\x1bOF", {0, 79}},
      {"Vt220Home", "\x1b[1~", {0, 71}},
      {"Vt220Insert", "\x1b[2~", {0, 82}},
      {"Vt220Delete", "\x1b[3~", {0, 83}},
      {"Vt220End", "\x1b[4~", {0, 79}},
      {"Vt220PageUp", "\x1b[5~", {0, 73}},
      {"Vt220PageDown", "\x1b[6~", {0, 81}},
      {"RxvtHome", "\x1b[7~", {0, 71}},
      {"RxvtEnd", "\x1b[8~", {0, 79}},
      // Function keys.
      {"F1", "\x1b[11~", {0, 59}},
      {"F2", "\x1b[12~", {0, 60}},
      {"F3", "\x1b[13~", {0, 61}},
      {"F4", "\x1b[14~", {0, 62}},
      {"F5", "\x1b[15~", {0, 63}},
      {"F6", "\x1b[17~", {0, 64}},
      {"F7", "\x1b[18~", {0, 65}},
      {"F8", "\x1b[19~", {0, 66}},
      {"F9", "\x1b[20~", {0, 67}},
      {"F10", "\x1b[21~", {0, 68}},
      {"F11", "\x1b[23~", {0, 133}},
      {"F12", "\x1b[24~", {0, 134}},
      {"XtermF1", "\x1bOP", {0, 59}},
      {"XtermF2", "\x1bOQ", {0, 60}},
      {"XtermF3", "\x1bOR", {0, 61}},
      {"XtermF4", "\x1bOS", {0, 62}},
      {"LinuxF1", "\x1b[[A", {0, 59}},
      {"LinuxF2", "\x1b[[B", {0, 60}},
      {"LinuxF3", "\x1b[[C", {0, 61}},
      {"LinuxF4", "\x1b[[D", {0, 62}},
      {"LinuxF5", "\x1b[[E", {0, 63}},
      // Modifiers are dropped: Ctrl-Up is still Up.
      {"CtrlUp", "\x1b[1;5A", {0, 72}},
      {"CtrlDown", "\x1b[1;5B", {0, 80}},
      {"ShiftF1", "\x1b[1;2P", {0, 59}},
      {"AltF4", "\x1b[1;3S", {0, 62}},
      {"CtrlPageUp", "\x1b[5;5~", {0, 73}},
      {"ShiftF5", "\x1b[15;2~", {0, 63}},
      {"ShiftF6", "\x1b[17;2~", {0, 64}},
      {"CtrlApplicationLeft", "\x1bO5D", {0, 75}},
      {"RxvtCtrlInsert", "\x1b[2^", {0, 82}},
      {"RxvtShiftInsert", "\x1b[2$", {0, 82}},
      {"RxvtCtrlShiftInsert", "\x1b[2@", {0, 82}},
      {"RxvtCtrlF1", "\x1b[11^", {0, 59}},
      {"RxvtShiftUp", "\x1b[a", {0, 72}},
      {"RxvtShiftRight", "\x1b[c", {0, 77}},
      {"RxvtCtrlUp", "\x1bOa", {0, 72}},
      {"RxvtCtrlDown", "\x1bOb", {0, 80}},
      {"RxvtCtrlRight", "\x1bOc", {0, 77}},
      {"RxvtCtrlLeft", "\x1bOd", {0, 75}},
      {"ShiftTab", "\x1b[Z", {0, 15}},
      // Complete sequences of no known key: one key without a code.
      {"CsiE", "\x1b[E", {0, 0}},
      {"Ss3E", "\x1bOE", {0, 0}},
      {"CsiG", "\x1b[G", {0, 0}},
      {"Csi99Tilde", "\x1b[99~", {0, 0}},
      {"BracketedPasteStart", "\x1b[200~", {0, 0}},
      {"LinuxZ", "\x1b[[Z", {0, 0}},
      {"CsiAt", "\x1b[@", {0, 0}},
      {"DeviceAttributesReply", "\x1b[?1;2c", {0, 0}},
      {"ModeReply", "\x1b[1;2$y", {0, 0}},
      {"CsiBlankQ", "\x1b[2 q", {0, 0}},
      {"ColonParameters", "\x1b[1:5A", {0, 0}},
      {"TwoParametersZ", "\x1b[99;99z", {0, 0}},
      // Alt with a letter or digit gives its PC scan code, with anything else none.
      {"AltQ", "\x1bq", {0, 16}},
      {"AltP", "\x1bp", {0, 25}},
      {"AltA", "\x1b" "a", {0, 30}},
      {"AltL", "\x1bl", {0, 38}},
      {"AltX", "\x1bx", {0, 45}},
      {"AltZ", "\x1bz", {0, 44}},
      {"AltM", "\x1bm", {0, 50}},
      {"AltCapitalQ", "\x1bQ", {0, 16}},
      {"Alt1", "\x1b" "1", {0, 120}},
      {"Alt9", "\x1b" "9", {0, 128}},
      {"Alt0", "\x1b" "0", {0, 129}},
      {"AltMinus", "\x1b-", {0, 0}},
      {"AltEnter", "\x1b\r", {0, 0}},
      {"AltSmallAAcute", "\x1b" "á", {0, 0}},
      {"EscThenUp", "\x1b\x1b[A", {27, 0, 72}},
      // Keys typed ahead in one write stay queued in order.
      {"SeveralInOneWrite", "ab\x1b[Ac", {'a', 'b', 0, 72, 'c'}},
      {"MixedInOneWrite", "\x1b[Ab\x1bOBcé", {0, 72, 'b', 0, 80, 'c', 0x82}},
  };
  // clang-format on
  return presses;
}
