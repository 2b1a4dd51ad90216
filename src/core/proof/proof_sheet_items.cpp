/*
 * Fills a ProofSheetItems structure with the proof sheet's texts, already worded and decoded to
 * UTF-8 but free of markup, for a caller that does its own layout. Genres and questions keep the
 * document's order, and the near limits are the ones the HTML page uses.
 */
#include "proof/proof_sheet_items.h"

#include "document/document.h"
#include "platform/cp932_convert.h"
#include "platform/format.h"
#include "proof/proof_sheet.h"

namespace vexlorm {

namespace {

std::string ByteNote(std::string_view text, std::size_t near,
                     std::size_t limit) {
  // An empty note means the text is not near its limit.
  if (text.size() < near) return {};
  return Format("%zu/%zuバイト", text.size(), limit);
}

}  // namespace

ProofSheetItems MakeProofSheetItems(const Document& document,
                                    std::string_view file_name,
                                    std::string_view date) {
  ProofSheetItems items;
  items.title = std::string(file_name);
  items.question_count = document.TotalQuestionCount();
  items.subtitle = Format("%s　総問題数 %d問", std::string(date).c_str(),
                          items.question_count);
  items.genres.resize(kGenreCount);
  for (int g = 0; g < kGenreCount; ++g) {
    const int count = document.QuestionCount(g);
    ProofSheetGenre& genre = items.genres[g];
    genre.heading =
        Format("ジャンル%d %s（%d問）", g + 1,
               Cp932ToDisplay(document.GenreName(g)).c_str(), count);
    // Sized before the loop, which then fills the entries in place by index.
    genre.questions.resize(static_cast<std::size_t>(count));
    const ListTexts entries = document.List(g).Entries();
    for (int i = 0; i < count; ++i) {
      ProofSheetQuestion& question = genre.questions[i];
      question.number = i + 1;
      const std::array<std::string_view, kFieldCount> texts =
          SplitItem(entries[i]).texts;
      for (int f = 0; f < kFieldCount; ++f) {
        question.texts[f] = Cp932ToDisplay(texts[f]);
        // Field 0 is the question text, with its own limits; the other fields are choices. Lengths
        // are those of the stored bytes, since decoding to UTF-8 changes them.
        question.byte_notes[f] =
            f == 0 ? ByteNote(texts[f], kQuestionNearLimit, kQuestionLimit)
                   : ByteNote(texts[f], kChoiceNearLimit, kChoiceLimit);
      }
    }
  }
  return items;
}

}  // namespace vexlorm
