// The quiz data file (.KZQ): a plain sequence of 256-byte records. Records
// 0..7 are the genre headers, in genre order; from record 8 on, one question
// record per question, genre by genre, each genre's questions in list order.
// Integers are 16-bit little-endian; texts are code page 932 without a NUL.
#ifndef VEXLORM_QUIZ_DATA_QUIZ_DATA_FORMAT_H_
#define VEXLORM_QUIZ_DATA_QUIZ_DATA_FORMAT_H_

#include <array>
#include <cstddef>

namespace vexlorm {

inline constexpr std::size_t kRecordSize = 256;
inline constexpr int kHeaderRecordCount = 8;

// Genre header record; nothing in it is scrambled, the rest is zero.
// genreName: 16 bytes, space-padded. questionCount, firstRecordIndex:
// int16. playerDataFileName: 12 bytes, space-padded. typeTag: 8 ASCII
// bytes, extended type when some text holds a single-byte character.
inline constexpr std::size_t kGenreNameOffset = 0;
inline constexpr std::size_t kGenreNameWidth = 16;
inline constexpr std::size_t kQuestionCountOffset = 18;
inline constexpr std::size_t kFirstRecordIndexOffset = 20;
inline constexpr std::size_t kPlayerDataFileNameOffset = 22;
inline constexpr std::size_t kPlayerDataFileNameWidth = 12;
inline constexpr std::size_t kTypeTagOffset = 34;
inline constexpr std::size_t kTypeTagWidth = 8;
inline constexpr char kExtendedTypeTag[] = "KZAMOQDX";
inline constexpr char kStandardTypeTag[] = "KZAMOQDT";

// Question record: the question text, then choices 1 (the correct answer)
// to 5. Each field holds its text's bytes scrambled, then unscrambled
// spaces up to its width; a text that fills its field has no space.
using TextFieldTable = std::array<std::size_t, 6>;
inline constexpr TextFieldTable kTextFieldOffsets = {0,   116, 144,
                                                     172, 200, 228};
inline constexpr TextFieldTable kTextFieldWidths = {116, 28, 28, 28, 28, 28};

// Every record number, and every count, is stored as a signed 16-bit
// integer: a file holds at most 32,768 records, so at most 32,760 questions.
inline constexpr int kMaxRecordNumber = 32767;
inline constexpr int kMaxQuestionTotal =
    kMaxRecordNumber + 1 - kHeaderRecordCount;

// The exclusive-or mask of the text bytes. A reader finds the end of a
// text at the first 0x20 met where a character begins, so 0x20 ^ mask must
// be a byte that no text holds at a character start: 0x20 ^ 0xDF = 0xFF,
// which is neither a character nor a lead byte in code page 932 (nor a
// second byte) and so never occurs in valid text at all. The generator
// refuses a text that holds it anyway.
inline constexpr unsigned char kScrambleMask = 0xDF;
inline constexpr unsigned char kScrambledSpaceSource = 0x20 ^ kScrambleMask;

}  // namespace vexlorm

#endif  // VEXLORM_QUIZ_DATA_QUIZ_DATA_FORMAT_H_
