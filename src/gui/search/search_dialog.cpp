/*
 * Shows one modal dialog class in two layouts, find or replace, and hands the author's choices
 * back through the caller's SearchState. The constructor picks the layout from replaceMode,
 * measures the font, places the controls and fills them from the state. A click on Up, Down or
 * Replace All goes to Commit, which converts the texts through TakeText and writes to the state
 * only when they all convert. Cancelling skips Commit, so the state stays as it was. The dialog
 * keeps references to the state and the host, so both must outlive it.
 */
#include "search/search_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <string>

#include "platform/cp932.h"
#include "platform/cp932_convert.h"
#include "platform/host.h"
#include "search/search_state.h"
#include "ui/dialog_frame.h"

namespace vexlorm {

namespace {

// searchText and replaceText hold at most this many bytes.
constexpr std::size_t kSearchTextLimit = 254;

// AddEdit, AddCheck and AddButton turn these numbers into object names. Commit also uses the
// numbers of Up, Down and Replace All to tell which button was clicked.
constexpr int kIdSearchText = 14001;
constexpr int kIdReplaceText = 14002;
constexpr int kIdCase = 14003;
constexpr int kIdAcrossGenres = 14004;
constexpr int kIdUp = 14005;
constexpr int kIdDown = 14006;
constexpr int kIdReplaceAll = 14007;
constexpr int kIdNoConfirm = 14009;
constexpr int kIdCancelButton = 2;

// Dialogs 14000 (find) and 15000 (replace): they only collect the
// parameters into SearchState; the search runs after the dialog has closed.
class SearchDialog : public QDialog {
 public:
  SearchDialog(SearchState& search, Host& host, QWidget* owner);

 private:
  // A rectangle in dialog units of the dialog's font: x * average char
  // width / 4, y * char height / 8.
  QRect Units(int x, int y, int w, int h) const;
  QLineEdit* AddEdit(int id, int x, int y);
  void AddLabel(const char* text, QLineEdit* buddy, int x, int y);
  QCheckBox* AddCheck(int id, const char* text, bool checked, int x, int y);
  QPushButton* AddButton(int id, const char* text, int x, int y);
  void UpdateButtons();
  // Up, Down or Replace All: takes the fields into SearchState and closes
  // with 1, or refuses a text without a code page 932 form and stays open.
  void Commit(int button);
  // The text of `edit` as code page 932 bytes, or nullopt after telling the author that it cannot
  // be converted; `what` names the field in that message.
  std::optional<std::string> TakeText(QLineEdit* edit, const char* what);

  // Read by the constructor and written only by Commit.
  SearchState& search_;
  Host& host_;
  // Fixed at construction, so the layout and the fields that Commit reads cannot disagree.
  const bool replace_;
  // Placeholders until the constructor measures the font, which it must do before the first call
  // of Units.
  int average_width_ = 8;
  int char_height_ = 16;
  QLineEdit* search_edit_ = nullptr;
  // Stays null in the find dialog, as do no_confirm_box_ and replace_all_; test the pointer or
  // replace_ before using them.
  QLineEdit* replace_edit_ = nullptr;
  QCheckBox* case_box_ = nullptr;
  QCheckBox* across_box_ = nullptr;
  QCheckBox* no_confirm_box_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
  QPushButton* replace_all_ = nullptr;
};

SearchDialog::SearchDialog(SearchState& search, Host& host, QWidget* owner)
    : QDialog(owner, kFixedDialogFlags),
      search_(search),
      host_(host),
      replace_(search.replaceMode) {
  setObjectName(replace_ ? "15000" : "14000");
  setWindowTitle(QString::fromUtf8(replace_ ? "置換" : "検索"));
  setModal(true);
  ensurePolished();  // a 3-D look's sizes are the ones measured below
  QFontMetrics metrics(font());
  average_width_ = metrics.averageCharWidth();
  char_height_ = metrics.height();

  // Created in tab order.
  search_edit_ = AddEdit(kIdSearchText, 11, 19);
  AddLabel("検索文字列(&S)", search_edit_, 11, 8);
  if (replace_) {
    replace_edit_ = AddEdit(kIdReplaceText, 11, 47);
    AddLabel("置換文字列(&R)", replace_edit_, 11, 36);
  }
  // The replace dialog has a second label and field above the boxes, so they start 14 units lower:
  // at 66 and 79 instead of 52 and 65.
  const int check_y = replace_ ? 66 : 52;
  case_box_ =
      AddCheck(kIdCase, "大／小文字を区別(&I)", search.caseOption, 11, check_y);
  across_box_ = AddCheck(
      kIdAcrossGenres,
      replace_ ? "ジャンルを越えて置換(&G)" : "ジャンルを越えて検索(&G)",
      search.acrossGenres, 11, check_y + 13);
  // Replace All takes the top place at 8 when present and moves the others down by one step of 24:
  // Up, Down and cancel sit at 32, 56 and 80 instead of 8, 32 and 56.
  const int button_y = replace_ ? 32 : 8;
  if (replace_) replace_all_ = AddButton(kIdReplaceAll, "全置換(&A)", 143, 8);
  up_ = AddButton(kIdUp, "上へ(&P)", 143, button_y);
  down_ = AddButton(kIdDown, "下へ(&N)", 143, button_y + 24);
  // Enter in a text field acts as a click on Down.
  down_->setDefault(true);
  QPushButton* cancel = AddButton(kIdCancelButton, "取消", 143, button_y + 48);
  if (replace_) {
    no_confirm_box_ =
        AddCheck(kIdNoConfirm, "置換確認しない(&C)", search.noConfirm, 11, 92);
  }

  // Sets the tab order explicitly, whatever the order of creation. Controls that the find dialog
  // lacks are null and skipped, so their neighbours are linked directly: across_box_ is followed
  // by up_.
  QWidget* order[] = {search_edit_, replace_edit_, case_box_,
                      across_box_,  replace_all_,  up_,
                      down_,        cancel,        no_confirm_box_};
  QWidget* previous = nullptr;
  for (QWidget* w : order) {
    if (!w) continue;
    if (previous) setTabOrder(previous, w);
    previous = w;
  }

  connect(up_, &QPushButton::clicked, this, [this] { Commit(kIdUp); });
  connect(down_, &QPushButton::clicked, this, [this] { Commit(kIdDown); });
  if (replace_all_)
    connect(replace_all_, &QPushButton::clicked, this,
            [this] { Commit(kIdReplaceAll); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  search_edit_->setText(QString::fromUtf8(Cp932ToDisplay(search.searchText)));
  if (replace_edit_)
    replace_edit_->setText(
        QString::fromUtf8(Cp932ToDisplay(search.replaceText)));
  // The textChanged connection is made only after the remembered text is filled in, so the first
  // state of the buttons has to be set by hand.
  UpdateButtons();
  connect(search_edit_, &QLineEdit::textChanged, this,
          [this] { UpdateButtons(); });

  // At an average width of 8 and a height of 16 the find dialog is 392 x 168 pixels and the
  // replace dialog 392 x 234.
  setFixedSize(Units(0, 0, 196, replace_ ? 117 : 84).size());
  // Offset from the owner's top left corner, by 36 pixels each way at that font size; without an
  // owner the position is left to the system.
  if (owner)
    move(owner->mapToGlobal(QPoint(0, 0)) + Units(18, 18, 0, 0).topLeft());
  search_edit_->setFocus();
  search_edit_->selectAll();
}

// Multiplies before dividing, so that the integer division loses less than a pixel: with an
// average width of 7, x = 11 gives 77 / 4 = 19, where 11 * (7 / 4) would give 11.
QRect SearchDialog::Units(int x, int y, int w, int h) const {
  return QRect(x * average_width_ / 4, y * char_height_ / 8,
               w * average_width_ / 4, h * char_height_ / 8);
}

QLineEdit* SearchDialog::AddEdit(int id, int x, int y) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QString::number(id));
  edit->setGeometry(Units(x, y, 120, 12));
  // A one-line field, like the system's single-line edit: pasted text ends
  // at its first line break, so no LF ever reaches a question item.
  connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i] == u'\n' || text[i] == u'\r') {
        // Sets off textChanged again from inside this handler. The nested call finds no line break
        // and ends, and the return stops this loop from going on over the old text.
        edit->setText(text.left(i));
        return;
      }
    }
  });
  return edit;
}

