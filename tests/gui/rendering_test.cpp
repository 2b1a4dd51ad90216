// What the author sees, checked on the rendered pixels: the dialogs with and
// without the program's 3-D look, the byte counter's colour, the question
// box's three lines, the genre combo box's names, the lists' colours, the
// toolbar's pictures on a screen of two device pixels per pixel; what the
// window manager is told of the fixed-size dialogs, read back from the X
// server; and what a screen reader hears, through Qt's accessibility
// interfaces.
//
// Runs under its own Xvfb with the openbox window manager when both are
// installed (windows then have real frames, focus and activation), else
// offscreen.
#include <stdlib.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/help_window.h"
#include "app/main_window.h"
#include "app/qt_shell_services.h"
#include "commands/commands.h"
#include "document/genre_list_view.h"
#include "editor/workspace.h"
#include "gui/support/gui_fixture.h"
#include "gui/support/x_server.h"
#include "platform/cp932_convert.h"
#include "toolbar/toolbar_layout.h"
#include "ui/qt_toolbar_pictures.h"
#include "ui/selector_bar.h"
#include "ui/toolbar_button_widget.h"
#include "ui/toolbar_tip.h"

using namespace vexlorm;

namespace {

// Puts the program's windows into known states and compares their rendered pixels, X properties,
// focus or accessible names with what a user should get. main starts the X server and sets the
// environment before QApplication exists, and g_x lets tests ask whether that server runs; those
// that read X properties skip without it. Most dialog checks pass through WithDialog, which has to
// register its callback before it dispatches the command, because the dispatch returns after the
// dialog has closed. The 3-D look is shared by the whole process: UseLook switches it, and cleanup
// takes it off after every test.
XvfbServer* g_x = nullptr;

// Also false when the server is installed but failed to start, and then the tests that need a
// window manager skip.
bool UnderWindowManager() { return g_x && g_x->running(); }

// Puts the program's own CTL3DV2.DLL on, or takes every look off.
void UseLook(bool on) {
  // Stopping comes first in both cases, so switching the look on starts from the same state
  // whatever ran before.
  StopShellServices(nullptr);
  if (!on) return;
  // Both directories point into the build tree, so a copy of the library elsewhere on the machine
  // is not picked up.
  ThreeDDirectories directories;
  directories.system_directory = VEXLORM_TEST_BINARY_DIR "/system";
  directories.windows_directory = VEXLORM_TEST_BINARY_DIR;
  StartShellServicesIn(nullptr, directories);
  // Without this check a library that failed to load would let the "3d" rows pass while testing
  // the plain look.
  QVERIFY(RunningThreeDControls() && RunningThreeDControls()->library);
}

// The sum of the three channel differences, from 0 for equal colours to 765 for black against
// white. Grey 192 against black gives 576. Alpha is ignored.
int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// Leaves room for softened glyph edges: 200, 60, 60 still counts as red, while the grey 192, 192,
// 192 fails on green and blue.
bool IsRed(QRgb p) { return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90; }

// Each hit adds 1, since a bool converts to 0 or 1.
int CountPixels(const QImage& image, const std::function<bool(QRgb)>& test) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += test(image.pixel(x, y));
  return count;
}

// `widget` as its dialog draws it, in logical pixels.
QImage Rendered(QWidget* widget) {
  // The window is grabbed and not the widget alone, so anything the dialog itself paints at that
  // place is in the picture.
  QWidget* window = widget->window();
  const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
  QImage image =
      window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
  // With two device pixels per pixel, a widget of 100 x 20 is grabbed as 200 x 40. Scaling back
  // lets callers index the image by widget coordinates.
  return image.scaled(widget->size());
}

// Opens the dialog of `command` in `f`, runs `check` on it and closes it.
void WithDialog(GuiFixture& f, int command,
                const std::function<void(QDialog*)>& check) {
  // Tells a dialog that was checked from one that never opened, in which case the callback would
  // not run and the test would pass without testing anything. A failed QVERIFY inside `check`
  // leaves that function alone, so this is still set afterwards.
  bool checked = false;
  WhenModalOpens([&](QWidget* modal) {
    // Closes the dialog on early returns too. Left open, its modal loop would keep DispatchCommand
    // below from returning.
    CloseAtEnd guard{modal};
    auto* dialog = qobject_cast<QDialog*>(modal);
    QVERIFY(dialog);
    QTest::qWait(50);  // shown and framed
    check(dialog);
    checked = true;
  });
  // Blocks while the dialog is open; the callback above runs inside this call.
  f.window().DispatchCommand(command);
  QVERIFY2(checked, qPrintable(QString("no dialog for %1").arg(command)));
}

