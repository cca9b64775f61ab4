#pragma once

// The class library keeps resources and window maps per module: a module's exports make its
// state current for the whole call with a guard, which puts the previous one back.

#include <string>

namespace classlib {

struct AFX_MODULE_STATE {
  std::string moduleName;
};

// The state current now: the last guard's, or the process's own outside every guard.
AFX_MODULE_STATE *AfxGetModuleState();

class AfxManageState {
public:
  explicit AfxManageState(AFX_MODULE_STATE *state);
  ~AfxManageState();
  AfxManageState(const AfxManageState &) = delete;
  AfxManageState &operator=(const AfxManageState &) = delete;

private:
  AFX_MODULE_STATE *previous_;
};

} // namespace classlib
