#include "qubit_view_animation.h"

#include <QString>

#include "qubit_view.h"

namespace tarsel {

void QubitViewAnimation::Load() {
  // A view that cannot be made has said so once already; the run goes on
  // without animation.
  LoadQubitView();
}

void QubitViewAnimation::SetCaption(const std::string& caption) {
  SetQubitViewCaption(QString::fromStdString(caption));
}

void QubitViewAnimation::DrawQubits() {
  DrawQubitView();
}

void InstallQubitViewAnimation() {
  static QubitViewAnimation animation;
  Views().animation = &animation;
}

}  // namespace tarsel
