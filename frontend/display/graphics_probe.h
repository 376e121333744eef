// The graphics probe: whether the three-dimensional qubit view can render
// here. It renders with a 2.1 compatibility OpenGL context (the fixed-function
// pipeline) on an off-screen surface into a framebuffer object with a depth
// buffer, so the probe makes exactly those and asks the context one query.
#pragma once

namespace tarsel {

// True when the context, the surface and the framebuffer can be made. Never
// fails loudly: without a display or without OpenGL the answer is false.
bool ProbeGraphics();

}  // namespace tarsel
