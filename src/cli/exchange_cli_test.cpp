// vexlorm-cli export and the table import: the editor's bytes, standard
// output, genres from the table or from --genre, and the refusals.
#ifdef VEXLORM_CLI_PATH

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/document.h"
#include "exchange/question_export.h"
#include "exchange/workbook_reader.h"
#include "platform/cp932_convert.h"
#include "source/source_file.h"
#include "support/cli_run.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

// GoogleTest builds a new fixture for each test, so a test may overwrite source_ without touching
// another's copy.
class ExchangeCliTest : public ::testing::Test {
 protected:
  // A source file is three heading lines, then for each genre its name, its question count and six
  // lines a question: the question, the answer, four more choices. Here genre 1 holds two
  // questions, genre 4 holds one, and the other six are empty.
  ExchangeCliTest() {
    source_ = dir_.File("spring.KZX");
    std::string text = "KZX - Source file for 'KEZAMO' - 1.00\n\n\n";
    for (int g = 0; g < kGenreCount; ++g) {
      text += DefaultGenreName(g) + "\n";
      if (g == 0) {
        // The comma and quotes of Q1 need quoting in CSV, and the braces of Q2 are control
        // characters in GIFT.
        text += "2\nQ1, \"one\"\na\nb\nc\nd\ne\nQ2 {x}\na\nb\nc\nd\ne\n";
      } else if (g == 3) {
        // The set's texts are CP932 while the literals here are UTF-8, so Japanese text is
        // converted on its way in, and again in the expected values below.
        text += "1\n" + Utf8ToCp932("四\nあ\nい\nう\nえ\nお\n").value();
      } else {
        text += "0\n";
      }
    }
    PutFile(source_, text);
  }

  // Standard output goes to a file; with `append`, one that already holds
  // "kept\n" and is opened for appending.
  CliRun Cli(std::vector<std::string> args, bool append = false) {
    const std::string out = scratch_.File("out");
    // Written before each run, so that nothing an earlier run left there can pass for this run's
    // output.
    PutFile(out, append ? "kept\n" : "");
    return RunProgram(VEXLORM_CLI_PATH, std::move(args), out,
                      scratch_.File("err"), append);
  }

  std::string Put(const std::string& name, const std::string& bytes) {
    PutFile(dir_.File(name), bytes);
    return dir_.File(name);
  }

  // The editor's export of the source file, opened as the editor opens it
  // (the set's name comes from it).
  std::string EditorExport(ExportFormat format) {
    // Calls the core directly, without the program, and with the default formula guard, as a run
    // without --no-formula-guard does.
    Document document;
    ScriptedHost host;
    EXPECT_EQ(LoadSource(document, host, source_), SourceLoadResult::kLoaded);
    document.source_path = source_;
    std::string out;
    // RenderExport returns the problem it met, so an empty result means that `out` holds the whole
    // export.
    EXPECT_FALSE(RenderExport(document, format, &out));
    return out;
  }

  // Reads a saved set back through the ordinary loader; a failed load marks the test as failed and
  // prints the message the loader showed.
  Document Load(const std::string& path) {
    Document document;
    ScriptedHost host;
    EXPECT_EQ(LoadSource(document, host, path), SourceLoadResult::kLoaded)
        << host.LastMessageText();
    return document;
  }

  // dir_ holds the sets, tables and exports; the captured output and errors go to scratch_, apart
  // from them.
  TempDirectory dir_, scratch_;
  std::string source_;
};

