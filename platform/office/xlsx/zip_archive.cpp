/*
 * Opens a zip package through libzip and hands out its parts as inflated strings within the limits
 * given at opening. Both openers refuse an empty input, obtain a libzip handle and pass it to the
 * private constructor, which checks the number of entries. One object at a time holds the handle
 * and closes it with zip_discard, which writes nothing back. Reads add up in bytesRead_, so the
 * total limit covers the archive's whole life and not a single part.
 */
#include "platform/office/xlsx/zip_archive.h"

#include "platform/office/xlsx/workbook_error.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace office {

namespace {

// What a part's bytes grow by as they are inflated into them.
constexpr std::size_t kInflateStep = std::size_t{1} << 20;

std::string zipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The error object owns the message, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

} // namespace

ZipArchive::ZipArchive(zip *archive, std::string displayName, ZipLimits limits)
    : archive_(archive), displayName_(std::move(displayName)), limits_(limits) {
  const zip_int64_t entries = zip_get_num_entries(archive_, 0);
  if (entries < 0 || static_cast<std::uint64_t>(entries) > limits_.maxEntries) {
    // No destructor runs for an object whose constructor throws, so the handle is closed here.
    zip_discard(archive_);
    archive_ = nullptr;
    throwWorkbookError(displayName_, "the package holds too many parts");
  }
}

ZipArchive ZipArchive::openFile(const std::string &posixPath, std::string displayName,
                                ZipLimits limits) {
  std::error_code sizeError;
  // When the size cannot be read, the answer is not 0, and zip_open below finds and names the
  // cause.
  if (std::filesystem::file_size(posixPath, sizeError) == 0 && !sizeError)
    throwWorkbookError(displayName, "the file is empty");
  int code = 0;
  zip *archive = zip_open(posixPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    if (code == ZIP_ER_NOENT || code == ZIP_ER_OPEN || code == ZIP_ER_READ)
      throwWorkbookError(displayName, "the file cannot be read (" + zipErrorText(code) + ")");
    throwWorkbookError(displayName,
                       "the file is not a valid workbook package (" + zipErrorText(code) + ")");
  }
  return ZipArchive(archive, std::move(displayName), limits);
}

ZipArchive ZipArchive::openMemory(std::string_view bytes, std::string displayName,
                                  ZipLimits limits) {
  if (bytes.empty())
    throwWorkbookError(displayName, "the file is empty");
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    throwWorkbookError(displayName, "the package cannot be read");
  }
  zip *archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive == nullptr) {
    // A successful open hands the source over to the archive; after a failed one it is still ours
    // to free.
    zip_source_free(source);
    const std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    throwWorkbookError(displayName, "the file is not a valid workbook package (" + text + ")");
  }
  zip_error_fini(&error);
  return ZipArchive(archive, std::move(displayName), limits);
}

ZipArchive::ZipArchive(ZipArchive &&other) noexcept
    : archive_(std::exchange(other.archive_, nullptr)), displayName_(std::move(other.displayName_)),
      limits_(other.limits_), bytesRead_(other.bytesRead_) {}

ZipArchive &ZipArchive::operator=(ZipArchive &&other) noexcept {
  if (this != &other) {
    // The old handle is closed before the other's is taken. Without the self-assignment test this
    // would close the very handle to be kept.
    if (archive_ != nullptr)
      zip_discard(archive_);
    archive_ = std::exchange(other.archive_, nullptr);
    displayName_ = std::move(other.displayName_);
    limits_ = other.limits_;
    bytesRead_ = other.bytesRead_;
  }
  return *this;
}

ZipArchive::~ZipArchive() {
  if (archive_ != nullptr)
    zip_discard(archive_);
}

void ZipArchive::fail(const std::string &what) const { throwWorkbookError(displayName_, what); }

bool ZipArchive::contains(std::string_view partName) const {
  // The copy supplies the terminating zero, which a string_view need not have.
  return zip_name_locate(archive_, std::string(partName).c_str(), ZIP_FL_NOCASE) >= 0;
}

std::optional<std::string> ZipArchive::read(std::string_view partName) {
  const std::string name(partName);
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE);
  if (index < 0)
    return std::nullopt;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
    fail("the part " + name + " is damaged");
  // The stated size is only a hint: a damaged entry may lie, so reading stops at the cap.
  std::uint64_t expected = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
  // Past the first test expected is at most maxEntryBytes, and bytesRead_ never exceeds
  // maxTotalBytes, so with the default limits the sum stays far from overflowing.
  if (expected > limits_.maxEntryBytes || bytesRead_ + expected > limits_.maxTotalBytes)
    fail("the part " + name + " is too large");
  zip_file_t *file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr)
    fail("the part " + name + " cannot be read (" +
         std::string(zip_error_strerror(zip_get_error(archive_))) + ")");
  // Inflated straight into the part's bytes, a step at a time, while the stated size lasts; past
  // it through a piece of its own.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(expected));
  char piece[65536];
  for (;;) {
    const std::size_t at = bytes.size();
    // A stated size of 2.5 MiB gives steps of 1, 1 and 0.5 MiB when each read fills its step. Then
    // step is 0 and the next read goes to piece, where 0 bytes mark the end.
    const std::size_t step =
        at < expected ? std::min(static_cast<std::size_t>(expected) - at, kInflateStep) : 0;
    if (step != 0)
      bytes.resize(at + step);
    const zip_int64_t got =
        zip_fread(file, step != 0 ? bytes.data() + at : piece, step != 0 ? step : sizeof piece);
    if (got < 0) {
      const std::string text = zip_error_strerror(zip_file_get_error(file));
      zip_fclose(file);
      fail("the part " + name + " is damaged (" + text + ")");
    }
    // A read may give less than asked, or nothing when the stated size is too high. The trim
    // removes the zeros resize put in, so size() counts only inflated bytes.
    if (step != 0)
      bytes.resize(at + static_cast<std::size_t>(got));
    else
      bytes.append(piece, static_cast<std::size_t>(got));
    if (got == 0)
      break;
    // Bytes within the stated size were already checked above, so only a read through piece can
    // pass a cap, by at most 65,536 bytes.
    if (bytes.size() > limits_.maxEntryBytes || bytesRead_ + bytes.size() > limits_.maxTotalBytes) {
      zip_fclose(file);
      fail("the part " + name + " is too large");
    }
  }
  zip_fclose(file);
  // Only a part read to its end is counted, and one read twice counts twice.
  bytesRead_ += bytes.size();
  return bytes;
}

} // namespace office
