// Running out of memory inside a command: the command is stopped at the
// dispatch, "メモリが足りません" is shown, the document is as it was before
// the command, and the window goes on answering. The failure is injected by
// the scripted host at a chosen event of the command, never by exhausting
// real memory.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "document/genre_list_view.h"
#include "gui/support/gui_fixture.h"
#include "quiz_data/quiz_data_writer.h"
#include "support/temp_directory.h"

using namespace vexlorm;

class OutOfMemoryTest : public QObject {
  Q_OBJECT
 private slots:
  void CommandThatRunsOutLeavesTheDocumentAsItWas();
};

namespace {

const std::string kOneQuestionFile =
    "KZX - Source file for 'KEZAMO' - 1.00\n\n\n"
    "G1\n1\nQ\nA\nB\nC\nD\nE\n"
    "G2\n0\nG3\n0\nG4\n0\nG5\n0\nG6\n0\nG7\n0\nG8\n0\n";

struct Picture {
  std::vector<std::vector<std::string>> entries;
  std::vector<std::vector<int>> selected;
  std::vector<int> carets;
  std::array<std::string, kGenreCount> names;
  int current;
  bool modified;
  std::string source, quiz, player;
  QString title;
  bool operator==(const Picture&) const = default;
};

Picture Take(GuiFixture& f) {
  const Document& d = f.document();
  Picture p{{},
            {},
            {},
            d.GenreNames(),
            d.current_genre(),
            d.modified(),
            d.source_path,
            d.quiz_data_path,
            d.player_data_file_name,
            f.window().windowTitle()};
  for (int g = 0; g < kGenreCount; ++g) {
    p.entries.push_back(d.List(g).Entries().Strings());
    p.selected.push_back(d.List(g).SelectedIndices());
    p.carets.push_back(d.List(g).Caret());
  }
  return p;
}

// Throws std::bad_alloc at the first host event that starts with `prefix`.
void FailAt(ScriptedHost& host, const std::string& prefix) {
  host.before_event = [&host, prefix](const std::string& event) {
    if (event.rfind(prefix, 0) != 0) return;
    host.before_event = nullptr;
    throw std::bad_alloc();
  };
}

struct Case {
  const char* name;
  int command;
  // Prepares the command's input in the fixture and chooses where it fails.
  std::function<void(GuiFixture&, const TempDirectory&)> arrange;
};

}  // namespace

void OutOfMemoryTest::CommandThatRunsOutLeavesTheDocumentAsItWas() {
  // The failure must never unwind through Qt's own frames (Qt says so when
  // one reaches its event loop).
  QTest::failOnWarning(QRegularExpression("exception"));
  const Case cases[] = {
      // The source reader clears the document before it reads.
      {"Open, after the document was cleared", CM_OPEN,
       [](GuiFixture& f, const TempDirectory& dir) {
         PutFile(dir.File("OTHER.KZX"), kOneQuestionFile);
         f.host.message_answers = {MessageResult::kNo};
         f.host.file_dialog_answers = {dir.File("OTHER.KZX")};
         FailAt(f.host, "busy:");
       }},
      {"loading quiz data, after the questions went in", CM_LOADDATA,
       [](GuiFixture& f, const TempDirectory& dir) {
         Document made;
         for (int g = 0; g < kGenreCount; ++g) FillGenre(made, g, 2);
         made.quiz_data_path = dir.File("MADE.KZQ");
         QCOMPARE(GenerateQuizData(made, 0, f.host), GenerateResult::kWritten);
         f.host.message_answers = {MessageResult::kNo};
         f.host.file_dialog_answers = {made.quiz_data_path};
         FailAt(f.host, "ready");
       }},
      {"import, after the questions went in", CM_IMPORT,
       [](GuiFixture& f, const TempDirectory& dir) {
         PutFile(dir.File("Q.QT1"),
                 "title\nQ1\nA\nB\nC\nD\nE\nQ2\nA\nB\nC\nD\nE\n");
         f.host.file_dialog_answers = {dir.File("Q.QT1")};
         FailAt(f.host, "message:");
       }},
      // Replace-all across the genres, before its count is shown.
      {"replace all, after every replacement", CM_REPLACE,
       [](GuiFixture& f, const TempDirectory&) {
         WhenModalOpens([&f](QWidget* dialog) {
           dialog->findChild<QLineEdit*>("14001")->setText("A");
           dialog->findChild<QLineEdit*>("14002")->setText("Z");
           dialog->findChild<QCheckBox*>("14004")->setChecked(true);
           dialog->findChild<QCheckBox*>("14009")->setChecked(true);
           FailAt(f.host, "message:置換:");
           dialog->findChild<QPushButton*>("14007")->click();
         });
       }},
      // Inside the question dialog: one question registered, then the
      // next registration fails (at its warning beep).
      {"add question, inside the dialog", CM_ADDQUESTION,
       [](GuiFixture& f, const TempDirectory&) {
         WhenModalOpens([&f](QWidget* dialog) {
           dialog->findChild<QPlainTextEdit*>("10001")->setPlainText("new");
           for (int k = 1; k <= 5; ++k)
             dialog->findChild<QLineEdit*>(QString::number(10001 + k))
                 ->setText("c");
           dialog->findChild<QPushButton*>("1")->click();
           FailAt(f.host, "beep:");
           dialog->findChild<QPlainTextEdit*>("10001")->setPlainText(
               QString(200, 'x'));
           for (int k = 1; k <= 5; ++k)
             dialog->findChild<QLineEdit*>(QString::number(10001 + k))
                 ->setText("c");
           dialog->findChild<QPushButton*>("1")->click();
         });
       }},
  };
  for (const Case& c : cases) {
    TempDirectory dir;
    Settings settings;
    settings.can_read_kzq = 1;
    GuiFixture f(settings);
    for (int g = 0; g < kGenreCount; ++g) FillGenre(f.document(), g, 2 + g);
    f.document().source_path = dir.File("MINE.KZX");
    f.document().SetTitle("MINE.KZX");
    f.document().SwitchGenre(2);
    f.document().SelectSingleItem(2, 1);
    f.document().SetModified(true);
    c.arrange(f, dir);
    const Picture before = Take(f);
    const std::size_t shown = f.host.messages.size();

    f.window().DispatchCommand(c.command);

    QVERIFY2(!f.host.before_event, c.name);  // the failure did happen
    QVERIFY2(Take(f) == before, c.name);
    QVERIFY2(f.host.messages.size() > shown, c.name);
    const MessageBoxRequest& last = f.host.messages.back();
    QCOMPARE(last.text, std::string("メモリが足りません"));
    QCOMPARE(last.title, std::string("エラー"));
    QCOMPARE(last.icon, MessageIcon::kError);
    // The lists on screen follow the document.
    for (int g = 0; g < kGenreCount; ++g)
      QCOMPARE(f.window().ListView(g)->model()->rowCount(),
               f.document().List(g).Count());
    QCOMPARE(f.window().CurrentListView(), f.window().ListView(2));
    // And the window answers the next command.
    f.window().DispatchCommand(CM_SELECTALL);
    QCOMPARE(f.document().List(2).SelectedCount(),
             f.document().List(2).Count());
    f.window().DispatchCommand(CM_GENRE1 + 4);
    QCOMPARE(f.document().current_genre(), 4);
    QVERIFY(f.window().ListView(4)->isVisible());
  }
}

QTEST_MAIN(OutOfMemoryTest)
#include "out_of_memory_test.moc"
