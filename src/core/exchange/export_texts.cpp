#include "exchange/export_texts.h"

#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/question_item.h"
#include "platform/cp932_convert.h"
#include "platform/cp932_decode_table.h"
#include "platform/format.h"
#include "platform/path_display.h"
#include "quiz_data/quiz_data_check.h"
#include "source/source_file.h"

namespace vexlorm {

namespace {

// Choices need no + 1, because field 0 is the question text and field 1 is already choice 1.
std::string FieldLabel(int field) {
  return field == 0 ? std::string("問題文") : Format("選択肢%d", field);
}

}  // namespace

std::string ExportProblemText(const Document& document,
                              const ExportProblem& problem) {
  if (problem.kind == ExportProblem::Kind::kWorkbookNotWritten)
    return "Excelブックを作れません";
  const std::string genre =
      Format("ジャンル%d「%s」", problem.genre + 1,
             Cp932ToDisplay(document.GenreName(problem.genre)).c_str());
  const std::string where =
      problem.question < 0
          ? genre
          : Format("%sの%d問目", genre.c_str(), problem.question + 1);
  switch (problem.kind) {
    case ExportProblem::Kind::kNotSixTexts:
      return Format("%s: 問題文と5つの選択肢がそろっていません", where.c_str());
    case ExportProblem::Kind::kTextNotUnicode:
      return Format("%s: %sにUnicodeで表せない文字があります", where.c_str(),
                    FieldLabel(problem.field).c_str());
    case ExportProblem::Kind::kGenreNameNotUnicode:
      return Format("%s: ジャンル名にUnicodeで表せない文字があります",
                    where.c_str());
    case ExportProblem::Kind::kTabInTsv:
      return Format(
          "%s: %sにタブがあるためTSVには書き出せません", where.c_str(),
          problem.field < 0 ? "ジャンル名" : FieldLabel(problem.field).c_str());
    case ExportProblem::Kind::kControlInXml:
      return Format("%s: %sに制御文字があるためMoodle XMLには書き出せません",
                    where.c_str(),
                    problem.question < 0 ? "ジャンル名"
                                         : FieldLabel(problem.field).c_str());
    case ExportProblem::Kind::kWorkbookNotWritten:
      break;  // told above
  }
  return where;
}

namespace {

enum class ItemDecoded { kSixTexts, kNotSixTexts, kNotInTable };

// Decodes a question item through the table into `room` (of
// Cp932DecodeRoom(item.size()) bytes), split into `texts` as it goes. The
// separator is one byte in both encodings and never the second byte of a
// character, so the texts are those decoded one by one.
ItemDecoded DecodeItemByTable(std::string_view item, char* room,
                              Utf8Texts* texts) {
  std::size_t field = 0;
  const char* start = room;  // of the text being decoded
  AsciiSet ascii;
  bool seventh = false;
  const char* const end =
      DecodeCp932ByTable(item, room, [&](char c, const char* at) {
        if (c != kFieldSeparator) {
          ascii.Add(c);
          return;
        }
        if (field == kFieldCount - 1) {
          seventh = true;
          return;
        }
        texts->texts[field] = std::string_view(start, at);
        texts->ascii[field] = ascii;
        ++field;
        start = at + 1;
        ascii = AsciiSet();
      });
  if (end == nullptr) return ItemDecoded::kNotInTable;
  if (seventh || field != kFieldCount - 1) return ItemDecoded::kNotSixTexts;
  texts->texts[field] = std::string_view(start, end);
  texts->ascii[field] = ascii;
  return ItemDecoded::kSixTexts;
}

// The same through the whole conversion, into `utf8`, and text by text
// when the item does not convert whole, to find the text that does not.
std::optional<ExportProblem> DecodeItem(std::string_view item, int genre,
                                        int question, std::string* utf8,
                                        Utf8Texts* texts) {
  if (!Cp932ToUtf8Into(item, utf8)) {
    const ItemFields fields = SplitItem(item);
    if (fields.count != kFieldCount)
      return ExportProblem{ExportProblem::Kind::kNotSixTexts, genre, question,
                           -1};
    utf8->clear();
    std::string text;
    for (int f = 0; f < kFieldCount; ++f) {
      if (!Cp932ToUtf8Into(fields.texts[f], &text))
        return ExportProblem{ExportProblem::Kind::kTextNotUnicode, genre,
                             question, f};
      if (f > 0) *utf8 += kFieldSeparator;
      *utf8 += text;
    }
  }
  const ItemFields fields = SplitItem(*utf8);
  if (fields.count != kFieldCount)
    return ExportProblem{ExportProblem::Kind::kNotSixTexts, genre, question,
                         -1};
  for (int f = 0; f < kFieldCount; ++f) {
    texts->texts[f] = fields.texts[f];
    texts->ascii[f] = AsciiIn(fields.texts[f]);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ExportProblem> ForEachQuestionInUtf8(
    const Document& document,
    const std::function<std::optional<ExportProblem>(
        int genre, int question, const Utf8Texts& texts)>& each) {
  std::vector<char> room;  // grows to the longest item's, never shrinks
  std::string slow;
  Utf8Texts texts;
  for (int g = 0; g < kGenreCount; ++g) {
    const ListTexts entries = document.List(g).Entries();
    const int count = document.QuestionCount(g);
    for (int i = 0; i < count; ++i) {
      const std::string_view item = entries[i];
      if (room.size() < Cp932DecodeRoom(item.size()))
        room.resize(Cp932DecodeRoom(item.size()));
      switch (DecodeItemByTable(item, room.data(), &texts)) {
        case ItemDecoded::kSixTexts:
          break;
        case ItemDecoded::kNotSixTexts:
          return ExportProblem{ExportProblem::Kind::kNotSixTexts, g, i, -1};
        case ItemDecoded::kNotInTable:
          if (std::optional<ExportProblem> problem =
                  DecodeItem(item, g, i, &slow, &texts))
            return problem;
          break;
      }
      if (std::optional<ExportProblem> problem = each(g, i, texts))
        return problem;
    }
  }
  return std::nullopt;
}

void ReserveForExport(const Document& document, std::size_t extra,
                      std::string* out) {
  // Japanese text takes half as many bytes again in UTF-8 (a character of
  // two bytes takes three); other text fewer, or more for half-width kana,
  // when the output grows once more.
  std::size_t bytes = out->size();
  for (int g = 0; g < kGenreCount; ++g) {
    for (std::string_view item : document.List(g).Entries())
      bytes += item.size() + item.size() / 2 + extra;
  }
  out->reserve(bytes);
}

std::string ExportSetName(const Document& document) {
  if (document.source_path.empty()) return "無題";
  std::string name = PathForDisplay(FileTitle(document.source_path));
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  // A control character in a file name would break the formats' markup.
  std::string shown;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20)
      shown += "\xEF\xBF\xBD";
    else
      shown.push_back(c);
  }
  return shown;
}

std::optional<ExportProblem> GenreNameInUtf8(const Document& document,
                                             int genre, std::string* name) {
  std::optional<std::string> converted = Cp932ToUtf8(document.GenreName(genre));
  if (!converted)
    return ExportProblem{ExportProblem::Kind::kGenreNameNotUnicode, genre, -1,
                         -1};
  *name = std::move(*converted);
  return std::nullopt;
}

}  // namespace vexlorm
