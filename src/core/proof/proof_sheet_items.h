// The proof sheet as items to lay out on pages: the set's name and date,
// and per genre its heading and its questions, each text decoded for
// display with its byte count when near its limit. The editor's printing
// and `vexlorm-cli proof --format pdf` lay out the same items.
#ifndef VEXLORM_PROOF_PROOF_SHEET_ITEMS_H_
#define VEXLORM_PROOF_PROOF_SHEET_ITEMS_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "document/question_item.h"

namespace vexlorm {

class Document;

// Told instead of printing a set without a question (UTF-8).
inline constexpr char kNothingToPrint[] = "印刷する問題がありません";

struct ProofSheetQuestion {
  int number = 0;  // in its genre, from 1
  // UTF-8: the question text, then the correct answer and the four other
  // choices in their order.
  std::array<std::string, kFieldCount> texts;
  // "BYTES/LIMITバイト" for a text near its limit, else "" (UTF-8).
  std::array<std::string, kFieldCount> byte_notes;
};

struct ProofSheetGenre {
  std::string heading;  // "ジャンルN NAME（COUNT問）" (UTF-8)
  std::vector<ProofSheetQuestion> questions;
};

struct ProofSheetItems {
  std::string title;                    // the set's name (UTF-8)
  std::string subtitle;                 // "DATE　総問題数 N問"
  std::vector<ProofSheetGenre> genres;  // all eight, empty ones too
  int question_count = 0;
};

// `file_name` (UTF-8) and `date` ("YYYY-MM-DD") as ProofSheetHtml takes
// them; the same texts and byte counts as that page.
ProofSheetItems MakeProofSheetItems(const Document& document,
                                    std::string_view file_name,
                                    std::string_view date);

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_PROOF_SHEET_ITEMS_H_
