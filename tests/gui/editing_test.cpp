// Typing questions in the edit dialog, moving them with cut, copy and paste
// through the real main window, the greying of paste, and renaming genres.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "commands/commands.h"
#include "document/genre_list_view.h"
#include "gui/support/gui_fixture.h"
#include "ui/selector_bar.h"

using namespace vexlorm;

// Each slot runs on its own GuiFixture. The dialogs are modal, so a test first hands
// WhenModalOpens the steps to play inside the dialog, then gives the command or key that opens it,
// and checks the outcome afterwards. What the steps see goes into locals declared before the
// lambda. A failing QCOMPARE or QVERIFY inside a lambda returns from the lambda only, and the
// guard declared at its top is destroyed on that path too.
class EditingTest : public QObject {
  Q_OBJECT
 private slots:
  void AddModeInsertsBeforeCaretThenAfterEachNewOne();
  void AddModeOnMarkerAppends();
  void ModifyReplacesInPlaceAndKeepsUntouchedBytes();
  void RegisterButtonOnlyWhileAllSixHoldText();
  void DiscardPromptOnlyWhenDirty();
  void RefusedTextsKeepDialogOpenWithOneMessage();
  void NoLineBreakEntersAnyBox();
  void ByteCounterTurnsRedOverTheLimit();
  void CutAndPasteMoveQuestionsBetweenGenres();
  void GreyedPasteIgnoresCtrlV();
  void GenreRenameUpdatesMenuAndComboAndIsAChange();
  void GenreNameWithoutCp932FormIsRefused();
  // QTest calls the slot ending in _data first, then runs the test of the same name once for each
  // row it added.
  void AltKeyWithoutAMnemonicTypesNothing_data();
  void AltKeyWithoutAMnemonicTypesNothing();
};

namespace {

// Widgets are found by object name, which is a control number written as text. findChild gives
// null when either the name or the widget type does not match.
QPlainTextEdit* QuestionBox(QWidget* dialog) {
  return dialog->findChild<QPlainTextEdit*>("10001");
}
// k runs from 1 to 5, so choice 1 is "10002" and choice 5 is "10006". With k = 0 the number would
// be the question's, which is no QLineEdit and so would not be found.
QLineEdit* ChoiceBox(QWidget* dialog, int k) {
  return dialog->findChild<QLineEdit*>(QString::number(10001 + k));
}
// In both dialogs "1" registers or accepts and "2" leaves.
QPushButton* Button(QWidget* dialog, const char* id) {
  return dialog->findChild<QPushButton*>(id);
}
// Fills all six boxes, because button "1" is enabled only while each of them holds text. The
// choices become C1 to C5, which Item() repeats.
void FillBoxes(QWidget* dialog, const QString& question) {
  QuestionBox(dialog)->setPlainText(question);
  for (int k = 1; k <= 5; ++k)
    ChoiceBox(dialog, k)->setText(QString("C%1").arg(k));
}
// The stored form of what FillBoxes entered: six lines parted by LF, with none after the last.
// Item("N1") is "N1\nC1\nC2\nC3\nC4\nC5".
std::string Item(const std::string& question) {
  return question + "\nC1\nC2\nC3\nC4\nC5";
}

}  // namespace

