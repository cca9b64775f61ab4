#pragma once

#include "platform/win/window.h"

// The host's main window: a visible top-level window captioned "MicroStation", made on first
// use in each session.
win::HWND mdlNativeWindow_getMainHandle(int reserved);
