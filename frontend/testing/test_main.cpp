// main() of every front-end test: offscreen Qt with a private runtime
// directory, and the libraries taken from the build's bin/ directory.
//
// Tests built with TARSEL_REAL_WINDOW (CTest labels gui and gl) run in a real
// window instead: they need a display (xvfb-run -a gives one) and refuse to
// run without it rather than fall back to offscreen and pass.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "entry_point.h"

#ifdef TARSEL_REAL_WINDOW
namespace {
// Listing the tests (as CTest's discovery does at build time) opens no window.
bool OnlyListing(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
      return true;
  }
  return false;
}
}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef TARSEL_REAL_WINDOW
  const char* display = getenv("DISPLAY");
  if (OnlyListing(argc, argv)) {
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
  char runtime_dir[] = "/tmp/tarsel-test-xdg.XXXXXX";
  const bool have_runtime_dir = mkdtemp(runtime_dir) != nullptr;
  if (have_runtime_dir)
    setenv("XDG_RUNTIME_DIR", runtime_dir, 1);
  if (const char* bin = getenv("TARSEL_BIN_DIR"))
    tarsel::SetLibraryDirectory(bin);

  int result = 0;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  if (have_runtime_dir)
    rmdir(runtime_dir);
  return result;
}
