// The Document: eight genre lists of QuestionItems, each ending in the
// EndOfDataMarker, the eight genre names, the current genre, the modified
// flag and the file names that belong to the document.
#ifndef VEXLORM_DOCUMENT_DOCUMENT_H_
#define VEXLORM_DOCUMENT_DOCUMENT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/document_view.h"
#include "document/question_item.h"
#include "platform/file_stamp.h"
#include "platform/list_box.h"

namespace vexlorm {

// "ジャンル%d" in code page 932 for genre index 0..7.
std::string DefaultGenreName(int genre);
// The Genre menu item text "&%d %s\tAlt+%d" (CP932) for genre index 0..7.
std::string GenreMenuItemText(int genre, const std::string& name);

class Document {
 public:
  Document();

  ListBox& List(int genre) { return lists_[genre]; }
  const ListBox& List(int genre) const { return lists_[genre]; }
  ListBox& CurrentList() { return lists_[current_genre_]; }
  const ListBox& CurrentList() const { return lists_[current_genre_]; }
  int current_genre() const { return current_genre_; }

  // Questions in a genre: entries less the marker.
  int QuestionCount(int genre) const { return lists_[genre].Count() - 1; }
  int TotalQuestionCount() const;

  // Genre names are CP932 byte strings.
  const std::string& GenreName(int genre) const { return genre_names_[genre]; }
  const std::array<std::string, kGenreCount>& GenreNames() const {
    return genre_names_;
  }
  // Sets all eight and tells the view once (combo box and menu together).
  void SetGenreNames(const std::array<std::string, kGenreCount>& names);

  bool modified() const { return modified_; }
  void SetModified(bool modified) {
    modified_ = modified;
    if (modified) ++revision_;
  }
  // Counts the changes: every change marks the document modified, and each
  // marking counts, so a value unchanged since a look means nothing changed.
  std::uint64_t revision() const { return revision_; }

  // The source path and the quiz data path are operating-system paths; the
  // player data file name is CP932 and at most 12 bytes.
  std::string source_path;
  std::string quiz_data_path;
  std::string player_data_file_name;
  // The source file as this document last loaded or saved it (or found no
  // file there), so that Save can tell that another program wrote it since.
  FileStamp source_stamp;

  // Line 2 of the source file as it was loaded: its code page 932 bytes and
  // the path they stand for. While quiz_data_path still names that path, a
  // save writes these bytes back, so a character held under its duplicate
  // code (platform/cp932_canonical.h) is not swapped for its twin.
  struct LoadedPathLine {
    std::string path;
    std::string bytes;
  };
  LoadedPathLine quiz_data_path_line;

  // "#%04d  問題数 %d問  総問題数 %d問 %s".
  std::string StatusLineText() const;
  // Shows the status line text, or the note of the last command while the
  // document, its current genre and that genre's caret are as they were
  // when it was noted.
  void UpdateStatusLine();
  // What a command wrote (UTF-8, "%sを作成しました"), shown at once in the
  // status line in place of its counts, until the next change above.
  void SetStatusNote(std::string text);
  // genre -1 means the current genre; index < 0 keeps the caret.
  void SelectSingleItem(int genre, int index);
  void SwitchGenre(int genre);
  // Default genre names, eight lists holding only the marker, both data
  // names (and the loaded path line) emptied, genre 0 current, modified flag
  // clear. The source path is left alone.
  void ClearDocument();

  void SetView(DocumentView* view) { view_ = view; }
  DocumentView* view() const { return view_; }
  // SetTitle: "Vexlorm - text". `text` is UTF-8 or a file name's bytes,
  // shown as PathForDisplay decodes them.
  void SetTitle(const std::string& text);
  // The title last given to the view: the program's name alone before any.
  const std::string& title_text() const { return title_text_; }

 private:
  friend class DocumentCheckpoint;

  std::array<ListBox, kGenreCount> lists_;
  std::array<std::string, kGenreCount> genre_names_;
  int current_genre_ = 0;
  bool modified_ = false;
  std::uint64_t revision_ = 0;
  std::string title_text_ = "Vexlorm";
  struct StatusNote {
    std::string text;
    std::uint64_t revision = 0;
    int genre = 0;
    int caret = 0;
    bool modified = false;
  };
  StatusNote status_note_;
  DocumentView* view_ = nullptr;
};

}  // namespace vexlorm

#endif  // VEXLORM_DOCUMENT_DOCUMENT_H_
