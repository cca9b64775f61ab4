// A companion build without a registration entry point.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::int32_t DllCanUnloadNow() { return 0; }
