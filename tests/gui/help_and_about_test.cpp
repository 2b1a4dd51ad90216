// F1 opens the help contents in the program's help window and quitting the
// editor closes it; a missing help file is told by that window; the about
// box shows the version and any button ends it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "app/about_dialog.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "gui/support/gui_fixture.h"

using namespace vexlorm;

namespace {

QString HelpText() {
  QWidget* help = HelpWindow();
  if (!help) return QString();
  auto* browser = help->findChild<QTextBrowser*>();
  return browser ? browser->toPlainText() : QString();
}

}  // namespace

class HelpAndAboutTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() {
    QuitHelp();
    SetHelpFileDirectories({});
  }

  void F1OpensTheContentsAndQuittingClosesThem() {
    // The build puts the help file beside the program, in the build root.
    SetHelpFileDirectories({QStringLiteral(VEXLORM_TEST_BINARY_DIR)});
    QTemporaryDir temp;
    Workspace workspace;
    workspace.settings.ini_path = (temp.path() + "/Vexlorm.INI").toStdString();
    auto window = std::make_unique<MainWindow>(workspace);  // its own QtHost
    QVERIFY(!window->windowIcon().pixmap(32, 32).isNull());
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    QTest::keyClick(window.get(), Qt::Key_F1);
    QVERIFY(HelpWindow() && HelpWindow()->isVisible());
    QVERIFY(HelpText().contains(QString::fromUtf8("Vexlorm ヘルプ 目次")));
    QVERIFY(HelpText().contains(QString::fromUtf8("長さの制限")));

    QVERIFY(window->close());
    QApplication::processEvents();
    QVERIFY(!HelpWindow());
  }

  void MissingHelpFileIsToldByTheHelpWindow() {
    QTemporaryDir empty;
    SetHelpFileDirectories({empty.path()});
    ShowHelpContents(nullptr);
    QVERIFY(HelpWindow() && HelpWindow()->isVisible());
    QVERIFY(HelpText().contains(
        QString::fromUtf8("ヘルプファイルが見つかりません")));
    QVERIFY(HelpText().contains(empty.path()));
  }

  void AboutBoxShowsTheVersionAndEndsOnItsButton() {
    QWidget owner;
    owner.show();
    QStringList texts;
    QString title, button_text;
    bool had_icon = false;
    WhenModalOpens([&](QWidget* dialog) {
      title = dialog->windowTitle();
      if (dialog->objectName() != "11000") return;
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) had_icon = true;
        if (!label->text().isEmpty()) texts << label->text();
      }
      auto* ok = dialog->findChild<QPushButton*>("1");
      if (!ok) return;
      button_text = ok->text();
      ok->click();
    });
    RunAboutDialog(&owner);  // returns once the button ended it
    QCOMPARE(title, QString::fromUtf8("バージョン情報"));
    QVERIFY(had_icon);
    QCOMPARE(texts.mid(0, 2), (QStringList{"Vexlorm", "version 4.00"}));
    QCOMPARE(texts.size(), qsizetype(3));
    QCOMPARE(button_text, QString::fromUtf8("了解"));
  }
};

QTEST_MAIN(HelpAndAboutTest)
#include "help_and_about_test.moc"