void EditingTest::AddModeInsertsBeforeCaretThenAfterEachNewOne() {
  GuiFixture f;
  // Gives Q0 to Q3. The list also counts the end marker, so it has 5 entries now and 7 once two
  // questions are added.
  FillGenre(f.document(), 0, 4);
  f.document().SelectSingleItem(0, 2);
  QString title, cancel_text;
  QRect dialog_frame;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    title = dialog->windowTitle();
    cancel_text = Button(dialog, "2")->text();
    // Taken while the dialog is open; frameGeometry is in screen coordinates, as is the list's
    // origin it is compared with below.
    dialog_frame = dialog->frameGeometry();
    FillBoxes(dialog, "N1");
    // Moves the focus away from the question box, so the check after the click shows that
    // registering brings it back.
    ChoiceBox(dialog, 5)->setFocus();
    Button(dialog, "1")->click();
    // The boxes are empty again and the question box has the focus.
    QCOMPARE(QuestionBox(dialog)->toPlainText(), QString());
    QCOMPARE(ChoiceBox(dialog, 5)->text(), QString());
    QCOMPARE(dialog->focusWidget(), QuestionBox(dialog));
    FillBoxes(dialog, "N2");
    QTest::keyClick(QuestionBox(dialog),
                    Qt::Key_Return);  // Enter registers too
    Button(dialog, "2")->click();     // nothing typed since: closes
  });
  f.window().DispatchCommand(CM_ADDQUESTION);
  QCOMPARE(title, QString("問題の追加"));
  QCOMPARE(cancel_text, QString("戻る"));
  const QWidget* list_view = f.window().CurrentListView();
  // Centred over the list: left = list left + (list width - dialog width) / 2.
  const QPoint origin = list_view->mapToGlobal(QPoint(0, 0));
  QCOMPARE(
      dialog_frame.topLeft(),
      QPoint(origin.x() + (list_view->width() - dialog_frame.width()) / 2,
             origin.y() + (list_view->height() - dialog_frame.height()) / 2));
  const ListBox& list = f.document().List(0);
  QCOMPARE(list.Count(), 7);
  // The caret stood at 2, on Q2. N1 goes in at 2 and N2 behind it at 3, which pushes Q2 to 4, and
  // the caret and the selection move with it.
  QCOMPARE(list.Text(2), Item("N1"));
  QCOMPARE(list.Text(3), Item("N2"));
  QCOMPARE(list.Text(4).substr(0, 3), std::string("Q2\n"));
  QCOMPARE(list.Caret(), 4);
  QCOMPARE(list.SelectedIndices(), std::vector<int>{4});
  QVERIFY(f.document().modified());
  QVERIFY(f.host.messages.empty());
  // The status counts positions from 1 and leaves the marker out: caret 4 reads #0005, and 7
  // entries are 6 questions.
  QVERIFY(
      f.window().Selector()->status()->text().startsWith("#0005  問題数 6問"));
}

void EditingTest::AddModeOnMarkerAppends() {
  GuiFixture f;
  FillGenre(f.document(), 0, 2);
  // With two questions, index 2 is the end marker. Adding there puts the question in front of it,
  // so the marker stays last, now at index 3.
  f.document().SelectSingleItem(0, 2);
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    FillBoxes(dialog, "last");
    Button(dialog, "1")->click();
    Button(dialog, "2")->click();
  });
  f.window().DispatchCommand(CM_ADDQUESTION);
  const ListBox& list = f.document().List(0);
  QCOMPARE(list.Count(), 4);
  QCOMPARE(list.Text(2), Item("last"));
  QCOMPARE(list.Text(3), std::string(kEndOfDataMarker));
}

void EditingTest::ModifyReplacesInPlaceAndKeepsUntouchedBytes() {
  GuiFixture f;
  FillGenre(f.document(), 0, 3);
  // 0x87 0x90 is a duplicate code that ICU turns into 0x81 0xE0 on the way
  // back: an untouched box must keep the bytes it was given.
  const std::string question = "\x87\x90 kept";
  // Set on the list directly instead of typed, so that the duplicate code really is in the
  // document before the dialog opens.
  f.document().List(0).SetText(1, question + "\nA\nB\nC\nD\nE");
  f.document().SelectSingleItem(0, 1);
  QString title, cancel_text, shown_choice;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    title = dialog->windowTitle();
    cancel_text = Button(dialog, "2")->text();
    shown_choice = ChoiceBox(dialog, 3)->text();
    QVERIFY(Button(dialog, "1")->isEnabled());
    ChoiceBox(dialog, 1)->setText("right");
    Button(dialog, "1")->click();
  });
  // Return in the list opens the dialog on the question at the caret, here in its modify form, as
  // the title checked below shows.
  QTest::keyClick(f.window().CurrentListView(), Qt::Key_Return);
  QCOMPARE(title, QString("問題の修正"));
  QCOMPARE(cancel_text, QString("取消"));
  QCOMPARE(shown_choice, QString("C"));
  const ListBox& list = f.document().List(0);
  QCOMPARE(list.Count(), 4);
  QCOMPARE(list.Text(1), question + "\nright\nB\nC\nD\nE");
  QCOMPARE(list.Caret(), 1);
  QCOMPARE(list.SelectedIndices(), std::vector<int>{1});
  QVERIFY(f.document().modified());
}

