// Round trips over a few hundred random documents (seeded): valid code page
// 932 texts within the limits, genres of random size, empty ones included.
// Save then load gives the same document; making quiz data then reading it
// gives the same questions (names and the player data file name padded as
// the records hold them); a question text file written from a genre, with
// comments, blank lines and CR LF strewn in, imports to the same questions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "question_text/text_import.h"
#include "quiz_data/quiz_data_parse.h"
#include "quiz_data/quiz_data_writer.h"
#include "source/source_file.h"
#include "support/random_document.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

constexpr int kDocuments = 300;

std::vector<std::string> Questions(const Document& document, int genre) {
  const ListTexts entries = document.List(genre).Entries();
  return std::vector<std::string>(entries.begin(), entries.end() - 1);
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

class RoundTripTest : public ::testing::Test {
 protected:
  TempDirectory dir_;
};

TEST_F(RoundTripTest, SaveThenLoadGivesTheSameDocument) {
  const std::string path = dir_.File("set.KZX");
  for (int seed = 1; seed <= kDocuments; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomCp932 random(seed);
    Document document;
    random.Fill(document, random.Int(0, 12));
    // Half of them keep a quiz data path of their own, half derive one.
    if (seed % 2)
      document.quiz_data_path =
          dir_.File("\xE5\x95\x8F\xE9\xA1\x8C.KZQ");  // 問題
    ScriptedHost host;
    ASSERT_EQ(SaveSource(document, host, path), SaveResult::kSaved);
    Document loaded;
    ASSERT_EQ(LoadSource(loaded, host, path), SourceLoadResult::kLoaded);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(loaded.GenreNames(), document.GenreNames());
    EXPECT_EQ(loaded.quiz_data_path, document.quiz_data_path);
    EXPECT_EQ(loaded.player_data_file_name, document.player_data_file_name);
    for (int g = 0; g < kGenreCount; ++g)
      EXPECT_EQ(Questions(loaded, g), Questions(document, g));
  }
}

TEST_F(RoundTripTest, MadeQuizDataReadsBackTheSameQuestions) {
  const std::string path = dir_.File("set.KZQ");
  for (int seed = 1; seed <= kDocuments; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomCp932 random(1000 + seed);
    Document document;
    random.Fill(document, random.Int(0, 12));
    document.quiz_data_path = path;
    ScriptedHost host;
    ASSERT_EQ(GenerateQuizData(document, 0, host), GenerateResult::kWritten);
    Document loaded;
    ASSERT_EQ(LoadQuizDataFile(loaded, host, path, "set.KZQ"),
              QuizDataLoadResult::kLoaded);
    EXPECT_TRUE(host.messages.empty());
    for (int g = 0; g < kGenreCount; ++g) {
      EXPECT_EQ(loaded.GenreName(g), Padded(document.GenreName(g), 16));
      EXPECT_EQ(Questions(loaded, g), Questions(document, g));
    }
    EXPECT_EQ(loaded.player_data_file_name,
              Padded(document.player_data_file_name, 12));
  }
}

TEST_F(RoundTripTest, WrittenQuestionTextImportsTheSameQuestions) {
  const std::string path = dir_.File("set.QT1");
  for (int seed = 1; seed <= kDocuments; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomCp932 random(2000 + seed);
    Document source;
    random.Fill(source, random.Int(0, 12));
    const std::vector<std::string> questions =
        Questions(source, random.Int(0, kGenreCount - 1));
    // As an author writes it: a free first line ("問題テキスト"), then six
    // lines per question, with comments and blank lines anywhere.
    const std::string eol = random.Int(0, 1) ? "\r\n" : "\n";
    std::string text = "\x96\xE2\x91\xE8\x83\x65\x83\x4C\x83\x58\x83\x67" + eol;
    for (const std::string& item : questions) {
      for (std::string_view field : SplitItem(item).texts) {
        if (random.Int(0, 9) == 0)
          text += random.Int(0, 1) ? eol : "/ " + random.Text(0, 40) + eol;
        text += field;
        text += eol;
      }
    }
    PutFile(path, text);

    Document document;
    ScriptedHost host;
    host.file_dialog_answers.push_back(path);
    std::string import_path;
    EXPECT_EQ(ImportQuestionText(document, host, import_path),
              static_cast<int>(questions.size()));
    EXPECT_EQ(Questions(document, 0), questions);
    EXPECT_EQ(host.LastMessageText(),
              std::to_string(questions.size()) + "問読み込みました");
  }
}

}  // namespace
}  // namespace vexlorm
