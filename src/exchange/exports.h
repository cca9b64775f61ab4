#pragma once

// The library's entry points of this subsystem, called by the host by name.

extern "C" {
// Shows the font map manager modally, then starts MicroStation's default command; answers 1.
int Gridmarq_ManageFontMap();
// Turns the automatic-update switch over with its message; answers 1.
int Gridmarq_TurnAutoUpdate();
// The automatic-update switch, 0 when it was never set.
int IsAutoUpdate();
}
