#include "platform/win/file_mapping.h"

#include "platform/win/platform_root.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

namespace {

// Every shared-memory object starts with this header; the data follow at kHeaderSize. The
// reference count covers the handles and views of every process.
struct SharedHeader {
  std::uint64_t magic;
  std::uint64_t size;
  std::atomic<std::uint32_t> references;
  std::uint32_t protect;
};
constexpr std::uint64_t kMagic = 0x474d51584d415031ull; // "GMQXMAP1"
constexpr std::size_t kHeaderSize = 64;
static_assert(sizeof(SharedHeader) <= kHeaderSize);
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);

std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string hex16(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// Mapping names may hold any character: the object name only carries hashes of them.
std::string sharedMemoryName(std::string_view mappingName) {
  return "/gridmarq." + hex16(fnv1a(PlatformRoot::instance().folder().string())) + "." +
         hex16(fnv1a(mappingName));
}

std::string anonymousName() {
  static std::uint64_t counter = 0;
  return "/gridmarq.anon." + std::to_string(::getpid()) + "." + std::to_string(++counter);
}

// One reference to a shared object: its descriptor and its header, mapped for writing.
class Link {
public:
  Link(int fd, SharedHeader *header, std::string name)
      : fd_(fd), header_(header), name_(std::move(name)) {}
  Link(const Link &) = delete;
  Link &operator=(const Link &) = delete;
  ~Link() {
    if (header_->references.fetch_sub(1) == 1)
      ::shm_unlink(name_.c_str());
    ::munmap(header_, kHeaderSize);
    ::close(fd_);
  }

  // A second reference to the same object (for a view that outlives its handle).
  std::unique_ptr<Link> duplicate() const {
    const int fd = ::dup(fd_);
    if (fd < 0)
      return nullptr;
    return attach(fd, name_);
  }

  // Takes over fd; adds a reference.
  static std::unique_ptr<Link> attach(int fd, std::string name) {
    void *header = ::mmap(nullptr, kHeaderSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (header == MAP_FAILED) {
      ::close(fd);
      return nullptr;
    }
    auto *shared = static_cast<SharedHeader *>(header);
    shared->references.fetch_add(1);
    return std::make_unique<Link>(fd, shared, std::move(name));
  }

  int fd() const { return fd_; }
  std::uint64_t size() const { return header_->size; }
  DWORD protect() const { return header_->protect; }

private:
  int fd_;
  SharedHeader *header_;
  std::string name_;
};

class View {
public:
  View(std::unique_ptr<Link> link, void *base, std::size_t length)
      : link_(std::move(link)), base_(base), length_(length) {}
  View(const View &) = delete;
  View &operator=(const View &) = delete;
  ~View() { ::munmap(base_, length_); }

private:
  std::unique_ptr<Link> link_;
  void *base_;
  std::size_t length_;
};

struct MappingTable {
  std::map<std::uintptr_t, std::unique_ptr<Link>> handles;
  std::map<const void *, View> views; // by the data pointer handed out
  std::uintptr_t nextHandle = 0x200;
};

// A new platform root is a new machine: the old one's handles and views are let go.
MappingTable &table() {
  static PerMachine<MappingTable> mappings([](MappingTable &old) {
    old.views.clear();
    old.handles.clear();
  });
  return mappings.get();
}

HANDLE addHandle(std::unique_ptr<Link> link) {
  auto &mappings = table();
  const std::uintptr_t id = mappings.nextHandle;
  mappings.nextHandle += 4;
  mappings.handles.emplace(id, std::move(link));
  return reinterpret_cast<HANDLE>(id);
}

Link *linkOf(HANDLE handle) {
  const auto found = table().handles.find(reinterpret_cast<std::uintptr_t>(handle));
  return found == table().handles.end() ? nullptr : found->second.get();
}

// An object made by someone else: its header must describe exactly what the object holds.
std::unique_ptr<Link> openExisting(int fd, std::string name) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_size < static_cast<off_t>(kHeaderSize)) {
    ::close(fd);
    return nullptr;
  }
  auto link = Link::attach(fd, std::move(name));
  if (!link)
    return nullptr;
  SharedHeader header{};
  if (::pread(link->fd(), &header, sizeof header.magic + sizeof header.size, 0) !=
          static_cast<ssize_t>(sizeof header.magic + sizeof header.size) ||
      header.magic != kMagic ||
      header.size != static_cast<std::uint64_t>(status.st_size) - kHeaderSize)
    return nullptr;
  return link;
}

