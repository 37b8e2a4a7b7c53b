// A desktop of its own for a GUI test program. Test programs run side by side in one Wine
// session; on one desktop they share one foreground window, one keyboard focus and one picture
// of the screen, so a window that another program shows takes the focus from an open in-place
// editor (which then closes) and covers pixels a test reads back. Each desktop has its own.
#pragma once

#include <windows.h>

// Creates a desktop named after this process and moves the calling thread onto it; false when
// the thread already has a window or hook. Programs marked with vx_focus_test call it as they
// start (OwnDesktop.cpp).
bool UseOwnDesktop();

// Moves the calling thread onto the desktop UseOwnDesktop made (if it made one): a helper thread
// finds the test's windows and menus only there.
void JoinOwnDesktop();
