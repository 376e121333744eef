// Runs the GoogleTest tests of a front-end test program inside a QApplication
// constructed as the application does, with a private runtime directory and
// the libraries of the build's bin/ directory (TARSEL_BIN_DIR).
#pragma once

namespace tarsel::testing {

// The Qt platform is the caller's choice (QT_QPA_PLATFORM), made before.
int RunAllTestsInApplication(int argc, char** argv);

}  // namespace tarsel::testing
