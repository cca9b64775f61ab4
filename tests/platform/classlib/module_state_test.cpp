/*
 * Checks that module state guards nest: each one makes its state current until its scope ends,
 * then puts back the state it found, down to the process's own.
 */
#include "platform/classlib/module_state.h"

#include <gtest/gtest.h>

namespace {

using namespace classlib;

TEST(ModuleState, GuardsNestAndPutThePreviousStateBack) {
  AFX_MODULE_STATE *process = AfxGetModuleState();
  AFX_MODULE_STATE library{"Gridmarq"};
  AFX_MODULE_STATE other{"other"};
  {
    AfxManageState outer(&library);
    EXPECT_EQ(AfxGetModuleState(), &library);
    {
      AfxManageState inner(&other);
      EXPECT_EQ(AfxGetModuleState()->moduleName, "other");
    }
    EXPECT_EQ(AfxGetModuleState(), &library);
  }
  EXPECT_EQ(AfxGetModuleState(), process);
}

} // namespace
