// The find and replace dialogs in the real window: their controls, the
// enabling of their buttons, what they keep between openings, Escape, and
// the repeat commands around a replace-all.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "commands/commands.h"
#include "document/genre_list_view.h"
#include "gui/support/gui_fixture.h"
#include "platform/cp932.h"

using namespace vexlorm;

// Drives the find and replace commands through a window built by GuiFixture and checks the
// document, the stored search state and the host's recorded beeps and messages. Each test first
// hands WhenModalOpens a callback that works the coming dialog, then dispatches the command; the
// order matters, because the callback must be in place before the dialog opens. The callbacks copy
// what they see into locals of the test, and the checks follow once the dispatch has returned.
// Each test builds its own fixture, so no search state passes from one test to the next.
class SearchTest : public QObject {
  Q_OBJECT
 private slots:
  void ControlsAndTabOrder();
  void ButtonsFollowTheSearchText();
  void ValuesAreKeptBetweenOpenings();
  void EscapeKeepsTheValuesButTheModeFollowsTheCommand();
  void TextWithoutCodePage932FormIsRefused();
  void TextsAreCutAtACharacterBoundaryAndALineBreak();
  void RepeatKeysGreyedAfterReplaceAllUntilUpOrDown();
  void ReplaceAllByItsMnemonicActsAtOnce();
  void TypedTextFindsTheOtherCodeOfItsCharacters();
};

namespace {

// Looks a control up by its numeric object name. The default T is enough for sending keys or
// reading the enabled state; name the real class to reach its own members. A control of another
// class than T counts as not found: the result is then null, after a warning with the id.
template <typename T = QWidget>
T* Child(QWidget* dialog, const char* id) {
  T* child = dialog->findChild<T*>(QString::fromLatin1(id));
  if (!child) qWarning("no control %s", id);
  return child;
}

// The control must exist in the dialog, since the result of Child is used directly. 14007, for
// example, is asked for in the replace dialog and not in the find dialog.
bool Enabled(QWidget* dialog, const char* id) {
  return Child(dialog, id)->isEnabled();
}

// Object names of the controls in tab order, starting at the search field.
QStringList TabOrder(QWidget* dialog) {
  QStringList names;
  QWidget* first = Child(dialog, "14001");
  QWidget* w = first;
  // The focus chain is a ring that also holds widgets Tab never stops at, so the walk ends when it
  // is back at the first field and the policy test picks the tab stops. Being enabled plays no
  // part: 14005 and 14006 are listed although an empty search text disables them.
  do {
    if (w->focusPolicy() & Qt::TabFocus) names << w->objectName();
    w = w->nextInFocusChain();
  } while (w && w != first);
  return names;
}

// Builds one list entry: the question line and five more lines, so Item("ab") is
// "ab\n1\n2\n3\n4\n5". The added lines hold digits only, so the letters the tests search for can
// match in the question line alone.
std::string Item(const std::string& question) {
  return question + "\n1\n2\n3\n4\n5";
}

// Puts the questions at the top of a genre and selects the first. The genre index counts from 0,
// so 2 is the third genre. The selection matters as the starting point: a search begins beside the
// caret's question, not on it, which is why several tests put a non-matching "x" first.
void Fill(Document& document, int genre,
          const std::vector<std::string>& questions) {
  ListBox& list = document.List(genre);
  list.InsertStrings(0, questions);
  document.SelectSingleItem(genre, 0);
}

}  // namespace

