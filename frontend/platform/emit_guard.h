// Signals emitted from event handlers may reach a slot that deletes the
// control or its window (a window closes itself from its Esc or Delete key).
// The handler must then leave at once: any member access after the emit would
// touch freed memory.
#pragma once

#include <QEvent>
#include <QPointer>
#include <utility>

namespace tarsel {

// Runs `emit_signals` and tells whether `control` still exists afterwards.
// When it is gone the event (if any) is accepted, so that Qt offers it to no
// parent of a control that no longer exists.
template <typename Emit>
bool SurvivesEmit(QObject* control, QEvent* event, Emit&& emit_signals) {
  const QPointer<QObject> alive(control);
  std::forward<Emit>(emit_signals)();
  if (!alive.isNull())
    return true;
  if (event != nullptr)
    event->accept();
  return false;
}

}  // namespace tarsel
