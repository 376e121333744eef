// Key codes and shift state as the front-end's handlers test them.
//
// Handlers compare key codes with the Windows virtual-key numbers (46 Delete,
// 68 D, 83 S, 13 Enter, ...) and the shift state with its bits (1 Shift,
// 2 Ctrl, 4 Alt), so "Ctrl alone" is a shift state of exactly 2.
#pragma once

#include <functional>

class QKeyEvent;
class QObject;

namespace tarsel {

constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;

namespace key {
constexpr int kBack = 8;
constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kDelete = 46;
constexpr int kF1 = 112;
}  // namespace key

// The virtual-key code of a key event (letters as capitals 65..90, digits
// 48..57, function keys 112..); 0 for keys without one.
int KeyCodeOf(const QKeyEvent& event);
// The shift state bits of a key event.
int ShiftOf(const QKeyEvent& event);
// The character a key event types, as a code 1 .. 255 (Backspace 8); 0 for
// none. Keys held with Ctrl type nothing (their control codes would only be
// rejected), and Delete types nothing (its KeyDown is the key).
int TypedCharacter(const QKeyEvent& event);

// Offers a key with a virtual-key code to the KeyDown handler of `control`,
// which consumes it by setting the code to 0. Returns true (and accepts the
// event) when the handler consumed it or deleted `control`: either way the
// control must not act on the key itself.
bool KeyDownConsumed(QObject& control, QKeyEvent& event,
                     const std::function<void(int& key_code, int shift)>& key_down);

}  // namespace tarsel
