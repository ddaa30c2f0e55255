#pragma once

#include <string>
#include <utility>
#include <variant>

namespace lumenfold {

// What kind of failure a step met; the reason beside it says the rest in
// words a person can read.
enum class ErrorCode {
  NotFound,        // no such file or folder
  NoPermission,    // the system refused access
  NotRegularFile,  // a folder, FIFO, device, socket or link where a file belongs
  TooLarge,        // more bytes or pixels than the stated limit
  Truncated,       // the bytes end before the record does
  Malformed,       // a record that contradicts itself or its container
  Unsupported,     // well formed, but of a kind the program does not take
  NoSpace,         // the disk or the quota is full
  ReadFailed,      // any other failure of the system while reading
  WriteFailed,     // any other failure of the system while writing
  Refused,         // the program's own rule says no
};

template <typename Code = ErrorCode>
struct Error {
  Code code;
  std::string reason;
};

// A value, or a code and a reason: the one shape the lower layers return a
// failure in. A caller that means to drop a failure says so where it does.
template <typename T, typename Code = ErrorCode>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}            // NOLINT: a value converts
  Result(Error<Code> error) : state_(std::move(error)) {}  // NOLINT: so does a failure

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  T& Value() & { return std::get<0>(state_); }
  const T& Value() const& { return std::get<0>(state_); }
  T&& Value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  // The value, or fallback for a failure the caller means to pass over.
  T ValueOr(T fallback) const& { return Ok() ? Value() : std::move(fallback); }

  // Only for a failed result.
  const Error<Code>& Failure() const { return std::get<1>(state_); }
  Code ErrorKind() const { return Failure().code; }
  const std::string& Reason() const { return Failure().reason; }

 private:
  std::variant<T, Error<Code>> state_;
};

// A step with no value: done, or a code and a reason.
template <typename Code>
class [[nodiscard]] Result<void, Code> {
 public:
  Result() = default;
  Result(Error<Code> error) : failure_(std::move(error)), failed_(true) {}  // NOLINT

  bool Ok() const { return !failed_; }
  explicit operator bool() const { return Ok(); }

  const Error<Code>& Failure() const { return failure_; }
  Code ErrorKind() const { return failure_.code; }
  const std::string& Reason() const { return failure_.reason; }

 private:
  Error<Code> failure_{};
  bool failed_ = false;
};

using Status = Result<void>;

inline Error<> Fail(ErrorCode code, std::string reason) {
  return Error<>{code, std::move(reason)};
}

}  // namespace lumenfold
