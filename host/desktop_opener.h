#pragma once

namespace host {

// Hands what the library opens through the shell to the desktop's opener: the program named by
// GRIDMARQ_DESKTOP_OPENER, else xdg-open when it is on the PATH; an empty GRIDMARQ_DESKTOP_OPENER
// opens nothing (the shell's open is still printed).
void UseDesktopOpener();

} // namespace host
