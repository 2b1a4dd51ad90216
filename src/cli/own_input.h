// A verb must never write over a file it reads: the output would be made from
// a file that the writing itself destroys.
#ifndef VEXLORM_CLI_OWN_INPUT_H_
#define VEXLORM_CLI_OWN_INPUT_H_

#include <string>

namespace vexlorm {

class Host;

// True (after a file error naming `output`) when `output` is the file
// `input` names: the same device and inode, through any link or spelling.
bool RefuseOwnInput(Host& host, const std::string& input,
                    const std::string& output);

}  // namespace vexlorm

#endif  // VEXLORM_CLI_OWN_INPUT_H_
