#include "editor/editor_numbers.h"

#include <QByteArray>
#include <QString>
#include <cmath>

#include "lexnum_binding.h"
#include "number_text.h"

namespace tarsel::editor {
namespace {

// What lexnum is given: the text as single-byte characters, blank -> "0".
QByteArray CandidateBytes(const QString& text) {
  if (text.trimmed().isEmpty())
    return QByteArray("0");
  return text.toLatin1();
}

// One number through a lexnum entry point; nothing when it reports an error
// (or cannot be bound).
template <typename T, typename Entry>
std::optional<T> ReadWith(Entry& entry, const QString& text) {
  const QByteArray bytes = CandidateBytes(text);
  T value = 0;
  int32_t ierr = -1;
  if (!entry(&value, &ierr, bytes.constData(), static_cast<int32_t>(bytes.size())) || ierr != 0)
    return std::nullopt;
  return value;
}

}  // namespace

std::string CellText(double x) {
  return x == 0 ? "0" : ValueText(x);
}

std::optional<double> ReadReal(const QString& text) {
  return ReadWith<double>(lexnum::float8_number_dll(), text);
}

std::optional<int32_t> ReadWhole(const QString& text) {
  return ReadWith<int32_t>(lexnum::integer4_number_dll(), text);
}

bool Accepts(NumberKind kind, const QString& candidate) {
  return kind == NumberKind::kReal ? ReadReal(candidate).has_value()
                                   : ReadWhole(candidate).has_value();
}

int RoundEven(double x) {
  return static_cast<int>(std::nearbyint(x));
}

}  // namespace tarsel::editor
