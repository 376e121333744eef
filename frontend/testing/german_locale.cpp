/*
 * Compiles a German locale into a temporary directory with localedef and points LOCPATH and LANG
 * at it. It then runs the tests through RunAllTestsInApplication and deletes the directory. If the
 * locale cannot be made, the program ends with status 1.
 */
#include "german_locale.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "application_tests.h"

namespace tarsel::testing {
namespace {

// de_DE.UTF-8 compiled into `dir`; false when localedef is missing or fails.
bool MakeGermanLocale(const std::string& dir) {
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
  // Success is judged by the compiled LC_NUMERIC file existing; the exit status only matters when
  // the shell could not be started at all (-1).
  const int status = std::system(command.c_str());
  return status != -1 && std::filesystem::exists(dir + "/de_DE.UTF-8/LC_NUMERIC");
}

}  // namespace

int RunAllTestsUnderGermanLocale(int argc, char** argv) {
  char locale_dir[] = "/tmp/tarsel-locale.XXXXXX";
  if (mkdtemp(locale_dir) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  if (!MakeGermanLocale(locale_dir)) {
    std::fprintf(stderr,
                 "Cannot make the locale de_DE.UTF-8 with localedef (packages libc-bin and "
                 "locales): this test needs a locale with a decimal comma.\n");
    std::filesystem::remove_all(locale_dir);
    return 1;
  }
  setenv("LOCPATH", locale_dir, 1);
  setenv("LANG", "de_DE.UTF-8", 1);
  // LC_ALL and LC_NUMERIC would take precedence over LANG, so both are cleared.
  unsetenv("LC_ALL");
  unsetenv("LC_NUMERIC");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const int result = RunAllTestsInApplication(argc, argv);
  std::filesystem::remove_all(locale_dir);
  return result;
}

}  // namespace tarsel::testing