// The rows of `image` with ink darker than `background`, in bands.
QList<QPair<int, int>> InkBands(const QImage& image, QRgb background) {
  // The distance between two inked rows that still join: ink ending at row 6 and starting again at
  // row 9 is one band, starting again at row 10 it is two.
  constexpr int kGapInsideLine = 3;
  // Each pair holds the first and the last inked row, both inclusive, from top to bottom.
  QList<QPair<int, int>> bands;
  // Negative until the first band exists, which keeps bands.last() from being called on an empty
  // list.
  int start = -1;
  for (int y = 0; y < image.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < image.width() && !ink; ++x)
      ink = Distance(image.pixel(x, y), background) > 200;
    if (!ink) continue;
    // A gap of a few rows lies inside a line of glyphs, not between lines.
    if (start >= 0 && y - bands.last().second <= kGapInsideLine) {
      bands.last().second = y;
    } else {
      bands.append({y, y});
      start = y;
    }
  }
  return bands;
}

QString Times(const char* utf8, int n) {
  return QString::fromUtf8(utf8).repeated(n);
}

// The properties a window manager frames a dialog by, and how xprop is to
// print each: atoms by name, numbers in decimal.
struct XPropertyFormat {
  const char* name;
  const char* format;
};
constexpr XPropertyFormat kFrameProperties[] = {
    {"_NET_WM_WINDOW_TYPE", "32a"},     {"WM_TRANSIENT_FOR", "32c"},
    {"_MOTIF_WM_HINTS", "32c"},         {"WM_NORMAL_HINTS", "32c"},
    {"_NET_WM_ALLOWED_ACTIONS", "32a"},
};

// Why the X server's properties cannot be read here, or null.
const char* WhyNoXProperties() {
  // The reason comes back as text, so a caller can pass it straight to QSKIP.
  if (!UnderWindowManager()) return "no X server with a window manager";
  if (QStandardPaths::findExecutable("xprop").isEmpty())
    return "xprop is not installed";
  return nullptr;
}

// Those properties of the X window `window` as the X server holds them, by
// name; a property that is not set is left out.
QHash<QString, QStringList> FrameProperties(WId window) {
  // Without the type in the output a line begins with the bare name and " = ", which is what the
  // parsing below splits at.
  QStringList arguments{"-id", QString::number(window), "-notype"};
  QStringList names;
  for (const XPropertyFormat& property : kFrameProperties) {
    // $0+ prints the first field and all that follow, separated by ", "; the split into values
    // relies on that.
    arguments << "-f" << property.name << property.format << " = $0+\n";
    names << property.name;
  }
  QProcess xprop;
  xprop.start("xprop", arguments + names);
  QHash<QString, QStringList> values;
  // On a timeout or an error the table stays empty. Callers then read empty lists, which a polling
  // caller takes as "not yet".
  if (!xprop.waitForFinished(5000) || xprop.exitCode() != 0) return values;
  const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
  for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
    // For a property that is not set xprop prints a message without " = ", so the line is passed
    // over.
    const qsizetype equals = line.indexOf(" = ");
    if (equals > 0)
      values.insert(line.left(equals), line.mid(equals + 3).split(", "));
  }
  return values;
}

