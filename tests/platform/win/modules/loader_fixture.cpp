// A module for the loader's tests: its registration writes its class into the registry of the
// machine that loads it.

#include "platform/win/com_class_table.h"

namespace {

constexpr char kClassId[] = "{6F1D3C52-8B0E-4A47-9E21-3B5C7D9A0F14}";
constexpr char kProgId[] = "Gridmarq.LoaderFixture";
constexpr char kServerPath[] = "Z:\\LoaderFixture.dll";

} // namespace

extern "C" __attribute__((visibility("default"))) win::HRESULT DllRegisterServer() {
  const auto clsid = win::CLSIDFromString(kClassId);
  return clsid && win::registerClassKeys(*clsid, kProgId, kServerPath) ? win::S_OK
                                                                       : win::SELFREG_E_CLASS;
}
