// Work a test does inside the front-end's own event passes, the way a click
// or a key reaches the windows while a long operation lets events run.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <functional>
#include <utility>

namespace tarsel::testing {

// Runs `action` inside the next event pass.
inline void InNextEventPass(std::function<void()> action) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action), Qt::QueuedConnection);
}

}  // namespace tarsel::testing