// `dialog`, open over `owner`, as the window manager sees it: a dialog
// window, transient for its owner, whose Motif functions leave out
// minimising and maximising and whose smallest size is its largest; and
// the window manager, once it manages the window, allows neither
// maximising nor resizing. (Whether a dialog may be minimised is each
// window manager's own choice: openbox offers it for every dialog.)
void CheckFixedDialogOnTheXServer(QWidget* dialog, QWidget* owner) {
  // Filled anew on each poll. The checks after the wait all use the last reading, so they describe
  // one moment.
  QHash<QString, QStringList> x;
  const auto managed = [&] {
    x = FrameProperties(dialog->winId());
    // The list of allowed actions is written by the window manager and not by Qt, so finding the
    // close action in it shows that the window is being managed.
    return x.value("_NET_WM_ALLOWED_ACTIONS").contains("_NET_WM_ACTION_CLOSE");
  };
  QTRY_VERIFY2(managed(), "the window manager named no actions");
  const QStringList type = x.value("_NET_WM_WINDOW_TYPE");
  QVERIFY(!type.isEmpty());
  // The property lists types in order of preference, so the first one is what counts.
  QCOMPARE(type.first(), QString("_NET_WM_WINDOW_TYPE_DIALOG"));
  QCOMPARE(x.value("WM_TRANSIENT_FOR"),
           QStringList{QString::number(owner->winId())});
  // flags, functions, decorations, input mode, status
  constexpr uint kMotifFunctionsGiven = 1;
  constexpr uint kMotifAllBut = 1, kMotifMinimize = 8, kMotifMaximize = 16;
  const QStringList motif = x.value("_MOTIF_WM_HINTS");
  QCOMPARE(motif.size(), 5);
  // The functions field means something when this flag is set; without it the next check would
  // compare an ignored number.
  QVERIFY(motif[0].toUInt() & kMotifFunctionsGiven);
  // In Motif's hints the lowest bit turns the list round, to everything except the functions
  // named, so it has to be clear before missing bits can mean "not offered". Move and close alone
  // are 4 + 32 = 36, and 36 & 25 is 0.
  QCOMPARE(motif[1].toUInt() & (kMotifAllBut | kMotifMinimize | kMotifMaximize),
           0u);
  // flags, x, y, width, height, minimum width and height, maximum width
  // and height, ...
  constexpr uint kMinSize = 16, kMaxSize = 32;
  const QStringList size = x.value("WM_NORMAL_HINTS");
  QVERIFY(size.size() >= 9);
  // As with Motif, the sizes are valid when their flags are set, so both flags are required before
  // the sizes are compared.
  QCOMPARE(size[0].toUInt() & (kMinSize | kMaxSize), kMinSize | kMaxSize);
  // Fields 5 and 6 are the smallest width and height, 7 and 8 the largest.
  QCOMPARE(size.mid(5, 2), size.mid(7, 2));
  const QStringList actions = x.value("_NET_WM_ALLOWED_ACTIONS");
  for (const char* action :
       {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
        "_NET_WM_ACTION_RESIZE"})
    QVERIFY2(!actions.contains(action), action);
}

}  // namespace

class RenderingTest : public QObject {
  Q_OBJECT
 private slots:
  // QTest calls this after each test and each data row, failed ones included, so a look switched
  // on by one does not reach the next.
  void cleanup() { UseLook(false); }

  void CheckBoxesShowTheirIndicator_data();
  void CheckBoxesShowTheirIndicator();
  void DialogControlsFitAndKeepTheirSizeHints_data();
  void DialogControlsFitAndKeepTheirSizeHints();
  void MessageBoxButtonsShowTheirWholeText_data();
  void MessageBoxButtonsShowTheirWholeText();
  void DialogsTellTheWindowManagerTheirFixedFrame_data();
  void DialogsTellTheWindowManagerTheirFixedFrame();
  void MessageBoxesTellTheWindowManagerTheirFixedFrame();
  void ByteCounterIsRedOverTheLimit_data();
  void ByteCounterIsRedOverTheLimit();
  void QuestionBoxShowsThreeLinesOfJapanese();
  void GenreComboShowsSixteenBytesOfJapanese();
  void FocusReturnsToTheListAfterTheDiscardPrompt();
  void GenreMenuChecksOnlyTheCurrentGenre();
  void HelpWindowStaysOnTheScreenAndEscapeClosesIt();
  void ToolbarTipHidesWhenAModalDialogOpens();
  void ListFollowsThePaletteAndTheBarsKeepTheirColours();
  void ToolbarButtonsAreNamedForScreenReaders();
  void DialogBoxesAreNamedByTheirLabels();
  void ToolbarPicturesStaySharpAtTwiceTheDensity();
};

void RenderingTest::CheckBoxesShowTheirIndicator_data() {
  QTest::addColumn<bool>("look");
  QTest::addColumn<int>("command");
  // Two looks by three commands make six rows, each tagged with its look and its command number.
  for (bool look : {true, false}) {
    for (int command : {CM_SETUP, CM_FIND, CM_REPLACE}) {
      QTest::addRow("%s-%d", look ? "3d" : "plain", command) << look << command;
    }
  }
}

