/*
 * Pins the exact bytes of the CSV, TSV, GIFT and Aiken exports, the refusals with their full
 * messages, and what is on disk after a successful or failed write. The fixture supplies a small
 * document, a scripted host that records busy texts and messages, and a temporary directory. The
 * fault test first counts the file operations of a good export, then repeats the export with a
 * fault armed at each point derived from those counts. The remaining tests cover the save dialog,
 * the mapping between paths and formats, and questions copied as plain text.
 */
#include "exchange/question_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/copied_text.h"
#include "document/document.h"
#include "platform/cp932_convert.h"
#include "support/file_fault_points.h"
#include "support/random_document.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// value() throws when a text has no code page 932 form, so a mistyped fixture stops its test at
// once and is not silently changed.
std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

// Genre 1: a plain question and one full of what the formats quote or
// escape (0x5C is the backslash); genre 3: one more; the rest empty.
class QuestionExportTest : public ::testing::Test {
 protected:
  // Lists count from 0 and the exports from 1, so what goes into List(2) appears below as genre 3.
  // Each item is the question, the right answer and four more choices, separated by line feeds.
  QuestionExportTest() {
    doc_.List(0).InsertStrings(
        0, {"1+1=?\n2\n3\n4\n5\n6",
            Sjis("Say \"hi\", {x}\\\nA\tB\nc:d\n~e\n#f\nあ")});
    doc_.List(2).InsertStrings(0, {"Q3\nA\nB\nC\nD\nE"});
  }

  std::string Render(ExportFormat format) {
    std::string out;
    const std::optional<ExportProblem> problem =
        RenderExport(doc_, format, &out);
    // Dereferencing problem here is sound because gtest evaluates the streamed text only when the
    // expectation fails, which is when problem holds a value.
    EXPECT_FALSE(problem) << ExportProblemText(doc_, *problem);
    return out;
  }

  Document doc_;
  ScriptedHost host_;
  TempDirectory dir_;
};

TEST_F(QuestionExportTest, WritesEachFormatsBytes) {
  // Quotes in a field are doubled and the field is enclosed. The field with a tab is enclosed too,
  // although a comma separates the fields; a backslash stays as it is.
  EXPECT_EQ(
      Render(ExportFormat::kCsv),
      "\xEF\xBB\xBF"
      "genre,question,answer,choice2,choice3,choice4,choice5,genre_name\r\n"
      "1,1+1=?,2,3,4,5,6,ジャンル1\r\n"
      "1,\"Say \"\"hi\"\", {x}\\\",\"A\tB\",c:d,~e,#f,あ,ジャンル1\r\n"
      "3,Q3,A,B,C,D,E,ジャンル3\r\n");
  EXPECT_EQ(
      Render(ExportFormat::kGift),
      "$CATEGORY: ジャンル1\n\n"
      "::G1-1:: 1+1\\=? {=2 ~3 ~4 ~5 ~6}\n\n"
      "::G1-2:: Say \"hi\", \\{x\\}\\\\ {=A\tB ~c\\:d ~\\~e ~\\#f ~あ}\n\n"
      "$CATEGORY: ジャンル3\n\n"
      "::G3-1:: Q3 {=A ~B ~C ~D ~E}\n\n");
  // The answer line is A for each question, because the right answer is the first choice of an
  // item. No genre name is written, which the refusal test relies on.
  EXPECT_EQ(Render(ExportFormat::kAiken),
            "1+1=?\nA. 2\nB. 3\nC. 4\nD. 5\nE. 6\nANSWER: A\n\n"
            "Say \"hi\", {x}\\\nA. A\tB\nB. c:d\nC. ~e\nD. #f\nE. あ\n"
            "ANSWER: A\n\n"
            "Q3\nA. A\nB. B\nC. C\nD. D\nE. E\nANSWER: A\n\n");
  // The second question has a tab in its answer, which TSV refuses, so it goes before the TSV
  // comparison.
  doc_.List(0).DeleteString(1);
  EXPECT_EQ(Render(ExportFormat::kTsv),
            "\xEF\xBB\xBF"
            "genre\tquestion\tanswer\tchoice2\tchoice3\tchoice4\tchoice5\t"
            "genre_name\r\n"
            "1\t1+1=?\t2\t3\t4\t5\t6\tジャンル1\r\n"
            "3\tQ3\tA\tB\tC\tD\tE\tジャンル3\r\n");
}

