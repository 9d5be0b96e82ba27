// The key handler of the desktop (Windows) build.
#pragma once

// Called by the desktop host with each key code: logs it; Esc (27) closes the top window
// when the window manager exists. Every other key does nothing.
void WndProc(int keyCode);
