// Random documents for property tests: valid code page 932 texts within the
// limits, drawn from printable ASCII, half-width katakana and every
// double-byte code that survives a round trip through Unicode; genres of
// random size, empty ones included. Seeded, so a failure can be replayed.
#ifndef VEXLORM_TESTS_SUPPORT_RANDOM_DOCUMENT_H_
#define VEXLORM_TESTS_SUPPORT_RANDOM_DOCUMENT_H_

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/question_item.h"
#include "platform/cp932_convert.h"

namespace vexlorm {

// The double-byte codes whose conversion to Unicode and back gives the same
// two bytes (the duplicates, which come back as another code, are left out).
inline const std::vector<std::string>& RoundTripDoubleByteCodes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> out;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (lead > 0x9F && lead < 0xE0) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (trail == 0x7F) continue;
        std::string code{static_cast<char>(lead), static_cast<char>(trail)};
        std::optional<std::string> utf8 = Cp932ToUtf8(code);
        if (utf8 && Utf8ToCp932(*utf8) == code) out.push_back(code);
      }
    }
    return out;
  }();
  return codes;
}

class RandomCp932 {
 public:
  explicit RandomCp932(std::uint32_t seed) : rng_(seed) {}

  int Int(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng_);
  }

  // One character: printable ASCII (the space included), half-width
  // katakana, or a double-byte character, in about equal parts.
  std::string Character() {
    switch (Int(0, 2)) {
      case 0:
        return std::string(1, static_cast<char>(Int(0x20, 0x7E)));
      case 1:
        return std::string(1, static_cast<char>(Int(0xA1, 0xDF)));
      default: {
        const std::vector<std::string>& codes = RoundTripDoubleByteCodes();
        return codes[Int(0, static_cast<int>(codes.size()) - 1)];
      }
    }
  }

  // Whole characters, 1..max_bytes bytes (min_bytes at least), never
  // beginning with "/" (which a question text file takes for a comment).
  std::string Text(std::size_t min_bytes, std::size_t max_bytes) {
    const std::size_t target = static_cast<std::size_t>(
        Int(static_cast<int>(min_bytes), static_cast<int>(max_bytes)));
    std::string text;
    while (text.size() < target) {
      std::string c = Character();
      if (text.size() + c.size() > max_bytes)
        c = std::string(1, 'a' + Int(0, 25));
      if (text.empty() && c == "/") continue;
      text += c;
    }
    return text;
  }

  std::string Item() {
    std::array<std::string, kFieldCount> fields;
    for (int f = 0; f < kFieldCount; ++f) fields[f] = Text(1, FieldLimit(f));
    return JoinItem(fields);
  }

  // Fills `document`: names of 1..16 bytes, a player data file name of up to
  // 12 bytes, and each genre 0..max_questions questions (a genre is empty
  // one time in four). With `every_genre_filled`, no genre is empty.
  void Fill(Document& document, int max_questions,
            bool every_genre_filled = false) {
    std::array<std::string, kGenreCount> names;
    for (int g = 0; g < kGenreCount; ++g) {
      names[g] = Text(1, kGenreNameLimit);
      const bool empty = !every_genre_filled && Int(0, 3) == 0;
      const int count =
          empty ? 0 : Int(every_genre_filled ? 1 : 0, max_questions);
      std::vector<std::string> items;
      for (int i = 0; i < count; ++i) items.push_back(Item());
      document.List(g).InsertStrings(0, std::move(items));
    }
    document.SetGenreNames(names);
    document.player_data_file_name = Text(0, kPlayerDataNameLimit);
  }

 private:
  std::mt19937 rng_;
};

}  // namespace vexlorm

#endif  // VEXLORM_TESTS_SUPPORT_RANDOM_DOCUMENT_H_