void RenderingTest::CheckBoxesShowTheirIndicator() {
  QFETCH(bool, look);
  QFETCH(int, command);
  UseLook(look);
  GuiFixture f;
  WithDialog(f, command, [&](QDialog* dialog) {
    const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>();
    // An empty list would let the loops below pass without looking at anything.
    QVERIFY(!boxes.isEmpty());
    for (QCheckBox* box : boxes) {
      for (bool checked : {false, true}) {
        box->setChecked(checked);
        // The style is asked for the indicator's place with the box's own state, so the check
        // follows whichever look is on.
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(
            QStyle::SE_CheckBoxIndicator, &option, box);
        const QImage image = Rendered(box);
        // The face around the indicator, then the indicator's outline: most
        // of its edge pixels stand out from the face.
        const QRgb face =
            image.pixel(indicator.right() + 2, std::min(image.height() - 1, 1));
        // All four sides are counted, corners twice: an indicator of 13 x 13 gives 52 edge pixels,
        // of which at least 27 have to stand out.
        int edge = 0;
        int visible = 0;
        for (int x = indicator.left(); x <= indicator.right(); ++x) {
          for (int y : {indicator.top(), indicator.bottom()}) {
            ++edge;
            visible += Distance(image.pixel(x, y), face) > 60;
          }
        }
        for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
          for (int x : {indicator.left(), indicator.right()}) {
            ++edge;
            visible += Distance(image.pixel(x, y), face) > 60;
          }
        }
        QVERIFY2(visible * 2 > edge,
                 qPrintable(QString("%1 %2: %3 of %4 edge pixels")
                                .arg(box->objectName())
                                .arg(checked)
                                .arg(visible)
                                .arg(edge)));
      }
    }
  });
}

void RenderingTest::DialogControlsFitAndKeepTheirSizeHints_data() {
  QTest::addColumn<bool>("look");
  QTest::addColumn<int>("command");
  for (bool look : {true, false}) {
    for (int command : {CM_FIND, CM_REPLACE, CM_SETUP, CM_GENRENAMES,
                        CM_ADDQUESTION, CM_MAKEDATA, CM_ABOUT}) {
      QTest::addRow("%s-%d", look ? "3d" : "plain", command) << look << command;
    }
  }
}

void RenderingTest::DialogControlsFitAndKeepTheirSizeHints() {
  QFETCH(bool, look);
  QFETCH(int, command);
  UseLook(look);
  GuiFixture f;
  // Every genre gets a question and the first is shown, so the commands have a set to work on when
  // their dialogs open.
  for (int g = 0; g < kGenreCount; ++g) FillGenre(f.document(), g, 1);
  f.window().DispatchCommand(CM_GENRE1);
  WithDialog(f, command, [&](QDialog* dialog) {
    // A fixed-size dialog window: no minimise or maximise, no resizing.
    const Qt::WindowFlags flags = dialog->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Equal smallest and largest sizes are what keeps the user from resizing the dialog.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
      // A button that is not shown may have any place and size.
      if (!button->isVisible()) continue;
      const QRect place(button->mapTo(dialog, QPoint(0, 0)), button->size());
      QVERIFY2(dialog->rect().contains(place),
               qPrintable(button->text() + " lies outside the dialog"));
      // Either is enough: the full size hint, or the text without its mnemonic mark fitting with
      // more than 8 pixels to spare. A button 60 wide passes with a text of up to 51.
      QVERIFY2(
          button->width() >= button->sizeHint().width() ||
              button->fontMetrics().horizontalAdvance(
                  QString(button->text()).remove('&')) < button->width() - 8,
          qPrintable(button->text() + " is narrower than its text"));
    }
  });
}

void RenderingTest::MessageBoxButtonsShowTheirWholeText_data() {
  QTest::addColumn<bool>("look");
  QTest::newRow("3d") << true;
  QTest::newRow("plain") << false;
}

