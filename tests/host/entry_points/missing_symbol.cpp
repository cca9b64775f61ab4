// A library of entry points that needs a platform function no platform has, so that loading it
// fails with the loader's message.

int mdlSystem_notInThisPlatform();

extern "C" int InitApplicationDll() { return mdlSystem_notInThisPlatform(); }
extern "C" int UnloadApplicationDll() { return 0; }
