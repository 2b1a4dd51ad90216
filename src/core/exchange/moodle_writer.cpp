#include "exchange/moodle_writer.h"

#include "document/document.h"
#include "platform/format.h"

namespace vexlorm {

namespace {

// XML 1.0 allows no C0 control character but tab, LF and CR, not even in
// CDATA; a CR would come back as LF. The texts hold no LF.
bool HasControlXmlRefuses(std::string_view text) {
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 && u != '\t') return true;
  }
  return false;
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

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

void AppendHtmlText(const char* indent, std::string_view text,
                    std::string* out) {
  *out += indent;
  *out += "<text>";
  *out += XmlCharacterData(EscapeHtml(text));
  *out += "</text>\n";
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
          if (HasControlXmlRefuses(name))
            return ExportProblem{ExportProblem::Kind::kControlInXml, genre, -1,
                                 -1};
          AppendCategory(top + "/" + CategoryStep(name), out);
          category_written = genre;
        }
        for (int f = 0; f < kFieldCount; ++f) {
          if (HasControlXmlRefuses(texts[f]))
            return ExportProblem{ExportProblem::Kind::kControlInXml, genre,
                                 question, f};
        }
        *out += Format(
            "  <question type=\"multichoice\">\n"
            "    <name><text>G%d-%d</text></name>\n"
            "    <questiontext format=\"html\">\n",
            genre + 1, question + 1);
        AppendHtmlText("      ", texts[0], out);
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
          AppendHtmlText("      ", texts[f], out);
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
