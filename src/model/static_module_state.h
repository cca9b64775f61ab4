#pragma once

#include "platform/classlib/module_state.h"

// The library's own module state, made current by every entry into the library.
classlib::AFX_MODULE_STATE *AfxGetStaticModuleState();
