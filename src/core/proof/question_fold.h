// Question texts folded for comparison: two texts that an author would call
// the same question fold to the same bytes.
//
// Folded together: full-width and half-width ASCII letters, digits and signs
// (and the full-width space); half-width and full-width katakana and signs,
// a half-width kana with its voiced or semi-voiced mark becoming the one
// full-width character ("ｶﾞ" and "ガ"); upper and lower case of Latin
// letters; the two codes of a character that code page 932 holds twice.
// Runs of spaces of either width become one space, and leading and trailing
// spaces go. Nothing else is changed: hiragana and katakana stay apart, as
// do other compatibility forms ("①" and "1").
//
// The folded text is code page 932 bytes: ASCII in lower case where the
// text had a letter of either width, full-width katakana where it had
// half-width ones. Bytes that are no character (a lead byte at the end, a
// code without a mapping) stay as they stand.
#ifndef VEXLORM_PROOF_QUESTION_FOLD_H_
#define VEXLORM_PROOF_QUESTION_FOLD_H_

#include <string>
#include <string_view>

namespace vexlorm {

// Appends the folded form of `text` to `out`.
void AppendFoldedText(std::string_view text, std::string& out);

std::string FoldedText(std::string_view text);

}  // namespace vexlorm

#endif  // VEXLORM_PROOF_QUESTION_FOLD_H_
