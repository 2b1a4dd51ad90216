// The rules of the question edit dialog that need no window: checking the six
// texts, building the QuestionItem and registering it in the current genre's
// list at the working index.
#ifndef VEXLORM_DOCUMENT_QUESTION_EDIT_H_
#define VEXLORM_DOCUMENT_QUESTION_EDIT_H_

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "document/question_item.h"

namespace vexlorm {

class Document;
class Host;

enum class EditMode { kAdd = 0, kModify = 1 };

// The six texts as the dialog read them, in CP932; std::nullopt for a box
// whose text has a character without a code page 932 form.
using EditFields = std::array<std::optional<std::string>, kFieldCount>;

// The box labels used in messages (UTF-8): "問題", "正解",
// "選択肢2".."選択肢5".
std::string FieldLabel(int index);

// All problems of the six texts in one text (UTF-8), one line per box in box
// order, each ending in LF; empty when the texts can be registered. A box
// holds at most one problem: a character that cannot be stored (no CP932
// form, or a CR, LF or NUL, which every file format uses as a separator),
// else a text over its byte limit, else an empty text.
std::string ValidateQuestionFields(const EditFields& fields);

// One opening of the dialog on the current genre's list.
class QuestionEditor {
 public:
  // The working index is the current list's caret at this moment.
  QuestionEditor(Document& document, EditMode mode);

  EditMode mode() const { return mode_; }
  int working_index() const { return working_index_; }
  // "問題の追加" or "問題の修正" (UTF-8), and the text of button 2.
  const char* Caption() const;
  const char* CancelButtonText() const;

  // What the boxes show on opening, in CP932: empty in add mode; in modify
  // mode the caret entry split at LF, boxes without a field left empty.
  std::array<std::string, kFieldCount> InitialFields() const;

  // Button 1: validates; on a problem beeps, shows the collected "エラー"
  // message and changes nothing. Otherwise puts the item at the working index
  // (replacing the entry there in modify mode; inserting before it in add
  // mode, then moving the working index past the new entry), moves the caret
  // to the working index, sets the modified flag, selects the caret entry
  // alone and refreshes the status line. True when registered.
  bool Register(const EditFields& fields, Host& host);
  // Called after each registration, while the dialog stays open (the add
  // dialog registers one question after another): the editor closes an undo
  // step there and marks the recovery copy.
  void SetRegisteredHook(std::function<void()> hook) {
    registered_ = std::move(hook);
  }

 private:
  Document& document_;
  EditMode mode_;
  int working_index_;
  std::function<void()> registered_;
};

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_QUESTION_EDIT_H_
