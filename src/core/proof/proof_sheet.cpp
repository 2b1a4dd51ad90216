/*
 * Builds the proof sheet as one string, appended to from top to bottom: head and style, title and
 * date, then each genre's heading followed by a table per question. Names, dates and question
 * texts are escaped on their way into the page, while byte counts are taken from the code page 932
 * text before conversion. The last two functions make a display name and a date of the kind the
 * page takes.
 */
#include "proof/proof_sheet.h"

#include <array>

#include "document/document.h"
#include "document/question_item.h"
#include "platform/cp932_convert.h"
#include "platform/format.h"
#include "platform/path_display.h"
#include "proof/html_text.h"
#include "quiz_data/quiz_data_check.h"
#include "source/source_file.h"

namespace vexlorm {

namespace {

// Element and class rules only, with properties Qt's rich text knows
// (lengths of margins and paddings in pixels, which is all it takes); a
// browser takes the rest (page breaks) as well.
constexpr char kStyle[] =
    "body { font-family: sans-serif; font-size: 10pt; color: #000000; "
    "background-color: #ffffff; }\n"
    "h1 { font-size: 14pt; margin-top: 0px; margin-bottom: 4px; }\n"
    "p.date { margin-top: 0px; margin-bottom: 10px; }\n"
    "h2 { font-size: 12pt; margin-top: 16px; margin-bottom: 6px; "
    "page-break-after: avoid; }\n"
    "table.question { margin-bottom: 8px; page-break-inside: avoid; }\n"
    "td { padding-left: 3px; padding-right: 3px; vertical-align: top; }\n"
    "td.number { font-weight: bold; }\n"
    "td.mark { font-weight: bold; }\n"
    "td.answer { font-weight: bold; }\n"
    "td.bytes { font-size: 8pt; color: #000000; }\n";

// The byte count of a text near its limit, or nothing.
std::string BytesCell(std::string_view text, std::size_t near,
                      std::size_t limit) {
  // The cell is written even when empty, so that each row fills the table's four columns. The
  // bound is inclusive: a choice of 25 bytes shows nothing, one of 26 shows 26/28.
  if (text.size() < near) return "<td class=\"bytes\"></td>";
  return Format("<td class=\"bytes\">%zu/%zuバイト</td>", text.size(), limit);
}

void AppendQuestion(std::string& page, int number, std::string_view item) {
  const std::array<std::string_view, kFieldCount> texts = SplitItem(item).texts;
  page += "<table class=\"question\" cellspacing=\"0\" cellpadding=\"1\">\n";
  page += Format("<tr><td class=\"number\">問%d</td>", number);
  page += "<td class=\"text\" colspan=\"2\">" + HtmlFromCp932(texts[0]) +
          "</td>" + BytesCell(texts[0], kQuestionNearLimit, kQuestionLimit) +
          "</tr>\n";
  for (int c = 1; c < kFieldCount; ++c) {
    const std::string text = HtmlFromCp932(texts[c]);
    if (c == 1) {
      page += "<tr><td></td><td class=\"mark\">○</td><td class=\"answer\"><b>" +
              text + "</b></td>";
    } else {
      page += "<tr><td></td><td class=\"mark\"></td><td class=\"choice\">" +
              text + "</td>";
    }
    // Measured on the stored field, not on the converted `text`, where "&" alone would count as
    // five bytes.
    page += BytesCell(texts[c], kChoiceNearLimit, kChoiceLimit) + "</tr>\n";
  }
  page += "</table>\n";
}

}  // namespace

std::string ProofSheetHtml(const Document& document, std::string_view file_name,
                           std::string_view date) {
  const std::string name = HtmlEscaped(file_name);
  std::string page;
  // An estimate to spare reallocations, not a bound: 100 questions reserve 74096 bytes, and a
  // longer page simply grows.
  page.reserve(static_cast<std::size_t>(document.TotalQuestionCount()) * 700 +
               4096);
  page +=
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n"
      "<meta charset=\"utf-8\">\n";
  page += "<title>" + name + "</title>\n";
  page += "<style type=\"text/css\">\n";
  page += kStyle;
  page += "</style>\n</head>\n<body>\n";
  page += "<h1>" + name + "</h1>\n";
  page += Format("<p class=\"date\">%s　総問題数 %d問</p>\n",
                 HtmlEscaped(date).c_str(), document.TotalQuestionCount());
  for (int g = 0; g < kGenreCount; ++g) {
    const int count = document.QuestionCount(g);
    // Genre names are stored in code page 932 and need decoding as well as escaping; the file name
    // and date arrive as UTF-8 and are only escaped.
    page += Format("<h2>ジャンル%d %s（%d問）</h2>\n", g + 1,
                   HtmlFromCp932(document.GenreName(g)).c_str(), count);
    const ListTexts entries = document.List(g).Entries();
    // Numbers start again at 1 in each genre.
    for (int i = 0; i < count; ++i) AppendQuestion(page, i + 1, entries[i]);
  }
  page += "</body>\n</html>\n";
  return page;
}

// The result is not escaped; ProofSheetHtml does that itself, and doing it here too would show "&"
// as "&amp;" on the page.
std::string ProofSheetFileName(const Document& document) {
  if (document.source_path.empty()) return "無題";
  return PathForDisplay(FileTitle(document.source_path));
}

std::string LocalDateText(std::time_t when) {
  std::tm local{};
  if (!localtime_r(&when, &local)) return "";
  char text[16];
  // strftime returns 0 when the text and its terminator do not fit, and the buffer's contents are
  // then unspecified, so the empty string is returned instead.
  if (std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0) return "";
  return text;
}

}  // namespace vexlorm
