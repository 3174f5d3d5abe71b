// The splash straight on an X display through a connection of its own, so that it can be on
// the screen before SDL's video start, which takes several times as long (the input
// method's compose table alone is most of it).
#pragma once
#include <cstdint>

struct X11Splash;
// Connects to $DISPLAY; null when that cannot be done.
X11Splash* OpenX11Splash();
// Shows w x h pixels (0x00RRGGBB, rows `stride` pixels apart) centred on the primary monitor,
// without a frame and out of the window manager's hands, as a picture drawn on the screen
// would be. False when the screen's default visual is not true colour: SDL shows it then.
bool ShowX11Splash(X11Splash* splash, const uint32_t* px, int w, int h, int stride);
// Takes the splash off the screen and closes the connection.
void CloseX11Splash(X11Splash* splash);
