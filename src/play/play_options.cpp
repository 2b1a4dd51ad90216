/*
 * Turns the command line into a PlayOptions value in two separate scans: one looks for a help or
 * version request and answers it, the other reads everything else strictly and stops at the first
 * mistake with a message for the user. Numbers go through one digits-only parser, so signs, blanks
 * and trailing letters are refused alike for each numeric option. Genres change here from the
 * numbers a user types (1 to 8, 0 for all) to the program's own. A seed may stay unset; a separate
 * call then draws one from the system.
 */
#include "play_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>

#include "platform/format.h"
#include "play/quiz.h"
#include "quiz_data/quiz_data_format.h"
#include "version/version.h"

namespace vexlorm {

namespace {

constexpr int kMaxTimeLimitSeconds = 3600;

constexpr char kUsage[] =
    "使い方:\n"
    "  vexlorm-play [オプション] [QUIZ.KZQ]\n"
    "      けざもデータを出題します（省略するとファイルを選びます）\n"
    "  vexlorm-play --help | --version\n"
    "オプション:\n"
    "  --genre N       ジャンルN (1～8、0は全ジャンル) ですぐに始めます\n"
    "  --count N       1回の問題数 (最初は10)\n"
    "  --seed N        問題と選択肢の順番をこの数で決めます "
    "(同じ数なら同じ順番)\n"
    "  --time-limit SECONDS  1問の制限時間 (1～3600秒、最初はなし)。\n"
    "                  時間切れは不正解です\n"
    "  --delete-input  読み込んだファイルを消します (テストプレイ用)\n"
    "  --print-round   ウィンドウを開かず、1回分の出題順を標準出力に書きます\n"
    "                  (--genreを省くと全ジャンル)。1行に1問、\n"
    "                  「ジャンル 問題 順番」を空白1つで区切ります:\n"
    "                  ジャンルは1～8、問題はデータファイルのそのジャンルでの\n"
    "                  番号 (1から)、順番は表示する順の元の選択肢番号5桁\n"
    "                  (1が正解)。例: 3 17 41253\n"
    "キー:\n"
    "  ジャンル選択  1～8: ジャンル  0: 全ジャンル  +/-, ←/→: 問題数\n"
    "  問題          1～5: 答える  Space/Enter: 次へ  Esc: ジャンル選択へ\n"
    "  結果          Enter: もう一度  Esc: ジャンル選択へ\n"
    "  マウスだけでも遊べます: "
    "答えをクリック、「次へ」か問題文のクリックで次へ\n"
    "  Ctrl+Q: 終了\n";

// A decimal number without sign or blanks, within [low, high].
std::optional<std::uint64_t> ParseNumber(std::string_view text,
                                         std::uint64_t low,
                                         std::uint64_t high) {
  // The largest 64-bit value has 20 digits, so longer text is refused at once, even if it is only
  // padded with zeros.
  if (text.empty() || text.size() > 20) return std::nullopt;
  // strtoull would skip leading blanks and accept a sign, turning "-1" into a huge value, so
  // anything but digits is refused first.
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // strtoull reports overflow through errno but does not clear it on success; an old ERANGE would
  // refuse a good number.
  errno = 0;
  // A string_view need not end in a NUL, which strtoull relies on.
  const std::string digits(text);
  const unsigned long long value = std::strtoull(digits.c_str(), nullptr, 10);
  if (errno == ERANGE || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> AnswerPlayInformationOptions(int argc,
                                                const char* const* argv) {
  // This scan does not know which options take a value, so "--seed --help" prints the usage too.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      // The flush brings out write errors that buffering would hide, so a failed write ends with
      // 1.
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (arg == "--version") {
      std::printf("vexlorm-play %s\n", kVersionNumber);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
  }
  return std::nullopt;
}

bool ParsePlayOptions(int argc, const char* const* argv, PlayOptions* options,
                      std::string* error) {
  *options = PlayOptions();
  bool only_files = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg(argv[i]);
    if (!only_files && arg == "--") {
      only_files = true;
      continue;
    }
    // The empty test also guards arg[0]; an empty argument counts as a file name, while a lone "-"
    // is an unknown option.
    if (only_files || arg.empty() || arg[0] != '-') {
      if (options->path) {
        *error = "ファイルは一つだけ指定してください";
        return false;
      }
      options->path = std::string(arg);
      continue;
    }
    if (arg == "--delete-input") {
      options->delete_input = true;
      continue;
    }
    if (arg == "--print-round") {
      options->print_round = true;
      continue;
    }
    std::string_view name = arg;
    std::optional<std::string_view> value;
    if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    // The name is checked before a value is fetched, so "--level 2" is told as an unknown option.
    if (name != "--genre" && name != "--count" && name != "--seed" &&
        name != "--time-limit") {
      *error = Format("知らないオプションです: %s", argv[i]);
      return false;
    }
    if (!value) {
      if (i + 1 >= argc) {
        *error = Format("%sには数を続けてください", std::string(name).c_str());
        return false;
      }
      // The next argument is taken whatever it looks like, so "--genre -1" gets the range message.
      value = std::string_view(argv[++i]);
    }
    if (name == "--genre") {
      const auto n = ParseNumber(*value, 0, kGenreCount);
      if (!n) {
        *error = "--genreには0～8を指定してください";
        return false;
      }
      // "3" becomes 2 and "8" becomes 7, while 0 becomes kAllGenres.
      options->genre = *n == 0 ? kAllGenres : static_cast<int>(*n) - 1;
    } else if (name == "--count") {
      const auto n = ParseNumber(*value, 1, kMaxQuestionTotal);
      if (!n) {
        *error =
            Format("--countには1～%dを指定してください", kMaxQuestionTotal);
        return false;
      }
      options->count = static_cast<int>(*n);
    } else if (name == "--time-limit") {
      const auto n = ParseNumber(*value, 1, kMaxTimeLimitSeconds);
      if (!n) {
        *error = Format("--time-limitには1～%d (秒) を指定してください",
                        kMaxTimeLimitSeconds);
        return false;
      }
      options->time_limit = static_cast<int>(*n);
    } else {
      const auto n = ParseNumber(*value, 0, UINT64_MAX);
      if (!n) {
        *error = "--seedには0以上の整数を指定してください";
        return false;
      }
      options->seed = *n;
    }
  }
  // Checked after the loop, because the file may follow the option.
  if (options->print_round && !options->path) {
    *error = "--print-roundにはけざもデータのファイルを指定してください";
    return false;
  }
  return true;
}

std::uint64_t RoundSeed(const PlayOptions& options) {
  if (options.seed) return *options.seed;
  std::random_device device;
  // Two 32-bit draws fill the high and the low half of the seed.
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace vexlorm
