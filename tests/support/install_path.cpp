/*
 * Writes an install folder into the platform's registry as the Path value of the product's
 * machine-wide key, creating the key if needed.
 */
#include "tests/support/install_path.h"

#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <span>

namespace testsupport {

void registerInstallPath(const std::string &path) {
  win::HKEY key;
  // A failed assertion leaves only this function; the calling test goes on with the failure
  // recorded.
  ASSERT_EQ(win::RegCreateKeyExA(win::HKEY_LOCAL_MACHINE,
                                 "SOFTWARE\\Quandrel\\QuandrelV8\\Gridmarq", win::KEY_ALL_ACCESS,
                                 key),
            win::ERROR_SUCCESS);
  // The stored string includes its terminating NUL, so an empty path still writes one byte.
  const std::string data = path + '\0';
  win::RegSetValueExA(key, "Path", win::REG_SZ,
                      std::span(reinterpret_cast<const win::BYTE *>(data.data()), data.size()));
  win::RegCloseKey(key);
}

} // namespace testsupport
