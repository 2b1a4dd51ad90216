// The program's version number, shown by the about box and printed by
// `vexlorm --version` and `vexlorm-cli --version`.
#ifndef VEXLORM_APP_VERSION_H_
#define VEXLORM_APP_VERSION_H_

namespace vexlorm {

inline constexpr char kVersionNumber[] = "4.00";

}  // namespace vexlorm

#endif  // VEXLORM_APP_VERSION_H_
