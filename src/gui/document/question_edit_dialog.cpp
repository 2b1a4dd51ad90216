#include "document/question_edit_dialog.h"

#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "document/question_text_widget.h"
#include "document/single_line_edit_widget.h"
#include "platform/cp932_convert.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/out_of_memory_relay.h"
#include "ui/dialog_frame.h"
#include "ui/text_font.h"

namespace vexlorm {

namespace {

constexpr int kFirstBoxId = 10001;
constexpr const char* kBoxLabels[kFieldCount] = {"問題(&Q)",   "正解(&1)",
                                                 "選択肢(&2)", "選択肢(&3)",
                                                 "選択肢(&4)", "選択肢(&5)"};

class QuestionEditDialog : public QDialog {
 public:
  QuestionEditDialog(QWidget* list_view, QuestionEditor& editor, Host& host);

  // Button 2, Escape and the close box: ask before throwing changes away.
  void reject() override;

  // Set when registering ran out of memory; the dialog has closed then.
  const OutOfMemoryRelay& relay() const { return relay_; }

 protected:
  // Centred over the list once its final size is known.
  void showEvent(QShowEvent* event) override;

 private:
  QString BoxText(int box) const;
  void SetBoxText(int box, const QString& text);
  // The box's text in CP932: the entry's own bytes while the box still shows
  // them unchanged, else the converted text; nullopt when a character has no
  // code page 932 form.
  std::optional<std::string> BoxBytes(int box) const;
  void BoxChanged(int box);
  void UpdateCounter(int box);
  void UpdateRegisterButton();
  void RegisterPressed();
  void CentreOver(QWidget* owner);

