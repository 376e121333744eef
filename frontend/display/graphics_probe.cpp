#include "graphics_probe.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

namespace tarsel {
namespace {

QSurfaceFormat ViewFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(2, 1);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(24);
  return format;
}

// The context is current on `surface`: a framebuffer with depth and one
// query of the context must work.
bool RendersOffscreen(QOpenGLContext& context) {
  QOpenGLFramebufferObject framebuffer(16, 16, QOpenGLFramebufferObject::Depth);
  if (!framebuffer.isValid())
    return false;
  const GLubyte* version = context.functions()->glGetString(GL_VERSION);
  return version != nullptr && *version != 0;
}

}  // namespace

bool ProbeGraphics() {
  if (QGuiApplication::instance() == nullptr)
    return false;
  // The offscreen platform has no OpenGL of its own; asking it for a context
  // is not safe everywhere, so it is answered here.
  if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
    return false;
  QOpenGLContext context;
  context.setFormat(ViewFormat());
  if (!context.create())
    return false;
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface))
    return false;
  const bool works = RendersOffscreen(context);
  context.doneCurrent();
  return works;
}

}  // namespace tarsel
