/*
 * Turns a status code or a server's description into the text of an error box.
 */
#include "platform/classlib/automation_error.h"

#include "platform/classlib/message_box.h"
#include "platform/win/format_message.h"

namespace classlib {

std::string COleException::GetErrorMessage() const {
  std::string text;
  // IGNORE_INSERTS leaves placeholders such as %1 in the text, as no arguments are supplied for
  // them.
  if (win::FormatMessageA(win::FORMAT_MESSAGE_FROM_SYSTEM | win::FORMAT_MESSAGE_IGNORE_INSERTS,
                          static_cast<win::DWORD>(m_sc), text) == 0)
    return "No error message is available.";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  return text;
}

void COleException::ReportError() const { AfxMessageBox(GetErrorMessage(), kMbIconError); }

std::string COleDispatchException::GetErrorMessage() const {
  // A temporary COleException supplies the system's text, including its fallback sentence.
  return m_strDescription.empty() ? COleException(m_scError).GetErrorMessage() : m_strDescription;
}

void COleDispatchException::ReportError() const { AfxMessageBox(GetErrorMessage(), kMbIconError); }

} // namespace classlib
