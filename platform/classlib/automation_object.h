#pragma once

// The class library's client object for one automation interface: it holds at most one
// reference, releases it when it is destroyed, and lets go of it when another is attached.
// Releasing tells the object nothing; the object ends when its last holder lets go.

#include "platform/classlib/automation_error.h"
#include "platform/win/com_class_table.h"
#include "platform/win/win_types.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace classlib {

// An operation the class library does not support.
class CNotSupportedException : public std::logic_error {
public:
  CNotSupportedException() : std::logic_error("not supported") {}
};

// The status code of a caught exception: an OLE exception's own code (a failed creation, a
// call through an empty object), E_OUTOFMEMORY for a
// shortage of memory, E_NOTIMPL for an unsupported operation, E_UNEXPECTED for any other,
// automation errors raised through the dispatch interface included.
win::HRESULT COleExceptionProcess(std::exception_ptr exception);

template <class T> class AutomationObject {
public:
  AutomationObject() = default;
  // Holds its own reference to what it is given.
  explicit AutomationObject(std::shared_ptr<T> dispatch) : dispatch_(std::move(dispatch)) {}
  ~AutomationObject() { ReleaseDispatch(); }
  AutomationObject(const AutomationObject &) = default;
  AutomationObject &operator=(const AutomationObject &) = default;

  // A new instance of the class registered under the program id; throws COleException with
  // the creation's status when there is none.
  void CreateDispatch(std::string_view progId) {
    win::CLSID clsid;
    if (const win::HRESULT hr = win::CLSIDFromProgID(progId, clsid); win::FAILED(hr))
      throw COleException(hr);
    auto created = win::CoCreateInstance<T>(clsid);
    if (!created)
      throw COleException(created.hr);
    AttachDispatch(std::move(created.object));
  }
  void AttachDispatch(std::shared_ptr<T> dispatch) {
    ReleaseDispatch();
    dispatch_ = std::move(dispatch);
  }
  std::shared_ptr<T> DetachDispatch() { return std::move(dispatch_); }
  void ReleaseDispatch() { dispatch_.reset(); }

  bool IsEmpty() const { return dispatch_ == nullptr; }
  const std::shared_ptr<T> &Get() const { return dispatch_; }
  // A call through an empty object fails as the class library's does.
  T *operator->() const {
    if (!dispatch_)
      throw COleException(win::E_POINTER);
    return dispatch_.get();
  }

private:
  std::shared_ptr<T> dispatch_;
};

} // namespace classlib
