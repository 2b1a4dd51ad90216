// The document as it was before a command, kept so that a command that runs
// out of memory half-way can put it back: the last line of defence behind
// the command dispatch. Taking one copies the genre lists the command may
// change, so its cost is linear in those lists; restoring moves the copies
// back without allocating.
#ifndef VEXLORM_DOCUMENT_DOCUMENT_CHECKPOINT_H_
#define VEXLORM_DOCUMENT_DOCUMENT_CHECKPOINT_H_

#include <array>
#include <optional>
#include <string>

#include "document/document.h"
#include "platform/file_stamp.h"
#include "platform/list_box.h"

namespace vexlorm {

// Which genre lists a command may change. Every other value of the
// document (names, paths, flags, current genre) is kept in any case.
enum class ListsTouched { kNone, kCurrent, kAll };

class DocumentCheckpoint {
 public:
  // May throw std::bad_alloc; the document is untouched then.
  DocumentCheckpoint(const Document& document, ListsTouched lists);

  // Puts everything back and tells the view (lists, genre names, the genre
  // shown, the status line and the title). Call at most once.
  void Restore(Document& document);

 private:
  std::array<std::optional<ListBox::State>, kGenreCount> lists_;
  std::array<std::string, kGenreCount> genre_names_;
  int current_genre_;
  bool modified_;
  std::string source_path_;
  std::string quiz_data_path_;
  std::string player_data_file_name_;
  FileStamp source_stamp_;
  Document::LoadedPathLine quiz_data_path_line_;
  std::string title_text_;
};

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_DOCUMENT_CHECKPOINT_H_
