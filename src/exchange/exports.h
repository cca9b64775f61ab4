#pragma once

// The library's entry points, called by the host by name. Each makes the library's module state
// current for the whole call.

namespace classlib {
struct AFX_MODULE_STATE;
}

// The library's own module state.
classlib::AFX_MODULE_STATE *AfxGetStaticModuleState();

extern "C" {
// Shows the font map manager modally, then starts MicroStation's default command; answers 1.
int Gridmarq_ManageFontMap();
}
