/*
 * Holds the question dialog's logic apart from its window: the texts are checked first, and only a
 * set without problems is joined into one entry and stored. The editor takes its working index
 * from the caret when constructed, and registrations work from that index instead of reading the
 * caret again. Both modes share the path through Register and differ in replacing an entry or
 * inserting before it.
 */
#include "document/question_edit.h"

#include "document/document.h"
#include "platform/format.h"
#include "platform/host.h"

namespace vexlorm {

namespace {

bool HasSeparatorByte(const std::string& text) {
  // The explicit length 3 keeps the NUL in the search set; a string built from the bare literal
  // would end before it. CP932 trail bytes start at 0x40, so no double-byte character matches by
  // accident.
  return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

}  // namespace

std::string FieldLabel(int index) {
  if (index == 0) return "問題";
  if (index == 1) return "正解";
  return Format("選択肢%d", index);
}

std::string ValidateQuestionFields(const EditFields& fields) {
  std::string problems;
  for (int i = 0; i < kFieldCount; ++i) {
    const std::string label = FieldLabel(i);
    const std::optional<std::string>& text = fields[i];
    // The missing value is tested first because the later branches dereference the text.
    if (!text || HasSeparatorByte(*text)) {
      problems += label + "に使えない文字があります\n";
    } else if (text->size() > FieldLimit(i)) {
      problems += label + "の文字長がオーバーしています\n";
    } else if (text->empty()) {
      problems += label + "が未入力です\n";
    }
  }
  return problems;
}

QuestionEditor::QuestionEditor(Document& document, EditMode mode)
    : document_(document),
      mode_(mode),
      working_index_(document.CurrentList().Caret()) {}

const char* QuestionEditor::Caption() const {
  return mode_ == EditMode::kModify ? "問題の修正" : "問題の追加";
}

const char* QuestionEditor::CancelButtonText() const {
  return mode_ == EditMode::kModify ? "取消" : "戻る";
}

std::array<std::string, kFieldCount> QuestionEditor::InitialFields() const {
  std::array<std::string, kFieldCount> boxes;
  const ListBox& list = document_.CurrentList();
  if (mode_ != EditMode::kModify || working_index_ < 0 ||
      working_index_ >= list.Count())
    return boxes;
  std::vector<std::string> fields = SplitItemFields(list.Text(working_index_));
  // Stops at the shorter side: an entry of two texts fills boxes 0 and 1.
  for (std::size_t i = 0; i < boxes.size() && i < fields.size(); ++i)
    boxes[i] = std::move(fields[i]);
  return boxes;
}

bool QuestionEditor::Register(const EditFields& fields, Host& host) {
  const std::string problems = ValidateQuestionFields(fields);
  if (!problems.empty()) {
    host.Beep(BeepSound::kExclamation);
    host.ShowMessage({.title = "エラー",
                      .text = problems,
                      .buttons = MessageButtons::kOk,
                      .icon = MessageIcon::kWarning,
                      .owner = MessageOwner::kActiveDialog});
    return false;
  }
  std::array<std::string, kFieldCount> texts;
  // Validation has refused every std::nullopt, so each dereference finds a value.
  for (int i = 0; i < kFieldCount; ++i) texts[i] = *fields[i];
  std::string item = JoinItemFields(texts);

  ListBox& list = document_.CurrentList();
  const int marker = list.Count() - 1;
  // The marker's own index passes here: in add mode the item goes in before the marker, which
  // stays last.
  if (working_index_ < 0 || working_index_ > marker) return false;
  if (mode_ == EditMode::kModify) {
    // The marker is never replaced; the main window opens modify mode only
    // on a question.
    if (working_index_ == marker) return false;
    list.SetText(working_index_, std::move(item));
  } else {
    list.InsertString(working_index_, std::move(item));
    ++working_index_;
  }
  list.SetCaret(working_index_);
  document_.SetModified(true);
  document_.SelectSingleItem(-1, -1);
  document_.UpdateStatusLine();
  if (registered) registered();
  return true;
}

}  // namespace vexlorm