TEST_F(QuestionExportTest, RefusesWhatAFormatCannotCarry) {
  const struct {
    const char* name;
    int genre;
    // An empty item adds nothing: that case fails on the fixture's own second question, whose
    // first choice holds the tab.
    std::string item;
    ExportFormat format;
    std::string message;
  } cases[] = {
      {"a tab in TSV", 0, "", ExportFormat::kTsv,
       "ジャンル1「ジャンル1」の2問目: 選択肢1にタブがあるためTSVには書き出"
       "せません"},
      {"a byte without Unicode", 4, "Q\nA\nB\n\xFF\nD\nE", ExportFormat::kCsv,
       "ジャンル5「ジャンル5」の1問目: 選択肢3にUnicodeで表せない文字があり"
       "ます"},
      {"a lead byte without its second", 4, "Q\x82\nA\nB\nC\nD\nE",
       ExportFormat::kAiken,
       "ジャンル5「ジャンル5」の1問目: 問題文にUnicodeで表せない文字があり"
       "ます"},
      {"not six texts", 4, "Q\nA\nB", ExportFormat::kGift,
       "ジャンル5「ジャンル5」の1問目: 問題文と5つの選択肢がそろっていません"},
  };
  const std::string target = dir_.File("out");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document document;
    document.List(0).InsertStrings(0, doc_.List(0).Entries().Strings());
    document.List(0).DeleteString(document.List(0).Count() - 1);
    if (!c.item.empty()) document.List(c.genre).InsertStrings(0, {c.item});
    // Written anew for each case, so that the content check below speaks for this export and not
    // for an earlier one.
    PutFile(target, "old");
    ScriptedHost host;
    EXPECT_EQ(ExportQuestions(document, host, target, c.format), 1);
    EXPECT_EQ(host.LastMessageText(), c.message + "\nファイル名:" + target);
    EXPECT_EQ(GetFile(target), "old");
    // Only the target may be in the directory: a refused export leaves no temporary file beside
    // it.
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"out"});
    // Zero shows that the failure path closed the busy state it had opened.
    EXPECT_EQ(host.busy_depth, 0);
  }

  // A genre name GIFT and the tables write, Aiken not; a tab in one TSV
  // cannot carry.
  Document named;
  named.List(1).InsertStrings(0, {"Q\nA\nB\nC\nD\nE"});
  std::array<std::string, kGenreCount> names = named.GenreNames();
  // This byte has no Unicode character. The expected messages show it as U+FFFD, the bytes EF BF
  // BD, so even a name that cannot be exported can be displayed.
  names[1] = "\x80";
  named.SetGenreNames(names);
  std::string out;
  EXPECT_FALSE(RenderExport(named, ExportFormat::kAiken, &out));
  for (ExportFormat format : {ExportFormat::kGift, ExportFormat::kCsv,
                              ExportFormat::kTsv, ExportFormat::kXlsx}) {
    const std::optional<ExportProblem> problem =
        RenderExport(named, format, &out);
    ASSERT_TRUE(problem);
    EXPECT_EQ(ExportProblemText(named, *problem),
              "ジャンル2「\xEF\xBF\xBD」: ジャンル名にUnicodeで表せない文字があ"
              "ります");
  }
  names[1] = "A\tB";
  named.SetGenreNames(names);
  // The same name passes in CSV and fails in TSV, since a tab is the separator only in the latter.
  EXPECT_FALSE(RenderExport(named, ExportFormat::kCsv, &out));
  const std::optional<ExportProblem> tab =
      RenderExport(named, ExportFormat::kTsv, &out);
  ASSERT_TRUE(tab);
  EXPECT_EQ(
      ExportProblemText(named, *tab),
      "ジャンル2「A\tB」: ジャンル名にタブがあるためTSVには書き出せません");
}

TEST_F(QuestionExportTest, ExportWritesSafelyUnderTheBusyConvention) {
  const std::string target = dir_.File("set.csv");
  ASSERT_EQ(ExportQuestions(doc_, host_, target, ExportFormat::kCsv), 0);
  EXPECT_EQ(GetFile(target), Render(ExportFormat::kCsv));
  EXPECT_EQ(host_.busy_texts,
            std::vector<std::string>{target + "を書き出しています..."});
  EXPECT_EQ(host_.busy_depth, 0);
  EXPECT_TRUE(host_.messages.empty());
  // An export must not mark the set as changed, or the user would be asked to save something that
  // was not edited.
  EXPECT_FALSE(doc_.modified());

  // Every failure of the file layer keeps the old file, or leaves the whole
  // new one when only the directory's sync after the rename failed.
  Document large;
  RandomCp932(16).Fill(large, 400);
  std::string new_content;
  // Rendered without a file, as the content to expect where the rename has already happened.
  ASSERT_FALSE(RenderExport(large, ExportFormat::kCsv, &new_content));
  // The counted run has to write the same document over an existing file, as the loop does, so
  // that the fault points match the operations made there.
  const FileOpCounts counts = CountFileOps([&] {
    PutFile(target, "old");
    ScriptedHost host;
    EXPECT_EQ(ExportQuestions(large, host, target, ExportFormat::kCsv), 0);
  });
  for (const FileFaultPoint& point : FileFaultPoints(counts)) {
    SCOPED_TRACE(point.Name());
    PutFile(target, "old");
    ScriptedHost host;
    {
      // The inner scope ends the fault before the checks below read the file and list the
      // directory.
      ArmedFileFault fault(point);
      EXPECT_EQ(ExportQuestions(large, host, target, ExportFormat::kCsv), 1);
    }
    // Only a failed creation counts as a target that cannot be opened; a fault in any later
    // operation is reported as a write error.
    EXPECT_EQ(
        host.LastMessageText(),
        std::string(point.op == FileOp::kCreate ? "ファイルが開けません"
                                                : "ファイルに書き込めません") +
            "\nファイル名:" + target);
    // After the rename the new bytes are in place although the export returned 1. Comparing inside
    // EXPECT_TRUE keeps two large contents out of the failure output.
    EXPECT_TRUE(GetFile(target) == (point.after_rename ? new_content : "old"));
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"set.csv"});
  }

  // A target that is not a file is refused untouched.
  ASSERT_EQ(ExportQuestions(doc_, host_, dir_.path(), ExportFormat::kGift), 1);
  EXPECT_EQ(host_.messages.back().title, "エラー");
}

