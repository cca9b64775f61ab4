#pragma once

// Named file mappings backed by the paging file, over POSIX shared memory. A mapping lives while
// any process holds a handle or a view of it, so the companion can open what the library made.
// Names are per platform root: parallel machines (tests) never see each other's mappings.

#include "platform/win/last_error.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace win {

struct HANDLE__; // never defined: a handle is a number, not a pointer to anything
using HANDLE = HANDLE__ *;

// The "file" of a mapping backed by the paging file.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t{0});

inline constexpr DWORD PAGE_READONLY = 0x02;
inline constexpr DWORD PAGE_READWRITE = 0x04;
inline constexpr DWORD SEC_COMMIT = 0x08000000;

inline constexpr DWORD FILE_MAP_WRITE = 0x0002;
inline constexpr DWORD FILE_MAP_READ = 0x0004;
inline constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// Only paging-file mappings (file INVALID_HANDLE_VALUE) of a non-zero size. When a mapping of
// that name exists, it is handed back with its old size and GetLastError() is
// ERROR_ALREADY_EXISTS; otherwise GetLastError() is ERROR_SUCCESS. An empty name makes a mapping
// no one else can open. Null on failure.
HANDLE CreateFileMappingA(HANDLE file, DWORD protect, DWORD maximumSizeHigh, DWORD maximumSizeLow,
                          std::string_view name);
// Null with ERROR_FILE_NOT_FOUND when no mapping has that name.
HANDLE OpenFileMappingA(DWORD desiredAccess, bool inheritHandle, std::string_view name);

// The view: the mapping from the offset on, `bytes` long (0: to its end). Empty on failure. A view
// keeps its mapping alive after its handle is closed.
std::span<std::byte> MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD fileOffsetHigh,
                                   DWORD fileOffsetLow, std::size_t bytes);
// baseAddress: the data() of a view that MapViewOfFile answered.
bool UnmapViewOfFile(const void *baseAddress);
bool CloseHandle(HANDLE handle);

} // namespace win