void EditingTest::RegisterButtonOnlyWhileAllSixHoldText() {
  GuiFixture f;
  // One sample of the button for each stage, in order. They are compared in one go after the
  // dialog, where a failing QCOMPARE ends the test itself.
  std::vector<bool> enabled;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    QPushButton* ok = Button(dialog, "1");
    enabled.push_back(ok->isEnabled());  // all empty
    QTest::keyClicks(QuestionBox(dialog), "q");
    for (int k = 1; k <= 4; ++k) QTest::keyClicks(ChoiceBox(dialog, k), "c");
    enabled.push_back(ok->isEnabled());  // choice 5 still empty
    QTest::keyClicks(ChoiceBox(dialog, 5), "c");
    enabled.push_back(ok->isEnabled());  // all six
    QTest::keyClick(ChoiceBox(dialog, 2), Qt::Key_Backspace);
    enabled.push_back(ok->isEnabled());  // choice 2 emptied
    QTest::keyClick(QuestionBox(dialog),
                    Qt::Key_Return);  // a greyed default does nothing
    // Ends the dialog directly instead of through button 2, which may ask about the typed text;
    // the check below expects no message at all.
    static_cast<QDialog*>(dialog)->done(0);
  });
  f.window().DispatchCommand(CM_ADDQUESTION);
  QCOMPARE(enabled, (std::vector<bool>{false, false, true, false}));
  // One entry is the end marker alone: Return on the disabled button registered nothing.
  QCOMPARE(f.document().List(0).Count(), 1);
  QVERIFY(f.host.messages.empty());
}

void EditingTest::DiscardPromptOnlyWhenDirty() {
  GuiFixture f;
  bool closed_at_once = false;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    Button(dialog, "2")->click();
    closed_at_once = !dialog->isVisible();
  });
  f.window().DispatchCommand(CM_ADDQUESTION);
  QVERIFY(closed_at_once);
  QVERIFY(f.host.messages.empty());

  FillGenre(f.document(), 0, 1);
  f.document().SelectSingleItem(0, 0);
  bool open_after_no = false, closed_after_yes = false;
  // The answers are used in order: No keeps the dialog open after Escape, and Yes lets the click
  // on button 2 close it.
  f.host.message_answers = {MessageResult::kNo, MessageResult::kYes};
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    QTest::keyClicks(ChoiceBox(dialog, 2), "x");
    QTest::keyClick(dialog, Qt::Key_Escape);  // Escape is button 2
    open_after_no = dialog->isVisible();
    Button(dialog, "2")->click();
    closed_after_yes = !dialog->isVisible();
  });
  f.window().DispatchCommand(CM_EDITQUESTION);
  QVERIFY(open_after_no);
  QVERIFY(closed_after_yes);
  // The first dialog left no message, so both belong to this one: one for Escape and one for
  // button 2.
  QCOMPARE(f.host.messages.size(), std::size_t(2));
  QCOMPARE(f.host.messages[0].title, std::string("問題の修正"));
  QCOMPARE(f.host.messages[0].text, std::string("変更を破棄しますか？"));
  QCOMPARE(f.host.messages[0].buttons, MessageButtons::kYesNo);
  QCOMPARE(f.host.messages[0].icon, MessageIcon::kQuestion);
  // Choice 2 had an extra "x" on screen, yet the stored question is as FillGenre wrote it.
  QCOMPARE(f.document().List(0).Text(0), std::string("Q0\nA\nB\nC\nD\nE"));
  QVERIFY(!f.document().modified());
}

void EditingTest::RefusedTextsKeepDialogOpenWithOneMessage() {
  GuiFixture f;
  bool still_open = false;
  QString question_after;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    // The limits are 116 bytes for the question and 28 for a choice, so 117 and 29 are each one
    // byte too many. Choice 2 is refused for another reason: its emoji has no code page 932 form.
    FillBoxes(dialog, QString(117, 'q'));
    ChoiceBox(dialog, 2)->setText(QString::fromUtf8("絵文字\xF0\x9F\x98\x80"));
    ChoiceBox(dialog, 3)->setText(QString(29, 'c'));
    Button(dialog, "1")->click();
    still_open = dialog->isVisible();
    question_after = QuestionBox(dialog)->toPlainText();
  });
  f.window().DispatchCommand(CM_ADDQUESTION);
  QVERIFY(still_open);
  QCOMPARE(question_after, QString(117, 'q'));
  QCOMPARE(f.document().List(0).Count(), 1);
  QVERIFY(!f.document().modified());
  // The three refusals share one message, a line for each box in box order, and the dialog stays
  // open with its text so that it can be corrected.
  QCOMPARE(f.host.messages.size(), std::size_t(1));
  QCOMPARE(f.host.messages[0].title, std::string("エラー"));
  QCOMPARE(f.host.messages[0].text,
           std::string("問題の文字長がオーバーしています\n"
                       "選択肢2に使えない文字があります\n"
                       "選択肢3の文字長がオーバーしています\n"));
  QCOMPARE(f.host.beeps, std::vector<BeepSound>{BeepSound::kExclamation});
}

