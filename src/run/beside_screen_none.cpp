// What stands beside the screen, for the editions whose devices show nothing
// there (the terminal's, the Windows console's): nothing is set up, and the
// pictures of the table are not linked into them.
#include "run/beside_screen.h"

void ShowBesideScreen(ConsoleDevice&) {}
