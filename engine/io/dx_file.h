// qubits.dx in the OpenDX native text format, open from a run's start to
// its end.
#pragma once

#include <cstdint>

#include "io/file_lines.h"

namespace korvex {

class DxFile {
 public:
  bool is_open() const { return out_.is_open(); }
  void Open(int L);  // header; frame number -1
  void Frame(int L, const double* sx, const double* sy, const double* sz);
  void MovieAndClose();
  void Close();

 private:
  FileLines out_;
  int32_t frame_ = -1;
};

}  // namespace korvex
