#pragma once

// The COM class table and the running-object table. A class is registered when HKEY_CLASSES_ROOT
// holds CLSID\{...}; ProgIDs map to class ids through HKEY_CLASSES_ROOT\<ProgID>\CLSID. Objects
// come from factories that a stand-in registers in-process, typed by the interface it registers
// them with: CoCreateInstance<T> and GetActiveObject<T> answer E_NOINTERFACE for any other T.
// A class without a factory whose key names an InprocServer32 module is served by loading that
// module and calling its DllGetClassObject, which registers the module's factories; the module
// stays loaded. Factories are code and stay; a new platform root starts with an empty
// running-object table.

#include "platform/win/last_error.h"

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace win {

inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3);
inline constexpr HRESULT MK_E_UNAVAILABLE = static_cast<HRESULT>(0x800401E3);
inline constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = static_cast<HRESULT>(0x80080005);
inline constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
// HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND): the server module cannot be loaded.
inline constexpr HRESULT HRESULT_MOD_NOT_FOUND = static_cast<HRESULT>(0x8007007E);

inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }

struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::array<std::uint8_t, 8> Data4{};
  auto operator<=>(const GUID &) const = default;
};
using CLSID = GUID;

// "{385761CF-171B-4284-86E7-42824E4947CD}" (braces required, hex digits of either case).
std::optional<CLSID> CLSIDFromString(std::string_view text);
// Upper-case hex digits in braces.
std::string StringFromCLSID(const CLSID &clsid);

// S_OK and the class id registered for the ProgID; CO_E_CLASSSTRING when there is none.
HRESULT CLSIDFromProgID(std::string_view progId, CLSID &clsid);
// Whether HKEY_CLASSES_ROOT\CLSID\{...} exists.
bool IsClassRegistered(const CLSID &clsid);
// What a server's registration writes: CLSID\{...} and its ProgID (and InprocServer32 when a
// server path is given), and <ProgID>\CLSID. False when a key cannot be written.
bool registerClassKeys(const CLSID &clsid, std::string_view progId,
                       std::string_view serverPath = {});

// An in-process server's "DllGetClassObject": registers the factory of the class (and any other
// of the module's), or answers CLASS_E_CLASSNOTAVAILABLE.
using LPFNGETCLASSOBJECT = HRESULT (*)(const GUID &clsid);

template <class T> struct ComResult {
  HRESULT hr = S_OK;
  std::shared_ptr<T> object; // set exactly when SUCCEEDED(hr)
  explicit operator bool() const { return object != nullptr; }
};

namespace detail {
using ErasedFactory = std::function<std::shared_ptr<void>()>;
void registerClassFactory(const CLSID &clsid, std::type_index type, ErasedFactory factory);
HRESULT createInstance(const CLSID &clsid, std::type_index type, std::shared_ptr<void> &object);
DWORD registerActiveObject(const CLSID &clsid, std::type_index type, std::shared_ptr<void> object);
HRESULT activeObject(const CLSID &clsid, std::type_index type, std::shared_ptr<void> &object);
} // namespace detail

// Makes objects of the class in this process; replaces an earlier factory of the class.
template <class T>
void RegisterClassFactory(const CLSID &clsid, std::function<std::shared_ptr<T>()> factory) {
  detail::registerClassFactory(clsid, typeid(T), [factory = std::move(factory)] {
    return std::static_pointer_cast<void>(factory());
  });
}
void RevokeClassFactory(const CLSID &clsid);

// REGDB_E_CLASSNOTREG without the class key; without a factory and an InprocServer32 module,
// CO_E_SERVER_EXEC_FAILURE; HRESULT_MOD_NOT_FOUND when the module does not load,
// CO_E_ERRORINDLL when it has no DllGetClassObject, that entry's failure or
// CLASS_E_CLASSNOTAVAILABLE when it registers no factory of the class; CO_E_SERVER_EXEC_FAILURE
// when the factory makes nothing, E_NOINTERFACE when T is not the factory's interface.
template <class T> ComResult<T> CoCreateInstance(const CLSID &clsid) {
  std::shared_ptr<void> object;
  const HRESULT hr = detail::createInstance(clsid, typeid(T), object);
  return {hr, std::static_pointer_cast<T>(object)};
}

// The running-object table holds a reference until the registration is revoked. Answers the
// registration's cookie (never 0).
template <class T> DWORD RegisterActiveObject(const CLSID &clsid, std::shared_ptr<T> object) {
  return detail::registerActiveObject(clsid, typeid(T), std::static_pointer_cast<void>(object));
}
bool RevokeActiveObject(DWORD cookie);

// The earliest running registration of the class; MK_E_UNAVAILABLE when none runs.
template <class T> ComResult<T> GetActiveObject(const CLSID &clsid) {
  std::shared_ptr<void> object;
  const HRESULT hr = detail::activeObject(clsid, typeid(T), object);
  return {hr, std::static_pointer_cast<T>(object)};
}

} // namespace win
