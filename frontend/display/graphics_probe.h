// The graphics probe: whether the three-dimensional qubit view can render
// here. It renders with a 2.1 compatibility OpenGL context (the fixed-function
// pipeline) on an off-screen surface into a framebuffer object with a depth
// buffer, so the probe makes exactly those and asks the context one query.
#pragma once

namespace tarsel {

// The probe's verdict; a failure names its cause, because what the user can
// do about it differs: find a display, or give the display OpenGL.
enum class GraphicsVerdict {
  kWorks,
  kNoDisplay,   // a platform without a display, which has no OpenGL
  kNoOpenGL21,  // a display whose OpenGL 2.1 context cannot be made or used
};

// Never fails loudly, and may be asked as often as needed.
GraphicsVerdict ProbeGraphics();

}  // namespace tarsel
