#include "graphics_probe.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <utility>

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

// Below 2.1, or on OpenGL ES, the fixed-function calls the view makes do not
// exist, even where a context of some kind was made.
bool OffersVersion21(const QOpenGLContext& context) {
  const QSurfaceFormat format = context.format();
  return !context.isOpenGLES() &&
         std::make_pair(format.majorVersion(), format.minorVersion()) >= std::make_pair(2, 1);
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

// Platforms that draw into memory or nowhere: there is no display to offer
// OpenGL.
bool HasDisplay() {
  const QString platform = QGuiApplication::platformName();
  return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

}  // namespace

GraphicsVerdict ProbeGraphics() {
  // Without a display there is no OpenGL; asking the offscreen platform for a
  // context is not safe everywhere, so it is answered here.
  if (QGuiApplication::instance() == nullptr || !HasDisplay())
    return GraphicsVerdict::kNoDisplay;
  QOpenGLContext context;
  context.setFormat(ViewFormat());
  if (!context.create() || !OffersVersion21(context))
    return GraphicsVerdict::kNoOpenGL21;
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface))
    return GraphicsVerdict::kNoOpenGL21;
  const bool works = RendersOffscreen(context);
  context.doneCurrent();
  return works ? GraphicsVerdict::kWorks : GraphicsVerdict::kNoOpenGL21;
}

}  // namespace tarsel
