/*
 * Copies a document's values and the chosen lists on construction, then moves them back in
 * Restore, which leaves the checkpoint used up. A list that was not chosen has no saved state and
 * stays as the command left it. The view is told only after the data is back in place.
 */
#include "document/document_checkpoint.h"

#include <utility>

namespace vexlorm {

DocumentCheckpoint::DocumentCheckpoint(const Document& document,
                                       ListsTouched lists)
    : genre_names_(document.genre_names_),
      current_genre_(document.current_genre_),
      modified_(document.modified_),
      source_path_(document.source_path),
      quiz_data_path_(document.quiz_data_path),
      player_data_file_name_(document.player_data_file_name),
      source_stamp_(document.source_stamp),
      quiz_data_path_line_(document.quiz_data_path_line),
      title_text_(document.title_text_) {
  for (int g = 0; g < kGenreCount; ++g) {
    // kCurrent is settled here, by the genre current at this moment; a later switch does not
    // change which list is restored.
    if (lists == ListsTouched::kAll ||
        (lists == ListsTouched::kCurrent && g == current_genre_))
      lists_[g] = document.lists_[g].SaveState();
  }
}

void DocumentCheckpoint::Restore(Document& document) {
  for (int g = 0; g < kGenreCount; ++g) {
    if (lists_[g]) document.lists_[g].RestoreState(std::move(*lists_[g]));
  }
  document.genre_names_ = std::move(genre_names_);
  document.modified_ = modified_;
  document.source_path = std::move(source_path_);
  document.quiz_data_path = std::move(quiz_data_path_);
  document.player_data_file_name = std::move(player_data_file_name_);
  document.source_stamp = std::move(source_stamp_);
  document.quiz_data_path_line = std::move(quiz_data_path_line_);
  document.title_text_ = std::move(title_text_);
  if (document.view_) {
    document.view_->SetTitleText(document.title_text_);
    document.view_->GenreNamesChanged();
  }
  // Comes last: it sets the current genre and formats the status line from the lists and flag
  // restored above.
  document.SwitchGenre(current_genre_);
}

}  // namespace vexlorm
