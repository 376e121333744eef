/*
 * Builds the About dialog at fixed twip positions: icon, enlarged bold title, version label and
 * two offset rules, with OK accepting and System Info trying to launch a tool. The constructor
 * saves the current mouse pointer and sets the default one. The destructor puts the saved pointer
 * back, so it is restored however the dialog ends. ShowAbout creates the dialog on the stack,
 * centres it and shows it through ShowModal.
 */
#include "dialogs/frm_about.h"

#include <QFrame>
#include <QProcess>
#include <QPushButton>

#include "dialogs/dialog_layout.h"
#include "modal_driver.h"
#include "pictures.h"
#include "winfs.h"

namespace tarsel {
namespace {

constexpr char kTitle[] = "Tarsel";

// A horizontal line at `y` twips from `x` to 5654 twips: the etched rule.
void AddRule(QWidget& parent, const char* name, int x, int y, const QColor& colour) {
  // The line always ends at 5654 twips whatever its start: x = 105 gives a width of 5549, and it
  // is 15 twips high.
  auto* line = Place(new QFrame(&parent), name, QString(), {x, y, 5654 - x, 15});
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, colour);
  line->setPalette(palette);
}

bool StartProgram(const std::string& path) {
  return QProcess::startDetached(QString::fromStdString(path), {});
}

}  // namespace

QString VersionText() {
  // With major 1, minor 4 and patch 2 the text is "Version 1.4.2".
  return QStringLiteral("Version %1.%2.%3")
      .arg(TARSEL_VERSION_MAJOR)
      .arg(TARSEL_VERSION_MINOR)
      .arg(TARSEL_VERSION_PATCH);
}

FrmAbout::FrmAbout(QWidget* parent) : QDialog(parent), saved_pointer_(GetMousePointer()) {
  SetMousePointer(MousePointer::Default);
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About ") + kTitle);
  MakeFixedDialog(*this, 5730, 4260);
  auto* icon =
      Place(new QLabel(this), "picIcon", QStringLiteral("Tarsel icon"), {240, 240, 540, 540});
  icon->setPixmap(ApplicationIcon().pixmap(32, 32));
  auto* title = Place(new QLabel(kTitle, this), "lblTitle", kTitle, {1050, 240, 3885, 480});
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  title->setFont(big);
  version_ =
      Place(new QLabel(VersionText(), this), "lblVersion", VersionText(), {1080, 720, 3885, 225});
  Place(new QLabel(kTitle, this), "lblDescription", kTitle, {1080, 960, 3885, 270});
  // The white line sits 15 twips right of and below the grey one; the pair forms the etched rule.
  AddRule(*this, "Line1_0", 105, 2700, Qt::white);
  AddRule(*this, "Line1_1", 90, 2685, QColor(128, 128, 128));
  auto* ok = Place(new QPushButton(QStringLiteral("OK"), this), "cmdOK", QStringLiteral("OK"),
                   {4245, 2865, 1260, 345});
  ok->setDefault(true);
  auto* sys_info = Place(new QPushButton(QStringLiteral("&System Info..."), this), "cmdSysInfo",
                         QStringLiteral("System Info..."), {4260, 3315, 1245, 345});
  sys_info->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(sys_info, &QPushButton::clicked, this, &FrmAbout::StartSysInfo);
}

FrmAbout::~FrmAbout() {
  SetMousePointer(saved_pointer_);
}

void FrmAbout::StartSysInfo() {
  using win32::RegistryRoot;
  // Two registry values are tried in turn, and && stops at the first failed step. The second
  // source is tried only when the first did not start a program.
  std::string path;
  if (GetKeyValue(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                  path) &&
      StartProgram(path))
    return;
  // This value names a directory: the executable is looked for in it and started only when the
  // file exists.
  if (GetKeyValue(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location",
                  "MSINFO", path) &&
      fs::FileExists(path + "\\MSINFO32.EXE") && StartProgram(path + "\\MSINFO32.EXE"))
    return;
  // Reached only when neither attempt started a program.
  MsgBox("System Information Is Unavailable At This Time", MsgButtons::OkOnly, MsgIcon::None,
         kTitle);
}

bool FrmAbout::GetKeyValue(win32::RegistryRoot key_root, const std::string& key_name,
                           const std::string& sub_key_ref, std::string& key_val) {
  return win32::QueryRegistryValue(key_root, key_name, sub_key_ref, &key_val);
}

void ShowAbout(QWidget* parent) {
  FrmAbout about(parent);
  CentreOnScreen(about);
  ShowModal(about, "frmAbout");
}

}  // namespace tarsel
