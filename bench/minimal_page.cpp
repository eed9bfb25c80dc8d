// The yardstick for the cost of a run: the least a C++ terminal program does
// to show one page. It opens the terminal, paints 25 rows of 80 characters
// (2000 in all), waits for one key and puts the terminal back.

#include <fcntl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <string>

int main() {
  int tty = open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (tty < 0) return 1;
  termios saved;
  tcgetattr(tty, &saved);
  termios raw = saved;
  raw.c_lflag &= ~(ICANON | ECHO);
  tcsetattr(tty, TCSAFLUSH, &raw);

  std::string page = "\x1b[?7l\x1b[H\x1b[2J";
  for (int row = 0; row < 25; ++row) {
    page += "\x1b[" + std::to_string(row + 1) + ";1H";
    for (int column = 0; column < 80; ++column)
      page += static_cast<char>('a' + (row + column) % 26);
  }
  for (std::size_t done = 0; done < page.size();) {
    ssize_t n = write(tty, page.data() + done, page.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }

  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(tty, &readable);
  select(tty + 1, &readable, nullptr, nullptr, nullptr);
  char key;
  (void)!read(tty, &key, 1);

  (void)!write(tty, "\x1b[?7h", 5);
  tcsetattr(tty, TCSAFLUSH, &saved);
  return 0;
}