  QuestionEditor& editor_;
  Host& host_;
  QuestionTextEdit* question_ = nullptr;
  std::array<SingleLineEdit*, kFieldCount> choices_{};  // [0] unused
  std::array<QLabel*, kFieldCount> counters_{};
  // The opened entry's fields and how the boxes showed them (modify mode).
  std::array<std::string, kFieldCount> original_bytes_;
  std::array<QString, kFieldCount> original_display_;
  QWidget* list_view_;
  QPushButton* register_ = nullptr;
  bool dirty_ = false;
  OutOfMemoryRelay relay_;
};

QuestionEditDialog::QuestionEditDialog(QWidget* list_view,
                                       QuestionEditor& editor, Host& host)
    : QDialog(list_view), editor_(editor), host_(host), list_view_(list_view) {
  setObjectName("10000");
  SetFixedDialogFrame(this);
  setWindowTitle(QString::fromUtf8(editor_.Caption()));
  setModal(true);
  // A fixed-pitch font of 10 points that holds the Japanese glyphs itself;
  // the system's fixed font when no such font is installed.
  QFont text_font = JapaneseTextFamily().isEmpty()
                        ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                        : JapaneseTextFont();
  text_font.setPointSize(10);
  setFont(text_font);
  // Polished before anything is measured, so a 3-D look's frames are the
  // ones the sizes below count.
  ensurePolished();
  const int char_width = ByteCharWidth(text_font);

  auto* grid = new QGridLayout;
  for (int i = 0; i < kFieldCount; ++i) {
    QWidget* box;
    if (i == 0) {
      question_ = new QuestionTextEdit(this);
      question_->setFont(text_font);
      question_->ensurePolished();
      // Three lines as the box lays out Japanese text, and 44 bytes of it on
      // each: a question of 116 bytes shows whole without scrolling.
      const int inner = 2 * question_->frameWidth() +
                        2 * static_cast<int>(std::ceil(
                                question_->document()->documentMargin()));
      // The box counts a line as shown when it ends a pixel and a margin
      // above the bottom.
      const int slack =
          static_cast<int>(std::ceil(question_->document()->documentMargin())) +
          1;
      question_->setFixedHeight(JapaneseLinesHeight(text_font, 3) + inner +
                                slack);
      question_->setMinimumWidth(char_width * 44 + inner);
      connect(question_, &QPlainTextEdit::textChanged, this,
              [this] { BoxChanged(0); });
      question_->SetCompositionChanged([this] { UpdateCounter(0); });
      box = question_;
    } else {
      choices_[i] = new SingleLineEdit(this);
      choices_[i]->setFont(text_font);
      connect(choices_[i], &QLineEdit::textChanged, this,
              [this, i] { BoxChanged(i); });
      choices_[i]->SetCompositionChanged([this, i] { UpdateCounter(i); });
      box = choices_[i];
      box->setMinimumWidth(char_width * 44);
    }
    box->setObjectName(QString::number(kFirstBoxId + i));
    auto* label = new QLabel(QString::fromUtf8(kBoxLabels[i]), this);
    label->setBuddy(box);
    // A live count of the box's bytes against its limit; not a control.
    counters_[i] = new QLabel(this);
    counters_[i]->setObjectName(QString("bytes%1").arg(kFirstBoxId + i));
    counters_[i]->setMinimumWidth(char_width * 8);
    counters_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (i == 0) {
      // Beside the first line of the question: the label's baseline moved
      // down to that of the box's first line.
      const int first_baseline =
          question_->frameWidth() +
          static_cast<int>(question_->document()->documentMargin()) +
          QFontMetrics(text_font).ascent();
      const int label_ascent = label->fontMetrics().ascent();
      const int drop = std::max(0, first_baseline - label_ascent);
      label->setContentsMargins(0, drop, 0, 0);
      counters_[i]->setContentsMargins(0, drop, 0, 0);
      counters_[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
      grid->addWidget(label, i, 0, Qt::AlignTop);
      grid->addWidget(box, i, 1);
      grid->addWidget(counters_[i], i, 2, Qt::AlignTop);
    } else {
      // One line each: label, text and count share the row's middle.
      grid->addWidget(label, i, 0, Qt::AlignVCenter);
      grid->addWidget(box, i, 1);
      grid->addWidget(counters_[i], i, 2, Qt::AlignVCenter);
    }
  }

  register_ = new QPushButton(QString::fromUtf8("登録"), this);
  register_->setObjectName("1");
  register_->setDefault(true);
  auto* cancel =
      new QPushButton(QString::fromUtf8(editor_.CancelButtonText()), this);
  cancel->setObjectName("2");
  cancel->setAutoDefault(false);
  connect(register_, &QPushButton::clicked, this,
          [this] { RegisterPressed(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(register_);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  const std::array<std::string, kFieldCount> fields = editor_.InitialFields();
  for (int i = 0; i < kFieldCount; ++i) {
    original_bytes_[i] = fields[i];
    original_display_[i] =
        WithoutLineBreaks(QString::fromUtf8(Cp932ToDisplay(fields[i])));
    SetBoxText(i, original_display_[i]);
    UpdateCounter(i);
  }
  UpdateRegisterButton();
  dirty_ = false;
}

void QuestionEditDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOver(list_view_);
}

void QuestionEditDialog::CentreOver(QWidget* owner) {
  if (!owner) return;
  const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
  const QSize size = frameGeometry().size();
  move(origin.x() + (owner->width() - size.width()) / 2,
       origin.y() + (owner->height() - size.height()) / 2);
}

QString QuestionEditDialog::BoxText(int box) const {
  return box == 0 ? question_->toPlainText() : choices_[box]->text();
}

void QuestionEditDialog::SetBoxText(int box, const QString& text) {
  if (box == 0) {
    question_->setPlainText(text);
  } else {
    choices_[box]->setText(text);
  }
}

std::optional<std::string> QuestionEditDialog::BoxBytes(int box) const {
  const QString text = BoxText(box);
  if (!original_bytes_[box].empty() && text == original_display_[box])
    return original_bytes_[box];
  return Utf8ToCp932(text.toStdString());
}

void QuestionEditDialog::BoxChanged(int box) {
  UpdateCounter(box);
  UpdateRegisterButton();
  dirty_ = true;
}

void QuestionEditDialog::UpdateCounter(int box) {
  std::optional<std::string> bytes = BoxBytes(box);
  // What an input method is composing counts already: committed, it lands
  // in the box whole.
  const QString& preedit =
      box == 0 ? question_->preedit() : choices_[box]->preedit();
  if (bytes && !preedit.isEmpty()) {
    const std::optional<std::string> composing =
        Utf8ToCp932(preedit.toStdString());
    if (composing) {
      *bytes += *composing;
    } else {
      bytes.reset();
    }
  }
  const std::size_t limit = FieldLimit(box);
  const bool over = !bytes || bytes->size() > limit;
  const std::string count =
      bytes ? std::to_string(bytes->size()) : std::string("?");
  counters_[box]->setText(
      QString::fromStdString(Format("%s/%zu", count.c_str(), limit)));
  // Read with its box: a screen reader says the count as words.
  const QString spoken = QString::fromStdString(
      Format("%zuバイト中%sバイト", limit, count.c_str()));
  counters_[box]->setAccessibleName(spoken);
  QWidget* field = box == 0 ? static_cast<QWidget*>(question_)
                            : static_cast<QWidget*>(choices_[box]);
  field->setAccessibleDescription(spoken);
  // The counter's own sheet, since a dialog look's colour for labels would
  // win over its palette; with no sheet it takes the dialog's colours.
  counters_[box]->setStyleSheet(over ? QStringLiteral("color: #ff0000;")
                                     : QString());
}

void QuestionEditDialog::UpdateRegisterButton() {
  bool all_filled = true;
  for (int i = 0; i < kFieldCount; ++i) all_filled &= !BoxText(i).isEmpty();
  register_->setEnabled(all_filled);
}

void QuestionEditDialog::RegisterPressed() {
  EditFields fields;
  bool registered = false;
  if (!relay_.Run([&] {
        for (int i = 0; i < kFieldCount; ++i) fields[i] = BoxBytes(i);
        registered = editor_.Register(fields, host_);
      })) {
    done(0);
    return;
  }
  if (!registered) return;
  if (editor_.mode() == EditMode::kModify) {
    done(1);
    return;
  }
  for (int i = 0; i < kFieldCount; ++i) {
    original_bytes_[i].clear();
    original_display_[i].clear();
    SetBoxText(i, QString());
  }
  question_->setFocus(Qt::OtherFocusReason);
  dirty_ = false;
}

void QuestionEditDialog::reject() {
  if (dirty_) {
    const MessageResult answer =
        host_.ShowMessage({.title = windowTitle().toStdString(),
                           .text = "変更を破棄しますか？",
                           .buttons = MessageButtons::kYesNo,
                           .icon = MessageIcon::kQuestion,
                           .owner = MessageOwner::kActiveDialog});
    if (answer != MessageResult::kYes) return;
  }
  done(0);
}

}  // namespace

int EditQuestion(QWidget* list_view, QuestionEditor& editor, Host& host) {
  QuestionEditDialog dialog(list_view, editor, host);
  const int result = dialog.exec();
  dialog.relay().RethrowIfFailed();
  return result;
}

}  // namespace vexlorm
