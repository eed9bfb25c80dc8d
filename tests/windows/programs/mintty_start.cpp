// Starts the program named by the first argument, with the arguments after it,
// as Git Bash's terminal (mintty) does: its standard handles are pipes named
// after the terminal's pseudo-terminal. Once with this program's console, once with none. Writes
// what each start wrote and its exit code to mintty_start.txt.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string StartLikeMintty(const wchar_t* program, const std::wstring& arguments, DWORD flags,
                            int round) {
  const std::wstring prefix = L"\\\\.\\pipe\\msys-" + std::to_wstring(GetCurrentProcessId()) +
                              std::to_wstring(round) + L"-pty0-";
  const std::wstring input_name = prefix + L"from-master", output_name = prefix + L"to-master";
  HANDLE input_server =
      CreateNamedPipeW(input_name.c_str(), PIPE_ACCESS_OUTBOUND, 0, 1, 4096, 4096, 0, nullptr);
  HANDLE output_server =
      CreateNamedPipeW(output_name.c_str(), PIPE_ACCESS_INBOUND, 0, 1, 4096, 4096, 0, nullptr);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE input =
      CreateFileW(input_name.c_str(), GENERIC_READ, 0, &inherit, OPEN_EXISTING, 0, nullptr);
  HANDLE output =
      CreateFileW(output_name.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process{};
  std::wstring command = L"\"" + std::wstring(program) + L"\"" + arguments;
  // Wine's console host, busy with the other tests' consoles, now and then
  // fails to make a new hidden console (ERROR_INTERNAL_ERROR); that says
  // nothing of the program, so such a start is tried again.
  bool started = false;
  DWORD error = 0;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    started = CreateProcessW(program, command.data(), nullptr, nullptr, TRUE, flags, nullptr,
                             nullptr, &startup, &process);
    error = started ? 0 : GetLastError();
    if (!started && error != ERROR_INTERNAL_ERROR) break;
    if (!started) Sleep(200);
  }
  if (!started) return "cannot start (error " + std::to_string(error) + ")\n";
  CloseHandle(input);
  CloseHandle(output);
  std::string written;
  char bytes[512];
  DWORD done = 0;
  while (ReadFile(output_server, bytes, sizeof bytes, &done, nullptr) && done > 0) {
    written.append(bytes, done);
  }
  DWORD code = 0;
  if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 99);
    written += "(still running)\n";
  }
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(input_server);
  CloseHandle(output_server);
  return written + "exit code " + std::to_string(code) + "\n";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  std::wstring arguments;
  for (int i = 2; i < argc; ++i) arguments += L" " + std::wstring(argv[i]);
  const std::string report = "with a console:\n" + StartLikeMintty(argv[1], arguments, 0, 0) +
                             "with none:\n" +
                             StartLikeMintty(argv[1], arguments, DETACHED_PROCESS, 1);
  FILE* out = std::fopen("mintty_start.txt", "wb");
  if (out == nullptr) return 1;
  std::fputs(report.c_str(), out);
  std::fclose(out);
  return 0;
}