void EditingTest::NoLineBreakEntersAnyBox() {
  GuiFixture f;
  QString question, choice;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    QPlainTextEdit* box = QuestionBox(dialog);
    QTest::keyClicks(box, "ab");
    // Plain Return registers, so the forms with Ctrl and Shift are tried here, followed by a paste
    // holding both CRLF and LF. Breaks are dropped and not turned into spaces: "ab" and
    // "c\r\nd\ne" give "abcde".
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::clipboard()->setText("c\r\nd\ne");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    question = box->toPlainText();
    QLineEdit* line = ChoiceBox(dialog, 1);
    QApplication::clipboard()->setText("x\ny\rz");
    // Covers LF and a lone CR by paste; the next line covers a Unicode line separator set from
    // code, which passes through neither keyboard nor clipboard.
    line->paste();
    line->setText(line->text() + QString::fromUtf8("\xE2\x80\xA8w"));  // U+2028
    choice = line->text();
    static_cast<QDialog*>(dialog)->done(0);
  });
  f.window().DispatchCommand(CM_ADDQUESTION);
  QCOMPARE(question, QString("abcde"));
  QCOMPARE(choice, QString("xyzw"));
  QCOMPARE(f.document().List(0).Count(), 1);
}

void EditingTest::ByteCounterTurnsRedOverTheLimit() {
  GuiFixture f;
  QStringList texts;
  std::vector<bool> red;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    // A counter is named "bytes" and the number of its box, so bytes10004 belongs to choice 3.
    auto* question_count = dialog->findChild<QLabel*>("bytes10001");
    auto* choice_count = dialog->findChild<QLabel*>("bytes10004");
    QVERIFY(question_count && choice_count);
    // Red as drawn, whatever sets the colour.
    auto is_red = [](QLabel* l) {
      // Looks for one clearly red pixel in the drawn label. The bounds are loose because smoothed
      // glyph edges blend with the background; white fails on green and blue, black on red.
      const QImage image = l->grab().toImage();
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          const QColor c = image.pixelColor(x, y);
          if (c.red() > 180 && c.green() < 90 && c.blue() < 90) return true;
        }
      return false;
    };
    // 19 double-byte characters: 38 bytes.
    QuestionBox(dialog)->setPlainText(
        QString::fromUtf8("あいうえおかきくけこさしすせそたちつて"));
    texts << question_count->text();
    red.push_back(is_red(question_count));
    QuestionBox(dialog)->setPlainText(QString(117, 'q'));
    texts << question_count->text();
    red.push_back(is_red(question_count));
    // Exactly at the limit, so it must not turn red: the colour starts one byte over, as with 117
    // of 116.
    ChoiceBox(dialog, 3)->setText(QString(28, 'c'));
    texts << choice_count->text();
    red.push_back(is_red(choice_count));
    static_cast<QDialog*>(dialog)->done(0);
  });
  f.window().DispatchCommand(CM_ADDQUESTION);
  QCOMPARE(texts, (QStringList{"38/116", "117/116", "28/28"}));
  QCOMPARE(red, (std::vector<bool>{false, true, false}));
}

