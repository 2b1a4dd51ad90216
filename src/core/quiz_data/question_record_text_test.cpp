#include "quiz_data/question_record_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp932.h"
#include "quiz_data/quiz_data_format.h"

namespace vexlorm {
namespace {

// A record whose second choice's field is `field` (scrambled with 0xDF,
// written out by hand; padded with spaces to its 28 bytes) after the first
// choice's `before`, every other text "A".
std::string RecordWith(const std::string& before, const std::string& field) {
  std::string record(kRecordSize, ' ');
  for (std::size_t f = 0; f < kTextFieldOffsets.size(); ++f)
    record[kTextFieldOffsets[f]] = '\x9E';
  record.replace(kTextFieldOffsets[1], before.size(), before);
  record.replace(kTextFieldOffsets[2], field.size(), field);
  return record;
}

TEST(QuestionRecordTextTest, TextEndsAtTheFirstPadSpaceWhereACharacterBegins) {
  const std::string a27(27, '\x9E');
  const struct Case {
    const char* name;
    std::string before;
    std::string field;
    std::optional<std::string> texts;  // of the two choices
  } cases[] = {
      {"pad after text", "\x9E", "\x9E\x9D", "A\nAB"},
      {"scrambled space is text", "\x9E", "\x9E\xFF\x9D", "A\nA B"},
      {"empty", "\x9E", " ", std::nullopt},
      {"fills its field", "\x9E", std::string(14 * 2, '\x5D'),
       "A\n" + std::string(28, '\x82')},
      {"second byte 0x20 taken whole", "\x9E", "\x5D\x20", "A\n\x82\xFF"},
      {"bytes after the end ignored", "\x9E", "\x9E \x9D\x9D", "A\nA"},
      {"half character at the field's end", "\x9E", a27 + "\x5D", std::nullopt},
      {"run of lead bytes, even", "\x9E", "\x5E\x5E\x5E\x5E",
       "A\n\x81\x81\x81\x81"},
      {"space as second byte after a run", "\x9E", "\x5E\x5E\x5E",
       "A\n\x81\x81\x81\xFF"},
      {"half character after a run", "\x9E",
       std::string(25, '\x9E') + "\x5E\x5E\x5E", std::nullopt},
      {"a lead byte past the end of the text before",
       "\x9E " + std::string(25, '\x9E') + "\x5E", "\x9E\x9D", "A\nAB"},
      {"byte that unscrambles to LF", "\x9E", "\x9E\xD5", std::nullopt},
      {"byte that unscrambles to CR", "\x9E", "\xD2", std::nullopt},
      {"byte that unscrambles to NUL", "\x9E", "\x9E\x9E\xDF", std::nullopt},
      {"NUL past the end of the text", "\x9E", "\x9E \xDF", "A\nA"},
  };
  for (const Case& c : cases) {
    const std::string record = RecordWith(c.before, c.field);
    char out[kRecordSize + 5];
    const std::size_t size = UnscrambleQuestionRecord(record.data(), out);
    const std::optional<std::string> texts =
        size == 0 ? std::nullopt
                  : std::optional<std::string>(std::string(out, size));
    EXPECT_EQ(texts, c.texts ? std::optional<std::string>("A\n" + *c.texts +
                                                          "\nA\nA\nA")
                             : std::nullopt)
        << c.name;
  }
}

// A field's text stepped through character by character, as the format is
// defined: up to the first space where a character begins.
std::optional<std::string> TextByStepping(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size() && field[i] != ' ';) {
    const char plain = static_cast<char>(field[i] ^ 0xDF);
    text += plain;
    if (IsLeadByte(plain)) {
      if (i + 1 == field.size()) return std::nullopt;
      text += static_cast<char>(field[i + 1] ^ 0xDF);
      i += 2;
    } else {
      i += 1;
    }
  }
  return text;
}

// Random records: fields of scrambled lead bytes of both ranges (in runs
// that reach the next field), a scrambled "A", spaces on first and second
// bytes alike, now and then a byte that unscrambles to LF, CR or NUL, some
// full to the last byte and some padded. The masks must find what stepping
// through every field finds.
TEST(QuestionRecordTextTest, AgreesWithSteppingThroughEachField) {
  const char alphabet[] = {'\x5E', '\x40', '\x3F', '\x23', '\x5E',
                           '\x40', '\x9E', ' ',    '\x9E'};
  const char breaking[] = {'\xD5', '\xD2', '\xDF'};
  std::mt19937 random(256);
  int accepted = 0;
  for (int n = 0; n < 20000; ++n) {
    std::string record(kRecordSize, ' ');
    for (std::size_t f = 0; f < kTextFieldOffsets.size(); ++f) {
      const std::size_t width = kTextFieldWidths[f];
      // Mostly leads and "A" only, so that many records are accepted.
      const bool plain_field = random() % 4 != 0;
      const std::size_t length =
          random() % 3 == 0 ? width : random() % (width + 1);
      for (std::size_t i = 0; i < length; ++i) {
        char byte = alphabet[random() % std::size(alphabet)];
        if (plain_field && byte == ' ') byte = '\x9E';
        if (!plain_field && random() % 40 == 0)
          byte = breaking[random() % std::size(breaking)];
        record[kTextFieldOffsets[f] + i] = byte;
      }
    }
    std::optional<std::string> expected = std::string();
    for (std::size_t f = 0; f < kTextFieldOffsets.size() && expected; ++f) {
      const std::optional<std::string> text =
          TextByStepping(std::string_view(record).substr(kTextFieldOffsets[f],
                                                         kTextFieldWidths[f]));
      if (!text || text->empty() ||
          text->find_first_of(std::string_view("\n\r\0", 3)) !=
              std::string::npos) {
        expected.reset();
      } else {
        if (f > 0) *expected += '\n';
        *expected += *text;
      }
    }
    if (expected) ++accepted;
    char out[kRecordSize + 5];
    const std::size_t size = UnscrambleQuestionRecord(record.data(), out);
    ASSERT_EQ(size == 0 ? std::nullopt
                        : std::optional<std::string>(std::string(out, size)),
              expected)
        << "record " << n;
  }
  EXPECT_GT(accepted, 2000);
}

}  // namespace
}  // namespace vexlorm