void RenderingTest::MessageBoxButtonsShowTheirWholeText() {
  QFETCH(bool, look);
  UseLook(look);
  Workspace workspace;
  MainWindow window(workspace, nullptr);  // the real message boxes
  window.show();
  window.DispatchCommand(CM_NEW);
  bool checked = false;
  // Two modal windows are nested here: this callback runs in the question dialog, and the one
  // registered inside it runs in the message box that rejecting the changed dialog brings up.
  WhenModalOpens([&](QWidget* edit) {
    CloseAtEnd guard{edit};
    // The text makes the dialog changed; an untouched one would have nothing to ask about.
    edit->findChild<QPlainTextEdit*>("10001")->setPlainText("abc");
    WhenModalOpens([&](QWidget* box) {
      auto* message = qobject_cast<QMessageBox*>(box);
      QVERIFY(message);
      QTest::qWait(50);
      QCOMPARE(message->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
      QVERIFY(!(message->windowFlags() & Qt::WindowMaximizeButtonHint));
      for (QAbstractButton* button : message->buttons()) {
        QVERIFY2(button->width() >= button->sizeHint().width(),
                 qPrintable(button->text()));
      }
      checked = true;
      // Yes lets the question dialog go, which ends both modal loops.
      message->button(QMessageBox::Yes)->click();
    });
    // Comes after the inner callback is registered, since this call does not return until the
    // message box has been answered.
    static_cast<QDialog*>(edit)->reject();
  });
  window.DispatchCommand(CM_ADDQUESTION);
  QVERIFY(checked);
}

void RenderingTest::DialogsTellTheWindowManagerTheirFixedFrame_data() {
  QTest::addColumn<int>("command");
  for (int command : {CM_FIND, CM_REPLACE, CM_SETUP, CM_GENRENAMES,
                      CM_ADDQUESTION, CM_MAKEDATA, CM_ABOUT}) {
    QTest::addRow("%d", command) << command;
  }
}

void RenderingTest::DialogsTellTheWindowManagerTheirFixedFrame() {
  // Asked for every data row before its value is fetched, so without the X server each row is
  // reported as skipped.
  if (const char* why = WhyNoXProperties()) QSKIP(why);
  QFETCH(int, command);
  GuiFixture f;
  for (int g = 0; g < kGenreCount; ++g) FillGenre(f.document(), g, 1);
  f.window().DispatchCommand(CM_GENRE1);
  WithDialog(f, command, [&](QDialog* dialog) {
    CheckFixedDialogOnTheXServer(dialog, &f.window());
  });
}

void RenderingTest::MessageBoxesTellTheWindowManagerTheirFixedFrame() {
  if (const char* why = WhyNoXProperties()) QSKIP(why);
  Workspace workspace;
  MainWindow window(workspace, nullptr);  // the real message boxes
  window.show();
  window.DispatchCommand(CM_NEW);
  // The X server has to know the main window before a box can be transient for it.
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // A new document first asks whether to save the changed one.
  workspace.document.SetModified(true);
  bool checked = false;
  WhenModalOpens([&](QWidget* box) {
    CloseAtEnd guard{box};
    auto* message = qobject_cast<QMessageBox*>(box);
    QVERIFY(message);
    CheckFixedDialogOnTheXServer(message, &window);
    checked = true;
    // Cancel stops the new document, and the modified flag checked at the end shows that the old
    // one was kept.
    message->button(QMessageBox::Cancel)->click();
  });
  window.DispatchCommand(CM_NEW);
  QVERIFY(checked);
  QVERIFY(workspace.document.modified());
}

void RenderingTest::ByteCounterIsRedOverTheLimit_data() {
  QTest::addColumn<bool>("look");
  QTest::newRow("3d") << true;
  QTest::newRow("plain") << false;
}

void RenderingTest::ByteCounterIsRedOverTheLimit() {
  QFETCH(bool, look);
  UseLook(look);
  GuiFixture f;
  // Texts and colours are collected while the dialog is open and compared after it has closed, so
  // a mismatch does not cut the sequence short.
  QStringList texts;
  QList<bool> red;
  WithDialog(f, CM_ADDQUESTION, [&](QDialog* dialog) {
    auto* question_count = dialog->findChild<QLabel*>("bytes10001");
    auto* choice_count = dialog->findChild<QLabel*>("bytes10003");
    auto* question = dialog->findChild<QPlainTextEdit*>("10001");
    auto* choice = dialog->findChild<QLineEdit*>("10003");
    QVERIFY(question_count && choice_count && question && choice);
    // Pending events are run first, so that the counter has taken up the change before its text
    // and pixels are read.
    auto note = [&](QLabel* counter) {
      QApplication::processEvents();
      texts << counter->text();
      red << (CountPixels(Rendered(counter), IsRed) > 5);
    };
    // Exactly at the limit is not yet red: 116 of 116 stays normal, one more turns it.
    question->setPlainText(QString(116, 'q'));
    note(question_count);
    question->setPlainText(QString(117, 'q'));
    note(question_count);
    // An input method composing 15 full-width characters in a 28-byte box,
    // then committing 29 of them at once.
    choice->setFocus();
    // Text still being composed counts as well: 15 characters of two bytes are 30 of 28.
    QInputMethodEvent composing(Times("あ", 15), {});
    QApplication::sendEvent(choice, &composing);
    note(choice_count);
    QInputMethodEvent commit;
    // The commit replaces the composed text, so the count is 29 x 2 = 58 and not 88.
    commit.setCommitString(Times("あ", 29));
    QApplication::sendEvent(choice, &commit);
    note(choice_count);
    // Back at exactly 28 the red has to go again.
    choice->setText(QString(28, 'c'));
    note(choice_count);
  });
  QCOMPARE(texts,
           (QStringList{"116/116", "117/116", "30/28", "58/28", "28/28"}));
  QCOMPARE(red, (QList<bool>{false, true, true, true, false}));
}

void RenderingTest::QuestionBoxShowsThreeLinesOfJapanese() {
  UseLook(true);
  GuiFixture f;
  WithDialog(f, CM_ADDQUESTION, [&](QDialog* dialog) {
    auto* question = dialog->findChild<QPlainTextEdit*>("10001");
    question->setPlainText(Times("漢", 58));  // 116 bytes
    QApplication::processEvents();
    // A maximum of 0 means that nothing is scrolled out of view.
    QCOMPARE(question->verticalScrollBar()->maximum(), 0);
    const QImage inside = Rendered(question->viewport());
    // Sampled near the bottom right corner, which the text does not reach, so the background need
    // not be known for each look.
    const QRgb paper = inside.pixel(inside.width() - 2, inside.height() - 2);
    const QList<QPair<int, int>> lines = InkBands(inside, paper);
    QCOMPARE(lines.size(), 3);
    // Each line whole: the last as tall as the second (the first holds the
    // cursor) and clear of the bottom.
    QCOMPARE(lines[2].second - lines[2].first,
             lines[1].second - lines[1].first);
    // Ink in the very last row would mean that the glyphs may go on below the edge.
    QVERIFY(lines[2].second < inside.height() - 1);
  });
}

void RenderingTest::GenreComboShowsSixteenBytesOfJapanese() {
  UseLook(true);
  GuiFixture f;
  std::array<std::string, kGenreCount> names = f.document().GenreNames();
  const QString name = QString::fromUtf8("あいうえおかきく");
  // The document holds names in CP932, where each of these eight characters takes two bytes.
  names[0] = *Utf8ToCp932(name.toStdString());
  QCOMPARE(names[0].size(), std::size_t{16});
  f.document().SetGenreNames(names);
  // The names were set on the document directly, so the window is told to take them over before
  // the combo box is read.
  f.window().GenreNamesChanged();
  QComboBox* combo = f.window().Selector()->combo();
  QCOMPARE(combo->currentText(), name);
  // The same name in a box wide enough for anything: the narrow box's text
  // field shows the same pixels unless it cut the name short.
  QComboBox wide(combo->parentWidget());
  wide.addItem(name);
  wide.setGeometry(combo->x(), combo->y(), combo->width() + 200,
                   combo->height());
  wide.show();
  QApplication::processEvents();
  QStyleOptionComboBox option;
  option.initFrom(combo);
  // The frame and the arrow are left out; in the wider box the arrow sits elsewhere and would
  // spoil the comparison.
  const QRect field = combo->style()->subControlRect(
      QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
  const QImage narrow_image =
      combo->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage wide_image =
      wide.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect text_area = field.adjusted(0, 0, -2, 0);
  QCOMPARE(narrow_image.copy(text_area), wide_image.copy(text_area));
}

void RenderingTest::FocusReturnsToTheListAfterTheDiscardPrompt() {
  UseLook(true);
  Workspace workspace;
  MainWindow window(workspace, nullptr);
  window.show();
  window.DispatchCommand(CM_NEW);
  QVERIFY(QTest::qWaitForWindowActive(&window));
  FillGenre(workspace.document, 0, 3);
  // Repeated to show that the focus comes back every time and not just after the first dialog.
  for (int attempt = 0; attempt < 6; ++attempt) {
    WhenModalOpens([&](QWidget* edit) {
      CloseAtEnd guard{edit};
      // Keys go to the dialog once it is active; the window manager activates it some time after
      // it opens.
      QVERIFY(QTest::qWaitForWindowActive(edit, 2000));
      QTest::keyClicks(edit->findChild<QPlainTextEdit*>("10001"), "abc");
      WhenModalOpens([](QWidget* box) {
        QVERIFY(QTest::qWaitForWindowActive(box, 2000));
        static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
      });
      // Escape on a changed dialog asks whether to discard, and the callback registered just above
      // answers Yes before this call returns.
      QTest::keyClick(edit, Qt::Key_Escape);
    });
    window.DispatchCommand(CM_ADDQUESTION);
    // Activation arrives from the window manager as an event, so it is polled for and not read
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &window, 3000);
    QTRY_COMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(window.CurrentListView()));
    // The key goes to whichever widget has the focus, so a moving caret proves that the list
    // really takes input. Down from the first row and up from any other always leaves room to
    // move.
    const int caret = workspace.document.List(0).Caret();
    QTest::keyClick(QApplication::focusWidget(),
                    caret == 0 ? Qt::Key_Down : Qt::Key_Up);
    QVERIFY2(workspace.document.List(0).Caret() != caret,
             qPrintable(QString("attempt %1").arg(attempt)));
  }
}

