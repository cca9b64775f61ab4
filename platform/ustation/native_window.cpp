/*
 * Answers the session's main window, creating a new one whenever the stored handle no longer names
 * an existing window.
 */
#include "platform/ustation/native_window.h"

#include "platform/ustation/session.h"

win::HWND mdlNativeWindow_getMainHandle(int) {
  auto &session = ustation::Session::instance();
  if (!win::IsWindow(session.mainWindow()))
    session.setMainWindow(
        win::CreateWindowA("MicroStation", "MicroStation", win::WS_VISIBLE, nullptr, nullptr));
  return session.mainWindow();
}
