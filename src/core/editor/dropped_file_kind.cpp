#include "editor/dropped_file_kind.h"

#include <string_view>

namespace vexlorm {

namespace {

// ASCII letters only: a byte of a multibyte name never folds.
char Upper(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

bool ExtensionIs(std::string_view extension, std::string_view upper) {
  if (extension.size() != upper.size()) return false;
  for (std::size_t i = 0; i < upper.size(); ++i) {
    if (upper[i] != '?' && Upper(extension[i]) != upper[i]) return false;
  }
  return true;
}

}  // namespace

DroppedFileKind KindOfDroppedFile(const std::string& path) {
  const std::string_view name =
      std::string_view(path).substr(path.find_last_of('/') + 1);
  const std::size_t dot = name.find_last_of('.');
  // A name that is nothing but its extension (".KZX") has none.
  if (dot == std::string_view::npos || dot == 0) return DroppedFileKind::kOther;
  const std::string_view extension = name.substr(dot + 1);
  if (ExtensionIs(extension, "KZX")) return DroppedFileKind::kSource;
  if (ExtensionIs(extension, "QT?")) return DroppedFileKind::kQuestionText;
  if (ExtensionIs(extension, "CSV") || ExtensionIs(extension, "TSV") ||
      ExtensionIs(extension, "XLSX"))
    return DroppedFileKind::kTable;
  return DroppedFileKind::kOther;
}

}  // namespace vexlorm
