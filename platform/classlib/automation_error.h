#pragma once

// The class library's reports of automation failures: each shows its text in the application
// message box (OK only).

#include "platform/win/win_types.h"

#include <string>

namespace classlib {

// A failed creation or call with a status code: the system's text of the code.
class COleException {
public:
  explicit COleException(win::HRESULT sc) : m_sc(sc) {}
  // The system's text, without its line end; "No error message is available." without one.
  std::string GetErrorMessage() const;
  void ReportError() const;

  win::HRESULT m_sc;
};

// An exception the automation server raised, with its own description.
class COleDispatchException {
public:
  COleDispatchException(std::string description, win::HRESULT sc)
      : m_strDescription(std::move(description)), m_scError(sc) {}
  // The description; without one, the system's text of the code.
  std::string GetErrorMessage() const;
  void ReportError() const;

  std::string m_strDescription;
  win::HRESULT m_scError;
};

} // namespace classlib
