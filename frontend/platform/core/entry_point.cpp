#include "entry_point.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <utility>

#include "library_file_check.h"

namespace tarsel {
namespace {

std::string& DirectoryOverride() {
  static std::string directory;
  return directory;
}

BindingFailureHandler& Handler() {
  static BindingFailureHandler handler;
  return handler;
}

std::string ExecutableDirectory() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0)
    return ".";
  std::string path(buffer, static_cast<size_t>(n));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// One handle per library path: dlopen counts references, so a handle kept
// here keeps the library loaded for the whole run.
void* OpenLibrary(const std::string& path, std::string* error) {
  static std::map<std::string, void*> handles;
  if (auto it = handles.find(path); it != handles.end())
    return it->second;
  // A library cut short would load and then kill the process at its first
  // touch of a missing page: it is refused before the loader sees it.
  if (std::string reason = IncompleteLibraryReason(path); !reason.empty()) {
    *error = std::move(reason);
    return nullptr;
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* message = dlerror();
    *error = message != nullptr ? message : "cannot load " + path;
    return nullptr;
  }
  handles.emplace(path, handle);
  return handle;
}

}  // namespace

std::string LibraryDirectory() {
  return DirectoryOverride().empty() ? ExecutableDirectory() : DirectoryOverride();
}

void SetLibraryDirectory(std::string directory) {
  DirectoryOverride() = std::move(directory);
}

void SetBindingFailureHandler(BindingFailureHandler handler) {
  Handler() = std::move(handler);
}

namespace detail {

void* BindEntry(const char* library, const char* entry, BindingFailure* failure) {
  const std::string file = std::string("lib") + library + ".so";
  failure->library = file;
  failure->entry = entry;
  void* handle = OpenLibrary(LibraryDirectory() + "/" + file, &failure->reason);
  if (handle == nullptr)
    return nullptr;
  dlerror();
  void* address = dlsym(handle, entry);
  if (address == nullptr) {
    const char* message = dlerror();
    failure->reason = message != nullptr ? message : std::string("no entry point ") + entry;
  }
  return address;
}

void ReportBindingFailure(const BindingFailure& failure) {
  if (Handler())
    Handler()(failure);
}

}  // namespace detail
}  // namespace tarsel
