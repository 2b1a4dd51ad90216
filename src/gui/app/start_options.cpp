/*
 * Turns the command line into a StartOptions in one pass from left to right. The first argument
 * that settles the outcome returns at once, so "--help --bogus" prints the usage with status 0,
 * while "--bogus --help" is refused with status 2. Qt's options are recognised only to be stepped
 * over; argv itself is left unchanged.
 */
#include "app/start_options.h"

#include <cstdio>
#include <string_view>

#include "version/version.h"

namespace vexlorm {

namespace {

constexpr char kUsage[] =
    "使い方:\n"
    "  vexlorm [--] [SOURCE.KZX]\n"
    "      問題ソースを開いて編集します（省略すると新しい問題ソース）\n"
    "  vexlorm --help | --version\n"
    "  vexlorm --check-install\n"
    "      ヘルプファイルと3-Dモジュールの場所を表示します\n"
    "「--help」などの名前のファイルは「./--help」のように、"
    "または「--」の後に指定します\n";

// Qt's own options, which QApplication takes out of the arguments; those
// that take the next argument as their value. Qt reads each with one dash
// or two.
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "style",           "stylesheet",         "display",       "geometry",
    "qmljsdebugger"};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "nograb",
                                         "dograb", "sync"};

enum class QtOption { kNone, kFlag, kWithValue, kWithValueAttached };

// Needs an argument that starts with a dash, since at least one character is cut off.
// "-style=fusion" gives the name "style" and kWithValueAttached; "--style" gives kWithValue.
QtOption QtOptionOf(std::string_view arg) {
  arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
  const std::size_t equals = arg.find('=');
  const std::string_view name = arg.substr(0, equals);
  for (std::string_view option : kQtOptionsWithValue) {
    if (name == option)
      return equals == std::string_view::npos ? QtOption::kWithValue
                                              : QtOption::kWithValueAttached;
  }
  // A flag takes no value, so "-sync=1" ends as kNone and is refused.
  if (equals == std::string_view::npos) {
    for (std::string_view flag : kQtFlags) {
      if (name == flag) return QtOption::kFlag;
    }
  }
  return QtOption::kNone;
}

StartOptions Refused(const char* what, std::string_view arg) {
  std::fprintf(stderr, "vexlorm: %s: %.*s\n", what,
               static_cast<int>(arg.size()), arg.data());
  std::fputs(kUsage, stderr);
  std::fflush(stderr);
  StartOptions refused;
  refused.exit_status = 2;
  return refused;
}

// Takes the result of fflush, so output that could not be written, as on a full disk, ends with
// status 1.
StartOptions Answered(int flushed) {
  StartOptions answered;
  answered.exit_status = flushed == 0 ? 0 : 1;
  return answered;
}

}  // namespace

StartOptions ReadStartOptions(int argc, const char* const* argv) {
  StartOptions options;
  bool files_only = false;
  // Kept apart from options.file because an empty argument also counts as the one file.
  bool have_file = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    // A lone "-" is a file name, and so is everything after the first "--", even a second "--".
    const bool is_option = !files_only && arg.size() > 1 && arg[0] == '-';
    if (!is_option) {
      if (have_file) return Refused("ファイルは1つだけ指定できます", arg);
      options.file.assign(arg);
      have_file = true;
      continue;
    }
    if (arg == "--") {
      files_only = true;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return Answered(std::fflush(stdout));
    } else if (arg == "--version") {
      std::printf("vexlorm %s\n", kVersionNumber);
      return Answered(std::fflush(stdout));
    } else if (arg == "--check-install") {
      // No return here: the arguments that follow are still checked.
      options.check_install = true;
    } else {
      switch (QtOptionOf(arg)) {
        case QtOption::kWithValue:
          if (i + 1 >= argc) return Refused("値がありません", arg);
          // Steps over the value so that it is not taken for the file: in "-style fusion a.kzx"
          // only a.kzx is.
          ++i;
          break;
        case QtOption::kFlag:
        case QtOption::kWithValueAttached:
          break;
        case QtOption::kNone:
          return Refused("不明なオプションです", arg);
      }
    }
  }
  return options;
}

}  // namespace vexlorm
