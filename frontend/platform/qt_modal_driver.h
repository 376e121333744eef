// The modal driver of the application: Qt message boxes and file dialogs.
#pragma once

#include <QString>

#include "modal_driver.h"

namespace tarsel {

class QtModalDriver : public ModalDriver {
 public:
  MsgResult ShowMessage(const MessageRequest& request) override;
  std::string ShowFileDialog(const FileDialogRequest& request) override;
  void ShowModalDialog(QDialog& dialog, const std::string& name) override;
  void Beep() override;
};

// Makes the Qt driver the default driver of the process (at start-up).
void UseQtModalDriver();

// The message text as Qt shows it: a carriage return alone (and CR LF) breaks
// the line.
QString MessageText(const std::string& prompt);
// "Desc|*.TSP|All|*.*" as a Qt name filter list "Desc (*.TSP *.tsp);;All (*.*)":
// each pattern also in lower case, since Linux file names tell case apart.
QString QtNameFilters(const std::string& filter);

}  // namespace tarsel
