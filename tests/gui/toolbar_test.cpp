// The toolbar: its geometry and pixels rendered offscreen, the click and
// focus cycle, and the tip window driven through its timer.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "commands/commands.h"
#include "document/genre_list_view.h"
#include "gui/support/gui_fixture.h"
#include "toolbar/toolbar_layout.h"
#include "ui/main_toolbar.h"
#include "ui/qt_resources.h"
#include "ui/qt_toolbar_pictures.h"
#include "ui/selector_bar.h"
#include "ui/toolbar_button_widget.h"
#include "ui/toolbar_tip.h"

using namespace vexlorm;

namespace {

// White is the lit edge, light grey the bar's surface and dark grey the shadow. A pressed button
// has the light and the shadow on opposite sides from a raised one.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kLightGrey = qRgb(192, 192, 192);
const QRgb kDarkGrey = qRgb(128, 128, 128);

// A window holding a line edit (where the focus lives) and the toolbar.
struct Stage {
  QWidget window;
  // A child of `window`, which deletes it; the pointer owns nothing.
  QLineEdit* edit;
  QWidget* toolbar;
  std::vector<int> posted;
  bool active = false;

  Stage() {
    window.resize(520, 120);
    // The callback stores each command in the order it arrives, so a test can compare the whole
    // sequence. It captures `this` and is tied to this Stage.
    toolbar = CreateToolbar(&window,
                            [this](int command) { posted.push_back(command); });
    toolbar->setGeometry(0, 0, 520, kToolbarHeight);
    edit = new QLineEdit(&window);
    edit->setGeometry(10, 60, 200, 24);
    window.show();
    window.activateWindow();
    // False when the window did not become active in time. The result is kept instead of checked
    // here: the tests that depend on the keyboard focus verify it, and the pixel tests can do
    // without.
    active = QTest::qWaitForWindowActive(&window);
    edit->setFocus();
  }
  // Buttons are named by their command number in decimal, such as "1203". A command without a
  // button gives null.
  ToolbarButton* Button(int command) const {
    return toolbar->findChild<ToolbarButton*>(QString::number(command));
  }
  // Looked up from the window and not from the toolbar, since the tip is found among the window's
  // descendants.
  ToolbarTip* Tip() const {
    return window.findChild<ToolbarTip*>("TOOLBARTIP");
  }
};

// The pointer moves over `widget` at `at` (no button held).
void MoveOver(QWidget* widget, QPoint at = QPoint(10, 10)) {
  // The event goes straight to the widget and is handled before sendEvent returns. The real
  // pointer does not move, which is why the test that needs a pointer position supplies one
  // through SetCursorSource.
  QMouseEvent move(QEvent::MouseMove, QPointF(at),
                   QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// Where in the picture block a pixel of the image differs, or "" when the
// 27 x 17 block at (dx, dy) of `image` equals rows `row0`.. of `picture`.
QString BlockDifference(const QImage& image, int dx, int dy,
                        const QImage& picture, int row0) {
  // Pictures are 28 pixels wide, but their last column is plain light grey and is left out here.
  // The first difference, row by row, ends the search.
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 27; ++x) {
      if (image.pixel(dx + x, dy + y) != picture.pixel(x, row0 + y))
        return QString("picture pixel (%1, %2)").arg(x).arg(y);
    }
  }
  return QString();
}

}  // namespace

