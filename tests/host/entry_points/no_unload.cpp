// A library of entry points without UnloadApplicationDll, which the host refuses.

extern "C" int InitApplicationDll() { return 0; }
