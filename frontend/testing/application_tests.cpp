/*
 * Sets up a temporary XDG runtime directory and the library directory, then runs GoogleTest inside
 * a QApplication with the form font and the Qt modal driver, and removes the directory afterwards.
 */
#include "application_tests.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>

#include "entry_point.h"
#include "form_font.h"
#include "qt_modal_driver.h"

namespace tarsel::testing {

int RunAllTestsInApplication(int argc, char** argv) {
  char runtime_dir[] = "/tmp/tarsel-test-xdg.XXXXXX";
  const bool have_runtime_dir = mkdtemp(runtime_dir) != nullptr;
  if (have_runtime_dir)
    setenv("XDG_RUNTIME_DIR", runtime_dir, 1);
  if (const char* bin = getenv("TARSEL_BIN_DIR"))
    SetLibraryDirectory(bin);

  int result = 0;
  {
    QApplication app(argc, argv);
    QApplication::setFont(FormFont());
    UseQtModalDriver();
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  // The braces above destroy the QApplication before the runtime directory is removed.
  if (have_runtime_dir)
    rmdir(runtime_dir);
  return result;
}

}  // namespace tarsel::testing
