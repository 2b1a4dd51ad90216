// save_large_set PATH VARIANT: builds a set of 100,000 questions (VARIANT 0
// or 1 chooses its texts, so the two are told apart byte for byte), says
// "saving" on standard output, then saves it to PATH with SaveSource.
// Exit status 0 when the save succeeded. The crash test kills it at random
// moments of the save.
#include <cstdio>
#include <string>
#include <vector>

#include "document/document.h"
#include "platform/format.h"
#include "platform/host.h"
#include "source/source_file.h"

namespace {

// Nothing to show and no one to ask.
class SilentHost : public vexlorm::Host {
 public:
  vexlorm::MessageResult ShowMessage(
      const vexlorm::MessageBoxRequest& request) override {
    std::fprintf(stderr, "%s: %s\n", request.title.c_str(),
                 request.text.c_str());
    return vexlorm::MessageResult::kOk;
  }
  void Beep(vexlorm::BeepSound) override {}
  bool RunFileDialog(vexlorm::FileDialogRequest&) override { return false; }
  void BeginBusy(const std::string&) override {}
  void EndBusy() override {}
  bool SetClipboardQuestions(const std::string&, const std::string&) override {
    return false;
  }
  vexlorm::ClipboardState GetClipboardQuestions(std::string*) override {
    return vexlorm::ClipboardState::kAbsent;
  }
  vexlorm::ClipboardState ClipboardHasQuestions() override {
    return vexlorm::ClipboardState::kAbsent;
  }
  bool StartProgram(const std::string&,
                    const std::vector<std::string>&) override {
    return false;
  }
  void ShowHelpContents() override {}
  void QuitHelp() override {}
};

constexpr int kQuestions = 100000;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: save_large_set PATH VARIANT\n");
    return 2;
  }
  const std::string path = argv[1];
  const int variant = std::atoi(argv[2]);
  vexlorm::Document document;
  for (int g = 0; g < vexlorm::kGenreCount; ++g) {
    std::vector<std::string> items;
    const int count = kQuestions / vexlorm::kGenreCount;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
      // "問題" / "正解" / "選択肢" in code page 932, numbered. A letter after
      // a hex escape goes in a literal of its own, or it joins the escape.
      items.push_back(
          vexlorm::Format("\x96\xe2\x91\xe8 v%d g%d #%06d\n"
                          "\x90\xb3\x89\xf0%d\n"
                          "\x91\x49\x91\xf0\x8e\x88"
                          "A\n"
                          "\x91\x49\x91\xf0\x8e\x88"
                          "B\n"
                          "\x91\x49\x91\xf0\x8e\x88"
                          "C\n"
                          "\x91\x49\x91\xf0\x8e\x88%d",
                          variant, g, i, i, variant));
    }
    document.List(g).InsertStrings(0, std::move(items));
  }
  document.quiz_data_path = "SET.KZQ";
  document.player_data_file_name = variant ? "NEW.KZD" : "OLD.KZD";
  std::fputs("saving\n", stdout);
  std::fflush(stdout);
  SilentHost host;
  return vexlorm::SaveSource(document, host, path) ==
                 vexlorm::SaveResult::kSaved
             ? 0
             : 1;
}
