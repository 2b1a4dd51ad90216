#include "exchange/moodle_writer.h"

#include <charconv>

#include "document/document.h"
#include "exchange/utf8_texts.h"

namespace vexlorm {

namespace {

// XML 1.0 allows no C0 control character but tab, LF and CR, not even in
// CDATA; a CR would come back as LF. The texts hold no LF.
constexpr AsciiSet kControlsXmlRefuses = [] {
  AsciiSet controls;
  for (char c = 0; c < 0x20; ++c) {
    if (c != '\t') controls.Add(c);
  }
  return controls;
}();

// What HTML escapes, and what makes a CDATA section needed.
constexpr AsciiSet kHtmlSpecial("&<>\"'");

// A category path's step: its slashes doubled.
std::string CategoryStep(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    out.push_back(c);
    if (c == '/') out.push_back('/');
  }
  return out;
}

void AppendCategory(const std::string& path, std::string* out) {
  *out += "  <question type=\"category\">\n    <category><text>";
  *out += XmlCharacterData(path);
  *out += "</text></category>\n  </question>\n";
}

// The text as HTML with & < > " ' escaped, as XML character data; false
// when it holds a control XML refuses. Escaped HTML holds neither "<" nor
// "]]>", so one CDATA section holds it whole, and a text without those
// five characters needs none.
bool AppendHtmlText(std::string_view text, AsciiSet ascii, std::string* out) {
  if (ascii.HasAnyOf(kControlsXmlRefuses)) return false;
  *out += "      <text>";
  if (!ascii.HasAnyOf(kHtmlSpecial)) {
    *out += text;
  } else {
    *out += "<![CDATA[";
    for (char c : text) {
      switch (c) {
        case '&':
          *out += "&amp;";
          break;
        case '<':
          *out += "&lt;";
          break;
        case '>':
          *out += "&gt;";
          break;
        case '"':
          *out += "&quot;";
          break;
        case '\'':
          *out += "&#39;";
          break;
        default:
          out->push_back(c);
      }
    }
    *out += "]]>";
  }
  *out += "</text>\n";
  return true;
}

void AppendNumber(int number, std::string* out) {
  char digits[16];
  const std::to_chars_result end =
      std::to_chars(digits, digits + sizeof digits, number);
  out->append(digits, end.ptr);
}

}  // namespace

std::string XmlCharacterData(std::string_view text) {
  if (text.find_first_of("&<") == std::string_view::npos) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
      if (c == '>')
        out += "&gt;";
      else
        out.push_back(c);
    }
    return out;
  }
  std::string out = "<![CDATA[";
  std::size_t start = 0;
  for (std::size_t end;
       (end = text.find("]]>", start)) != std::string_view::npos;
       start = end + 2) {
    // "]]" closes this section, ">" opens the next one.
    out.append(text.substr(start, end + 2 - start));
    out += "]]><![CDATA[";
  }
  out.append(text.substr(start));
  out += "]]>";
  return out;
}

std::optional<ExportProblem> WriteMoodleXml(const Document& document,
                                            std::string* out) {
  // A multichoice question's markup around its texts, a little over.
  ReserveForExport(document, 760, out);
  const std::string top = "$course$/" + CategoryStep(ExportSetName(document));
  *out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
  AppendCategory(top, out);
  int category_written = -1;
  std::optional<ExportProblem> problem = ForEachQuestionInUtf8(
      document,
      [&](int genre, int question,
          const Utf8Texts& texts) -> std::optional<ExportProblem> {
        if (category_written != genre) {
          std::string name;
          if (std::optional<ExportProblem> bad =
                  GenreNameInUtf8(document, genre, &name))
            return bad;
          if (AsciiIn(name).HasAnyOf(kControlsXmlRefuses))
            return ExportProblem{ExportProblem::Kind::kControlInXml, genre, -1,
                                 -1};
          AppendCategory(top + "/" + CategoryStep(name), out);
          category_written = genre;
        }
        *out +=
            "  <question type=\"multichoice\">\n"
            "    <name><text>G";
        AppendNumber(genre + 1, out);
        out->push_back('-');
        AppendNumber(question + 1, out);
        *out +=
            "</text></name>\n"
            "    <questiontext format=\"html\">\n";
        if (!AppendHtmlText(texts[0], texts.ascii[0], out))
          return ExportProblem{ExportProblem::Kind::kControlInXml, genre,
                               question, 0};
        *out +=
            "    </questiontext>\n"
            "    <defaultgrade>1</defaultgrade>\n"
            "    <penalty>0.3333333</penalty>\n"
            "    <hidden>0</hidden>\n"
            "    <single>true</single>\n"
            "    <shuffleanswers>true</shuffleanswers>\n"
            "    <answernumbering>abc</answernumbering>\n";
        for (int f = 1; f < kFieldCount; ++f) {
          *out += f == 1 ? "    <answer fraction=\"100\" format=\"html\">\n"
                         : "    <answer fraction=\"0\" format=\"html\">\n";
          if (!AppendHtmlText(texts[f], texts.ascii[f], out))
            return ExportProblem{ExportProblem::Kind::kControlInXml, genre,
                                 question, f};
          *out += "    </answer>\n";
        }
        *out += "  </question>\n";
        return std::nullopt;
      });
  if (problem) return problem;
  *out += "</quiz>\n";
  return std::nullopt;
}

}  // namespace vexlorm
