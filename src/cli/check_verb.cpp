// vexlorm-cli check SOURCE.KZX [--no-duplicates]: every problem that would
// stop `make` or break a reader, then every question that has a duplicate,
// one line each on standard output as "SOURCE:LINE: text".
#include <cstdio>
#include <optional>

#include "cli_args.h"
#include "console_host.h"
#include "document/document.h"
#include "platform/cp932_convert.h"
#include "platform/format.h"
#include "proof/duplicate_questions.h"
#include "proof/set_problems.h"
#include "source/source_file.h"
#include "verbs.h"

namespace vexlorm {

int CheckVerb(const Words& words) {
  std::optional<CliArgs> args = ParseCliArgs(words, {}, 1, {"--no-duplicates"});
  if (!args) return kExitUsage;
  const std::string& source = args->positional[0];
  ConsoleHost host;
  Document document;
  if (LoadSource(document, host, source) != SourceLoadResult::kLoaded)
    return kExitFailure;
  document.source_path = source;

  // The whole list is made before a line of it is written: a check that
  // stops half-way (out of memory) leaves no half list.
  std::string out;
  const std::vector<SetProblem> problems = FindSetProblems(document);
  for (const SetProblem& problem : problems)
    out += Format("%s:%d: %s\n", source.c_str(), problem.line,
                  problem.text.c_str());
  std::vector<DuplicateRow> duplicates;
  if (!args->Flag("--no-duplicates"))
    duplicates = FindDuplicateQuestions(document);
  for (const DuplicateRow& row : duplicates) {
    out += Format("%s:%d: ジャンル%d 問%d: %s (グループ%d) %s\n",
                  source.c_str(), row.line, row.genre + 1, row.question + 1,
                  DuplicateKindText(row.kind), row.group,
                  Cp932ToDisplay(row.question_text).c_str());
  }
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() ||
      std::fflush(stdout) != 0) {
    PrintError("標準出力に書き込めません");
    return kExitFailure;
  }
  if (!problems.empty()) return kExitFailure;
  return duplicates.empty() ? kExitOk : kExitDuplicatesOnly;
}

}  // namespace vexlorm
