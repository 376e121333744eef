// Runs a test program under a German desktop's locale: de_DE.UTF-8, whose
// numbers have a decimal comma, set in LANG before QApplication exists, as a
// German user's session starts the application.
//
// The locale is made with localedef into a private directory (LOCPATH), so
// the tests never depend on what the machine has installed; when it cannot be
// made the program fails, saying why, instead of running under the C locale.
#pragma once

namespace tarsel::testing {

int RunAllTestsUnderGermanLocale(int argc, char** argv);

}  // namespace tarsel::testing
