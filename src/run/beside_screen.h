#pragma once
// What the run shows beside the screen, on a device with room for it (the
// browser page): the picture of the program's table, and of the lab's chosen
// design once it has one. Set up here, where the run is put together, so that
// the device only hands on what it is given. The browser edition builds
// beside_screen.cpp; the others beside_screen_none.cpp, which sets up nothing.

#include "console/device.h"

// Listens to the table's operations and the lab's design for the rest of the
// process and hands `device` the picture, when it shows anything beside the
// screen; otherwise nothing is set up, and nothing listens.
void ShowBesideScreen(ConsoleDevice& device);
