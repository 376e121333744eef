// The drawing root shared by every viewport of the qubit view: one OpenGL 2.1
// compatibility context (the fixed-function pipeline: lights, materials,
// depth test, face culling) on an offscreen surface. It is made on first use
// and kept for the life of the program; where no context can be had (no
// display, no OpenGL) there is no root and the view is unavailable.
#pragma once

class QOpenGLContext;
class QOpenGLFunctions_2_1;
class QOffscreenSurface;

namespace tarsel {

class RenderRoot {
 public:
  // The root, made now if it does not exist yet; nullptr when OpenGL cannot
  // be had (tried again at the next call).
  static RenderRoot* Get();

  // Makes the context current on its surface; false when that fails.
  bool MakeCurrent();
  QOpenGLFunctions_2_1& gl() { return *gl_; }

  // Releases everything made on the context at the application's end, while
  // the platform still exists; registered once by the viewport renderer.
  using ReleaseHook = void (*)();
  static void SetReleaseHook(ReleaseHook hook);

 private:
  RenderRoot() = default;
  ~RenderRoot();
  static void Release();

  QOffscreenSurface* surface_ = nullptr;
  QOpenGLContext* context_ = nullptr;
  QOpenGLFunctions_2_1* gl_ = nullptr;
};

}  // namespace tarsel
