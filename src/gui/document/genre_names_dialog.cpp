/*
 * Lets the author edit the genre names in a modal dialog, whose edits reach the caller's array
 * only when every box converts to code page 932. The constructor fills one box per genre and
 * remembers the text it showed; deciding compares each box with that text, converts and cuts the
 * names, then either reports all problems at once or writes the array and closes with 1. An
 * out-of-memory failure is held by the relay, closes the dialog with 0 and is rethrown after
 * exec() has returned.
 */
#include "document/genre_names_dialog.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <optional>
#include <string>

#include "document/single_line_edit_widget.h"
#include "platform/cp932.h"
#include "platform/cp932_convert.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/out_of_memory_relay.h"
#include "ui/dialog_frame.h"

namespace vexlorm {

namespace {

constexpr int kFirstNameBoxId = 16100;

class GenreNamesDialog : public QDialog {
 public:
  GenreNamesDialog(QWidget* owner, std::array<std::string, kGenreCount>& names,
                   Host& host);

  // Set when deciding ran out of memory; the dialog has closed then.
  const OutOfMemoryRelay& relay() const { return relay_; }

 private:
  void DecidePressed();

  // The caller's own array: read while the dialog is open, written only at the end of
  // DecidePressed.
  std::array<std::string, kGenreCount>& names_;
  Host& host_;
  std::array<SingleLineEdit*, kGenreCount> boxes_{};
  // What each box showed at the start; a box that still equals it counts as unedited.
  std::array<QString, kGenreCount> shown_;
  OutOfMemoryRelay relay_;
};

GenreNamesDialog::GenreNamesDialog(QWidget* owner,
                                   std::array<std::string, kGenreCount>& names,
                                   Host& host)
    : QDialog(owner), names_(names), host_(host) {
  setObjectName("16000");
  SetFixedDialogFrame(this);
  setWindowTitle(QString::fromUtf8("ジャンル名の設定"));
  setModal(true);
  auto* form = new QFormLayout;
  for (int g = 0; g < kGenreCount; ++g) {
    boxes_[g] = new SingleLineEdit(this);
    boxes_[g]->setObjectName(QString::number(kFirstNameBoxId + g));
    boxes_[g]->setMinimumWidth(boxes_[g]->fontMetrics().averageCharWidth() *
                               24);
    // Line breaks go before the text is remembered: the box would strip them itself, and an
    // untouched name would then differ from shown_[g] and be converted anew.
    shown_[g] = WithoutLineBreaks(QString::fromUtf8(Cp932ToDisplay(names[g])));
    boxes_[g]->setText(shown_[g]);
    auto* label =
        new QLabel(QString::fromUtf8(Format("ジャンル&%d", g + 1)), this);
    label->setBuddy(boxes_[g]);
    form->addRow(label, boxes_[g]);
  }
  auto* decide = new QPushButton(QString::fromUtf8("決定"), this);
  decide->setObjectName("1");
  decide->setDefault(true);
  auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
  cancel->setObjectName("2");
  cancel->setAutoDefault(false);
  connect(decide, &QPushButton::clicked, this, [this] {
    // The exception must not unwind through Qt's event loop, so Run keeps it and returns false,
    // and the dialog closes.
    if (!relay_.Run([this] { DecidePressed(); })) done(0);
  });
  connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(decide);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(form);
  layout->addLayout(buttons);
}

void GenreNamesDialog::DecidePressed() {
  // Collected apart from names_, so one unusable name leaves the caller's names as they were.
  std::array<std::string, kGenreCount> names;
  std::string problems;
  for (int g = 0; g < kGenreCount; ++g) {
    const QString text = boxes_[g]->text();
    // A name the author left alone keeps its bytes, even one that has no
    // exact Unicode form.
    std::optional<std::string> bytes =
        text == shown_[g] ? std::optional<std::string>(names_[g])
                          : Utf8ToCp932(text.toStdString());
    if (!bytes) {
      problems += Format("ジャンル%dの名前に使えない文字があります\n", g + 1);
      // The slot stays empty, but the array is dropped below once there is a problem; going on
      // lets one message list every bad name.
      continue;
    }
    // At most 16 bytes, never half a double-byte character.
    names[g] = std::string(CutAtCharBoundary(*bytes, kGenreNameLimit));
  }
  if (!problems.empty()) {
    host_.Beep(BeepSound::kExclamation);
    host_.ShowMessage({.title = "エラー",
                       .text = problems,
                       .buttons = MessageButtons::kOk,
                       .icon = MessageIcon::kWarning,
                       .owner = MessageOwner::kActiveDialog});
    // The dialog stays open with the typed text for correction.
    return;
  }
  names_ = names;
  done(1);
}

}  // namespace

int RunGenreNamesDialog(QWidget* owner,
                        std::array<std::string, kGenreCount>& names,
                        Host& host) {
  GenreNamesDialog dialog(owner, names, host);
  const int result = dialog.exec();
  dialog.relay().RethrowIfFailed();
  return result;
}

}  // namespace vexlorm
