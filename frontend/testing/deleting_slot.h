// What the adapter tests need to play a window that closes itself from a
// handler of one of its controls: a slot that deletes the control or its
// window, and single input events sent straight to a widget (QTest's clicks
// send a second event after the first, which would reach a deleted widget).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>

namespace tarsel::testing {

// Deletes `victim` when `sender` emits `signal`.
template <typename Sender, typename Signal>
void DeleteOnSignal(Sender* sender, Signal signal, QWidget* victim) {
  QObject::connect(sender, signal, victim, [victim] { delete victim; });
}

inline void SendKeyPress(QWidget* widget, Qt::Key key, const QString& text = QString()) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &event);
}

// One mouse event of the left button at `point` of `widget`.
inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint point) {
  const Qt::MouseButtons held =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent event(type, point, widget->mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

inline void SendClick(QWidget* widget, QPoint point) {
  SendMouse(widget, QEvent::MouseButtonPress, point);
  SendMouse(widget, QEvent::MouseButtonRelease, point);
}

inline void SendDoubleClick(QWidget* widget, QPoint point) {
  SendClick(widget, point);
  SendMouse(widget, QEvent::MouseButtonDblClick, point);
}

// One signal of a control, answered by a slot that deletes a victim.
template <typename Control>
struct DeletingSlotCase {
  const char* what;
  std::function<void(Control*, QWidget* victim)> connect;
  // Makes the control emit; `target` is a point of the control to aim at.
  std::function<void(Control*, QPoint target)> trigger;
};

// Plays `c` twice, the victim once the control and once its whole window:
// `make` builds the control in a shown window, `target` names the point to
// aim at. The victim must be gone afterwards (the signal was emitted), and the
// handler must not have touched the control again (the sanitizer build turns
// any such touch into a failure).
template <typename Control>
void ExpectDeletedBySlot(const DeletingSlotCase<Control>& c,
                         const std::function<Control*(QWidget* window)>& make,
                         const std::function<QPoint(Control*)>& target) {
  for (const bool whole_window : {false, true}) {
    SCOPED_TRACE(std::string(c.what) +
                 (whole_window ? " deletes the window" : " deletes the control"));
    auto* window = new QWidget();
    Control* control = make(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QPoint point = target(control);
    QPointer<QWidget> watched_control(control);
    QPointer<QWidget> watched_window(window);
    c.connect(control, whole_window ? window : static_cast<QWidget*>(control));
    c.trigger(control, point);
    EXPECT_TRUE(watched_control.isNull()) << "the signal was not emitted";
    EXPECT_EQ(watched_window.isNull(), whole_window);
    delete watched_window.data();
  }
}

}  // namespace tarsel::testing
