// The editor's saves and readers given paths that are not regular files, or
// files the user may not write: each is refused with its own message and the
// file's name, nothing on disk changes, and nothing waits on a FIFO.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "question_text/text_import.h"
#include "quiz_data/quiz_data_parse.h"
#include "quiz_data/quiz_data_writer.h"
#include "settings/settings.h"
#include "source/source_file.h"
#include "support/file_kind_fixtures.h"
#include "support/random_document.h"
#include "support/scripted_host.h"
#include "support/temp_directory.h"

namespace vexlorm {
namespace {

namespace fs = std::filesystem;

std::string FileError(const std::string& message, const std::string& path) {
  return message + "\nファイル名:" + path;
}

// The editor's two writers, each as the window runs it, succeeding or not.
struct Writer {
  const char* name;
  std::function<bool(Document&, ScriptedHost&, const std::string&)> save;
};

const Writer kWriters[] = {
    {"save source",
     [](Document& d, ScriptedHost& h, const std::string& path) {
       return SaveSource(d, h, path) == SaveResult::kSaved;
     }},
    {"make quiz data",
     [](Document& d, ScriptedHost& h, const std::string& path) {
       d.quiz_data_path = path;
       return GenerateQuizData(d, 0, h) == GenerateResult::kWritten;
     }},
};

// Something at a path that a save must not replace.
struct Target {
  const char* name;
  std::function<std::string(const std::string&)> make;
  mode_t type;
};

const Target kNotRegular[] = {
    {"FIFO", [](const std::string& d) { return MakeFifo(d + "/Q.KZQ"); },
     S_IFIFO},
    {"character device", [](const std::string& d) { return NullDevice(d); },
     S_IFCHR},
    {"directory",
     [](const std::string& d) {
       fs::create_directory(d + "/Q.KZQ");
       return d + "/Q.KZQ";
     },
     S_IFDIR},
    {"socket", [](const std::string& d) { return MakeSocket(d + "/Q.KZQ"); },
     S_IFSOCK},
};

TEST(EditorFileKindsTest, SavesRefuseWhatIsNotARegularFile) {
  for (const Writer& writer : kWriters) {
    for (const Target& target : kNotRegular) {
      SCOPED_TRACE(std::string(writer.name) + " onto a " + target.name);
      TempDirectory dir;
      const std::string path = target.make(dir.path());
      const std::vector<std::string> before = dir.Names();
      Document document;
      RandomCp932(3).Fill(document, 20, true);
      document.SetModified(true);
      ScriptedHost host;
      bool saved = true;
      EXPECT_TRUE(FinishesWithoutBlocking(
          [&] { saved = writer.save(document, host, path); },
          dir.File("Q.KZQ")));
      EXPECT_FALSE(saved);
      EXPECT_EQ(host.LastMessageText(),
                FileError("通常のファイルではないため保存できません", path));
      EXPECT_EQ(host.messages.back().title, "エラー");
      EXPECT_TRUE(document.modified());
      EXPECT_TRUE(IsOfType(path, target.type));
      EXPECT_EQ(dir.Names(), before);
    }
  }
}

// Root may write anything, so the saves run as an ordinary user; the child
// leaves the message it got beside the file.
TEST(EditorFileKindsTest, SavesRefuseAWriteProtectedFileAndKeepIt) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDirectory dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string path = dir.File("Q.KZQ");
    PutFile(path, "old bytes");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string message_file = dir.File("message");
    const std::optional<int> saved = RunAsOrdinaryUser([&] {
      Document document;
      RandomCp932(4).Fill(document, 20, true);
      ScriptedHost host;
      const bool ok = writer.save(document, host, path);
      PutFile(message_file, host.LastMessageText());
      return ok ? 1 : 0;
    });
    if (!saved) GTEST_SKIP() << "cannot run as a user without root's rights";
    EXPECT_EQ(*saved, 0);
    EXPECT_EQ(GetFile(message_file),
              FileError("ファイルが書き込み禁止です", path));
    EXPECT_EQ(GetFile(path), "old bytes");
  }
}

// The readers of the editor: open, load quiz data, import, the INI file.
TEST(EditorFileKindsTest, ReadersRefuseFifosAndDirectoriesWithoutBlocking) {
  const struct {
    const char* name;
    // Reads `path`; gives the message shown, or "" for none.
    std::function<std::string(Document&, ScriptedHost&, const std::string&)>
        read;
    bool document_kept;
  } readers[] = {
      {"open",
       [](Document& d, ScriptedHost& h, const std::string& path) {
         EXPECT_EQ(LoadSource(d, h, path), SourceLoadResult::kFailed);
         return h.LastMessageText();
       },
       false},  // a failed open leaves the document cleared
      {"load quiz data",
       [](Document& d, ScriptedHost& h, const std::string& path) {
         EXPECT_EQ(LoadQuizDataFile(d, h, path, "Q.KZQ"),
                   QuizDataLoadResult::kCannotOpen);
         return h.LastMessageText();
       },
       true},
      {"import",
       [](Document& d, ScriptedHost& h, const std::string& path) {
         h.file_dialog_answers.push_back(path);
         std::string import_path;
         EXPECT_EQ(ImportQuestionText(d, h, import_path), 0);
         return h.LastMessageText();
       },
       true},
      {"settings",
       [](Document&, ScriptedHost& h, const std::string& path) {
         Settings settings = LoadSettings(path);
         EXPECT_EQ(settings.w, 600);  // the default
         EXPECT_FALSE(SaveSettings(settings));
         return h.LastMessageText();
       },
       true},
  };
  for (const auto& reader : readers) {
    for (bool fifo : {true, false}) {
      SCOPED_TRACE(std::string(reader.name) +
                   (fifo ? ", FIFO" : ", directory"));
      TempDirectory dir;
      const std::string path = dir.File("Q.KZX");
      if (fifo) {
        MakeFifo(path);
      } else {
        fs::create_directory(path);
      }
      Document document;
      RandomCp932(5).Fill(document, 10, true);
      const std::string first(document.List(0).Text(0));
      ScriptedHost host;
      std::string message;
      EXPECT_TRUE(FinishesWithoutBlocking(
          [&] { message = reader.read(document, host, path); }, path));
      if (std::string(reader.name) == "settings") {
        EXPECT_EQ(message, "");  // settings fall back quietly
      } else {
        EXPECT_EQ(message, FileError("ファイルが開けません", path));
      }
      if (reader.document_kept) EXPECT_EQ(document.List(0).Text(0), first);
      EXPECT_TRUE(IsOfType(path, fifo ? S_IFIFO : S_IFDIR));
    }
  }
}

}  // namespace
}  // namespace vexlorm
