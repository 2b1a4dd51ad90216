/*
 * Turns the quiz driver setting into a program start without a shell. StartQuizDriver decodes the
 * setting to UTF-8, has SplitCommandWords cut it into words, and gives the host the first word as
 * program and the rest, with the quiz data path last, as arguments. QuizDriverStartFailureText
 * runs the same splitter, so its message names the first word too.
 */
#include "quiz_data/quiz_driver_start.h"

#include "platform/cp932_convert.h"
#include "platform/format.h"
#include "platform/host.h"

namespace vexlorm {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
}  // namespace

std::optional<std::vector<std::string>> SplitCommandWords(
    std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word.empty() so that a quoted empty string still counts: '' x gives an empty
  // word and then x.
  bool in_word = false;
  for (std::size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (IsBlank(c)) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
      continue;
    }
    in_word = true;
    if (c == '\'') {
      std::size_t close = command.find('\'', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      word.append(command.substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i >= command.size()) return std::nullopt;
        const char d = command[i];
        if (d == '"') break;
        if (d == '\\' && i + 1 < command.size()) {
          const char e = command[i + 1];
          if (e == '\\' || e == '"' || e == '$' || e == '`' || e == '\n') {
            if (e != '\n') word.push_back(e);
            ++i;
            // Goes to the loop's own ++i, so an escaped quote is not taken for the closing one.
            // Before other characters the backslash stays: "\x" gives \x.
            continue;
          }
        }
        word.push_back(d);
      }
    } else if (c == '\\') {
      if (i + 1 >= command.size()) return std::nullopt;
      if (command[i + 1] != '\n') word.push_back(command[i + 1]);
      ++i;
    } else {
      word.push_back(c);
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

bool StartQuizDriver(Host& host, const std::string& quiz_driver_cp932,
                     const std::string& quiz_data_path) {
  std::optional<std::string> command = Cp932ToUtf8(quiz_driver_cp932);
  if (!command) return false;
  std::optional<std::vector<std::string>> words = SplitCommandWords(*command);
  if (!words || words->empty()) return false;
  std::vector<std::string> arguments(words->begin() + 1, words->end());
  // Added after the split, so blanks or quotes in the path cannot break it into more arguments.
  arguments.push_back(quiz_data_path);
  return host.StartProgram(words->front(), arguments);
}

std::string QuizDriverStartFailureText(const std::string& quiz_driver_cp932) {
  // Stays the whole setting when it has no first word or cannot be split.
  std::string program = Cp932ToDisplay(quiz_driver_cp932);
  if (std::optional<std::vector<std::string>> words =
          SplitCommandWords(program);
      words && !words->empty())
    program = words->front();
  return Format(
      "%sを起動できません\n出題プログラムは「ファイル」メニューの"
      "「環境設定」で設定します",
      program.c_str());
}

}  // namespace vexlorm
