// The three-dimensional view as the runner drives it: the runner knows only
// QubitAnimationView; this puts the one sQubit of the application behind it.
#pragma once

#include "run_views.h"

namespace tarsel {

class QubitViewAnimation : public QubitAnimationView {
 public:
  void Load() override;
  void SetCaption(const std::string& caption) override;
  void DrawQubits() override;
};

// Registers the view with the runner (Views().animation), once at start-up.
void InstallQubitViewAnimation();

}  // namespace tarsel
