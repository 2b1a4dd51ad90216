// The question source file (.KZX): a line-oriented code page 932 text file.
// Every line is written with a single LF; CR bytes are dropped on reading,
// so CR LF files read the same.
//
//   line 1   kSourceHeader
//   line 2   quiz data path (code page 932, may be empty)
//   line 3   player data file name (may be empty, at most 12 bytes)
//   then for each of the eight genres, in order:
//     genre name
//     question count N, decimal
//     N blocks of six lines: question text, choice 1 (correct) .. choice 5
//
// Nothing follows the last question block.
#ifndef VEXLORM_SOURCE_SOURCE_FORMAT_H_
#define VEXLORM_SOURCE_SOURCE_FORMAT_H_

#include <cstddef>

namespace vexlorm {

inline constexpr char kSourceHeader[] = "KZX - Source file for 'KEZAMO' - 1.00";

// Read limits in bytes, the line end included: a line may carry at most
// limit - 1 bytes before its LF (limit - 2 before a CR LF).
inline constexpr std::size_t kHeaderLineLimit = 130;
inline constexpr std::size_t kQuizDataPathLineLimit = 256;
inline constexpr std::size_t kPlayerDataNameLineLimit = 13;
inline constexpr std::size_t kGenreNameLineLimit = 130;
inline constexpr std::size_t kCountLineLimit = 130;
inline constexpr std::size_t kQuestionLineLimit = 300;
inline constexpr std::size_t kChoiceLineLimit = 130;

}  // namespace vexlorm

#endif  // VEXLORM_SOURCE_SOURCE_FORMAT_H_
