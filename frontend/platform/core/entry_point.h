// Binding of a library entry point by name at its first call.
//
// The front-end loads libkorvex.so and liblexnum.so only when it first calls
// one of their entry points, from the directory of the running executable,
// and keeps the bound address for every later call.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tarsel {

struct BindingFailure {
  std::string library;  // file name, e.g. "liblexnum.so"
  std::string entry;    // entry point name, e.g. "float8_vector_dll"
  std::string reason;   // what the loader said, or why the file was refused before it
};

using BindingFailureHandler = std::function<void(const BindingFailure&)>;

// The directory libraries are loaded from: the executable's own directory
// unless a test has set another one.
std::string LibraryDirectory();
void SetLibraryDirectory(std::string directory);

// Who is told about a failed binding (the application shows a message; the
// default does nothing). Each entry point reports its failure once.
void SetBindingFailureHandler(BindingFailureHandler handler);

namespace detail {
// The address of `entry` in lib<library>.so of LibraryDirectory(); nothing on
// failure, with `failure` filled in.
void* BindEntry(const char* library, const char* entry, BindingFailure* failure);
void ReportBindingFailure(const BindingFailure& failure);
}  // namespace detail

template <typename Signature>
class EntryPoint;

template <typename R, typename... Args>
class EntryPoint<R(Args...)> {
 public:
  using Function = R (*)(Args...);

  constexpr EntryPoint(const char* library, const char* entry) : library_(library), entry_(entry) {}

  // Binds on the first use; false when the library or the entry point cannot
  // be found. The failure is reported once through the failure handler,
  // unless a caller that reports it itself takes it in `failure` (filled in
  // at every failed Bind, the handler then not told).
  bool Bind(BindingFailure* failure = nullptr) {
    if (function_ != nullptr)
      return true;
    if (!failed_) {
      function_ = reinterpret_cast<Function>(detail::BindEntry(library_, entry_, &failure_));
      failed_ = function_ == nullptr;
      if (failed_ && failure == nullptr)
        detail::ReportBindingFailure(failure_);
    }
    if (failed_ && failure != nullptr)
      *failure = failure_;
    return !failed_;
  }

  // Calls the entry point; nothing when it cannot be bound.
  std::optional<R> operator()(Args... args) {
    if (!Bind())
      return std::nullopt;
    return function_(args...);
  }

  bool IsBound() const { return function_ != nullptr; }
  // Forgets the binding and any failure, so that the next call binds afresh.
  void Unbind() {
    function_ = nullptr;
    failed_ = false;
  }

 private:
  const char* library_;
  const char* entry_;
  Function function_ = nullptr;
  bool failed_ = false;
  BindingFailure failure_;
};

}  // namespace tarsel
