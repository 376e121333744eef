// main() of every front-end test: offscreen Qt with a private runtime
// directory, and the libraries taken from the build's bin/ directory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <string>

#include "entry_point.h"
#include "qt_modal_driver.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char runtime_dir[] = "/tmp/tarsel-test-xdg.XXXXXX";
  const bool have_runtime_dir = mkdtemp(runtime_dir) != nullptr;
  if (have_runtime_dir)
    setenv("XDG_RUNTIME_DIR", runtime_dir, 1);
  if (const char* bin = getenv("TARSEL_BIN_DIR"))
    tarsel::SetLibraryDirectory(bin);

  int result = 0;
  {
    QApplication app(argc, argv);
    tarsel::UseQtModalDriver();
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  if (have_runtime_dir)
    rmdir(runtime_dir);
  return result;
}
