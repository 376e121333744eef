/*
 * Keeps at most one window per program slot in a static table indexed by slot number, with index 0
 * unused. Entries are QPointers, so an entry reads null again once its window, deleted on close,
 * is gone. ProgramWindows then builds a fresh window on the next request. The free operations act
 * only on windows that already exist and never create one.
 */
#include "program/program_windows.h"

#include <QPointer>
#include <array>

#include "program/default_pg.h"
#include "run_views.h"
#include "tarsel_core.h"

namespace tarsel {
namespace {

std::array<QPointer<DefaultPG>, kProgramSlots + 1>& Table() {
  static std::array<QPointer<DefaultPG>, kProgramSlots + 1> windows;
  return windows;
}

bool IsSlot(int p) {
  return p >= 1 && p <= kProgramSlots;
}

}  // namespace

DefaultPG* ExistingProgramWindow(int p) {
  return IsSlot(p) ? Table()[static_cast<size_t>(p)].data() : nullptr;
}

DefaultPG* ProgramWindows(int p) {
  if (!IsSlot(p))
    return nullptr;
  QPointer<DefaultPG>& entry = Table()[static_cast<size_t>(p)];
  if (entry == nullptr) {
    auto* window = new DefaultPG();
    // The window is deleted when it closes, which nulls the table entry; the next
    // ProgramWindows(p) call builds a new window for the slot.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->SetTag(std::to_string(p));
    // Registering the window in Views() as well lets the program files and the runner reach it
    // through the ProgramView interface.
    Views().programs[static_cast<size_t>(p)] = window;
    entry = window;
    if (ProgramHooks().host_window)
      ProgramHooks().host_window(*window);
  }
  return entry.data();
}

void InstallProgramWindows() {
  Views().create_program = [](int p) -> ProgramView* { return ProgramWindows(p); };
}

ProgramWindowHooks& ProgramHooks() {
  static ProgramWindowHooks hooks;
  return hooks;
}

void DrawProgramQubits(int p) {
  if (DefaultPG* window = ExistingProgramWindow(p))
    window->DrawQubits();
}

void DeleteProgramItem(int p) {
  if (DefaultPG* window = ExistingProgramWindow(p))
    window->DeleteSelectedItem();
}

void AcceptProgramDrops() {
  for (int p = 1; p <= kProgramSlots; ++p) {
    DefaultPG* window = ExistingProgramWindow(p);
    if (window != nullptr && !Core().ProgramFiles(p).empty())
      window->PG().SetManualDrop(true);
  }
}

}  // namespace tarsel
