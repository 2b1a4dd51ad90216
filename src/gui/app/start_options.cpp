/*
 * Answers the usage and version options from the command line alone; the first one found wins, so
 * "--version --help" prints only the version.
 */
#include "app/start_options.h"

#include <cstdio>
#include <string_view>

#include "version/version.h"

namespace vexlorm {

namespace {

constexpr char kUsage[] =
    "使い方:\n"
    "  vexlorm [SOURCE.KZX]\n"
    "      問題ソースを開いて編集します（省略すると新しい問題ソース）\n"
    "  vexlorm --help | --version\n"
    "  vexlorm --check-install\n"
    "      ヘルプファイルと3-Dモジュールの場所を表示します\n"
    "「--help」などの名前のファイルは「./--help」のように指定します\n";

}  // namespace

std::optional<int> AnswerInformationOptions(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      // Output is buffered, so a full disk may show only at the flush; the exit status is then 1.
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (arg == "--version") {
      std::printf("vexlorm %s\n", kVersionNumber);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
  }
  return std::nullopt;
}

}  // namespace vexlorm