void EditingTest::CutAndPasteMoveQuestionsBetweenGenres() {
  GuiFixture f;
  FillGenre(f.document(), 0, 5);
  ListBox& list = f.document().List(0);
  // Clears the selection first, so that exactly Q1 and Q3 are cut. The gap between them shows that
  // separate entries are taken, in list order.
  list.SetAllSelected(false);
  list.SetSelected(1, true);
  list.SetSelected(3, true);
  f.window().DispatchCommand(CM_CUT);
  // CR ends each question, while LF parts the lines inside it.
  QCOMPARE(*f.host.clipboard,
           std::string("Q1\nA\nB\nC\nD\nE\rQ3\nA\nB\nC\nD\nE\r"));
  // Five questions and the marker make 6 entries, and the cut leaves 4. The caret lands at 1,
  // where the first cut question stood and Q2 is now.
  QCOMPARE(list.Count(), 4);
  QCOMPARE(list.Caret(), 1);
  QCOMPARE(list.SelectedIndices(), std::vector<int>{1});
  QVERIFY(f.window().Action(CM_PASTE)->isEnabled());

  FillGenre(f.document(), 2, 3);
  f.document().SwitchGenre(2);
  f.document().SelectSingleItem(2, 1);
  f.window().DispatchCommand(CM_PASTE);
  const ListBox& other = f.document().List(2);
  // Three questions and the marker make 4 entries, and the paste adds 2. The block goes in at
  // index 1, ahead of the question that was selected.
  QCOMPARE(other.Count(), 6);
  QCOMPARE(other.Text(1), std::string("Q1\nA\nB\nC\nD\nE"));
  QCOMPARE(other.Text(2), std::string("Q3\nA\nB\nC\nD\nE"));
  // The caret and selection stay on the question the block went before.
  QCOMPARE(other.Caret(), 3);
  QCOMPARE(other.SelectedIndices(), std::vector<int>{3});
  // This is the genre's own Q1, pushed from 1 to 3; the pasted Q1 is the one at index 1.
  QCOMPARE(other.Text(3).substr(0, 3), std::string("Q1\n"));
}

void EditingTest::GreyedPasteIgnoresCtrlV() {
  GuiFixture f;
  GenreListView* view = f.window().CurrentListView();
  emit view->Notified();  // the list's notification with an empty clipboard
  QAction* paste = f.window().Action(CM_PASTE);
  QVERIFY(!paste->isEnabled());
  // Another program puts questions on the clipboard; until the list's next
  // notification the item stays greyed and its key does nothing.
  f.host.clipboard = "X\nA\nB\nC\nD\nE\r";
  QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
  // Still the marker alone, so the key pasted nothing. The same key adds an entry below, once the
  // notification has enabled the action.
  QCOMPARE(f.document().List(0).Count(), 1);
  emit view->Notified();
  QVERIFY(paste->isEnabled());
  QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(f.document().List(0).Count(), 2);
}

void EditingTest::GenreRenameUpdatesMenuAndComboAndIsAChange() {
  GuiFixture f;
  // Genre 5 is current while genres 2 to 4 are renamed, so the combo must still stand at index 5
  // after its texts have changed.
  f.document().SwitchGenre(5);
  QString first_box;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    QCOMPARE(dialog->objectName(), QString("16000"));
    QCOMPARE(dialog->windowTitle(), QString("ジャンル名の設定"));
    // Box 16100 + n holds the name of genre n, counted from 0, whereas the default names count
    // from 1.
    first_box = dialog->findChild<QLineEdit*>("16100")->text();
    dialog->findChild<QLineEdit*>("16102")->setText(QString::fromUtf8("歴史"));
    dialog->findChild<QLineEdit*>("16103")->setText(QString(20, 'n'));
    // 15 single bytes and a double-byte character: 17 bytes, cut to 15.
    dialog->findChild<QLineEdit*>("16104")->setText(QString(15, 'h') +
                                                    QString::fromUtf8("あ"));
    Button(dialog, "1")->click();
  });
  f.window().DispatchCommand(CM_GENRENAMES);
  QCOMPARE(first_box, QString("ジャンル1"));
  QCOMPARE(f.document().GenreName(2), std::string("\x97\xF0\x8E\x6A"));  // 歴史
  // A name holds 16 bytes, so twenty "n" are cut to 16. After 15 "h" only the first half of the
  // double-byte character would fit, so the whole character goes and 15 bytes remain.
  QCOMPARE(f.document().GenreName(3), std::string(16, 'n'));
  QCOMPARE(f.document().GenreName(4), std::string(15, 'h'));
  QCOMPARE(f.document().GenreName(0), DefaultGenreName(0));
  // The mnemonic and the shortcut count from 1, so genre 2 gets 3 in both places.
  QCOMPARE(f.window().Action(CM_GENRE1 + 2)->text(), QString("&3 歴史\tAlt+3"));
  QComboBox* combo = f.window().Selector()->combo();
  QCOMPARE(combo->itemText(2), QString("歴史"));
  QCOMPARE(combo->itemText(3), QString(16, 'n'));
  QCOMPARE(combo->currentIndex(), 5);
  // The names are part of the file: a change to be saved, which closing
  // asks about, until undo brings the saved names back.
  QVERIFY(f.document().modified());
  QVERIFY(f.window().Selector()->status()->text().endsWith("変更あり"));
  // Cancel at the save question keeps the window open, so the test can go on to undo.
  f.host.message_answers = {MessageResult::kCancel};
  f.window().Action(CM_EXIT)->trigger();  // Ctrl+Q
  QCOMPARE(f.host.LastMessageText(),
           std::string("このデータは変更されています。保存しますか？"));
  QVERIFY(f.window().isVisible());
  // A single undo takes back all the names changed in one dialog; otherwise the document would
  // still count as modified.
  f.window().DispatchCommand(CM_UNDO);
  QCOMPARE(f.document().GenreName(2), DefaultGenreName(2));
  QVERIFY(!f.document().modified());
  // The same names again change nothing: no step, so the rename can still
  // be redone.
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    Button(dialog, "1")->click();
  });
  f.window().DispatchCommand(CM_GENRENAMES);
  QVERIFY(!f.document().modified());
  QVERIFY(f.window().editor().history().CanRedo());
}

