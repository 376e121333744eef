/*
 * Writes qubits.dx in three stages that must come in order: Open writes the fixed positions and
 * connections, each Frame call appends one block of per-qubit (sx, sy, sz) vectors, and
 * MovieAndClose writes a series that lists every frame and then closes the file. If the file could
 * not be opened, Frame and MovieAndClose do nothing.
 */
#include "io/dx_file.h"

namespace korvex {
namespace {

constexpr const char* kDxName = "qubits.dx";

}  // namespace

void DxFile::Open(int L) {
  // Closing first lets a second Open replace the file, and resetting frame_ makes the first Frame
  // number 0.
  Close();
  frame_ = -1;
  if (!out_.Open(kDxName, "w"))
    return;
  static const Layout pos_header(
      "('object \"pos\" class array type float rank 1' ' shape 3 items' I3 ' data follows')");
  static const Layout con_header(
      "('object \"con\" class array type int rank 1' ' shape 2 items' I3 ' data follows')");
  static const Layout three("(3I3)");
  static const Layout two("(2I3)");
  const FieldValue count[] = {FieldValue::Int(L)};
  WriteLayout(pos_header, count, out_);
  // Qubit i sits at (i-1, 0, 0), so the qubits lie on a line along x.
  for (int i = 1; i <= L; ++i) {
    const FieldValue v[] = {FieldValue::Int(i - 1), FieldValue::Int(0), FieldValue::Int(0)};
    WriteLayout(three, v, out_);
  }
  WriteLayout(con_header, count, out_);
  for (int k = 1; k <= L - 1; ++k) {
    const FieldValue v[] = {FieldValue::Int(k - 1), FieldValue::Int(k)};
    WriteLayout(two, v, out_);
  }
  // This repeats the last link so that the count matches the L items the header announced. For L =
  // 3 the links are (0,1), (1,2), (1,2).
  const FieldValue last[] = {FieldValue::Int(L - 2), FieldValue::Int(L - 1)};
  WriteLayout(two, last, out_);
  WriteText(out_, " attribute \"dep\" string \"positions\"");
  WriteText(out_, " attribute \"element type\" string \"lines\"");
  std::fflush(out_.file());
}

void DxFile::Frame(int L, const double* sx, const double* sy, const double* sz) {
  if (!out_.is_open())
    return;
  // Incrementing before writing numbers the frames 0, 1, 2 and so on. The array object, the field
  // and its data component all use this one number.
  ++frame_;
  static const Layout header(
      "('object ' I8 ' class array type float rank 1' ' shape 3 items' I3 ' data follows')");
  static const Layout values("(1X 3F11.3)");
  static const Layout field("('object \"frame' I8 '\" class field')");
  static const Layout data("('component \"data\" value' I5)");
  const FieldValue head[] = {FieldValue::Int(frame_), FieldValue::Int(L)};
  WriteLayout(header, head, out_);
  for (int j = 0; j < L; ++j) {
    const FieldValue v[] = {FieldValue::Real(sx[j]), FieldValue::Real(sy[j]),
                            FieldValue::Real(sz[j])};
    WriteLayout(values, v, out_);
  }
  WriteText(out_, " attribute \"dep\" string \"positions\"");
  const FieldValue number[] = {FieldValue::Int(frame_)};
  WriteLayout(field, number, out_);
  WriteText(out_, "component \"positions\" value \"pos\"");
  WriteText(out_, "component \"connections\" value \"con\"");
  WriteLayout(data, number, out_);
  std::fflush(out_.file());
}

void DxFile::MovieAndClose() {
  if (!out_.is_open())
    return;
  static const Layout member("(' member' I8 ' value \"frame' I8 '\" position' I8)");
  WriteText(out_, "object \"movie\" class series");
  // There is one series member per frame from 0 to frame_. With no frames frame_ is -1, and the
  // series has no members.
  for (int32_t i = 0; i <= frame_; ++i) {
    const FieldValue v[] = {FieldValue::Int(i), FieldValue::Int(i), FieldValue::Int(i)};
    WriteLayout(member, v, out_);
  }
  WriteText(out_, "end");
  Close();
}

void DxFile::Close() {
  out_.Close();
}

}  // namespace korvex
