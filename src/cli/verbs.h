// The verbs of vexlorm-cli. Each takes the words after the verb and returns
// the exit status.
#ifndef VEXLORM_CLI_VERBS_H_
#define VEXLORM_CLI_VERBS_H_

#include <string>
#include <vector>

namespace vexlorm {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure =
    1;  // a refusal or a failure, already reported
inline constexpr int kExitUsage = 2;
// `check`: no problem, but questions that have duplicates.
inline constexpr int kExitDuplicatesOnly = 3;

using Words = std::vector<std::string>;

int MakeVerb(const Words& words);
int DumpVerb(const Words& words);
int ImportVerb(const Words& words);
int ExportVerb(const Words& words);
int CheckVerb(const Words& words);
int ProofVerb(const Words& words);

}  // namespace vexlorm

#endif  // VEXLORM_CLI_VERBS_H_
