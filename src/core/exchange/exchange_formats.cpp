/*
 * Maps between file names and formats by extension. ExtensionStart finds the extension,
 * ExtensionIs compares it without regard to ASCII case, and the public functions build on these
 * two. ExportExtension is the one table of export extensions, used for both recognizing and
 * proposing names.
 */
#include "exchange/exchange_formats.h"

#include <cstddef>

namespace vexlorm {

namespace {

// Where the extension of the path's file name begins (after its period),
// or npos when the name has none.
std::size_t ExtensionStart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // A period in a directory name doesn't count: "a.b/set" has no extension. "set." has an empty
  // one, starting at the path's end.
  if (dot == std::string_view::npos || dot < name)
    return std::string_view::npos;
  return dot + 1;
}

bool ExtensionIs(std::string_view path, std::string_view extension) {
  const std::size_t start = ExtensionStart(path);
  if (start == std::string_view::npos) return false;
  const std::string_view got = path.substr(start);
  if (got.size() != extension.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i) {
    char c = got[i];
    // Only the path's side is folded, so `extension` must be given in lower case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != extension[i]) return false;
  }
  return true;
}

// ExportFormatOfPath finds only the formats listed here, so a new one must be added as well as
// given an extension.
constexpr ExportFormat kExportFormats[] = {
    ExportFormat::kCsv,  ExportFormat::kTsv,   ExportFormat::kXlsx,
    ExportFormat::kGift, ExportFormat::kAiken, ExportFormat::kMoodle,
    ExportFormat::kWeb};

}  // namespace

std::optional<TableFormat> TableFormatOfPath(std::string_view path) {
  if (ExtensionIs(path, "csv")) return TableFormat::kCsv;
  if (ExtensionIs(path, "tsv")) return TableFormat::kTsv;
  if (ExtensionIs(path, "xlsx")) return TableFormat::kXlsx;
  return std::nullopt;
}

const char* ExportExtension(ExportFormat format) {
  switch (format) {
    case ExportFormat::kCsv:
      return "csv";
    case ExportFormat::kTsv:
      return "tsv";
    case ExportFormat::kXlsx:
      return "xlsx";
    case ExportFormat::kGift:
      return "gift";
    case ExportFormat::kAiken:
      return "txt";
    case ExportFormat::kMoodle:
      return "xml";
    case ExportFormat::kWeb:
      return "html";
  }
  return "";
}

std::optional<ExportFormat> ExportFormatOfPath(std::string_view path) {
  for (ExportFormat format : kExportFormats) {
    if (ExtensionIs(path, ExportExtension(format))) return format;
  }
  return std::nullopt;
}

std::string ExportPathFor(std::string_view path, ExportFormat format) {
  if (path.empty()) return std::string();
  const std::size_t start = ExtensionStart(path);
  // Cuts before the period: "a/set.v2.csv" has start 9, keeps 8 bytes and becomes "a/set.v2.txt"
  // for kAiken.
  std::string out(path.substr(
      0, start == std::string_view::npos ? path.size() : start - 1));
  out += '.';
  out += ExportExtension(format);
  return out;
}

}  // namespace vexlorm