void RenderingTest::GenreMenuChecksOnlyTheCurrentGenre() {
  GuiFixture f;
  f.window().DispatchCommand(CM_GENRE1 + 2);
  QMenu* menu = f.window().GenreMenu();
  // popup returns at once, unlike exec, so the test can go on while the menu is open.
  menu->popup(f.window().mapToGlobal(QPoint(20, 20)));
  QVERIFY(QTest::qWaitForWindowExposed(menu));
  for (int g = 0; g < kGenreCount; ++g) {
    QAction* action = f.window().Action(CM_GENRE1 + g);
    // Only a checkable item gets a check box drawn beside it.
    QCOMPARE(action->isCheckable(), g == 2);
    QCOMPARE(action->isChecked(), g == 2);
  }
  menu->close();
}

void RenderingTest::HelpWindowStaysOnTheScreenAndEscapeClosesIt() {
  GuiFixture f;
  QScreen* screen = f.window().screen();
  const QRect area = screen->availableGeometry();
  // Low on the screen, as a user may leave it.
  f.window().move(area.left() + 40, area.bottom() - 260);
  QTest::qWait(100);
  ShowHelpContents(&f.window());
  QWidget* help = HelpWindow();
  QVERIFY(help);
  QVERIFY(QTest::qWaitForWindowExposed(help));
  // The two rectangles differ once the window manager has added its frame. Before that the check
  // below would measure the window without its title bar.
  if (UnderWindowManager())
    QTRY_VERIFY(help->frameGeometry() != help->geometry());
  QVERIFY2(area.contains(help->frameGeometry()),
           qPrintable(QString("%1,%2 %3x%4")
                          .arg(help->frameGeometry().x())
                          .arg(help->frameGeometry().y())
                          .arg(help->frameGeometry().width())
                          .arg(help->frameGeometry().height())));
  help->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(help));
  // The window itself takes the key when none of its children has the focus.
  QTest::keyClick(help->focusWidget() ? help->focusWidget() : help,
                  Qt::Key_Escape);
  QTRY_VERIFY(!HelpWindow());
}

