/*
 * Pure functions that turn a key and the state of a text box into the box's next text and caret.
 * Each builds a candidate text, turns a blank candidate into "0", and keeps the candidate only
 * when Accepts reads it as a number of the required kind. The Field functions take that kind from
 * the caller, while the Cell functions always check for a real number. Both typing paths share
 * CharacterCandidate, which removes the selection first.
 */
#include "editor/entry_rules.h"

#include <algorithm>

namespace tarsel::editor {
namespace {

constexpr int kBackspace = 8;

// Blanks are spaces only, as the rules count them.
QString TrimBlanks(const QString& text) {
  // Only spaces are trimmed; a tab or other white space stays. For example, "  1 " becomes "1".
  int first = 0;
  int last = static_cast<int>(text.size());
  while (first < last && text[first] == QChar(' '))
    ++first;
  while (last > first && text[last - 1] == QChar(' '))
    --last;
  return text.mid(first, last - first);
}

// When the text is not blank it is returned untrimmed.
QString ZeroWhenBlank(const QString& text) {
  return TrimBlanks(text).isEmpty() ? QStringLiteral("0") : text;
}

int Clamp(int caret, const QString& text) {
  return std::clamp(caret, 0, static_cast<int>(text.size()));
}

// The text with the selection removed, and the candidate a character builds
// from it.
struct Candidate {
  QString remaining;
  QString text;
  int pos = 0;
  // With "0" left after the selection is removed, typing '5' gives "5" rather than "05".
  bool zero_rule = false;  // the remaining text was "0": the character replaces it
};

Candidate CharacterCandidate(const EditState& state, int code) {
  Candidate c;
  c.remaining = state.text;
  c.remaining.remove(state.pos, state.sel_length);
  c.pos = state.pos;
  if (TrimBlanks(c.remaining) == QStringLiteral("0")) {
    c.zero_rule = true;
    c.text = QString(QChar(code));
  } else if (code == kBackspace) {
    c.text = c.pos > 0 ? QString(c.remaining).remove(c.pos - 1, 1) : QString();
  } else {
    // A character is inserted at the caret, after the selection has been removed.
    c.text = QString(c.remaining).insert(c.pos, QChar(code));
  }
  c.text = ZeroWhenBlank(c.text);
  return c;
}

}  // namespace

EditOutcome FieldCharacter(const EditState& state, int code, NumberKind kind) {
  const Candidate c = CharacterCandidate(state, code);
  EditOutcome out;
  // A rejected candidate falls back to the remaining text, so the selection is gone either way.
  out.accepted = Accepts(kind, c.text);
  out.text = out.accepted ? c.text : c.remaining;
  const bool back = code == kBackspace && c.pos > 0;
  // For example, on "12" with the caret at 1, typing '3' gives "132" and the caret moves to 2.
  // Backspace moves the caret back by one instead.
  out.caret = Clamp(back ? c.pos - 1 : c.pos + 1, out.text);
  return out;
}

EditOutcome FieldDelete(const EditState& state, NumberKind kind) {
  EditOutcome out;
  if (state.sel_length > 0) {
    // With a selection, the text left is not checked, only turned into "0" when blank.
    out.text = ZeroWhenBlank(QString(state.text).remove(state.pos, state.sel_length));
    out.accepted = true;
    out.caret = Clamp(state.pos + 1, out.text);
    return out;
  }
  // Nothing selected: the character after the caret goes, like Delete in
  // the cell editor, and only when what is left still reads as a number.
  const QString candidate = ZeroWhenBlank(QString(state.text).remove(state.pos, 1));
  out.accepted = Accepts(kind, candidate);
  out.text = out.accepted ? candidate : state.text;
  out.caret = Clamp(state.pos, out.text);
  return out;
}

EditOutcome FieldPaste(const EditState& state, const QString& clip, NumberKind kind) {
  // The clip replaces the whole text, whatever the selection is.
  const QString candidate = ZeroWhenBlank(clip);
  EditOutcome out;
  out.accepted = Accepts(kind, candidate);
  out.text = out.accepted ? candidate : state.text;
  out.caret = Clamp(state.pos + 1, out.text);
  return out;
}

EditOutcome CellCharacter(const EditState& state, int code) {
  EditOutcome out;
  // Codes 0 to 7 leave the text as it is.
  if (code <= 7) {
    out.text = state.text;
    out.caret = Clamp(state.pos, out.text);
    return out;
  }
  const Candidate c = CharacterCandidate(state, code);
  // Under the zero rule the caret counts from 0. So on "0" with the caret at 1, typing '7' gives
  // "7" with the caret at 1.
  const int pos = c.zero_rule ? 0 : c.pos;
  const bool back = code == kBackspace;
  out.accepted = Accepts(NumberKind::kReal, c.text);
  if (out.accepted) {
    out.text = c.text;
    out.caret = Clamp(back && pos > 0 ? pos - 1 : pos + 1, out.text);
  } else {
    out.text = c.remaining;
    out.caret = Clamp(back ? pos - 2 : pos, out.text);
  }
  return out;
}

EditOutcome CellDelete(const EditState& state) {
  // Removes the selection and one character more from pos. For example, "123" at pos 1 with
  // nothing selected gives "13". When pos is at the end of the text, nothing is removed.
  const QString candidate =
      ZeroWhenBlank(QString(state.text).remove(state.pos, state.sel_length + 1));
  EditOutcome out;
  out.accepted = Accepts(NumberKind::kReal, candidate);
  out.text = out.accepted ? candidate : state.text;
  out.caret = Clamp(state.pos, out.text);
  return out;
}

}  // namespace tarsel::editor
