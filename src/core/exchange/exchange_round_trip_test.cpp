// Properties over random sets: a table written out comes back byte for
// byte, however a spreadsheet rewrites it; GIFT and Aiken read back to the
// same questions, answers and categories.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/formula_guard.h"
#include "document/question_item.h"
#include "exchange/question_export.h"
#include "exchange/table_import.h"
#include "platform/cp932.h"
#include "platform/cp932_convert.h"
#include "support/random_document.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// The six texts of a question item, copied.
std::vector<std::string> ItemTextsOf(std::string_view item) {
  const ItemFields fields = SplitItem(item);
  return {fields.texts.begin(), fields.texts.end()};
}

constexpr int kSets = 30;

class ExchangeRoundTripTest : public ::testing::Test {
 protected:
  std::string Export(const Document& document, ExportFormat format) {
    std::string out;
    const std::optional<ExportProblem> problem =
        RenderExport(document, format, &out);
    EXPECT_FALSE(problem) << ExportProblemText(document, *problem);
    return out;
  }

  // Imports `bytes` as `name` into an empty set and expects every genre of
  // `expected` back as it was.
  void ExpectImportGivesBack(const std::string& name, const std::string& bytes,
                             const Document& expected) {
    PutFile(dir_.File(name), bytes);
    Document back;
    ScriptedHost host;
    host.file_dialog_answers.push_back(dir_.File(name));
    std::string import_path;
    const TableImportResult result =
        ImportQuestionTable(back, host, import_path);
    ASSERT_EQ(result.status, TableImportStatus::kImported)
        << host.LastMessageText();
    EXPECT_EQ(result.count, expected.TotalQuestionCount());
    for (int g = 0; g < kGenreCount; ++g) {
      EXPECT_EQ(back.List(g).Entries(), expected.List(g).Entries()) << g;
      // A genre's name travels with its questions.
      if (expected.QuestionCount(g) > 0)
        EXPECT_EQ(back.GenreName(g), expected.GenreName(g)) << g;
    }
  }

  TempDirectory dir_;
};

// Each text of each seventh question begins with a tab instead of its
// first character.
void PutTabsIn(Document& document) {
  int n = 0;
  for (int g = 0; g < kGenreCount; ++g) {
    ListBox& list = document.List(g);
    for (int i = 0; i + 1 < list.Count(); ++i) {
      if (++n % 7 != 0) continue;
      std::vector<std::string> fields = ItemTextsOf(list.Text(i));
      std::array<std::string, kFieldCount> tabbed;
      for (int f = 0; f < kFieldCount; ++f)
        tabbed[f] = "\t" + fields[f].substr(AnsiNext(fields[f], 0));
      list.SetText(i, JoinItem(tabbed));
    }
  }
}

TEST_F(ExchangeRoundTripTest, TablesGiveTheSetBackByteForByte) {
  for (std::uint32_t seed = 1; seed <= kSets; ++seed) {
    SCOPED_TRACE(seed);
    Document document;
    RandomCp932(seed).Fill(document, 25);
    ExpectImportGivesBack("set.csv", Export(document, ExportFormat::kCsv),
                          document);
    ExpectImportGivesBack("set.tsv", Export(document, ExportFormat::kTsv),
                          document);
    ExpectImportGivesBack("set.xlsx", Export(document, ExportFormat::kXlsx),
                          document);
    // The same table in Shift-JIS, without the mark.
    const std::string csv = Export(document, ExportFormat::kCsv);
    ExpectImportGivesBack("sjis.csv", Utf8ToCp932(csv.substr(3)).value(),
                          document);
  }
}

TEST_F(ExchangeRoundTripTest, CsvAndWorkbooksCarryTabsThatTsvRefuses) {
  for (std::uint32_t seed = 100; seed < 100 + kSets / 3; ++seed) {
    SCOPED_TRACE(seed);
    Document document;
    RandomCp932(seed).Fill(document, 25, true);
    PutTabsIn(document);
    ExpectImportGivesBack("tabs.csv", Export(document, ExportFormat::kCsv),
                          document);
    ExpectImportGivesBack("tabs.xlsx", Export(document, ExportFormat::kXlsx),
                          document);
    std::string tsv;
    const std::optional<ExportProblem> problem =
        RenderExport(document, ExportFormat::kTsv, &tsv);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, ExportProblem::Kind::kTabInTsv);
    // The seventh question of the set, its question text.
    int genre = 0, before = 0;
    while (before + document.QuestionCount(genre) < 7)
      before += document.QuestionCount(genre++);
    EXPECT_EQ(problem->genre, genre);
    EXPECT_EQ(problem->question, 6 - before);
    EXPECT_EQ(problem->field, 0);
  }
}

