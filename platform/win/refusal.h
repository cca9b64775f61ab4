#pragma once

#include <string>
#include <utility>
#include <variant>

namespace win {

// Why a damaged state file (registry hive, design file, archive) is not read: a clause that
// follows the file's name, such as "line 3: a value without \"=\"".
struct Refusal {
  std::string reason;
  friend bool operator==(const Refusal &, const Refusal &) = default;
};

// What a reader of a state file gives: what it read, or why it refused the whole file.
template <typename T> class OrRefusal {
public:
  OrRefusal(T value) : state_(std::move(value)) {}
  OrRefusal(Refusal refusal) : state_(std::move(refusal)) {}

  explicit operator bool() const { return std::holds_alternative<T>(state_); }
  T &operator*() { return std::get<T>(state_); }
  const T &operator*() const { return std::get<T>(state_); }
  T *operator->() { return &std::get<T>(state_); }
  const T *operator->() const { return &std::get<T>(state_); }
  const Refusal &refusal() const { return std::get<Refusal>(state_); }

private:
  std::variant<T, Refusal> state_;
};

} // namespace win
