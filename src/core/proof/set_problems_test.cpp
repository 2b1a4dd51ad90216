#include "proof/set_problems.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "document/document.h"

namespace vexlorm {
namespace {

// genre, question, line, text
using Row = std::tuple<int, int, int, std::string>;

std::vector<Row> Rows(const Document& document) {
  std::vector<Row> rows;
  for (const SetProblem& p : FindSetProblems(document))
    rows.emplace_back(p.genre, p.question, p.line, p.text);
  return rows;
}

void FillEveryGenre(Document& document) {
  for (int g = 0; g < kGenreCount; ++g)
    document.List(g).InsertStrings(0, {"Q\na\nb\nc\nd\ne"});
}

TEST(SetProblemsTest, NamesThenEmptyGenresThenTextsWithTheirPlaces) {
  Document document;
  FillEveryGenre(document);
  document.source_path = "/sets/spring.KZX";
  document.quiz_data_path = "/sets/spring.TXT";
  document.List(1).DeleteString(0);
  document.List(3).InsertStrings(
      1, {"Q\na\n\nc\nd\ne", std::string(117, 'q') + "\na\nb\nc\nd\ne"});
  // Lines: genre 1 name 4, count 5, question 6-11; genre 2 name 12, count
  // 13; genre 3 name 14, count 15, question 16-21; genre 4 name 22, count
  // 23, questions 24-29, 30-35, 36-41.
  EXPECT_EQ(
      Rows(document),
      (std::vector<Row>{
          {-1, -1, 2, "けざもデータファイル名の拡張子は.KZQにしてください"},
          {1, -1, 13, "ジャンル2「ジャンル2」: 問題がありません"},
          {3, 1, 32, "ジャンル4「ジャンル4」の2問目: 選択肢2が空です"},
          {3, 2, 36,
           "ジャンル4「ジャンル4」の3問目: "
           "問題文が116バイトを超えています"},
      }));
}

TEST(SetProblemsTest, LooksAtTheNamesOnlyWhenThereAreAny) {
  Document document;
  FillEveryGenre(document);
  // Untitled: the make-data dialog asks for the names, so there is nothing
  // to find fault with yet.
  EXPECT_TRUE(FindSetProblems(document).empty());

  // No quiz data path: the names proposed from the source path count.
  document.source_path = "/sets/averyverylongname.KZX";
  EXPECT_TRUE(FindSetProblems(document).empty());
  document.player_data_file_name = "FAR/TOO/LONG.KZD";
  EXPECT_TRUE(FindSetProblems(document).empty()) << "replaced by the proposal";

  document.quiz_data_path = "/sets/spring.KZQ";
  EXPECT_EQ(
      Rows(document),
      (std::vector<Row>{
          {-1, -1, 3, "プレーヤーデータファイル名にはパスを指定できません"}}));
}

}  // namespace
}  // namespace vexlorm
