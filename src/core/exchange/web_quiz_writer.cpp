#include "exchange/web_quiz_writer.h"

#include <array>
#include <cstdint>

#include "document/document.h"
#include "exchange/web_quiz_page.h"
#include "platform/format.h"

namespace vexlorm {

namespace {

// FNV-1a, 64 bits: enough to tell sets apart, not a guard against anyone.
std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

}  // namespace

std::string JsonStringForHtml(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  out.push_back('"');
  for (char c : utf8) {
    const unsigned char u = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '<':
      case '>':
      case '&':
        out += Format("\\u%04x", u);
        break;
      default:
        if (u < 0x20)
          out += Format("\\u%04x", u);
        else
          out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

std::optional<ExportProblem> WriteWebQuiz(const Document& document,
                                          std::string* out) {
  std::array<std::string, kGenreCount> questions;
  std::optional<ExportProblem> problem = ForEachQuestionInUtf8(
      document,
      [&](int genre, int,
          const Utf8Texts& texts) -> std::optional<ExportProblem> {
        std::string& list = questions[genre];
        list += list.empty() ? "[" : ",[";
        for (int f = 0; f < kFieldCount; ++f) {
          if (f > 0) list.push_back(',');
          list += JsonStringForHtml(texts[f]);
        }
        list.push_back(']');
        return std::nullopt;
      });
  if (problem) return problem;

  std::string genres = "[";
  for (int g = 0; g < kGenreCount; ++g) {
    std::string name;
    if (std::optional<ExportProblem> bad =
            GenreNameInUtf8(document, g, &name)) {
      // An empty genre is never shown: its name is no reason to refuse.
      if (!questions[g].empty()) return bad;
      name.clear();
    }
    name.erase(name.find_last_not_of(' ') + 1);
    if (g > 0) genres.push_back(',');
    genres += "{\"name\":" + JsonStringForHtml(name) + ",\"questions\":[" +
              questions[g] + "]}";
  }
  genres.push_back(']');

  *out += WebQuizPageBeforeData();
  *out += "{\"name\":" + JsonStringForHtml(ExportSetName(document)) +
          ",\"key\":\"" +
          Format("%016llx", static_cast<unsigned long long>(Fnv1a64(genres))) +
          "\",\"genres\":" + genres + "}";
  *out += WebQuizPageAfterData();
  return std::nullopt;
}

}  // namespace vexlorm
