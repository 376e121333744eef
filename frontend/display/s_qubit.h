// sQubit: the three-dimensional view of the running program's qubits, one
// square picture per qubit with a red sphere and, when the spin is long
// enough, a green shaft and a yellow head pointing along it. It stays above
// the other windows and cannot be closed while an engine step runs.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "shape_meshes.h"

namespace tarsel {

class ViewportPicture;

class sQubit : public QWidget {
  Q_OBJECT

 public:
  // `owner` is the main window (may be null); the view is a window of its own.
  explicit sQubit(QWidget* owner = nullptr);

  // Lays the window out for QubitViewCount qubits, makes the viewports and
  // the sphere and shows the window. Failures of the viewports are raised
  // (ViewportError); the size choice may step down to fit the screen,
  // `sizeMoved(from, to)` following every step.
  void Load(int screenHeightTwips, const std::function<void(int16_t, int16_t)>& sizeMoved);

  // Draws every picture from ViewX, ViewY, ViewZ while RunActive is set. An
  // error ends the drawing: RunActive is cleared and the view closes.
  void Draw_Qubit();

  int PictureCount() const { return static_cast<int>(Picture1_.size()); }
  ViewportPicture& Picture1(int i) { return *Picture1_.at(i); }
  // True once the window has accepted a close; it is deleted soon after.
  bool Closed() const { return closed_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void DrawPicture(int i);

  std::vector<ViewportPicture*> Picture1_;
  bool closed_ = false;

  std::array<D3DVERTEX, 201> SphereVertices;
  std::array<int16_t, 1001> SphereIndices;
  int32_t SphereVertexCount = 0;
  int32_t SphereIndexCount = 0;
  std::array<D3DVERTEX, 51> ShaftVertices;
  std::array<int16_t, 101> ShaftIndices;
  int32_t ShaftVertexCount = 0;
  int32_t ShaftIndexCount = 0;
  std::array<D3DVERTEX, 101> HeadVertices;
  std::array<int16_t, 201> HeadIndices;
  int32_t HeadVertexCount = 0;
  int32_t HeadIndexCount = 0;
};

}  // namespace tarsel
