// main() of every front-end test: offscreen Qt with a private runtime
// directory, and the libraries taken from the build's bin/ directory.
//
// Tests built with TARSEL_REAL_WINDOW (CTest labels gui and gl) run in a real
// window instead: they need a display (xvfb-run -a gives one) and refuse to
// run without it rather than fall back to offscreen and pass.
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "application_tests.h"

#ifdef TARSEL_REAL_WINDOW
namespace {

// CTest lists the tests at build time, where there may be no display.
bool ListingTests(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--gtest_list_tests")
      return true;
  }
  return false;
}

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef TARSEL_REAL_WINDOW
  const char* display = getenv("DISPLAY");
  if (ListingTests(argc, argv)) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  } else if (display == nullptr || *display == '\0') {
    std::fprintf(stderr, "This test needs a display: run it under xvfb-run -a.\n");
    return 1;
  } else {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
#else
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
  return tarsel::testing::RunAllTestsInApplication(argc, argv);
}