TEST_F(ExchangeRoundTripTest, AWorkbookOfAHundredThousandQuestions) {
  Document document;
  for (int g = 0; g < kGenreCount; ++g) {
    std::vector<std::string> items;
    for (int i = 0; i < 12500; ++i) {
      const std::string n = std::to_string(g * 12500 + i);
      const std::array<std::string, kFieldCount> texts = {
          "Q" + n, "0" + n, n + "/2", "=" + n, "c", "d"};
      items.push_back(JoinItem(texts));
    }
    document.List(g).InsertStrings(0, std::move(items));
  }
  ExpectImportGivesBack("large.xlsx", Export(document, ExportFormat::kXlsx),
                        document);
}

// What a spreadsheet program writes of a table it read from this program:
// the cells as it read them (a text that looks like a formula behind its
// apostrophe), every field quoted, CR LF between records but none after the
// last, the byte-order mark.
std::string SpreadsheetCsv(const Document& document) {
  auto quoted = [](std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
      if (c == '"') out += '"';
      out += c;
    }
    return out + "\"";
  };
  std::string csv = "\xEF\xBB\xBF";
  for (std::string_view name : kTableColumnNames)
    csv += quoted(name) + (name == kTableColumnNames.back() ? "" : ",");
  for (int g = 0; g < kGenreCount; ++g) {
    for (int i = 0; i < document.QuestionCount(g); ++i) {
      csv += "\r\n" + quoted(std::to_string(g + 1));
      for (const std::string& text : ItemTextsOf(document.List(g).Text(i))) {
        std::string cell;
        AppendGuardedCell(Cp932ToUtf8(text).value(), &cell);
        csv += "," + quoted(cell);
      }
      std::string name;
      AppendGuardedCell(Cp932ToUtf8(document.GenreName(g)).value(), &name);
      csv += "," + quoted(name);
    }
  }
  return csv;
}

TEST_F(ExchangeRoundTripTest, ASpreadsheetsCsvImports) {
  for (std::uint32_t seed = 200; seed < 200 + kSets / 3; ++seed) {
    SCOPED_TRACE(seed);
    Document document;
    RandomCp932(seed).Fill(document, 25);
    ExpectImportGivesBack("sheet.csv", SpreadsheetCsv(document), document);
  }
}

// A small GIFT reader: the blocks between blank lines, a category line or
// one question "::NAME:: TEXT {=ANSWER ~CHOICE ~CHOICE ~CHOICE ~CHOICE}".
// A special character that stands unescaped anywhere but in its place is a
// failure.
struct ReadQuestion {
  std::string category;
  std::string name;
  std::array<std::string, kFieldCount> texts;
};

bool IsGiftSpecial(char c) {
  return std::string_view("~=#{}:\\").find(c) != std::string_view::npos;
}

// Unescaped text from `pos` up to the unescaped `stop`, which is skipped.
std::string ReadGiftText(std::string_view block, std::size_t& pos, char stop) {
  std::string text;
  while (pos < block.size()) {
    const char c = block[pos++];
    if (c == '\\' && pos < block.size()) {
      EXPECT_TRUE(IsGiftSpecial(block[pos])) << block;
      text += block[pos++];
    } else if (c == stop) {
      return text;
    } else {
      EXPECT_FALSE(IsGiftSpecial(c)) << "unescaped " << c << " in " << block;
      text += c;
    }
  }
  ADD_FAILURE() << "no " << stop << " in " << block;
  return text;
}

// Drops the one space the writer puts behind a text.
std::string WithoutSpaceBehind(std::string text) {
  EXPECT_TRUE(text.ends_with(' ')) << text;
  if (!text.empty()) text.pop_back();
  return text;
}

