// The file named on the command line: what becomes the document's name, and
// what must not.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "source/source_file.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

const std::string kOneQuestion =
    "KZX - Source file for 'KEZAMO' - 1.00\n\n\n"
    "G1\n1\nQ\nA\nB\nC\nD\nE\n"
    "G2\n0\nG3\n0\nG4\n0\nG5\n0\nG6\n0\nG7\n0\nG8\n0\n";

// Exit statuses of the child below.
enum ChildResult {
  kChildPassed = 0,
  kNoOrdinaryUser = 10,  // could not give up root's rights
  kFileReadable,         // the fixture does not hold for this user
  kAdopted,              // the unreadable file became the source path
  kWrongMessage,
  kSaveWrote,  // a later Save wrote somewhere without asking
};

// Root reads every file, so the refusal is tried in a child that has given
// up root's rights (user and group "nobody").
int RunAsOrdinaryUser(int (*body)(const std::string&),
                      const std::string& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 ||
                             ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(kNoOrdinaryUser);
    ::_exit(body(path));
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

int OpenUnreadableFile(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || ::access(path.c_str(), R_OK) == 0)
    return kFileReadable;
  Document document;
  ScriptedHost host;
  OpenCommandLineSource(document, host, path);
  if (!document.source_path.empty()) return kAdopted;
  if (host.LastMessageText() != "ファイルが開けません\nファイル名:" + path)
    return kWrongMessage;
  // Save has no name to write to and asks for one (cancelled here).
  document.SetModified(true);
  SaveSourceCommand(document, host);
  if (host.file_dialogs.size() != 1 || !document.modified()) return kSaveWrote;
  return kChildPassed;
}

TEST(CommandLineSourceTest, UnreadableFileIsNotAdopted) {
  TempDirectory dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string path = dir.File("Q.KZX");
  PutFile(path, kOneQuestion);
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  const int result = RunAsOrdinaryUser(OpenUnreadableFile, path);
  if (result == kNoOrdinaryUser || result == kFileReadable)
    GTEST_SKIP() << "no user here for whom an existing file is unreadable";
  EXPECT_EQ(result, kChildPassed);
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  EXPECT_EQ(GetFile(path), kOneQuestion);
}

// Bytes lost on the way (a launcher that converted the name) leave U+FFFD;
// such a name is not the author's and never becomes a new file.
TEST(CommandLineSourceTest, NameThatLostItsBytesIsRefused) {
  TempDirectory dir;
  PutFile(dir.File("\x96\xE2.KZX"), kOneQuestion);
  const std::string mangled = dir.File("\xEF\xBF\xBD\xEF\xBF\xBD.KZX");
  Document document;
  ScriptedHost host;
  OpenCommandLineSource(document, host, mangled);
  EXPECT_TRUE(document.source_path.empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text,
            "ファイル名に使えない文字があります\nファイル名:" + mangled);
  document.SetModified(true);
  SaveSourceCommand(document, host);
  EXPECT_EQ(host.file_dialogs.size(), 1u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"\x96\xE2.KZX"});
}

}  // namespace
}  // namespace vexlorm