TEST_F(ExchangeCliTest, ExportWritesTheEditorsBytesToAFileOrStandardOutput) {
  // No xlsx here: a workbook carries the time it was made, so two exports need not match byte for
  // byte. The round trip test compares its cells instead.
  const struct {
    const char* name;
    ExportFormat format;
    // The export verb goes by --format alone, so the extension may differ from the format's name,
    // as for aiken, moodle and web.
    const char* extension;
  } formats[] = {{"csv", ExportFormat::kCsv, "csv"},
                 {"tsv", ExportFormat::kTsv, "tsv"},
                 {"gift", ExportFormat::kGift, "gift"},
                 {"aiken", ExportFormat::kAiken, "txt"},
                 {"moodle", ExportFormat::kMoodle, "xml"},
                 {"web", ExportFormat::kWeb, "html"}};
  for (const auto& f : formats) {
    SCOPED_TRACE(f.name);
    const std::string expected = EditorExport(f.format);
    const std::string file = dir_.File(std::string("set.") + f.extension);
    CliRun run = Cli({"export", source_, "--format", f.name, "-o", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(GetFile(file), expected);
    // Without -o the verb renders to memory and writes the bytes itself, while -o goes through
    // ExportQuestions; both must give the same bytes.
    run = Cli({"export", source_, "--format", f.name});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected);
  }
  // Standard output opened for appending keeps what it held.
  const CliRun appended = Cli({"export", source_, "--format", "aiken"}, true);
  EXPECT_EQ(appended.out, "kept\n" + EditorExport(ExportFormat::kAiken));
}

TEST_F(ExchangeCliTest, ExportRefusals) {
  // The tab is in the first choice of the first question of G1, which is what the message must
  // name: genre 1, question 1, choice 1.
  const std::string tabbed =
      Put("tab.KZX",
          "KZX - Source file for 'KEZAMO' - 1.00\n\n\nG1\n1\n"
          "Q\na\tb\nc\nd\ne\nf\nG2\n0\nG3\n0\nG4\n0\nG5\n0\nG6\n0\n"
          "G7\n0\nG8\n0\n");
  CliRun run = Cli({"export", tabbed, "--format", "tsv"});
  EXPECT_EQ(run.status, 1);
  // The verb writes only after the whole set has rendered, so a refusal leaves no partial table on
  // standard output.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "ジャンル1「G1」の1問目: 選択肢1にタブがあるためTSVには書き出せま"
            "せん\n");
  run = Cli({"export", tabbed, "--format", "tsv", "-o", dir_.File("t.tsv")});
  EXPECT_EQ(run.status, 1);
  // With -o the refusal comes through the host's message box and also names the output file.
  EXPECT_EQ(run.err,
            "ジャンル1「G1」の1問目: 選択肢1にタブがあるためTSVには書き出せま"
            "せん\nファイル名:" +
                dir_.File("t.tsv") + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("t.tsv")));
  EXPECT_EQ(Cli({"export", tabbed, "--format", "csv"}).status, 0);

  const std::string before = GetFile(source_);
  // RefuseOwnInput stops this before the set is loaded; otherwise the export would replace the
  // source file it reads.
  EXPECT_EQ(Cli({"export", source_, "--format", "csv", "-o", source_}).status,
            1);
  EXPECT_EQ(GetFile(source_), before);
  // Export needs an existing source file; import, by contrast, starts a new set when there is
  // none.
  EXPECT_EQ(Cli({"export", dir_.File("none.KZX"), "--format", "csv"}).status,
            1);

  // Exit status 2 is for a wrong command line, 1 for a command that was understood but failed.
  const std::vector<std::vector<std::string>> usages = {
      {"export", source_},
      {"export", source_, "--format", "xls"},
      {"export", "--format", "csv"},
      {"export", source_, "--format", "csv", "-o"},
  };
  for (const auto& args : usages)
    EXPECT_EQ(Cli(args).status, 2) << ::testing::PrintToString(args);
  EXPECT_EQ(Cli({"export", source_, "--format", "xls"}).err,
            "形式 (--format csv|tsv|xlsx|gift|aiken|moodle|web) を指定してく"
            "ださい\n");
}

TEST_F(ExchangeCliTest, ImportPutsATablesRowsIntoTheirGenres) {
  // A heading row with a genre column, after a UTF-8 byte order mark. The heading is not counted
  // as a question: three lines, two questions.
  const std::string table = Put(
      "new.csv",
      "\xEF\xBB\xBFgenre,question,answer,choice2,choice3,choice4,choice5\r\n"
      "4,新問,あ,い,う,え,お\r\n1,N1,a,b,c,d,e\r\n");
  const std::string out = dir_.File("out.KZX");
  CliRun run = Cli({"import", table, source_, "-o", out});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "2問読み込みました（UTF-8）\n");
  Document document = Load(out);
  // Genre numbers start at 1 and list indexes at 0. Genre 1 already held two questions, so N1
  // becomes the third, at index 2; the row for genre 4 lands in List(3) at index 1.
  EXPECT_EQ(document.QuestionCount(0), 3);
  EXPECT_EQ(document.List(0).Text(2), "N1\na\nb\nc\nd\ne");
  EXPECT_EQ(document.List(3).Text(1),
            Utf8ToCp932("新問\nあ\nい\nう\nえ\nお").value());
  // --genre picks nothing when the table names the genres.
  run = Cli({"import", table, source_, "--genre", "8", "-o", out});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Load(out).QuestionCount(7), 0);

  // Without a genre column, --genre is needed.
  const std::string rows = Put("rows.tsv", "R1\ta\tb\tc\td\te\n");
  const std::string before = GetFile(source_);
  // The missing column shows only once the table has been read, yet it still counts as a usage
  // error, and the verb returns before it saves.
  run = Cli({"import", rows, source_});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "表にジャンルの列がありません: ジャンル (--genre 1～8) "
            "を指定してください\n");
  EXPECT_EQ(GetFile(source_), before);
  // Without -o the result is saved over source_ itself, so that is the file loaded next.
  run = Cli({"import", rows, source_, "--genre", "6"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Load(source_).List(5).Text(0), "R1\na\nb\nc\nd\ne");
}

