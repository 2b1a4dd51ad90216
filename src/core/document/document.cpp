#include "document/document.h"

#include "platform/cp932_convert.h"
#include "platform/format.h"
#include "platform/path_display.h"

namespace vexlorm {

namespace {
// "ジャンル" in code page 932.
constexpr char kGenreWordCp932[] = "\x83\x57\x83\x83\x83\x93\x83\x8B";
}  // namespace

std::string DefaultGenreName(int genre) {
  return Format("%s%d", kGenreWordCp932, genre + 1);
}

std::string GenreMenuItemText(int genre, const std::string& name) {
  return Format("&%d %s\tAlt+%d", genre + 1, name.c_str(), genre + 1);
}

Document::Document() {
  for (int g = 0; g < kGenreCount; ++g) {
    genre_names_[g] = DefaultGenreName(g);
    // The list is empty here, so the marker becomes entry 0 and takes the caret and the selection.
    lists_[g].InsertString(-1, kEndOfDataMarker);
    lists_[g].SetCaret(0);
    lists_[g].SetSelected(0, true);
  }
}

int Document::TotalQuestionCount() const {
  int total = 0;
  for (int g = 0; g < kGenreCount; ++g) total += QuestionCount(g);
  return total;
}

void Document::SetGenreNames(
    const std::array<std::string, kGenreCount>& names) {
  genre_names_ = names;
  if (view_) view_->GenreNamesChanged();
}

std::string Document::StatusLineText() const {
  // Four digits is a minimum width: caret 0 gives #0001 and caret 11999 gives #12000.
  return Format("#%04d  問題数 %d問  総問題数 %d問 %s",
                CurrentList().Caret() + 1, QuestionCount(current_genre_),
                TotalQuestionCount(), modified_ ? "変更あり" : "");
}

void Document::UpdateStatusLine() {
  StatusNote& note = status_note_;
  if (!note.text.empty() &&
      (note.revision != revision_ || note.genre != current_genre_ ||
       note.caret != CurrentList().Caret() || modified_ != note.modified))
    note.text.clear();
  if (view_)
    view_->SetStatusText(note.text.empty() ? StatusLineText() : note.text);
}

void Document::SetStatusNote(std::string text) {
  status_note_ = {std::move(text), revision_, current_genre_,
                  CurrentList().Caret(), modified_};
  UpdateStatusLine();
}

void Document::SelectSingleItem(int genre, int index) {
  ListBox& list = genre < 0 ? CurrentList() : lists_[genre];
  if (index < 0) {
    index = list.Caret();
  } else {
    list.SetCaret(index);
    // Read back so that the selection and anchor below use the position the list reports, not the
    // one asked for.
    index = list.Caret();
  }
  list.SetAllSelected(false);
  list.SetSelected(index, true);
  list.SetAnchor(index);
}

void Document::SwitchGenre(int genre) {
  // An index outside the genres is ignored, and neither the view nor the status line is touched.
  if (genre < 0 || genre >= kGenreCount) return;
  current_genre_ = genre;
  if (view_) view_->ShowGenre(genre);
  UpdateStatusLine();
}

void Document::ClearDocument() {
  for (int g = 0; g < kGenreCount; ++g) {
    genre_names_[g] = DefaultGenreName(g);
    lists_[g].ResetContent();
    lists_[g].InsertString(-1, kEndOfDataMarker);
    SelectSingleItem(g, 0);
  }
  if (view_) view_->GenreNamesChanged();
  quiz_data_path.clear();
  player_data_file_name.clear();
  quiz_data_path_line = {};
  status_note_ = {};
  SwitchGenre(0);
  modified_ = false;
}

void Document::SetTitle(const std::string& text) {
  title_text_ = Format("Vexlorm - %s", PathForDisplay(text).c_str());
  if (view_) view_->SetTitleText(title_text_);
}

}  // namespace vexlorm