TEST(ExportDialogTest, OffersEveryFormatAndProposesTheSourceName) {
  Document document;
  document.source_path = "/home/a/spring.KZX";
  const FileDialogRequest request =
      ExportFileDialog(document, ExportFormat::kGift);
  EXPECT_EQ(request.kind, FileDialogRequest::Kind::kSave);
  EXPECT_EQ(request.title, "エクスポート");
  EXPECT_EQ(request.path, "/home/a/spring.gift");
  EXPECT_EQ(request.default_extension, "gift");
  const std::vector<std::pair<std::string, std::string>> filters = {
      {"CSV(*.csv)", "*.csv"},        {"TSV(*.tsv)", "*.tsv"},
      {"Excel(*.xlsx)", "*.xlsx"},    {"GIFT(*.gift)", "*.gift"},
      {"Aiken(*.txt)", "*.txt"},      {"Moodle XML(*.xml)", "*.xml"},
      {"Webクイズ(*.html)", "*.html"}};
  EXPECT_EQ(request.filters, filters);
  document.source_path.clear();
  EXPECT_EQ(ExportFileDialog(document, ExportFormat::kCsv).path, "");

  // Only the last extension of the file name is replaced: the dot in the directory "/a.b" is not
  // taken for one, and the leading dot of ".hidden.KZX" stays.
  const struct {
    std::string path;
    ExportFormat format;
    std::string proposed;
  } proposals[] = {
      {"spring.KZX", ExportFormat::kCsv, "spring.csv"},
      {"/a.b/spring", ExportFormat::kTsv, "/a.b/spring.tsv"},
      {"/a/.hidden.KZX", ExportFormat::kAiken, "/a/.hidden.txt"},
      {"/a/spring.KZX", ExportFormat::kXlsx, "/a/spring.xlsx"},
  };
  for (const auto& p : proposals)
    EXPECT_EQ(ExportPathFor(p.path, p.format), p.proposed) << p.path;

  // Extensions match in any case, and only the last one counts: "q.csv.KZX" has no export format,
  // nor does "quiz.htm".
  EXPECT_EQ(ExportFormatOfPath("/x/Q.GIFT"), ExportFormat::kGift);
  EXPECT_EQ(ExportFormatOfPath("q.txt"), ExportFormat::kAiken);
  EXPECT_EQ(ExportFormatOfPath("q.Xml"), ExportFormat::kMoodle);
  EXPECT_EQ(ExportFormatOfPath("/x/quiz.html"), ExportFormat::kWeb);
  EXPECT_EQ(ExportFormatOfPath("quiz.htm"), std::nullopt);
  EXPECT_EQ(ExportFormatOfPath("Q.XLSX"), ExportFormat::kXlsx);
  EXPECT_EQ(TableFormatOfPath("/d/Q.xlsx"), TableFormat::kXlsx);
  EXPECT_EQ(ExportFormatOfPath("q.csv.KZX"), std::nullopt);
  EXPECT_EQ(TableFormatOfPath("/d.csv/Q.Tsv"), TableFormat::kTsv);
  EXPECT_EQ(TableFormatOfPath("/d.csv/Q"), std::nullopt);
  EXPECT_EQ(TableFormatOfPath("Q.QT1"), std::nullopt);
}

TEST(CopiedTextTest, RowsOfTheSixTextsBetweenTabs) {
  ListBox list;
  list.InsertStrings(0, {Sjis("春\nA\nB\nC\nD\nE"), "Q\tx\nA\nB\nC\nD\n\xFF",
                         "other\na\nb\nc\nd\ne", kEndOfDataMarker});
  // A tab inside a text becomes a space, so each row keeps its six columns. A byte without a
  // character becomes U+FFFD here, where an export would refuse it. Entries whose index is not
  // given are left out.
  EXPECT_EQ(QuestionsAsPlainText(list, {0, 1}),
            "春\tA\tB\tC\tD\tE\nQ x\tA\tB\tC\tD\t\xEF\xBF\xBD\n");
  EXPECT_EQ(QuestionsAsPlainText(list, {}), "");
}

}  // namespace
}  // namespace vexlorm