void RenderingTest::ToolbarTipHidesWhenAModalDialogOpens() {
  GuiFixture f;
  auto* tip = f.window().findChild<ToolbarTip*>("TOOLBARTIP");
  QWidget* button =
      f.window().Toolbar()->findChild<QWidget*>(QString::number(CM_FIND));
  QVERIFY(tip && button);
  // The tip asks these functions whether the program is active and where the pointer is. Fixed
  // answers make the test independent of the real pointer and of which window is active.
  tip->SetActiveSource([] { return true; });
  tip->SetCursorSource(
      [button] { return button->mapToGlobal(button->rect().center()); });
  tip->PointerOverButton(button, CM_FIND);
  // The tip has to be showing first, or finding it hidden later would prove nothing.
  QVERIFY(tip->isVisible());
  bool hidden = false;
  WithDialog(f, CM_FIND, [&](QDialog*) { hidden = !tip->isVisible(); });
  QVERIFY(hidden);
}

void RenderingTest::ListFollowsThePaletteAndTheBarsKeepTheirColours() {
  const QPalette original = QApplication::palette();
  QPalette dark = original;
  const QColor base(32, 32, 40);
  const QColor text(230, 230, 230);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Window, QColor(48, 48, 48));
  dark.setColor(QPalette::WindowText, text);
  // Set before the fixture exists, so the window is built under the dark palette; the inner block
  // ends the window before the original palette returns.
  QApplication::setPalette(dark);
  {
    GuiFixture f;
    FillGenre(f.document(), 0, 2);
    f.window().DispatchCommand(CM_GENRE1);
    f.window().resize(500, 300);
    QApplication::processEvents();
    GenreListView* list = f.window().CurrentListView();
    const QImage rows = Rendered(list->viewport());
    // Below the rows: the palette's base; in the second row: its text.
    QCOMPARE(QColor(rows.pixel(rows.width() / 2, rows.height() - 3)), base);
    const int row = list->visualRect(list->model()->index(1, 0)).center().y();
    // Eight rows of pixels around the middle of the second question, left half, where its text
    // begins.
    const QImage second = rows.copy(0, row - 4, rows.width() / 2, 8);
    // The text's grey of 230 passes 150 and the base's of about 33 does not, so what is counted is
    // glyphs.
    QVERIFY(CountPixels(second, [&](QRgb p) { return qGray(p) > 150; }) > 5);
    // The bars keep their fixed light grey, the status text its black.
    const QImage toolbar = Rendered(f.window().Toolbar());
    // Two pixels in from the right edge, so the bar's own background is sampled.
    QCOMPARE(QColor(toolbar.pixel(toolbar.width() - 2, 10)),
             QColor(192, 192, 192));
    const QImage bar = Rendered(f.window().Selector());
    QCOMPARE(QColor(bar.pixel(bar.width() - 2, bar.height() / 2)),
             QColor(192, 192, 192));
    const QImage status =
        Rendered(f.window().Selector()->findChild<QLabel*>("2"));
    // Black text lies far below 40 and the bar's 192 far above it; a status text that followed the
    // palette would be light and count nothing.
    QVERIFY(CountPixels(status, [](QRgb p) { return qGray(p) < 40; }) > 10);
  }
  QApplication::setPalette(original);
}

