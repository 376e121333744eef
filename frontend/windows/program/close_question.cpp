/*
 * Asks whether to save program slot p and turns the answer into whether the closing may go on.
 */
#include "program/close_question.h"

#include "modal_driver.h"
#include "paths.h"
#include "program/program_window_messages.h"
#include "tarsel_core.h"

namespace tarsel {

bool MayCloseAfterSaveQuestion(int p, const std::function<int(int)>& save) {
  const MsgResult answer = MsgBox(messages::SaveBeforeClosing(GetFileName(Core().ProgramFiles(p))),
                                  MsgButtons::YesNoCancel, MsgIcon::Exclamation);
  if (answer == MsgResult::Cancel)
    return false;
  // No allows the close at once. Yes allows it only when a save function is given and returns 0.
  return answer != MsgResult::Yes || (save && save(p) == 0);
}

}  // namespace tarsel