void SearchTest::ControlsAndTabOrder() {
  GuiFixture f;
  QStringList find_order, replace_order;
  QString find_caption, replace_caption, find_default, replace_default;
  QStringList replace_texts;
  // Values are recorded here and compared after the dispatch. A QCOMPARE that failed inside the
  // lambda would return from the lambda alone, skipping the Escape that closes the dialog and
  // letting the test run on.
  WhenModalOpens([&](QWidget* dialog) {
    find_caption = dialog->objectName() + ":" + dialog->windowTitle();
    find_order = TabOrder(dialog);
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->isDefault()) find_default = b->objectName();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  f.window().DispatchCommand(CM_FIND);
  WhenModalOpens([&](QWidget* dialog) {
    replace_caption = dialog->objectName() + ":" + dialog->windowTitle();
    replace_order = TabOrder(dialog);
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->isDefault()) replace_default = b->objectName();
    // The texts are compared with their "&" marks, so the mnemonics are checked too; Alt+A for
    // 14007 is used by a later test.
    replace_texts << Child<QCheckBox>(dialog, "14004")->text()
                  << Child<QPushButton>(dialog, "14007")->text()
                  << Child<QCheckBox>(dialog, "14009")->text();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  f.window().DispatchCommand(CM_REPLACE);

  QCOMPARE(find_caption, QString::fromUtf8("14000:検索"));
  QCOMPARE(replace_caption, QString::fromUtf8("15000:置換"));
  QCOMPARE(find_order,
           QStringList({"14001", "14003", "14004", "14005", "14006", "2"}));
  // The replace dialog is not the find order with additions at the end: 14002 follows the search
  // field, 14007 comes before the two direction buttons, and 14009 is last, after "2".
  QCOMPARE(replace_order,
           QStringList({"14001", "14002", "14003", "14004", "14007", "14005",
                        "14006", "2", "14009"}));
  QCOMPARE(replace_texts,
           QStringList({QString::fromUtf8("ジャンルを越えて置換(&G)"),
                        QString::fromUtf8("全置換(&A)"),
                        QString::fromUtf8("置換確認しない(&C)")}));
  // With 14006 as the default button in both dialogs, Return searches downward.
  QCOMPARE(find_default, QString("14006"));
  QCOMPARE(replace_default, QString("14006"));
}

void SearchTest::ButtonsFollowTheSearchText() {
  GuiFixture f;
  QList<bool> states;  // 14005, 14006, 14007 after each step
  const auto record = [&](QWidget* dialog) {
    states << Enabled(dialog, "14005") << Enabled(dialog, "14006")
           << Enabled(dialog, "14007");
  };
  WhenModalOpens([&](QWidget* dialog) {
    record(dialog);  // opened with an empty searchText
    auto* edit = Child<QLineEdit>(dialog, "14001");
    QTest::keyClicks(edit, "a");
    record(dialog);
    QTest::keyClick(edit, Qt::Key_Backspace);
    record(dialog);
    // The replacement text plays no part.
    QTest::keyClicks(Child<QLineEdit>(dialog, "14002"), "x");
    record(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  f.window().DispatchCommand(CM_REPLACE);
  // Four steps of three flags: empty gives three false, "a" three true, Backspace three false, and
  // "x" in the replacement field leaves them false.
  QCOMPARE(states, QList<bool>({false, false, false, true, true, true, false,
                                false, false, false, false, false}));

  // Set in the stored state rather than typed, so the buttons must be right from the opening
  // itself and not only after an edit of the field.
  f.workspace().search.searchText = "abc";
  bool up = false, down = false;
  WhenModalOpens([&](QWidget* dialog) {
    up = Enabled(dialog, "14005");
    down = Enabled(dialog, "14006");
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  f.window().DispatchCommand(CM_FIND);
  QVERIFY(up && down);
}

void SearchTest::ValuesAreKeptBetweenOpenings() {
  GuiFixture f;
  Document& doc = f.document();
  Fill(doc, 0, {Item("abc"), Item("x"), Item("abc"), Item("ABC")});
  Fill(doc, 2, {Item("ABC")});
  // Fill left the caret on the first question. Starting at index 2 instead gives the upward search
  // a match to find at 0, past the "x" at 1.
  doc.SelectSingleItem(0, 2);

  // Up from the caret, case ignored, across genres.
  WhenModalOpens([&](QWidget* dialog) {
    QTest::keyClicks(Child(dialog, "14001"), "abc");
    Child<QCheckBox>(dialog, "14003")->setChecked(true);
    Child<QCheckBox>(dialog, "14004")->setChecked(true);
    Child<QPushButton>(dialog, "14005")->click();
  });
  f.window().DispatchCommand(CM_FIND);
  QCOMPARE(doc.current_genre(), 0);
  QCOMPARE(doc.CurrentList().Caret(), 0);

  // The next opening shows the same values and searches downward again:
  // Return presses the default button.
  QString text;
  bool case_checked = false, across_checked = false;
  int direction_while_open = 0;
  WhenModalOpens([&](QWidget* dialog) {
    text = Child<QLineEdit>(dialog, "14001")->text();
    case_checked = Child<QCheckBox>(dialog, "14003")->isChecked();
    across_checked = Child<QCheckBox>(dialog, "14004")->isChecked();
    // Read while the dialog is still open, to show that the direction left at -1 by the earlier Up
    // is reset on opening and not by the button pressed afterwards.
    direction_while_open = f.workspace().search.direction;
    QTest::keyClick(Child(dialog, "14001"), Qt::Key_Return);
  });
  f.window().DispatchCommand(CM_FIND);
  QCOMPARE(text, QString("abc"));
  QVERIFY(case_checked && across_checked);
  QCOMPARE(direction_while_open, +1);
  // Down from 0 skips "x" and stops at 2. The first repeat then reaches "ABC" at 3, which matches
  // because case is ignored, and the second goes past the empty genre 1 to genre index 2.
  QCOMPARE(doc.CurrentList().Caret(), 2);
  QCOMPARE(doc.CurrentList().SelectedIndices(), std::vector<int>{2});

  // Repeats go on from there, into genre 3, and show it.
  f.window().DispatchCommand(CM_FINDNEXT);
  QCOMPARE(doc.CurrentList().Caret(), 3);
  f.window().DispatchCommand(CM_FINDNEXT);
  QCOMPARE(doc.current_genre(), 2);
  QVERIFY(f.window().CurrentListView() == f.window().ListView(2));
  QVERIFY(f.window().ListView(2)->isVisible());
  QVERIFY(f.host.beeps.empty());
  // No match is left, so the search beeps and stays where it is instead of wrapping round to genre
  // 0.
  f.window().DispatchCommand(CM_FINDNEXT);
  QCOMPARE(f.host.beeps, std::vector<BeepSound>{BeepSound::kAsterisk});
  QCOMPARE(doc.current_genre(), 2);

  // The replace dialog shares the search text and the options.
  QString replace_search;
  bool replace_case = false;
  WhenModalOpens([&](QWidget* dialog) {
    replace_search = Child<QLineEdit>(dialog, "14001")->text();
    replace_case = Child<QCheckBox>(dialog, "14003")->isChecked();
    QTest::keyClicks(Child(dialog, "14002"), "Z");
    Child<QCheckBox>(dialog, "14009")->setChecked(true);
    Child<QPushButton>(dialog, "14006")->click();
  });
  f.window().DispatchCommand(CM_REPLACE);
  QCOMPARE(replace_search, QString("abc"));
  QVERIFY(replace_case);
  // The button stores the dialog's values even though the search that follows finds nothing.
  QCOMPARE(f.workspace().search.replaceText, std::string("Z"));
  QCOMPARE(f.workspace().search.noConfirm, 1);
  // Nothing below genre 3's only question: a beep, and nothing changed.
  QCOMPARE(f.host.beeps.size(), std::size_t{2});
  QCOMPARE(doc.CurrentList().Caret(), 0);
  QVERIFY(!doc.modified());
  QString replace_text;
  bool no_confirm = false;
  WhenModalOpens([&](QWidget* dialog) {
    replace_text = Child<QLineEdit>(dialog, "14002")->text();
    no_confirm = Child<QCheckBox>(dialog, "14009")->isChecked();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  f.window().DispatchCommand(CM_REPLACE);
  QCOMPARE(replace_text, QString("Z"));
  QVERIFY(no_confirm);
}

void SearchTest::EscapeKeepsTheValuesButTheModeFollowsTheCommand() {
  GuiFixture f;
  Document& doc = f.document();
  Fill(doc, 0, {Item("x"), Item("ab"), Item("ab")});
  // A reference to the live state, so the checks below see what each dialog has just stored.
  SearchState& search = f.workspace().search;

  WhenModalOpens([&](QWidget* dialog) {
    QTest::keyClicks(Child(dialog, "14001"), "ab");
    QTest::keyClicks(Child(dialog, "14002"), "c");
    Child<QCheckBox>(dialog, "14009")->setChecked(true);
    Child<QPushButton>(dialog, "14005")->click();  // Up from the first: nothing
  });
  f.window().DispatchCommand(CM_REPLACE);
  QCOMPARE(search.replaceMode, 1);
  QCOMPARE(search.direction, -1);
  QCOMPARE(f.host.beeps.size(), std::size_t{1});

  // A find dialog left with Escape: texts and options stay, the direction is
  // down again, and the repeat keys now find instead of replacing.
  WhenModalOpens([&](QWidget* dialog) {
    QTest::keyClicks(Child(dialog, "14001"), "zzz");
    Child<QCheckBox>(dialog, "14003")->setChecked(true);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  f.window().DispatchCommand(CM_FIND);
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  // "zzz" and the ticked case box were given up with Escape; what stays is what the last button
  // press stored.
  QCOMPARE(search.searchText, std::string("ab"));
  QCOMPARE(search.caseOption, 0);
  QCOMPARE(search.replaceText, std::string("c"));
  QCOMPARE(search.replaceMode, 0);
  QCOMPARE(search.direction, +1);

  // Confirmation was switched off in the replace dialog, so a repeat still in replace mode would
  // turn the "ab" at index 1 into "c" without asking. The unchanged text and the unmodified
  // document show that it only finds.
  f.window().DispatchCommand(CM_FINDNEXT);
  QCOMPARE(doc.CurrentList().Caret(), 1);
  QCOMPARE(doc.List(0).Text(1), Item("ab"));
  QVERIFY(!doc.modified());
}

void SearchTest::TextWithoutCodePage932FormIsRefused() {
  GuiFixture f;
  bool still_open = false;
  WhenModalOpens([&](QWidget* dialog) {
    // The emoji has no code page 932 form, so the whole text is refused rather than stored as "a"
    // or with a substitute character.
    Child<QLineEdit>(dialog, "14001")->setText(QString::fromUtf8("a😀"));
    Child<QPushButton>(dialog, "14006")->click();
    // Taken right after the click: the message must leave the dialog open and active, so that the
    // text can be corrected. The Escape below is then needed to end it.
    still_open =
        dialog->isVisible() && QApplication::activeModalWidget() == dialog;
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  f.window().DispatchCommand(CM_FIND);
  QVERIFY(still_open);
  QCOMPARE(f.host.messages.size(), std::size_t{1});
  QCOMPARE(f.host.messages[0].title, std::string("検索"));
  QCOMPARE(f.host.messages[0].owner, MessageOwner::kActiveDialog);
  QVERIFY(f.workspace().search.searchText.empty());
}

void SearchTest::TextsAreCutAtACharacterBoundaryAndALineBreak() {
  GuiFixture f;
  // The single-byte "a" shifts the two-byte characters to odd lengths, which makes the cut meet a
  // character's middle unless it is adjusted.
  QString typed = "a" + QString(200, QChar(0x30A2));  // "a" and 200 x "ア"
  WhenModalOpens([&](QWidget* dialog) {
    Child<QLineEdit>(dialog, "14001")->setText(typed);
    // Pasted lines: only the first is kept, so no LF reaches a question.
    Child<QLineEdit>(dialog, "14002")->setText("ab\ncd");
    Child<QPushButton>(dialog, "14006")->click();
  });
  f.window().DispatchCommand(CM_REPLACE);
  const SearchState& search = f.workspace().search;
  // The text is 401 bytes in code page 932. The 253 kept are 1 + 126 * 2; a 254th would be the
  // first half of the next character.
  QCOMPARE(search.searchText.size(), std::size_t{253});
  QVERIFY(EndsOnCharBoundary(search.searchText));
  QCOMPARE(search.replaceText, std::string("ab"));
}

void SearchTest::RepeatKeysGreyedAfterReplaceAllUntilUpOrDown() {
  GuiFixture f;
  Document& doc = f.document();
  Fill(doc, 0, {Item("ab"), Item("x ab ab")});
  QAction* next = f.window().Action(CM_FINDNEXT);
  QAction* previous = f.window().Action(CM_FINDPREV);

  WhenModalOpens([&](QWidget* dialog) {
    QTest::keyClicks(Child(dialog, "14001"), "ab");
    QTest::keyClicks(Child(dialog, "14002"), "c");
    Child<QCheckBox>(dialog, "14009")->setChecked(true);
    Child<QPushButton>(dialog, "14007")->click();
  });
  f.window().DispatchCommand(CM_REPLACE);
  // One match in the first question and two in the second: the count is of replacements, not of
  // changed questions. The message belongs to the main window, as the dialog has closed by then.
  QCOMPARE(f.host.LastMessageText(), std::string("3個置換しました"));
  QCOMPARE(f.host.messages.back().owner, MessageOwner::kMainWindow);
  QCOMPARE(doc.List(0).Text(1), Item("x c c"));
  QVERIFY(!next->isEnabled());
  QVERIFY(!previous->isEnabled());

  // Cancelling a dialog changes nothing; closing one with Down does.
  WhenModalOpens(
      [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  f.window().DispatchCommand(CM_FIND);
  QVERIFY(!next->isEnabled());
  WhenModalOpens(
      [](QWidget* dialog) { Child<QPushButton>(dialog, "14006")->click(); });
  f.window().DispatchCommand(CM_FIND);
  // No "ab" is left after the replace-all, so this Down finds nothing; pressing the button is
  // enough to enable both repeat commands.
  QVERIFY(next->isEnabled());
  QVERIFY(previous->isEnabled());
}

// Alt+A closes the dialog within the key press, as a click does: Qt's own
// answer to a mnemonic would click the button only 100 ms later.
void SearchTest::ReplaceAllByItsMnemonicActsAtOnce() {
  GuiFixture f;
  Document& doc = f.document();
  Fill(doc, 0, {Item("ab"), Item("x ab")});
  bool closed_at_once = false;
  WhenModalOpens([&](QWidget* dialog) {
    QTest::keyClicks(Child(dialog, "14001"), "ab");
    QTest::keyClicks(Child(dialog, "14002"), "c");
    Child<QCheckBox>(dialog, "14009")->setChecked(true);
    QTest::keyClick(dialog, Qt::Key_A, Qt::AltModifier);
    // Read before the event loop can run again, so a delayed click would still show the dialog
    // here. It also comes before CloseAtEnd is given the dialog, so that object cannot be the
    // cause of the closing.
    closed_at_once = !dialog->isVisible();
    CloseAtEnd close{dialog};
  });
  f.window().DispatchCommand(CM_REPLACE);
  QVERIFY(closed_at_once);
  QCOMPARE(f.host.LastMessageText(), std::string("2個置換しました"));
  QCOMPARE(doc.List(0).Text(1), Item("x c"));
}

// "≒" and "纊" typed convert to 0x81E0 and 0xFA5C; questions from older
// files may hold them as 0x8790 and 0xED40.
void SearchTest::TypedTextFindsTheOtherCodeOfItsCharacters() {
  GuiFixture f;
  Document& doc = f.document();
  // From the caret on "x", the search for "≒" must stop at index 1, where a plain comparison of
  // the typed bytes 0x81E0 with the stored 0x8790 would find nothing.
  Fill(doc, 0, {Item("x"), Item("a\x87\x90"), Item("\xED\x40\x87\x90")});
  WhenModalOpens([&](QWidget* dialog) {
    Child<QLineEdit>(dialog, "14001")->setText(QString::fromUtf8("≒"));
    Child<QPushButton>(dialog, "14006")->click();
  });
  f.window().DispatchCommand(CM_FIND);
  QCOMPARE(doc.CurrentList().Caret(), 1);
  QVERIFY(f.host.beeps.empty());

  WhenModalOpens([&](QWidget* dialog) {
    Child<QLineEdit>(dialog, "14001")->setText(QString::fromUtf8("纊"));
    Child<QLineEdit>(dialog, "14002")->setText("Z");
    Child<QCheckBox>(dialog, "14009")->setChecked(true);
    Child<QPushButton>(dialog, "14007")->click();
  });
  f.window().DispatchCommand(CM_REPLACE);
  QCOMPARE(f.host.LastMessageText(), std::string("1個置換しました"));
  QCOMPARE(doc.List(0).Text(1), Item("a\x87\x90"));
  // Only the matched character is replaced. The 0x8790 after it keeps its older code, so a
  // replacement does not convert the rest of the question.
  QCOMPARE(doc.List(0).Text(2), Item("Z\x87\x90"));
}

// Supplies main with a QApplication, which the widgets need, and runs the private slots as tests.
// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(SearchTest)
#include "search_test.moc"
