#include "exchange/web_quiz_writer.h"

#include <cstdint>

#include "document/document.h"
#include "exchange/utf8_texts.h"
#include "exchange/web_quiz_page.h"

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

constexpr char kHexDigits[] = "0123456789abcdef";

// What a JSON string inside a script element cannot hold as it is.
constexpr AsciiSet kJsonEscaped = [] {
  AsciiSet escaped("\"\\<>&");
  for (char c = 0; c < 0x20; ++c) escaped.Add(c);
  return escaped;
}();

// `ascii`: the ASCII characters `utf8` holds.
void AppendJsonStringForHtml(std::string_view utf8, AsciiSet ascii,
                             std::string* out) {
  out->push_back('"');
  if (!ascii.HasAnyOf(kJsonEscaped)) {
    *out += utf8;
    out->push_back('"');
    return;
  }
  for (char c : utf8) {
    if (!kJsonEscaped.Has(c)) {
      out->push_back(c);
    } else if (c == '"' || c == '\\') {
      const char escape[2] = {'\\', c};
      out->append(escape, 2);
    } else {
      const auto u = static_cast<unsigned char>(c);
      const char escape[6] = {
          '\\', 'u', '0', '0', kHexDigits[u >> 4], kHexDigits[u & 0xF]};
      out->append(escape, 6);
    }
  }
  out->push_back('"');
}

// Appends `{"name":<name>,"questions":[`; the problem when the genre holds
// questions and its name has no Unicode form.
std::optional<ExportProblem> AppendGenreOpening(const Document& document,
                                                int genre, std::string* out) {
  std::string name;
  std::optional<ExportProblem> bad = GenreNameInUtf8(document, genre, &name);
  if (bad) {
    // An empty genre is never shown: its name is no reason to refuse.
    if (document.QuestionCount(genre) == 0) bad.reset();
    name.clear();
  }
  name.erase(name.find_last_not_of(' ') + 1);
  if (genre > 0) out->push_back(',');
  *out += "{\"name\":";
  AppendJsonStringForHtml(name, AsciiIn(name), out);
  *out += ",\"questions\":[";
  return bad;
}

}  // namespace

std::string JsonStringForHtml(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  AppendJsonStringForHtml(utf8, AsciiIn(utf8), &out);
  return out;
}

std::optional<ExportProblem> WriteWebQuiz(const Document& document,
                                          std::string* out) {
  // The quotes, commas and brackets around a question's texts.
  ReserveForExport(document, 20, out);
  *out += WebQuizPageBeforeData();
  *out += "{\"name\":";
  const std::string set_name = ExportSetName(document);
  AppendJsonStringForHtml(set_name, AsciiIn(set_name), out);
  // The key is a hash of the genres, which follow it: it is filled in
  // once they are written.
  *out += ",\"key\":\"";
  const std::size_t key_at = out->size();
  out->append(16, '0');
  *out += "\",\"genres\":";
  const std::size_t genres_at = out->size();

  // The genres are written in order as their questions come, those
  // passed on the way with none.
  out->push_back('[');
  int open_genre = -1;
  std::optional<ExportProblem> bad_name;
  const auto open_genres_through = [&](int genre) {
    for (; open_genre < genre; ++open_genre) {
      if (open_genre >= 0) *out += "]}";
      std::optional<ExportProblem> bad =
          AppendGenreOpening(document, open_genre + 1, out);
      if (!bad_name) bad_name = bad;
    }
  };
  if (std::optional<ExportProblem> problem = ForEachQuestionInUtf8(
          document,
          [&](int genre, int,
              const Utf8Texts& texts) -> std::optional<ExportProblem> {
            if (genre == open_genre) {
              *out += ",[";
            } else {
              open_genres_through(genre);
              out->push_back('[');
            }
            for (int f = 0; f < kFieldCount; ++f) {
              if (f > 0) out->push_back(',');
              AppendJsonStringForHtml(texts[f], texts.ascii[f], out);
            }
            out->push_back(']');
            return std::nullopt;
          }))
    return problem;
  open_genres_through(kGenreCount - 1);
  *out += "]}]";
  if (bad_name) return bad_name;

  std::uint64_t key = Fnv1a64(std::string_view(*out).substr(genres_at));
  for (int i = 15; i >= 0; --i, key >>= 4)
    (*out)[key_at + i] = kHexDigits[key & 0xF];
  out->push_back('}');
  *out += WebQuizPageAfterData();
  return std::nullopt;
}

}  // namespace vexlorm
