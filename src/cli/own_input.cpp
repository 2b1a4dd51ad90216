/*
 * Refuses an output that is the same file as the input, reporting the output's name through the
 * host.
 */
#include "own_input.h"

#include "platform/byte_file.h"
#include "platform/host.h"

namespace vexlorm {

bool RefuseOwnInput(Host& host, const std::string& input,
                    const std::string& output) {
  if (!IsSameFile(input, output)) return false;
  ShowFileError(host, "入力ファイルと同じファイルには書き込めません", output);
  return true;
}

}  // namespace vexlorm
