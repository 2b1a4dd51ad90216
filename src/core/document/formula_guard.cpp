#include "document/formula_guard.h"

namespace vexlorm {

namespace {

bool BeginsWithGuarded(std::string_view text) {
  if (text.empty()) return false;
  switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    case '\'':
      return true;
    default:
      return false;
  }
}

}  // namespace

bool NeedsFormulaGuard(std::string_view cell) {
  return BeginsWithGuarded(cell);
}

void AppendGuardedCell(std::string_view cell, std::string* out) {
  if (NeedsFormulaGuard(cell)) out->push_back('\'');
  *out += cell;
}

std::string_view WithoutFormulaGuard(std::string_view cell) {
  // The apostrophe is one byte in UTF-8 and in code page 932 alike, and no
  // second byte of a double-byte character: what follows it begins a
  // character.
  if (cell.size() >= 2 && cell.front() == '\'' &&
      BeginsWithGuarded(cell.substr(1)))
    return cell.substr(1);
  return cell;
}

}  // namespace vexlorm
