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

// The same conversion through ICU's converter a character at a time, as the
// table Utf8ToCp932 goes through is built; kept to check that table against.
std::optional<std::string> Utf8ToCp932ThroughIcu(
    std::string_view utf8, ConversionError* error = nullptr);

// CP932 -> UTF-8. Fails when the bytes are not valid code page 932. Goes
// through the decode table (platform/cp932_decode_table.h); a text with a
// code outside it goes through ICU whole, which says where it is bad.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932,
                                       ConversionError* error = nullptr);

// The same into `out`, whose storage is reused; false when the bytes are not
// valid code page 932 (`out` then holds no useful text).
bool Cp932ToUtf8Into(std::string_view cp932, std::string* out,
                     ConversionError* error = nullptr);

// The same conversion through ICU's converter, as the table Cp932ToUtf8 goes
// through is built; kept to check that table against.
std::optional<std::string> Cp932ToUtf8ThroughIcu(
    std::string_view cp932, ConversionError* error = nullptr);

// CP932 -> UTF-8 for display only: bytes without a mapping become U+FFFD.
// Never use the result as data to store.
std::string Cp932ToDisplay(std::string_view cp932);

// True when `bytes` is valid UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);

}  // namespace vexlorm

#endif  // VEXLORM_PLATFORM_CP932_CONVERT_H_
