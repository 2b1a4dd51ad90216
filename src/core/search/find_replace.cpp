#include "search/find_replace.h"

#include <vector>

#include "document/document.h"
#include "document/question_item.h"
#include "platform/cp932.h"
#include "platform/cp932_canonical.h"
#include "platform/cp932_convert.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/list_box.h"
#include "search/find_match.h"
#include "search/search_state.h"

namespace vexlorm {

namespace {

constexpr char kReplaceTitle[] = "置換";

bool InGenreRange(int genre) { return genre >= 0 && genre < kGenreCount; }

// The field as the replace boxes name it, from its limit: "問題" for the
// question (limit 100 or more), else "選択肢".
const char* ReplacePromptLabel(std::size_t limit) {
  return limit >= 100 ? "問題" : "選択肢";
}

void ScrollPending(ReplaceSession& session) {
  if (!session.unscrolled) return;
  session.unscrolled->SetCaret(session.unscrolled->Caret(), true);
  session.unscrolled = nullptr;
}

MessageResult Show(ReplaceSession& session, const MessageBoxRequest& request) {
  ScrollPending(session);
  return session.host.ShowMessage(request);
}

void ShowRefusal(ReplaceSession& session, std::size_t limit,
                 const std::string& field, const char* reason) {
  Show(session, {kReplaceTitle,
                 Format("%s文「%s」\n%s", ReplacePromptLabel(limit),
                        Cp932ToDisplay(field).c_str(), reason),
                 MessageButtons::kOk, MessageIcon::kInformation,
                 MessageOwner::kMainWindow});
}

// The six fields of an entry as a replace edits them: any text after the
// sixth stays inside choice 5, LF bytes and all, so the entry rebuilds byte
// for byte. An entry of fewer texts gives as many fields.
std::vector<std::string> ReplaceFields(std::string_view entry) {
  const ItemFields split = SplitItem(entry);
  std::vector<std::string> fields(split.texts.begin(),
                                  split.texts.begin() + split.stored());
  if (split.count >= kFieldCount) fields.back() = split.from_sixth;
  return fields;
}

// Moves the single selection of the current list to `index`.
// `selected_alone` is the entry known to be the only selected one, or -1
// when the selection is not known (then the whole selection is collapsed
// once). After that the caret moves without scrolling, and the session
// remembers to scroll before the next box or at the end: a replace-all then
// visits every question of a long list without clearing the whole
// selection or scrolling the view at each one.
void SelectAlone(ReplaceSession& session, int index, int& selected_alone) {
  ListBox& list = session.document.CurrentList();
  if (selected_alone < 0) {
    ScrollPending(session);
    session.document.SelectSingleItem(-1, index);
  } else {
    if (selected_alone != index) {
      list.SetSelected(selected_alone, false);
      list.SetSelected(index, true);
      list.SetAnchor(index);
    }
    list.SetCaret(index, false);
    session.unscrolled = &list;
  }
  selected_alone = index;
}

// The end of a replace operation: the caret question in view, the status
// line up to date.
int Finish(ReplaceSession& session, int result) {
  ScrollPending(session);
  session.document.UpdateStatusLine();
  return result;
}

}  // namespace

int ResolveStart(const ListBox& list, int start, int direction) {
  if (start >= -1) return start;
  return direction > 0 ? 0 : list.Count() - 2;
}

int FindInList(const ListBox& list, std::string_view text, int start,
               int direction, bool caseOption) {
  FindMatcher matcher(text, caseOption);
  const int questions = list.Count() - 1;
  for (int i = start; i >= 0 && i < questions; i += direction) {
    if (matcher.Matches(list.Text(i))) return i;
    if (direction == 0) break;
  }
  return -1;
}

void SpliceText(ReplaceSession& session, std::string& field, std::size_t at,
                std::size_t length, std::string_view replacement) {
  field.replace(at, length, replacement);
  ++session.search.replacedCount;
  session.document.SetModified(true);
}

ReplaceOutcome ReplaceInField(ReplaceSession& session, std::string& field,
                              std::string_view text,
                              std::string_view replacement, std::size_t limit) {
  // An empty text would match everywhere without moving on.
  if (text.empty()) return ReplaceOutcome::kFinished;
  const bool ignore_case = session.search.caseOption;
  // Most places differ from the text in their first byte: a single-byte
  // character there that is not the text's single-byte first character is
  // passed over without the character-by-character compare.
  const auto fold = [ignore_case](unsigned char c) {
    return ignore_case && c >= 'a' && c <= 'z'
               ? static_cast<unsigned char>(c - 0x20)
               : c;
  };
  const auto first = static_cast<unsigned char>(text[0]);
  const bool first_single = !IsLeadByte(first);
  std::size_t p = 0;
  while (p < field.size()) {
    const auto here = static_cast<unsigned char>(field[p]);
    if (first_single && !IsLeadByte(here) && fold(here) != fold(first)) {
      ++p;
      continue;
    }
    std::string_view run = std::string_view(field).substr(p, text.size());
    const bool equal = EqualAsCharacters(run, text, ignore_case);
    if (!equal) {
      p = AnsiNext(field, p);
      continue;
    }
    const std::size_t new_length =
        field.size() - text.size() + replacement.size();
    if (new_length > limit || new_length == 0) {
      ShowRefusal(session, limit, field,
                  new_length == 0 ? "空になるため置換できません"
                                  : "文字長オーバーのため置換できません");
      p = AnsiNext(field, p);
      continue;
    }
    MessageResult answer = MessageResult::kYes;
    if (!session.search.noConfirm) {
      answer =
          Show(session,
               {kReplaceTitle,
                Format("%s文「%s」\n置換しますか？", ReplacePromptLabel(limit),
                       Cp932ToDisplay(field).c_str()),
                MessageButtons::kYesNoCancel, MessageIcon::kQuestion,
                MessageOwner::kMainWindow});
    }
    if (answer == MessageResult::kYes) {
      SpliceText(session, field, p, text.size(), replacement);
      p += replacement.size();
    } else if (answer == MessageResult::kNo) {
      p += text.size();
    } else {
      return ReplaceOutcome::kCancelled;
    }
  }
  return ReplaceOutcome::kFinished;
}

ReplaceOutcome ReplaceInItem(ReplaceSession& session, std::string& entry) {
  std::vector<std::string> fields = ReplaceFields(entry);
  ReplaceOutcome result = ReplaceOutcome::kFinished;
  for (std::size_t f = 0;
       f < fields.size() && result == ReplaceOutcome::kFinished; ++f) {
    result = ReplaceInField(session, fields[f], session.search.searchText,
                            session.search.replaceText,
                            FieldLimit(static_cast<int>(f)));
  }
  // A Cancel keeps what was accepted before it.
  entry = JoinItem(fields);
  return result;
}

void FindNext(Document& document, SearchState& search, Host& host) {
  int g = document.current_genre();
  int i = document.CurrentList().Caret() + search.direction;
  while (InGenreRange(g)) {
    const ListBox& list = document.List(g);
    i = ResolveStart(list, i, search.direction);
    int r = FindInList(list, search.searchText, i, search.direction,
                       search.caseOption);
    if (r >= 0) {
      document.SwitchGenre(g);
      document.SelectSingleItem(-1, r);
      document.UpdateStatusLine();
      return;
    }
    if (!search.acrossGenres) break;
    g += search.direction;
    i = -2;
  }
  host.Beep(BeepSound::kAsterisk);
}

int ReplaceNext(Document& document, SearchState& search, Host& host) {
  search.replacedCount = 0;
  ReplaceSession session{document, search, host};
  int g = document.current_genre();
  int i = document.CurrentList().Caret() + search.direction;
  if (search.replaceAll) {
    // Every question from the top: of all eight genres, or of the genre the
    // author is looking at.
    search.direction = +1;
    if (search.acrossGenres) g = 0;
    i = 0;
  }
  bool visited = false;
  while (InGenreRange(g)) {
    ListBox& list = document.List(g);
    i = ResolveStart(list, i, search.direction);
    int selected_alone = -1;
    for (;;) {
      int r = FindInList(list, search.searchText, i, search.direction,
                         search.caseOption);
      if (r < 0) break;
      if (g != document.current_genre() || !visited) document.SwitchGenre(g);
      visited = true;
      SelectAlone(session, r, selected_alone);
      std::string entry(list.Text(r));
      const ReplaceOutcome result = ReplaceInItem(session, entry);
      list.SetText(r, std::move(entry));
      SelectAlone(session, r, selected_alone);
      if (!search.replaceAll) return Finish(session, 0);
      if (result == ReplaceOutcome::kCancelled)
        return Finish(session, search.replacedCount);
      i = r + search.direction;
    }
    if (!search.acrossGenres) break;
    g += search.direction;
    i = -2;
  }
  if (visited) Finish(session, 0);
  if (search.replaceAll && search.replacedCount > 0)
    return search.replacedCount;
  host.Beep(BeepSound::kAsterisk);
  return 0;
}

void ReplaceAndReport(Document& document, SearchState& search, Host& host) {
  int count = ReplaceNext(document, search, host);
  if (count == 0) return;
  host.ShowMessage({kReplaceTitle, Format("%d個置換しました", count),
                    MessageButtons::kOk, MessageIcon::kInformation,
                    MessageOwner::kMainWindow});
}

void RepeatSearch(Document& document, SearchState& search, Host& host,
                  int step) {
  if (search.searchText.empty()) return;
  search.direction = step;
  if (!search.replaceMode) {
    FindNext(document, search, host);
  } else {
    ReplaceNext(document, search, host);
  }
}

}  // namespace vexlorm
