/*
 * Collects list and name changes into one UndoStep between Begin and End, adding up the bytes the
 * step is charged for. BeforeChange captures the view while the old caret and selection still
 * stand, and the notifications that follow append their changes in order. A Reset drops the step
 * and blocks recording until TakeReplaced or Discard clears the flag.
 */
#include "editor/step_recorder.h"

#include <algorithm>
#include <utility>

namespace vexlorm {

ListViewState CaptureView(const Document& document, int genre) {
  const ListBox& list = document.List(genre);
  return {genre, list.Caret(), list.SelectedRuns()};
}

StepRecorder::StepRecorder(Document& document) : document_(document) {
  for (int g = 0; g < kGenreCount; ++g) document_.List(g).SetRecorder(this);
}

// The lists hold a plain pointer to this recorder, so it must be detached while the document still
// exists.
StepRecorder::~StepRecorder() {
  for (int g = 0; g < kGenreCount; ++g) document_.List(g).SetRecorder(nullptr);
}

// replaced_ is left as it is: a replacement not yet taken keeps the new step from recording.
void StepRecorder::Begin() {
  step_ = UndoStep();
  have_before_ = false;
  open_ = true;
}

std::optional<UndoStep> StepRecorder::End() {
  const bool open = open_;
  open_ = false;
  // replaced_ stays set here, so the caller can still learn from TakeReplaced why there is no
  // step.
  if (!open || replaced_ || step_.changes.empty()) {
    step_ = UndoStep();
    return std::nullopt;
  }
  // The step is shown in the genre of its first change.
  step_.after = CaptureView(document_, step_.before.genre);
  step_.changes_content = !step_.changes.empty();
  UndoStep done = std::move(step_);
  step_ = UndoStep();
  return done;
}

// Clears replaced_ as well, so a replacement inside the command that was put back is not reported
// later.
void StepRecorder::Discard() {
  open_ = false;
  replaced_ = false;
  step_ = UndoStep();
}

bool StepRecorder::TakeReplaced() { return std::exchange(replaced_, false); }

// A list is recognised by its address, not by its contents.
int StepRecorder::GenreOf(const ListBox& list) const {
  for (int g = 0; g < kGenreCount; ++g)
    if (&document_.List(g) == &list) return g;
  return -1;
}

// Only the first change of a step sets the view, so a replace that starts in genre 0 and goes on
// to genre 1 keeps genre 0's caret and selection.
void StepRecorder::NoteBefore(int genre) {
  if (have_before_) return;
  step_.before = CaptureView(document_, genre);
  have_before_ = true;
}

void StepRecorder::NoteGenreNamesSince(
    const std::array<std::string, kGenreCount>& old_names) {
  // Must run after the command, since it compares with the names the document has now. A names
  // change already in the step holds earlier names, so a second one is not added.
  if (document_.GenreNames() == old_names ||
      std::any_of(
          step_.changes.begin(), step_.changes.end(),
          [](const Change& c) { return c.kind == ChangeKind::kGenreNames; }))
    return;
  GenreNamesChanged(old_names);
}

void StepRecorder::GenreNamesChanged(
    const std::array<std::string, kGenreCount>& old_names) {
  if (!Recording()) return;
  NoteBefore(document_.current_genre());
  Change change;
  change.kind = ChangeKind::kGenreNames;
  change.texts.assign(old_names.begin(), old_names.end());
  // Each name counts at the larger of its old and new size: going from 4 to 6 bytes adds 6.
  for (int g = 0; g < kGenreCount; ++g)
    step_.bytes += std::max(old_names[g].size(), document_.GenreName(g).size());
  step_.changes.push_back(std::move(change));
}

void StepRecorder::DataNamesChanged(std::string old_quiz_data_path,
                                    std::string old_player) {
  if (!Recording()) return;
  NoteBefore(document_.current_genre());
  Change change;
  change.kind = ChangeKind::kDataNames;
  // The sizes are taken before the strings are moved into the change below.
  step_.bytes +=
      std::max(old_quiz_data_path.size(), document_.quiz_data_path.size()) +
      std::max(old_player.size(), document_.player_data_file_name.size());
  change.texts = {std::move(old_quiz_data_path), std::move(old_player)};
  step_.changes.push_back(std::move(change));
}

void StepRecorder::BeforeChange(const ListBox& list) {
  if (Recording()) NoteBefore(GenreOf(list));
}

void StepRecorder::Inserted(const ListBox& list, std::vector<int> at) {
  if (!Recording()) return;
  Change change;
  change.kind = ChangeKind::kInsert;
  change.genre = GenreOf(list);
  // The indices are positions after the insertion, so the new texts can be read from the list; the
  // change itself keeps only the indices.
  for (int i : at) step_.bytes += list.Text(i).size() + sizeof(int);
  change.at = std::move(at);
  step_.changes.push_back(std::move(change));
}

void StepRecorder::Removed(const ListBox& list, std::vector<int> at,
                           std::vector<std::string> texts) {
  if (!Recording()) return;
  Change change;
  change.kind = ChangeKind::kRemove;
  change.genre = GenreOf(list);
  for (const std::string& text : texts)
    step_.bytes += text.size() + sizeof(int);
  change.at = std::move(at);
  change.texts = std::move(texts);
  step_.changes.push_back(std::move(change));
}

void StepRecorder::Replaced(const ListBox& list, int index,
                            std::string old_text) {
  if (!Recording()) return;
  const int genre = GenreOf(list);
  // A replace session writes many entries of one genre in a row: one change
  // holds them all.
  if (step_.changes.empty() ||
      step_.changes.back().kind != ChangeKind::kReplace ||
      step_.changes.back().genre != genre) {
    Change change;
    change.kind = ChangeKind::kReplace;
    change.genre = genre;
    step_.changes.push_back(std::move(change));
  }
  // Entries 2 and 5 of genre 0, then 1 of genre 1, make two changes, the first with at = {2, 5}.
  // at and texts grow together, so equal positions belong to the same entry.
  Change& change = step_.changes.back();
  step_.bytes +=
      std::max(old_text.size(), list.Text(index).size()) + sizeof(int);
  change.at.push_back(index);
  change.texts.push_back(std::move(old_text));
}

void StepRecorder::Moved(const ListBox& list, const std::vector<int>& from,
                         const std::vector<int>& to) {
  if (!Recording()) return;
  Change change;
  change.kind = ChangeKind::kMove;
  change.genre = GenreOf(list);
  change.at = from;
  change.to = to;
  // A move stores indices but no texts; with 4-byte ints, three moved entries add 24 bytes.
  step_.bytes += 2 * sizeof(int) * from.size();
  step_.changes.push_back(std::move(change));
}

// Sets the flag even when no step is open.
void StepRecorder::Reset(const ListBox&) {
  // The document is being replaced: nothing of this step can be taken back.
  replaced_ = true;
  step_ = UndoStep();
}

}  // namespace vexlorm