TEST_F(ExchangeCliTest, ImportTakesTheFormatFromTheNameOrFromFormat) {
  const std::string out = dir_.File("out.KZX");
  // A table under another name, and a question text file named .csv.
  const std::string table = Put("rows.txt", "2,x;y,a,b,c,d,e\n");
  EXPECT_EQ(
      Cli({"import", table, source_, "--format", "csv", "-o", out}).status, 0);
  EXPECT_EQ(Load(out).List(1).Text(0), "x;y\na\nb\nc\nd\ne");
  // --format qt wins over the .csv name. The first line of a question text belongs to no question,
  // so the set receives only Q and its choices.
  const std::string text = Put("text.csv", "leading line\nQ\na\nb\nc\nd\ne\n");
  EXPECT_EQ(Cli({"import", text, source_, "--format", "qt", "--genre", "3",
                 "-o", out})
                .status,
            0);
  EXPECT_EQ(Load(out).List(2).Text(0), "Q\na\nb\nc\nd\ne");

  const std::string before = GetFile(source_);
  // t.csv is never created: the genre is checked before any file is opened, and a --genre outside
  // 1 to 8 is refused even for a table.
  const std::vector<std::vector<std::string>> usages = {
      {"import", table, source_, "--format", "xls"},
      {"import", table, source_, "--format", "qt"},  // no genre
      {"import", dir_.File("t.csv"), source_, "--genre", "9"},
      {"import", dir_.File("t.csv"), source_, "--genre", "0"},
  };
  for (const auto& args : usages)
    EXPECT_EQ(Cli(args).status, 2) << ::testing::PrintToString(args);
  EXPECT_EQ(Cli(usages[0]).err,
            "形式 (--format csv|tsv|xlsx|qt) を指定してください\n");

  // A bad record names its line; nothing is saved.
  const std::string bad = Put("bad.csv", "1,Q,a,b,c,d,e\n\n9,Q,a,b,c,d,e\n");
  const CliRun refused = Cli({"import", bad, source_});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "3行:ジャンル番号エラー\n9,Q,a,b,c,d,e\n");
  EXPECT_EQ(GetFile(source_), before);
}

// The whole way round through the tool: export, import into a new set,
// export again.
TEST_F(ExchangeCliTest, ExportedTablesImportIntoANewSetAsTheyWere) {
  // The three table formats, the ones that both export and import take.
  for (const char* format : {"csv", "tsv", "xlsx"}) {
    SCOPED_TRACE(format);
    const std::string table = dir_.File(std::string("set.") + format);
    ASSERT_EQ(Cli({"export", source_, "--format", format, "-o", table}).status,
              0);
    // No such file exists yet, so the import starts from an empty set and the lists must match
    // entry for entry.
    const std::string fresh =
        dir_.File(std::string("fresh_") + format + ".KZX");
    const CliRun run = Cli({"import", table, fresh});
    EXPECT_EQ(run.status, 0) << run.err;
    const Document original = Load(source_);
    const Document back = Load(fresh);
    for (int g = 0; g < kGenreCount; ++g)
      EXPECT_EQ(back.List(g).Entries(), original.List(g).Entries()) << g;
    const std::string again = Cli({"export", fresh, "--format", format}).out;
    // Compared as a string_view because `format` is a char pointer, and != on it would compare
    // addresses.
    if (std::string_view(format) != "xlsx") {
      EXPECT_EQ(again, GetFile(table));
      continue;
    }
    // A workbook carries the time it was made, and the set's file name.
    const WorkbookSheet first = ReadWorkbookSheet(GetFile(table), "");
    const WorkbookSheet second = ReadWorkbookSheet(again, "");
    ASSERT_EQ(second.error, "");
    // Has to stop the test on a mismatch, since the loop below indexes second.rows by the row
    // count of the first.
    ASSERT_EQ(second.rows.size(), first.rows.size());
    for (std::size_t r = 0; r < first.rows.size(); ++r)
      EXPECT_EQ(second.rows[r].cells, first.rows[r].cells) << r;
  }
}

