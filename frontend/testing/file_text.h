// A file's bytes as the tests read them back, with a reader of their own.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace tarsel::testing {

// The whole file at `path`; "" when it cannot be read.
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace tarsel::testing
