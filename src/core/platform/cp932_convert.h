// Conversion between code page 932 bytes and UTF-8, through ICU's
// "windows-31j" tables. Used only where text meets a person or the
// operating system.
#ifndef VEXLORM_PLATFORM_CP932_CONVERT_H_
#define VEXLORM_PLATFORM_CP932_CONVERT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vexlorm {

struct ConversionError {
  std::size_t offset = 0;  // byte offset in the input of the first bad unit
};

// UTF-8 -> CP932. Fails (no '?' substitution) when a character has no code
// page 932 form or the input is not valid UTF-8.
std::optional<std::string> Utf8ToCp932(std::string_view utf8,
                                       ConversionError* error = nullptr);

// A piece of a conversion in pieces, once its bytes are in their place in
// the result.
struct PlacedPiece {
  unsigned index = 0;
  const char* result = nullptr;  // the result's first byte
  std::size_t begin = 0;         // its bytes in the result
  std::size_t end = 0;
  std::size_t line_feeds_before = 0;  // LFs in the result before `begin`
  bool begins_line = false;           // whether a line begins at `begin`
};

// Work on the pieces of the result as each comes into place, so that the
// result's bytes are read while they are at hand, without a round of their
// own.
class PlacedPieceWork {
 public:
  virtual ~PlacedPieceWork() = default;
  // Before any piece is placed: how many there are.
  virtual void Expect(unsigned pieces) = 0;
  // In the piece's own thread, all pieces at once. Only the piece's own bytes
  // of the result are there to be read.
  virtual void Placed(const PlacedPiece& piece) = 0;
};

// The same conversion of the bytes of `*text` from `from` on, put in their
// place: the text then holds the code page 932 form alone. Long texts are
// converted in pieces on several threads; `work`, when given, is then told
// of each piece as it is placed (nothing when the text is converted in one
// piece, or when the conversion fails). False, with `*text` as it was,
// where Utf8ToCp932 fails; error->offset is counted from `from`.
bool Utf8ToCp932InPlace(std::string* text, std::size_t from,
                        ConversionError* error = nullptr,
                        PlacedPieceWork* work = nullptr);

// The same conversion through ICU's converter a character at a time, as the
// table Utf8ToCp932 goes through is built; kept to check that table against.
std::optional<std::string> Utf8ToCp932ThroughIcu(
    std::string_view utf8, ConversionError* error = nullptr);

// CP932 -> UTF-8. Fails when the bytes are not valid code page 932.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932,
                                       ConversionError* error = nullptr);

// CP932 -> UTF-8 for display only: bytes without a mapping become U+FFFD.
// Never use the result as data to store.
std::string Cp932ToDisplay(std::string_view cp932);

// True when `bytes` is valid UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_CP932_CONVERT_H_