void EditingTest::GenreNameWithoutCp932FormIsRefused() {
  GuiFixture f;
  bool still_open = false;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    // A good name next to the refused one: genre 1 keeping its default below shows that one bad
    // name holds back the others too.
    dialog->findChild<QLineEdit*>("16101")->setText("ok");
    dialog->findChild<QLineEdit*>("16106")->setText(
        QString::fromUtf8("\xF0\x9F\x98\x80"));
    Button(dialog, "1")->click();
    still_open = dialog->isVisible();
    Button(dialog, "2")->click();
  });
  f.window().DispatchCommand(CM_GENRENAMES);
  QVERIFY(still_open);
  // Box 16106 is genre 6 counted from 0, which the message calls 7.
  QCOMPARE(f.host.LastMessageText(),
           std::string("ジャンル7の名前に使えない文字があります\n"));
  QCOMPARE(f.document().GenreName(1), DefaultGenreName(1));  // nothing changed
}

// A row gives the command that opens the dialog, the box to type in, and the box Alt+2 should
// focus. An empty last column skips the Alt+2 part.
void EditingTest::AltKeyWithoutAMnemonicTypesNothing_data() {
  QTest::addColumn<int>("command");
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("mnemonic_goes_to");  // Alt+2 moves here
  // The value is cast so that its type matches the int column, which QTest requires.
  QTest::newRow("question") << int(CM_ADDQUESTION) << "10001"
                            << "";
  QTest::newRow("choice") << int(CM_ADDQUESTION) << "10003"
                          << "";
  QTest::newRow("genre name") << int(CM_GENRENAMES) << "16100"
                              << "16101";
}

void EditingTest::AltKeyWithoutAMnemonicTypesNothing() {
  QFETCH(int, command);
  QFETCH(QString, box);
  QFETCH(QString, mnemonic_goes_to);
  GuiFixture f;
  QString typed, focus_after_alt2;
  WhenModalOpens([&](QWidget* dialog) {
    CloseAtEnd guard{dialog};
    auto* target = dialog->findChild<QWidget*>(box);
    target->setFocus();
    for (Qt::Key key : {Qt::Key_6, Qt::Key_9, Qt::Key_X})
      QTest::keyClick(target, key, Qt::AltModifier);
    // A plain key still types.
    QTest::keyClick(target, Qt::Key_Y);
    // The row decides whether the box is a QLineEdit or a QPlainTextEdit, so both casts are tried
    // and the one that fits fills typed.
    if (auto* line = qobject_cast<QLineEdit*>(target)) typed = line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(target))
      typed = text->toPlainText();
    if (!mnemonic_goes_to.isEmpty()) {
      // Comes after typed has been read, because this key moves the focus to another box.
      QTest::keyClick(target, Qt::Key_2, Qt::AltModifier);
      focus_after_alt2 = QApplication::focusWidget()->objectName();
    }
    Button(dialog, "2")->click();
  });
  f.window().DispatchCommand(command);
  // The genre name box opens with a name already in it, so the test looks at the end of the text
  // and for stray characters instead of expecting "y" alone.
  QVERIFY2(typed.endsWith("y") && !typed.contains('6') &&
               !typed.contains('9') && !typed.contains('x'),
           qPrintable(typed));
  if (!mnemonic_goes_to.isEmpty()) QCOMPARE(focus_after_alt2, mnemonic_goes_to);
}

// Supplies main() with a QApplication. The .moc include after it is needed because a class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(EditingTest)
#include "editing_test.moc"