void RenderingTest::ToolbarButtonsAreNamedForScreenReaders() {
  GuiFixture f;
  const QList<ToolbarButton*> buttons =
      f.window().Toolbar()->findChildren<ToolbarButton*>();
  QCOMPARE(buttons.size(), 15);
  QSet<QString> names;
  for (ToolbarButton* button : buttons) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    QVERIFY(face);
    const QString name = face->text(QAccessible::Name);
    // The name has to equal the tip's text with the blanks around it removed.
    QCOMPARE(name,
             QString::fromUtf8(ToolbarTipText(button->objectName().toInt()))
                 .trimmed());
    QVERIFY(!name.isEmpty());
    names.insert(name);
  }
  // A set keeps one of each name, so 15 entries mean that no two buttons are announced alike.
  QCOMPARE(names.size(), 15);
}

void RenderingTest::DialogBoxesAreNamedByTheirLabels() {
  GuiFixture f;
  for (int g = 0; g < kGenreCount; ++g) FillGenre(f.document(), g, 1);
  f.window().DispatchCommand(CM_GENRE1);
  for (int command : {CM_ADDQUESTION, CM_FIND, CM_REPLACE, CM_GENRENAMES,
                      CM_SETUP, CM_MAKEDATA}) {
    WithDialog(f, command, [&](QDialog* dialog) {
      int boxes = 0;
      for (QWidget* w : dialog->findChildren<QWidget*>()) {
        // Boxes a user types into or chooses from are the ones that need a label; other children
        // are passed over.
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w) &&
            !qobject_cast<QComboBox*>(w) && !qobject_cast<QListView*>(w))
          continue;
        ++boxes;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        QVERIFY(face);
        QString label;
        // A label belongs to a box through its buddy and not through its place. The & is dropped
        // because it marks the shortcut key and is not read out.
        for (QLabel* l : dialog->findChildren<QLabel*>())
          if (l->buddy() == w) label = l->text().remove('&');
        QVERIFY2(!label.isEmpty(), qPrintable(QString("%1: box %2 has no label")
                                                  .arg(command)
                                                  .arg(w->objectName())));
        QCOMPARE(face->text(QAccessible::Name), label);
      }
      // Guards against a dialog in which no box was found and the loop checked nothing.
      QVERIFY(boxes > 0);
    });
  }
}

void RenderingTest::ToolbarPicturesStaySharpAtTwiceTheDensity() {
  const QImage picture = LoadCommandPicture(CM_FIND);
  QImage single(30, 20, QImage::Format_RGB32);
  {
    QPainter painter(&single);
    DrawToolbarButton(painter, picture, ButtonDrawState::kNormal);
  }
  QImage twice(60, 40, QImage::Format_RGB32);
  // With this ratio the 60 x 40 image is 30 x 20 in the painter's coordinates, so the same call
  // draws the whole button at double density. It has to be set before the painter starts.
  twice.setDevicePixelRatio(2);
  {
    QPainter painter(&twice);
    DrawToolbarButton(painter, picture, ButtonDrawState::kNormal);
  }
  // Every pixel of the picture became a 2 x 2 square of its own colour.
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) {
      // The pixel at 3,4 has to fill 6,8 to 7,9 unchanged; smooth scaling would mix in the
      // neighbours' colours.
      const QRgb want = single.pixel(x, y);
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          QVERIFY2(twice.pixel(2 * x + dx, 2 * y + dy) == want,
                   qPrintable(QString("at %1,%2").arg(x).arg(y)));
    }
  }
}

int main(int argc, char** argv) {
  // Declared before the application, so it is destroyed after it and the server outlives Qt's
  // connection to it.
  XvfbServer x(XvfbServer::WindowManager::kOpenbox);
  g_x = &x;
  // Qt picks its platform and display while QApplication is constructed, so the variables have to
  // be set before that. If the server is installed but did not start, the environment stays as it
  // was and nothing is printed.
  if (x.running()) {
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  } else if (!x.installed()) {
    std::fputs("Xvfb or openbox is not installed: running offscreen\n", stderr);
  }
  QApplication app(argc, argv);
  RenderingTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "rendering_test.moc"
