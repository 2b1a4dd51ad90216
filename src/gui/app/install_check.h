// --check-install: tells where the editor finds its help file and its 3-D
// module, looking as a run looks, so that an installation can be checked
// where no display is (the offscreen platform is used).
#ifndef VEXLORM_APP_INSTALL_CHECK_H_
#define VEXLORM_APP_INSTALL_CHECK_H_

namespace vexlorm {

// Prints one line for the help file and one for the 3-D module on standard
// output; 0 when both were found and the module loaded, 1 otherwise.
int CheckInstallation(int argc, char* argv[]);

}  // namespace vexlorm

#endif  // VEXLORM_APP_INSTALL_CHECK_H_