class ToolbarTest : public QObject {
  Q_OBJECT
 private slots:
  void ButtonsLieAtTheirPlacesWithTheirIds() {
    Stage stage;
    // Pairs of command and x position. Buttons are 30 wide and touch within a group, with 5 pixels
    // between groups: 40, 70 and 100 adjoin, the third ends at 130, and the next group starts at
    // 135.
    const std::vector<std::pair<int, int>> expected = {
        {1199, 5},   {1101, 40},  {1102, 70},  {1103, 100}, {1121, 135},
        {1201, 170}, {1202, 200}, {1203, 230}, {1204, 260}, {1205, 295},
        {1301, 330}, {1302, 360}, {1311, 390}, {1312, 420}, {1901, 455}};
    // findChildren lists direct children in the order they were added, so comparing by index
    // checks the order of the buttons too.
    const QList<ToolbarButton*> buttons =
        stage.toolbar->findChildren<ToolbarButton*>();
    // This has to hold before the loop, which indexes both lists with the same counter.
    QCOMPARE(buttons.size(), qsizetype(expected.size()));
    QCOMPARE(stage.toolbar->objectName(), QString("TOOLBAR"));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const auto [command, x] = expected[i];
      ToolbarButton* button = buttons[qsizetype(i)];
      QCOMPARE(button->objectName(), QString::number(command));
      QCOMPARE(button->command(), command);
      QCOMPARE(button->property("windowClass").toString(),
               QString("TOOLBARBUTTON"));
      QCOMPARE(button->geometry(), QRect(x, 1, 30, 20));
    }
    // QRect::right() is the last column inside, one less than x + width; adding 1 gives 455 + 30 =
    // 485.
    QCOMPARE(buttons.last()->geometry().right() + 1, 485);
  }

  void PicturesKeepTheirSizesAndPalette() {
    // This test makes no toolbar, so it asks for the resources itself before opening the first
    // ":/vexlorm" path.
    EnsureResources();
    // The standard 16 colours.
    const QSet<QRgb> palette = {
        qRgb(0, 0, 0),      qRgb(128, 0, 0),     qRgb(0, 128, 0),
        qRgb(128, 128, 0),  qRgb(0, 0, 128),     qRgb(128, 0, 128),
        qRgb(0, 128, 128),  qRgb(192, 192, 192), qRgb(128, 128, 128),
        qRgb(255, 0, 0),    qRgb(0, 255, 0),     qRgb(255, 255, 0),
        qRgb(0, 0, 255),    qRgb(255, 0, 255),   qRgb(0, 255, 255),
        qRgb(255, 255, 255)};

    const QImage face = QImage(":/vexlorm/toolbar/BMP_BUTTONBASE_POP.xpm");
    QCOMPARE(face.size(), QSize(30, 40));
    for (const ToolbarButtonPlace& place :
         PlaceToolbarButtons(kToolbarButtonList.data())) {
      const QImage picture =
          QImage(QString(":/vexlorm/toolbar/%1.xpm").arg(place.command))
              .convertToFormat(QImage::Format_RGB32);
      // A picture with a disabled form holds two blocks of 17 rows, the normal one above the grey
      // one. A picture that fails to load has size 0 x 0 and is caught here, before any pixel is
      // read.
      QCOMPARE(picture.size(),
               QSize(28, HasDisabledPicture(place.command) ? 34 : 17));
      for (int y = 0; y < picture.height(); ++y) {
        // Column 27 lies outside the 27 columns that BlockDifference compares, so its colour is
        // checked only here.
        QCOMPARE(picture.pixel(27, y), kLightGrey);
        for (int x = 0; x < 27; ++x)
          QVERIFY2(palette.contains(picture.pixel(x, y)),
                   qPrintable(QString::number(place.command)));
      }
    }
    // The icon's PNG is the picture of its reviewable source.
    const QImage png =
        QImage(":/vexlorm/icon.png")
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage xpm =
        QImage(":/vexlorm/icon.xpm")
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(png.size(), QSize(32, 32));
    // Images of different formats never compare equal, so both were converted to the same one.
    // Premultiplying also clears the colour of fully transparent pixels, which the two file
    // formats may store differently.
    QCOMPARE(png, xpm);
  }

  void BarAndRaisedFacePixels() {
    Stage stage;
    const QImage bar =
        stage.toolbar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(bar.height(), 22);
    // The buttons fill rows 1 to 20 of the 22, so the white line on top and the dark one at the
    // bottom run unbroken over the full width.
    for (int x = 0; x < bar.width(); ++x) {
      QCOMPARE(bar.pixel(x, 0), kWhite);
      QCOMPARE(bar.pixel(x, 21), kDarkGrey);
    }
    QCOMPARE(bar.pixel(2, 10), kLightGrey);  // the gap before the first button
    QCOMPARE(bar.pixel(500, 10), kLightGrey);  // past the last button

    // The exit button at x = 5: the raised face around its picture.
    const int bx = 5, by = 1;
    // A raised face has one lit line at the top and left and two shadow lines at the right and
    // bottom. Columns 1 to 27 and rows 1 to 17 remain, exactly the 27 x 17 picture block.
    for (int x = 0; x <= 28; ++x) QCOMPARE(bar.pixel(bx + x, by + 0), kWhite);
    QCOMPARE(bar.pixel(bx + 29, by + 0), kDarkGrey);
    for (int y = 1; y <= 17; ++y) {
      QCOMPARE(bar.pixel(bx + 0, by + y), kWhite);
      QCOMPARE(bar.pixel(bx + 28, by + y), kDarkGrey);
      QCOMPARE(bar.pixel(bx + 29, by + y), kDarkGrey);
    }
    QCOMPARE(bar.pixel(bx + 0, by + 18), kWhite);
    for (int x = 1; x <= 29; ++x)
      QCOMPARE(bar.pixel(bx + x, by + 18), kDarkGrey);
    for (int x = 0; x <= 29; ++x)
      QCOMPARE(bar.pixel(bx + x, by + 19), kDarkGrey);
    QCOMPARE(
        BlockDifference(bar, bx + 1, by + 1, LoadCommandPicture(CM_EXIT), 0),
        QString());
  }

  void PressedButtonShowsSunkenFaceAndShiftedPicture() {
    Stage stage;
    ToolbarButton* button = stage.Button(CM_OPEN);
    // setDown changes only the look: it sends no pressed or clicked signal, so no command is
    // posted.
    button->setDown(true);
    const QImage image =
        button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The reverse of the raised face: two dark lines at the top and left, one white line at the
    // right and bottom. The free area becomes columns 2 to 28 and rows 2 to 18, so the picture
    // sits one pixel further right and down.
    for (int x = 0; x <= 29; ++x) QCOMPARE(image.pixel(x, 0), kDarkGrey);
    for (int x = 0; x <= 28; ++x) QCOMPARE(image.pixel(x, 1), kDarkGrey);
    QCOMPARE(image.pixel(29, 1), kWhite);
    for (int y = 2; y <= 18; ++y) {
      QCOMPARE(image.pixel(0, y), kDarkGrey);
      QCOMPARE(image.pixel(1, y), kDarkGrey);
      QCOMPARE(image.pixel(29, y), kWhite);
    }
    QCOMPARE(image.pixel(0, 19), kDarkGrey);
    for (int x = 1; x <= 29; ++x) QCOMPARE(image.pixel(x, 19), kWhite);
    QCOMPARE(BlockDifference(image, 2, 2, LoadCommandPicture(CM_OPEN), 0),
             QString());
  }

  void DisabledButtonShowsItsGreyPicture_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("paste, drawn with its grey picture") << int(CM_PASTE);
    QTest::newRow("new, grey picture made from its outline") << int(CM_NEW);
  }
  void DisabledButtonShowsItsGreyPicture() {
    QFETCH(int, command);
    Stage stage;
    ToolbarButton* button = stage.Button(command);
    // Whether the grey picture was drawn or made, it comes back below the normal one: rows 0 to 16
    // are normal, rows 17 to 33 grey.
    const QImage picture = LoadCommandPicture(command);
    QCOMPARE(picture.size(), QSize(28, 34));
    // Compares the lower block with the upper one. They must differ, or the checks below could not
    // tell which of the two the button shows.
    QVERIFY(BlockDifference(picture, 0, 17, picture, 0) != QString());
    button->setEnabled(false);
    QImage image =
        button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.pixel(0, 0), kWhite);  // still the raised face
    QCOMPARE(BlockDifference(image, 1, 1, picture, 17), QString());
    button->setEnabled(true);
    image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(BlockDifference(image, 1, 1, picture, 0), QString());
  }

  void PasteGreysWhileTheClipboardHoldsNoQuestions() {
    GuiFixture fixture;
    // Found by the name that the paste button carries, its command number.
    QWidget* paste = fixture.window().Toolbar()->findChild<QWidget*>("1203");
    QVERIFY(paste);
    const QImage picture = LoadCommandPicture(CM_PASTE);
    // Focus changes reach widgets only in the active window, and notify() below relies on them.
    fixture.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window()));
    // A genre list gaining the focus notifies, which refreshes the command
    // states.
    auto notify = [&] {
      // The list may already have the focus, and setting it again would then change nothing.
      // Moving it to the combo box first makes sure the list really gains it.
      fixture.window().Selector()->combo()->setFocus();
      fixture.window().ListView(0)->setFocus();
      QApplication::processEvents();
    };
    // Returns an empty string when the button shows the block starting at `row0`: 17 for the grey
    // picture, 0 for the normal one.
    auto shown_rows = [&](int row0) {
      const QImage image =
          paste->grab().toImage().convertToFormat(QImage::Format_RGB32);
      return BlockDifference(image, 1, 1, picture, row0);
    };
    notify();  // the scripted clipboard starts empty
    QVERIFY(!paste->isEnabled());
    QCOMPARE(shown_rows(17), QString());
    // Six lines, which the editor accepts as a question to paste. The button is checked only after
    // the next notification has refreshed the command states.
    fixture.host.clipboard = std::string("Q\nA\nB\nC\nD\nE");
    notify();
    QVERIFY(paste->isEnabled());
    QCOMPARE(shown_rows(0), QString());
  }

  void ClickPostsTheCommandAndGivesTheFocusBack() {
    Stage stage;
    QVERIFY(stage.active);
    QCOMPARE(QApplication::focusWidget(), stage.edit);
    QTest::mouseClick(stage.Button(CM_SAVE), Qt::LeftButton, {},
                      QPoint(15, 10));
    // Comparing the whole vector also rules out a second post for the same click.
    QCOMPARE(stage.posted, std::vector<int>{CM_SAVE});
    QCOMPARE(QApplication::focusWidget(), stage.edit);
  }

  void PressThenReleaseOutsideSendsNothingButTheFocusReturns() {
    Stage stage;
    QVERIFY(stage.active);
    ToolbarButton* button = stage.Button(CM_CUT);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(15, 10));
    QCOMPARE(QApplication::focusWidget(), button);  // the click took the focus
    // y = 60 is below the 20-pixel button. The release is still sent to the button, as with a real
    // press that is dragged off it.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(15, 60));
    QVERIFY(stage.posted.empty());
    QCOMPARE(QApplication::focusWidget(), stage.edit);
  }

  void HiddenToolbarStillHoldsItsButtons() {
    Settings settings;
    settings.buttons = 0;
    GuiFixture fixture(settings);
    QWidget* toolbar = fixture.window().Toolbar();
    // With `buttons` at 0 the toolbar is hidden but still created, so code that asks the window
    // for it gets no null.
    QVERIFY(toolbar && !toolbar->isVisible());
    QCOMPARE(toolbar->findChildren<ToolbarButton*>().size(), qsizetype(15));
    QVERIFY(fixture.window().findChild<ToolbarTip*>("TOOLBARTIP"));
    // The selector bar moves up to the top of the window and leaves no gap where the toolbar would
    // be.
    QCOMPARE(fixture.window().Selector()->y(), 0);
  }

  void TipSitsUnderTheButtonSizedToItsText() {
    Stage stage;
    ToolbarTip* tip = stage.Tip();
    QVERIFY(tip);
    // The tip asks this function whether the program is active, which makes the test independent
    // of the real window state.
    tip->SetActiveSource([] { return true; });
    QVERIFY(tip->timer().isActive());
    QCOMPARE(tip->timer().interval(), 200);
    QVERIFY(!tip->isVisible());

    ToolbarButton* button = stage.Button(CM_MAKEDATA);
    MoveOver(button);
    // The blanks at both ends belong to the text and count in the width expected below.
    const QString text = QString::fromUtf8(" けざもﾃﾞｰﾀ(*.KZQ)の作成... ");
    const QFontMetrics metrics(tip->font());
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->text(), text);
    QCOMPARE(tip->shown_id(), int(CM_MAKEDATA));
    // The tip starts 36 pixels below the button's top, which is 16 below its lower edge. Its size
    // follows the text in the tip's own font plus 2 pixels each way, so the check holds for
    // whatever font is installed.
    QCOMPARE(tip->geometry(),
             QRect(corner.x(), corner.y() + 36,
                   metrics.horizontalAdvance(text) + 2, metrics.height() + 2));
  }

  void TipSwitchesAtOnceAndHidesAtTheTickAfterLeaving() {
    Stage stage;
    ToolbarTip* tip = stage.Tip();
    QPoint cursor;
    tip->SetActiveSource([] { return true; });
    // Tick() now reads the local variable, so each case places the pointer by assigning to it.
    tip->SetCursorSource([&cursor] { return cursor; });

    ToolbarButton* find = stage.Button(CM_FIND);
    ToolbarButton* replace = stage.Button(CM_REPLACE);
    MoveOver(find);
    QCOMPARE(tip->text(), QString::fromUtf8(" 検索... "));
    // No Tick() lies between the two moves: the new button's text replaces the old one directly,
    // without the tip being hidden first.
    MoveOver(replace);
    QCOMPARE(tip->text(), QString::fromUtf8(" 置換... "));
    QCOMPARE(tip->shown_id(), int(CM_REPLACE));
    QCOMPARE(tip->x(), replace->mapToGlobal(QPoint(0, 0)).x());

    // The rectangle holds its one-past-the-end right and bottom edges.
    const QPoint corner = replace->mapToGlobal(QPoint(0, 0));
    struct Case {
      QPoint at;
      bool stays;
    };
    // The button is 30 x 20, so its last pixel is at offset (29, 19). Offset (30, 20) still keeps
    // the tip, while x = 31 hides it.
    const Case cases[] = {{corner + QPoint(15, 10), true},
                          {corner + QPoint(30, 20), true},
                          {corner + QPoint(31, 10), false}};
    for (const Case& c : cases) {
      // Shows the tip afresh, so that no case depends on how the one before it ended.
      MoveOver(replace);
      cursor = c.at;
      // Called directly instead of waiting 200 ms for the timer.
      tip->Tick();
      QCOMPARE(tip->isVisible(), c.stays);
      QCOMPARE(tip->shown_id(), c.stays ? int(CM_REPLACE) : 0);
    }
    // Back on the same button: its tip shows again.
    MoveOver(replace);
    // The last case hid the tip and set its id to 0, so this is a true return to the button.
    QVERIFY(tip->isVisible());
  }

  void NoTipWhileTheProgramIsNotActive() {
    Stage stage;
    ToolbarTip* tip = stage.Tip();
    tip->SetActiveSource([] { return false; });
    MoveOver(stage.Button(CM_DELETE));
    QVERIFY(!tip->isVisible());
    QCOMPARE(tip->shown_id(), 0);
  }
};

QTEST_MAIN(ToolbarTest)
#include "toolbar_test.moc"
