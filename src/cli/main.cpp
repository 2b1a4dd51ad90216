// vexlorm-cli: the editor's file operations for batch work and build
// scripts. Every verb runs the same core functions as the editor.
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "console_host.h"
#include "platform/byte_file.h"
#include "verbs.h"
#include "version/version.h"

namespace {

constexpr char kUsage[] =
    "使い方:\n"
    "  vexlorm-cli make SOURCE.KZX [-o QUIZ.KZQ] [-p PLAYER.KZD]\n"
    "      問題ソースからけざもデータを作成します\n"
    "  vexlorm-cli dump QUIZ.KZQ -o SOURCE.KZX\n"
    "      けざもデータを読み込んで問題ソースとして保存します\n"
    "  vexlorm-cli import TEXT.QT SOURCE.KZX --genre N [-o OUT.KZX]\n"
    "                     [--encoding auto|cp932|utf-8]\n"
    "      問題テキストをジャンルN(1～8)の最後に読み込んで保存します\n"
    "  vexlorm-cli import TABLE.csv|.tsv|.xlsx SOURCE.KZX [--genre N] [-o "
    "OUT.KZX]\n"
    "                     [--format csv|tsv|xlsx|qt] [--sheet NAME]\n"
    "                     [--encoding auto|cp932|utf-8] [--no-formula-guard]\n"
    "      表の問題をジャンル列のジャンル(列がなければジャンルN)の最後に\n"
    "      読み込んで保存します\n"
    "  vexlorm-cli export SOURCE.KZX\n"
    "                     --format csv|tsv|xlsx|gift|aiken|moodle|web\n"
    "                     [-o OUT] [--no-formula-guard]\n"
    "      問題をCSV・TSV・Excel・GIFT・Aiken・Moodle XML形式か、\n"
    "      ブラウザで遊べるWebクイズ (HTML) で書き出します\n"
    "      (-oがなければ標準出力へ)\n"
    "      表のセルは数式と取られないよう ' で始めます\n"
    "      (--no-formula-guard で書いたまま・読んだまま)\n"
    "  vexlorm-cli check SOURCE.KZX [--no-duplicates]\n"
    "      けざもデータの作成を妨げる問題と重複した問題を一覧にします\n"
    "  vexlorm-cli proof SOURCE.KZX [--format html|pdf] [-o OUT]\n"
    "      校正用の一覧をHTML (最初から) かPDF (A4) で作成します\n"
    "      (PDFは-oが必要、画面がなくても作れます)\n"
    "  vexlorm-cli --help | --version\n"
    "終了コード: 0 成功, 1 拒否または失敗, 2 使い方の誤り,\n"
    "            3 重複した問題だけがある (check)\n";

// The verb's exit status. Memory that runs out anywhere in a verb ends it
// with a message instead of an abort; the files it was writing are left
// out (a safe save removes its temporary file as the error passes), and
// standard output gets nothing, as every verb makes its output whole
// before writing it.
int RunVerb(const std::string& verb, const vexlorm::Words& words) {
  using namespace vexlorm;
  try {
    if (verb == "make") return MakeVerb(words);
    if (verb == "dump") return DumpVerb(words);
    if (verb == "import") return ImportVerb(words);
    if (verb == "export") return ExportVerb(words);
    if (verb == "check") return CheckVerb(words);
    if (verb == "proof") return ProofVerb(words);
  } catch (const std::bad_alloc&) {
    // A literal: making a message string could run out as well.
    std::fputs("メモリが足りません\n", stderr);
    return kExitFailure;
  } catch (const std::length_error&) {  // a size past what can be asked for
    std::fputs("メモリが足りません\n", stderr);
    return kExitFailure;
  }
  PrintError("不明なコマンドです: " + verb);
  std::fputs(kUsage, stderr);
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vexlorm;
  // Unlike the editor, the tool reads pipes and writes into devices and
  // FIFOs: `-o /dev/stdout`, `<(...)`.
  SetStreamPolicy(StreamPolicy::kAlsoStreams);
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  const std::string verb = words.front();
  words.erase(words.begin());
  if (verb == "--help" || verb == "-h") {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (verb == "--version") {
    std::printf("vexlorm-cli %s\n", kVersionNumber);
    return kExitOk;
  }
  return RunVerb(verb, words);
}