std::vector<ReadQuestion> ReadGift(std::string_view gift) {
  std::vector<ReadQuestion> questions;
  std::string category;
  EXPECT_TRUE(gift.ends_with("\n\n"));
  while (!gift.empty()) {
    const std::size_t end = gift.find("\n\n");
    const std::string_view block = gift.substr(0, end);
    gift.remove_prefix(std::min(gift.size(), end + 2));
    if (block.starts_with("$CATEGORY: ")) {
      category = block.substr(11);
      continue;
    }
    ReadQuestion q;
    q.category = category;
    EXPECT_TRUE(block.starts_with("::")) << block;
    std::size_t pos = 2;
    const std::size_t name_end = block.find("::", pos);
    q.name = block.substr(pos, name_end - pos);
    pos = name_end + 2;
    EXPECT_EQ(block[pos++], ' ');
    q.texts[0] = WithoutSpaceBehind(ReadGiftText(block, pos, '{'));
    EXPECT_EQ(block[pos++], '=');
    for (int f = 1; f < kFieldCount - 1; ++f)
      q.texts[f] = WithoutSpaceBehind(ReadGiftText(block, pos, '~'));
    q.texts[kFieldCount - 1] = ReadGiftText(block, pos, '}');
    EXPECT_EQ(pos, block.size()) << block;
    questions.push_back(q);
  }
  return questions;
}

// A small Aiken reader: blocks of seven lines, the question, "A. " to
// "E. ", "ANSWER: A".
std::vector<ReadQuestion> ReadAiken(std::string_view aiken) {
  std::vector<ReadQuestion> questions;
  while (!aiken.empty()) {
    const std::size_t end = aiken.find("\n\n");
    std::string_view block = aiken.substr(0, end);
    aiken.remove_prefix(std::min(aiken.size(), end + 2));
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
      const std::size_t lf = block.find('\n', start);
      lines.push_back(block.substr(start, lf - start));
      if (lf == std::string_view::npos) break;
      start = lf + 1;
    }
    EXPECT_EQ(lines.size(), 7u) << block;
    if (lines.size() != 7) break;
    ReadQuestion q;
    q.texts[0] = lines[0];
    for (int f = 1; f < kFieldCount; ++f) {
      const std::string letter = std::string(1, 'A' + f - 1) + ". ";
      EXPECT_TRUE(lines[f].starts_with(letter)) << lines[f];
      q.texts[f] = lines[f].substr(3);
    }
    EXPECT_EQ(lines[6], "ANSWER: A");
    questions.push_back(q);
  }
  return questions;
}

// The set as the readers should find it: UTF-8 texts, the genre name as
// category, "G<genre>-<number>" as name.
std::vector<ReadQuestion> Expected(const Document& document) {
  std::vector<ReadQuestion> questions;
  for (int g = 0; g < kGenreCount; ++g) {
    for (int i = 0; i < document.QuestionCount(g); ++i) {
      ReadQuestion q;
      q.category = Cp932ToUtf8(document.GenreName(g)).value();
      q.name = "G" + std::to_string(g + 1) + "-" + std::to_string(i + 1);
      const std::vector<std::string> fields =
          ItemTextsOf(document.List(g).Text(i));
      for (int f = 0; f < kFieldCount; ++f)
        q.texts[f] = Cp932ToUtf8(fields[f]).value();
      questions.push_back(q);
    }
  }
  return questions;
}

TEST_F(ExchangeRoundTripTest, GiftAndAikenReadBackToTheSameQuestions) {
  for (std::uint32_t seed = 300; seed < 300 + kSets; ++seed) {
    SCOPED_TRACE(seed);
    Document document;
    RandomCp932(seed).Fill(document, 20);
    const std::vector<ReadQuestion> expected = Expected(document);
    const std::vector<ReadQuestion> gift =
        ReadGift(Export(document, ExportFormat::kGift));
    const std::vector<ReadQuestion> aiken =
        ReadAiken(Export(document, ExportFormat::kAiken));
    ASSERT_EQ(gift.size(), expected.size());
    ASSERT_EQ(aiken.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(gift[i].category, expected[i].category) << i;
      EXPECT_EQ(gift[i].name, expected[i].name) << i;
      EXPECT_EQ(gift[i].texts, expected[i].texts) << i;
      EXPECT_EQ(aiken[i].texts, expected[i].texts) << i;
    }
  }
}

}  // namespace
}  // namespace vexlorm