TEST_F(ExchangeCliTest, TablesGuardFormulasUnlessToldNotTo) {
  std::string text = "KZX - Source file for 'KEZAMO' - 1.00\n\n\n";
  for (int g = 0; g < kGenreCount; ++g) {
    text += DefaultGenreName(g) + "\n";
    // Five of the six cells begin with a character that gets guarded: =, -, @, an apostrophe and
    // +. Only c goes out unchanged.
    text += g == 0 ? "1\n=1+1\n-1\n@a\n'b\nc\n+d\n" : "0\n";
  }
  const std::string source = Put("formulas.KZX", text);
  const CliRun guarded = Cli({"export", source, "--format", "csv"});
  EXPECT_EQ(guarded.status, 0) << guarded.err;
  // Only the last row is compared. 'b goes out as ''b, so that taking one apostrophe away on
  // import gives 'b back.
  EXPECT_TRUE(
      guarded.out.ends_with("\r\n1,'=1+1,'-1,'@a,''b,c,'+d,ジャンル1\r\n"))
      << guarded.out;
  const CliRun raw =
      Cli({"export", source, "--format", "csv", "--no-formula-guard"});
  EXPECT_EQ(raw.status, 0) << raw.err;
  EXPECT_TRUE(raw.out.ends_with("\r\n1,=1+1,-1,@a,'b,c,+d,ジャンル1\r\n"))
      << raw.out;

  // Each table reads back to the set, the raw one when told it is raw.
  const Document original = Load(source);
  const struct {
    const char* name;
    std::string table;
    // The raw table needs the flag on import too, so that its cells are taken as they stand and 'b
    // keeps its own apostrophe.
    std::vector<std::string> flags;
  } back[] = {{"guarded", guarded.out, {}},
              {"raw", raw.out, {"--no-formula-guard"}}};
  for (const auto& b : back) {
    SCOPED_TRACE(b.name);
    const std::string fresh = dir_.File(std::string(b.name) + ".KZX");
    std::vector<std::string> args = {
        "import", Put(std::string(b.name) + ".csv", b.table), fresh};
    args.insert(args.end(), b.flags.begin(), b.flags.end());
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Load(fresh).List(0).Entries(), original.List(0).Entries());
  }
}

// A workbook another program wrote (tests/fixtures/make_teacher_workbook.py,
// openpyxl): its second sheet by name, numbers and booleans as the texts
// they show, an empty row passed over; its first sheet is a note.
TEST_F(ExchangeCliTest, ImportsATeachersWorkbook) {
  const std::string book =
      std::string(VEXLORM_FIXTURE_DIR) + "/teacher_workbook.xlsx";
  const std::string fresh = dir_.File("teacher.KZX");
  CliRun run = Cli({"import", book, fresh, "--sheet", "問題"});
  ASSERT_EQ(run.status, 0) << run.err;
  // A new set is announced first, then the count, with no encoding named, unlike the CSV import
  // above.
  EXPECT_EQ(run.err,
            fresh + ": 新しい問題ソースとして作成します\n3問読み込みました\n");
  const Document back = Load(fresh);
  EXPECT_EQ(back.List(0).Text(0),
            Utf8ToCp932("3/4を小数で\n0.75\n3.4\n4/3\n3:4\n@").value());
  EXPECT_EQ(back.List(1).Text(0),
            Utf8ToCp932("鎌倉幕府を開いたのは？\n源頼朝\n足利尊氏\n徳川家康\n"
                        "平清盛\n織田信長")
                .value());
  // 001 keeps its leading zeros and the boolean arrives as the text TRUE.
  EXPECT_EQ(back.List(4).Text(0),
            Utf8ToCp932("二の二倍は？\n4\n5\n0.5\nTRUE\n001").value());

  // Without --sheet the first sheet is read, and its note fails as a table at row 1.
  run = Cli({"import", book, dir_.File("notes.KZX")});
  EXPECT_EQ(run.status, 1);
  // Searched for, not compared whole, because the notice about the new set comes before it on
  // standard error.
  EXPECT_NE(run.err.find("1行:列の数が違います\n三学期の小テスト\n"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace vexlorm

#endif  // VEXLORM_CLI_PATH
