// Cp932ToUtf8 goes through a table built from ICU; these hold it against
// ICU's own conversion, for the text and for where a bad text is refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp932_convert.h"

namespace vexlorm {
namespace {

std::string Hex(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
    out += ' ';
  }
  return out;
}

// Decodes `text` both ways, the table's into a string reused from call to
// call (as export reuses it), and says how they differ, if they do.
std::string Disagreement(std::string_view text, std::string* reused) {
  ConversionError table_error, icu_error;
  const bool table_ok = Cp932ToUtf8Into(text, reused, &table_error);
  const std::optional<std::string> icu =
      Cp932ToUtf8ThroughIcu(text, &icu_error);
  if (table_ok != icu.has_value())
    return Hex(text) +
           (table_ok ? "decodes, ICU refuses" : "refused, ICU decodes");
  if (table_ok && *reused != *icu)
    return Hex(text) + "gives " + Hex(*reused) + "ICU " + Hex(*icu);
  if (!table_ok && table_error.offset != icu_error.offset)
    return Hex(text) + "refused at " + std::to_string(table_error.offset) +
           ", ICU at " + std::to_string(icu_error.offset);
  return {};
}

// Every one-byte code and every pair of bytes, alone, between ASCII, and
// at the end of a text after a kanji, so that each is met as a whole text,
// inside one, and where a text ends. The string the table writes into is
// never cleared between them, so a text that leaves some of an earlier
// one behind shows too.
TEST(Cp932DecodeTableTest, AgreesWithIcuForEveryCodeAndPair) {
  std::string reused = std::string(64, '#');
  int disagreements = 0;
  for (int code = 0; code < 0x10100; ++code) {
    std::string bytes;
    if (code < 0x100) {
      bytes = std::string(1, static_cast<char>(code));
    } else {
      const int pair = code - 0x100;
      bytes = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
    }
    for (const std::string& text :
         {bytes, "ab" + bytes + "cd", "\x95\x5C" + bytes}) {
      const std::string why = Disagreement(text, &reused);
      if (!why.empty() && ++disagreements <= 5) ADD_FAILURE() << why;
    }
  }
  EXPECT_EQ(disagreements, 0);
}

// The decoder tells of ASCII only for one-byte codes: no code of two
// bytes may decode to an ASCII character.
TEST(Cp932DecodeTableTest, NoPairDecodesToAscii) {
  for (int lead = 0; lead < 0x100; ++lead) {
    for (int trail = 0; trail < 0x100; ++trail) {
      const std::string pair = {static_cast<char>(lead),
                                static_cast<char>(trail)};
      if (Cp932ToUtf8(pair.substr(0, 1))) continue;  // not a lead byte
      const std::optional<std::string> utf8 = Cp932ToUtf8(pair);
      EXPECT_FALSE(utf8 && utf8->size() == 1) << Hex(pair);
    }
  }
}

// A long text of every kind of character, longer than ICU's blocks, as
// it is and with a bad pair or a lone lead byte put in at places that
// cross a block's end.
TEST(Cp932DecodeTableTest, AgreesWithIcuOnALongMixedText) {
  const std::string kinds[] = {
      "Question 12?",              // ASCII
      "\xB1\xB2\xDF",              // half-width katakana
      "\x93\xFA\x96\x7B\x95\x5C",  // kanji, one with a backslash as trail
      "\x87\x40\x87\x90",          // NEC special characters
      "\xED\x40\xEE\xEC",          // NEC-selected IBM extensions
      "\xFA\x40\xFC\x4B",          // IBM extensions
      "\xF0\x40",                  // user-defined area
      "\x81\x60\x81\x5C\x81\x91",  // codes Unicode spells two ways
      "\r\n\t\"",
  };
  std::string text;
  for (int i = 0; text.size() < 40000; ++i)
    text += kinds[i * 7 % std::size(kinds)];

  std::string reused;
  EXPECT_EQ(Disagreement(text, &reused), "");
  ASSERT_EQ(Cp932ToUtf8(text), Cp932ToUtf8ThroughIcu(text));

  const std::string bad_pair = "\x85\x40";  // a lead with an unassigned trail
  const std::string bad_trail = "\x81\x7F";
  for (std::size_t at : {std::size_t{0}, std::size_t{4095}, std::size_t{4096},
                         std::size_t{8191}, text.size() / 2}) {
    // Put in at a character's start, as found by decoding up to it.
    std::size_t start = 0;
    while (start < at) start += (Cp932ToUtf8(text.substr(start, 1)) ? 1 : 2);
    for (const std::string& bad : {bad_pair, bad_trail}) {
      const std::string broken =
          text.substr(0, start) + bad + text.substr(start);
      EXPECT_EQ(Disagreement(broken, &reused), "") << "at " << start;
      ConversionError error;
      EXPECT_FALSE(Cp932ToUtf8(broken, &error));
      EXPECT_EQ(error.offset, start);
    }
  }
  const std::string lone_lead = text + "\x93";
  EXPECT_EQ(Disagreement(lone_lead, &reused), "");
  ConversionError error;
  EXPECT_FALSE(Cp932ToUtf8(lone_lead, &error));
  EXPECT_EQ(error.offset, text.size());
}

}  // namespace
}  // namespace vexlorm
