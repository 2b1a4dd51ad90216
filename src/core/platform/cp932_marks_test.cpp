#include "platform/cp932_marks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vexlorm {
namespace {

// Texts of several chunks made of lead bytes of both ranges (long runs of
// them too), bytes that only ever follow a lead, ASCII and 0xFF: the second
// bytes the masks give, chunk after chunk with the carry between them, are
// those of stepping through the characters from the start. The same holds
// for the texts XORed with a mask and the masks asked to undo it.
TEST(Cp932MarksTest, SecondBytesAreThoseOfSteppingThroughTheCharacters) {
  std::mt19937 random(20261220);
  const unsigned char kinds[] = {0x81, 0x9F, 0xE0, 0xFC, 0x88, 0x40,
                                 0x7E, 0xA0, 0xFD, 0x20, 0x0A, 0xFF};
  for (int round = 0; round < 3000; ++round) {
    const std::size_t size = 64 * (1 + random() % 4);
    // Some texts are mostly lead bytes, for long runs across chunk edges.
    const bool leads_mostly = round % 3 == 0;
    std::vector<unsigned char> text(size);
    for (unsigned char& byte : text)
      byte = leads_mostly && random() % 8 != 0 ? 0x81 + random() % 2 * 0x60
                                               : kinds[random() % 12];
    std::vector<bool> second(size, false);
    for (std::size_t i = 0; i < size; ++i) {
      if (IsLeadByte(text[i]) && i + 1 < size) second[++i] = true;
    }
    for (const unsigned char mask : {0x00, 0xDF}) {
      std::vector<unsigned char> stored(text);
      for (unsigned char& byte : stored) byte ^= mask;
      std::uint64_t carry = 0;
      for (std::size_t chunk = 0; chunk < size; chunk += 64) {
        const std::uint64_t leads = LeadBits64(stored.data() + chunk, mask);
        const std::uint64_t seconds = SecondByteBits(leads, &carry);
        for (std::size_t i = 0; i < 64; ++i) {
          ASSERT_EQ((leads >> i) & 1, IsLeadByte(text[chunk + i]) ? 1u : 0u)
              << "round " << round << ", byte " << chunk + i;
          ASSERT_EQ((seconds >> i) & 1, second[chunk + i] ? 1u : 0u)
              << "round " << round << ", byte " << chunk + i;
        }
      }
      // After the last chunk the carry says whether its last character is
      // half of one.
      std::size_t i = 0;
      while (i + 1 < size) i += IsLeadByte(text[i]) ? 2 : 1;
      EXPECT_EQ(carry, i == size - 1 && IsLeadByte(text[i]) ? 1u : 0u)
          << "round " << round;
    }
  }
}

TEST(Cp932MarksTest, ByteBitsMarkEveryPlaceOfTheByte) {
  std::string bytes(64, 'a');
  bytes[0] = bytes[15] = bytes[16] = bytes[63] = '\xFF';
  EXPECT_EQ(
      ByteBits64(reinterpret_cast<const unsigned char*>(bytes.data()), 0xFF),
      (std::uint64_t{1} << 0) | (std::uint64_t{1} << 15) |
          (std::uint64_t{1} << 16) | (std::uint64_t{1} << 63));
}

}  // namespace
}  // namespace vexlorm