void SearchDialog::AddLabel(const char* text, QLineEdit* buddy, int x, int y) {
  auto* label = new QLabel(QString::fromUtf8(text), this);
  label->setGeometry(Units(x, y, 120, 10));
  label->setBuddy(buddy);
}

QCheckBox* SearchDialog::AddCheck(int id, const char* text, bool checked, int x,
                                  int y) {
  auto* box = new QCheckBox(QString::fromUtf8(text), this);
  box->setObjectName(QString::number(id));
  box->setGeometry(Units(x, y, 120, 12));
  box->setChecked(checked);
  return box;
}

QPushButton* SearchDialog::AddButton(int id, const char* text, int x, int y) {
  auto* button = new QPushButton(QString::fromUtf8(text), this);
  button->setObjectName(QString::number(id));
  button->setGeometry(Units(x, y, 44, 22));
  return button;
}

// An empty search text cannot be committed, as all the buttons that lead to Commit are off. An
// empty replacement does not matter here.
void SearchDialog::UpdateButtons() {
  const bool enable = !search_edit_->text().isEmpty();
  up_->setEnabled(enable);
  down_->setEnabled(enable);
  if (replace_all_) replace_all_->setEnabled(enable);
}

std::optional<std::string> SearchDialog::TakeText(QLineEdit* edit,
                                                  const char* what) {
  std::optional<std::string> bytes = Utf8ToCp932(edit->text().toStdString());
  if (!bytes) {
    host_.Beep(BeepSound::kExclamation);
    host_.ShowMessage({replace_ ? "置換" : "検索",
                       std::string(what) + "に使えない文字が含まれています",
                       MessageButtons::kOk, MessageIcon::kWarning,
                       MessageOwner::kActiveDialog});
    // Puts the author back in the offending field with its text selected, ready to be typed over.
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
  }
  // The limit counts converted bytes, not characters: 128 two-byte characters make 256 bytes and
  // are shortened without a message.
  return std::string(CutAtCharBoundary(*bytes, kSearchTextLimit));
}

// Both texts are converted before the first write to search_, so a refused replacement leaves the
// state untouched even when the search text was good.
void SearchDialog::Commit(int button) {
  std::optional<std::string> text = TakeText(search_edit_, "検索文字列");
  if (!text) return;
  std::optional<std::string> replacement;
  if (replace_) {
    replacement = TakeText(replace_edit_, "置換文字列");
    if (!replacement) return;
  }
  search_.searchText = std::move(*text);
  search_.caseOption = case_box_->isChecked();
  search_.acrossGenres = across_box_->isChecked();
  if (replace_) {
    search_.replaceText = std::move(*replacement);
    search_.noConfirm = no_confirm_box_->isChecked();
  }
  // Written on every commit, so a Replace All from an earlier run does not stick when Up or Down
  // is clicked.
  search_.replaceAll = button == kIdReplaceAll;
  if (button == kIdUp) search_.direction = -1;
  accept();
}

}  // namespace

int RunSearchDialog(QWidget* owner, SearchState& search, Host& host) {
  SearchDialog dialog(search, host, owner);
  return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

}  // namespace vexlorm
