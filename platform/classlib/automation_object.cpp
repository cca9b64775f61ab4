/*
 * Sorts a stored exception by type into a status code.
 */
#include "platform/classlib/automation_object.h"

#include <new>

namespace classlib {

win::HRESULT COleExceptionProcess(std::exception_ptr exception) {
  try {
    // Needs a non-null pointer; rethrowing lets the catch clauses below examine the type.
    std::rethrow_exception(exception);
  } catch (const COleException &ole) {
    return ole.m_sc;
  } catch (const std::bad_alloc &) {
    return win::E_OUTOFMEMORY;
  } catch (const CNotSupportedException &) {
    return win::E_NOTIMPL;
  } catch (...) {
    return win::E_UNEXPECTED;
  }
}

} // namespace classlib
