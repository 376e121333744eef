#include "paths.h"

#include <algorithm>

namespace tarsel {
namespace {

// Position after the last separator, 0 when there is none.
std::size_t AfterLastSeparator(std::string_view path, char sep) {
  const std::size_t last = path.rfind(sep);
  return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace

std::string LowerCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; });
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; });
  return out;
}

std::string DirectoryOf(std::string_view path, char sep) {
  return std::string(path.substr(0, AfterLastSeparator(path, sep)));
}

std::string GetFileName(std::string_view path, char sep) {
  return std::string(path.substr(AfterLastSeparator(path, sep)));
}

std::string StripExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

namespace {

// RelativePath's matching: the levels of `base` are compared with `path` in
// lower case (`folded`), or as they are spelled; the rest of the result is
// taken from `tail_source` (the path in lower case, or as given).
std::string Relative(std::string_view path, std::string_view base, char sep,
                     std::string_view tail_source, bool folded) {
  const std::string p = folded ? LowerCase(path) : std::string(path);
  const std::string b = folded ? LowerCase(base) : std::string(base);
  std::string rel;
  const std::string up = std::string("..") + sep;
  for (std::size_t i = b.size(); i >= 1; --i) {
    if (b[i - 1] != sep)
      continue;
    if (p.size() >= i && p.compare(0, i, b, 0, i) == 0)
      return rel + std::string(tail_source.substr(i));
    rel += up;
  }
  return std::string(tail_source);
}

}  // namespace

std::string RelativePath(std::string_view path, std::string_view base, char sep) {
  const std::string lower = LowerCase(path);
  return Relative(path, base, sep, lower, true);
}

std::string RelativePathAsSpelled(std::string_view path, std::string_view base, char sep) {
  return Relative(path, base, sep, path, false);
}

}  // namespace tarsel
