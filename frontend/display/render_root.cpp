/*
 * Creates the shared RenderRoot lazily in Get, using an offscreen surface and a context that both
 * request a 2.1 compatibility format. The root is kept in g_root only once the 2.1 function table
 * initialises. Release runs as a Qt post routine at application exit: it calls the renderer's hook
 * with the context current, then deletes the root.
 */
#include "render_root.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QSurfaceFormat>

namespace tarsel {
namespace {

RenderRoot* g_root = nullptr;
RenderRoot::ReleaseHook g_release_hook = nullptr;

QSurfaceFormat FixedFunctionFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(2, 1);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  return format;
}

}  // namespace

RenderRoot* RenderRoot::Get() {
  if (g_root != nullptr)
    return g_root;
  // A bare QCoreApplication, with no GUI, gets nullptr and nothing is made.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
    return nullptr;
  auto* root = new RenderRoot;
  root->context_ = new QOpenGLContext;
  root->context_->setFormat(FixedFunctionFormat());
  root->surface_ = new QOffscreenSurface;
  root->surface_->setFormat(FixedFunctionFormat());
  root->surface_->create();
  if (root->context_->create() && root->surface_->isValid() && root->MakeCurrent())
    root->gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(root->context_);
  // Any failed step leaves gl_ null. The partly built root is deleted so that the next Get tries
  // again from the start.
  if (root->gl_ == nullptr || !root->gl_->initializeOpenGLFunctions()) {
    delete root;
    return nullptr;
  }
  g_root = root;
  // This line is reached only while g_root was null, so the post routine is registered once.
  qAddPostRoutine(&RenderRoot::Release);
  return g_root;
}

bool RenderRoot::MakeCurrent() {
  return context_->makeCurrent(surface_);
}

void RenderRoot::SetReleaseHook(ReleaseHook hook) {
  g_release_hook = hook;
}

void RenderRoot::Release() {
  if (g_root == nullptr)
    return;
  // If the context cannot be made current, the hook is skipped and the root is still deleted.
  if (g_release_hook != nullptr && g_root->MakeCurrent())
    g_release_hook();
  delete g_root;
  g_root = nullptr;
}

RenderRoot::~RenderRoot() {
  // The context is released from its surface before both are deleted.
  if (context_ != nullptr)
    context_->doneCurrent();
  delete context_;
  delete surface_;
}

}  // namespace tarsel
