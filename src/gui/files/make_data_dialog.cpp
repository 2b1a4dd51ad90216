#include "files/make_data_dialog.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/workspace.h"
#include "files/data_file_names.h"
#include "files/data_names_check.h"
#include "files/quiz_data_writer.h"
#include "files/quiz_driver_start.h"
#include "platform/cp932_convert.h"
#include "platform/path_display.h"

namespace vexlorm {

namespace {

constexpr int kMakeAndRun = 13003;

QLineEdit* AddNameBox(QGridLayout* grid, int row, const char* id,
                      const char* label_text) {
  auto* label = new QLabel(QString::fromUtf8(label_text));
  auto* box = new QLineEdit;
  box->setObjectName(id);
  // File names are case-sensitive here: the boxes keep what is typed.
  label->setBuddy(box);
  grid->addWidget(label, row * 2, 0);
  grid->addWidget(box, row * 2 + 1, 0);
  return box;
}

QPushButton* AddButton(QVBoxLayout* column, const char* id, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text));
  button->setObjectName(id);
  button->setAutoDefault(false);
  column->addWidget(button);
  return button;
}

// Dialog 13000. Ends with 1 (make), 13003 (make, then run) or 2.
int RunMakeDataDialog(QWidget* owner, Document& document, Host& host) {
  QDialog dialog(owner);
  dialog.setObjectName("13000");
  dialog.setWindowTitle(QString::fromUtf8("けざもデータの作成"));
  auto* grid = new QGridLayout;
  QLineEdit* path_box =
      AddNameBox(grid, 0, "13001", "けざもデータファイル名(&N)");
  QLineEdit* player_box =
      AddNameBox(grid, 1, "13002", "プレーヤーデータファイル名(&P)");
  auto* buttons = new QVBoxLayout;
  QPushButton* run = AddButton(buttons, "13003", "作成後実行(&R)");
  QPushButton* make = AddButton(buttons, "1", "作成");
  make->setDefault(true);
  QPushButton* cancel = AddButton(buttons, "2", "取消");
  buttons->addStretch();
  auto* top = new QHBoxLayout(&dialog);
  top->addLayout(grid, 1);
  top->addLayout(buttons);

  // An untitled document proposes nothing, even with a quiz data path set.
  std::string shown_player;  // the bytes behind the player box's first text
  std::string shown_path;    // and behind the path box's
  if (!document.source_path.empty()) {
    if (document.quiz_data_path.empty()) DeriveDataFileNames(document);
    shown_path = document.quiz_data_path;
    path_box->setText(QString::fromUtf8(PathForDisplay(shown_path)));
    shown_player = document.player_data_file_name;
    player_box->setText(QString::fromUtf8(Cp932ToDisplay(shown_player)));
  }

  const QString proposed_player = player_box->text();
  const QString proposed_path = path_box->text();
  auto accept_with = [&](int id) {
    // A path shown and not edited keeps its bytes, which need not be UTF-8
    // (a folder named in code page 932); its display form is only a picture
    // of them.
    const std::string path = path_box->text() == proposed_path
                                 ? shown_path
                                 : path_box->text().toStdString();
    std::string player;
    int problem;
    if (player_box->text() == proposed_player) {
      // Not edited: the bytes stay as they were, with no round trip
      // through Unicode.
      player = shown_player;
      problem = CheckDataFileNamesToStore(document.source_path, path, player);
    } else {
      problem =
          CheckDataFileNameTexts(document.source_path, path,
                                 player_box->text().toStdString(), &player);
    }
    if (problem != kDataFileNamesOk) {
      ShowDataFileNameProblem(host, problem);
      return;
    }
    // Stored from here on, whatever the generation comes to; not a change
    // of the document's content, so the modified flag stays.
    document.quiz_data_path = path;
    document.player_data_file_name = player;
    dialog.done(id);
  };
  QObject::connect(make, &QPushButton::clicked, &dialog,
                   [&] { accept_with(1); });
  QObject::connect(run, &QPushButton::clicked, &dialog,
                   [&] { accept_with(kMakeAndRun); });
  QObject::connect(cancel, &QPushButton::clicked, &dialog,
                   [&] { dialog.done(2); });

  dialog.resize(dialog.sizeHint().width() + 160, dialog.sizeHint().height());
  path_box->setFocus();
  const int result = dialog.exec();
  return result == 1 || result == kMakeAndRun ? result : 2;
}

}  // namespace

int MakeDataCommand(QWidget* main_window, Workspace& workspace) {
  Host& host = *workspace.host;
  Document& document = workspace.document;
  const int button = RunMakeDataDialog(main_window, document, host);
  if (button == 2) return 0;
  GenerateQuizData(document, workspace.settings.check_chr, host);
  // The driver starts whatever the generation came to, as the author asked.
  if (button == kMakeAndRun)
    StartQuizDriver(host, workspace.settings.quiz_driver,
                    document.quiz_data_path);
  return 0;
}

}  // namespace vexlorm