bool writeAccess(DWORD desiredAccess) {
  return (desiredAccess & FILE_MAP_WRITE) != 0 || desiredAccess == FILE_MAP_ALL_ACCESS;
}

} // namespace

HANDLE CreateFileMappingA(HANDLE file, DWORD protect, DWORD maximumSizeHigh, DWORD maximumSizeLow,
                          std::string_view name) {
  const std::uint64_t size = (std::uint64_t{maximumSizeHigh} << 32) | maximumSizeLow;
  const DWORD pageProtection = protect & 0xFF;
  if (file != INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (size == 0 || size > std::numeric_limits<off_t>::max() - kHeaderSize ||
      (pageProtection != PAGE_READONLY && pageProtection != PAGE_READWRITE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool anonymous = name.empty();
  const std::string objectName = anonymous ? anonymousName() : sharedMemoryName(name);

  int fd = ::shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  if (fd < 0 && errno == EEXIST) {
    fd = ::shm_open(objectName.c_str(), O_RDWR, 0600);
    auto link = fd < 0 ? nullptr : openExisting(fd, objectName);
    if (!link) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    HANDLE handle = addHandle(std::move(link));
    SetLastError(ERROR_ALREADY_EXISTS);
    return handle;
  }
  if (fd < 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (::ftruncate(fd, static_cast<off_t>(kHeaderSize + size)) != 0) {
    ::close(fd);
    ::shm_unlink(objectName.c_str());
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const SharedHeader header{kMagic, size, {}, pageProtection};
  if (::pwrite(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
    ::close(fd);
    ::shm_unlink(objectName.c_str());
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto link = Link::attach(fd, objectName);
  if (anonymous)
    ::shm_unlink(objectName.c_str());
  if (!link) {
    ::shm_unlink(objectName.c_str());
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  HANDLE handle = addHandle(std::move(link));
  SetLastError(ERROR_SUCCESS);
  return handle;
}

HANDLE OpenFileMappingA(DWORD desiredAccess, bool, std::string_view name) {
  if (name.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string objectName = sharedMemoryName(name);
  const int fd = ::shm_open(objectName.c_str(), O_RDWR, 0600);
  if (fd < 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  auto link = openExisting(fd, objectName);
  if (!link) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (writeAccess(desiredAccess) && link->protect() != PAGE_READWRITE) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return addHandle(std::move(link));
}

std::span<std::byte> MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD fileOffsetHigh,
                                   DWORD fileOffsetLow, std::size_t bytes) {
  Link *link = linkOf(mapping);
  if (!link) {
    SetLastError(ERROR_INVALID_HANDLE);
    return {};
  }
  const bool write = writeAccess(desiredAccess);
  if (write && link->protect() != PAGE_READWRITE) {
    SetLastError(ERROR_ACCESS_DENIED);
    return {};
  }
  const std::uint64_t size = link->size();
  const std::uint64_t offset = (std::uint64_t{fileOffsetHigh} << 32) | fileOffsetLow;
  if (offset >= size || bytes > size - offset) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  const std::size_t viewBytes = bytes == 0 ? static_cast<std::size_t>(size - offset) : bytes;

  auto viewLink = link->duplicate();
  if (!viewLink) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return {};
  }
  const std::size_t length = static_cast<std::size_t>(kHeaderSize + size);
  void *base = ::mmap(nullptr, length, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED,
                      viewLink->fd(), 0);
  if (base == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return {};
  }
  auto *data = static_cast<std::byte *>(base) + kHeaderSize + offset;
  table().views.try_emplace(data, std::move(viewLink), base, length);
  SetLastError(ERROR_SUCCESS);
  return {data, viewBytes};
}

bool UnmapViewOfFile(const void *baseAddress) {
  auto &views = table().views;
  const auto found = views.find(baseAddress);
  if (found == views.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  views.erase(found);
  return true;
}

bool CloseHandle(HANDLE handle) {
  if (table().handles.erase(reinterpret_cast<std::uintptr_t>(handle)) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  return true;
}

} // namespace win
