/*
 * Writes a document as a recovery copy and reads such a copy back. RecoveryCopyBytes produces the
 * source file first, since the header in front of it states its length and hash. ReadOpenCopy,
 * shared by both public readers, goes the other way: seven header lines in fixed order, then a
 * length check, a hash pass over the body, and a second pass that parses it. The small parsers
 * accept one spelling of a value and answer std::nullopt to others, which ReadOpenCopy turns into
 * a line number and a reason.
 */
#include "recovery/recovery_copy.h"

#include <unistd.h>

#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "platform/byte_file.h"

namespace vexlorm {

namespace {

constexpr int kSourceLine = 8;  // the copy's line where the source file starts
// The longest header line: "source " and a path of PATH_MAX bytes in hex.
constexpr std::size_t kHeaderLineLimit = 7 + 2 * 4096 + 1;

constexpr char kHexDigits[] = "0123456789abcdef";

std::string Hex(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    hex.push_back(kHexDigits[c >> 4]);
    hex.push_back(kHexDigits[c & 15]);
  }
  return hex;
}

// Upper-case digits give -1 like other foreign characters, so a hex value has a single valid
// spelling.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Two lower-case digits a byte, at least one byte, no NUL (no path holds
// one).
std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]);
    const int low = HexValue(hex[i + 1]);
    // Both digits zero means a NUL byte. "2f" gives 2 and 15, so 0x2F.
    if (high < 0 || low < 0 || (high | low) == 0) return std::nullopt;
    bytes.push_back(static_cast<char>(high << 4 | low));
  }
  return bytes;
}

// Plain decimal digits, no sign, no leading zero, at most `max`.
std::optional<std::uint64_t> Decimal(std::string_view text, std::uint64_t max) {
  // 20 digits are enough for the largest 64-bit value, 18446744073709551615.
  if (text.empty() || text.size() > 20 || (text[0] == '0' && text.size() > 1))
    return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so value never overflows or passes max. With max 8, "9" fails the
    // first test, which also keeps max - digit from wrapping; "10" fails the second, as 1 > (8 -
    // 0) / 10.
    if (digit > max || value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// The value after "key " on a header line.
std::optional<std::string_view> Field(std::string_view line,
                                      std::string_view key) {
  // The size test comes first because key.size() is used as an index. A line with nothing after
  // the space passes with an empty value, which the value parsers refuse.
  if (line.size() <= key.size() || line.substr(0, key.size()) != key ||
      line[key.size()] != ' ')
    return std::nullopt;
  return line.substr(key.size() + 1);
}

// Splits at single spaces; nullopt unless there are exactly `count` parts.
std::optional<std::vector<std::string_view>> Words(std::string_view text,
                                                   std::size_t count) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = text.find(' ', start);
    // Two spaces in a row give an empty part, which Decimal refuses later.
    words.push_back(text.substr(start, space == std::string_view::npos
                                           ? std::string_view::npos
                                           : space - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  if (words.size() != count) return std::nullopt;
  return words;
}

std::string StampLine(const Document& document) {
  const FileStamp& stamp = document.source_stamp;
  // Numbers are written for a stamp that belongs to the document's present path. An untitled
  // document must get "stamp -", because ParseStamp refuses numbers without a path, and negative
  // times have no spelling in the format.
  if (!stamp.exists || stamp.path != document.source_path ||
      document.source_path.empty() || stamp.modified_seconds < 0 ||
      stamp.modified_nanoseconds < 0)
    return "stamp -";
  return "stamp " + std::to_string(stamp.device) + " " +
         std::to_string(stamp.inode) + " " + std::to_string(stamp.size) + " " +
         std::to_string(stamp.modified_seconds) + " " +
         std::to_string(stamp.modified_nanoseconds);
}

enum class HeaderLine { kLine, kEnd, kTooLong, kReadError };

// One header line without its LF; bytes are taken as they are, a CR
// included (which no valid line holds).
HeaderLine ReadHeaderLine(InputFile& file, std::string* line) {
  line->clear();
  for (;;) {
    char c;
    const int got = file.ReadByte(&c);
    if (got < 0) return HeaderLine::kReadError;
    // Reported even when some bytes came before the end: a header line without its LF counts as
    // cut off.
    if (got == 0) return HeaderLine::kEnd;
    if (c == '\n') return HeaderLine::kLine;
    // Lets 8199 bytes through, "source " and 8192 hex digits; the last place in the limit is for
    // the LF. It also keeps a file without any LF from being gathered into memory.
    if (line->size() + 1 >= kHeaderLineLimit) return HeaderLine::kTooLong;
    line->push_back(c);
  }
}

RecoveryReadResult Damaged(int line, const char* reason) {
  RecoveryReadResult result;
  result.damage = {line, reason};
  return result;
}

// Line 5: the stamp, for `path`.
std::optional<FileStamp> ParseStamp(std::string_view value,
                                    const std::string& path) {
  FileStamp stamp;
  stamp.path = path;
  // The path is kept, and `exists` stays false to say that no file was seen there.
  if (value == "-") return stamp;
  if (path.empty()) return std::nullopt;
  std::optional<std::vector<std::string_view>> words = Words(value, 5);
  if (!words) return std::nullopt;
  constexpr std::uint64_t kAny = std::numeric_limits<std::uint64_t>::max();
  constexpr std::uint64_t kSeconds = std::numeric_limits<std::int64_t>::max();
  const auto device = Decimal((*words)[0], kAny);
  const auto inode = Decimal((*words)[1], kAny);
  const auto size = Decimal((*words)[2], kAny);
  const auto seconds = Decimal((*words)[3], kSeconds);
  // A full second is not a valid count of nanoseconds, so the limit is one below 1000000000.
  const auto nanoseconds = Decimal((*words)[4], 999999999);
  if (!device || !inode || !size || !seconds || !nanoseconds)
    return std::nullopt;
  stamp.exists = true;
  stamp.device = *device;
  stamp.inode = *inode;
  stamp.size = *size;
  stamp.modified_seconds = static_cast<std::int64_t>(*seconds);
  stamp.modified_nanoseconds = static_cast<std::int64_t>(*nanoseconds);
  return stamp;
}

// A relative source path (from the command line) is taken against the
// working directory, so a later start from elsewhere finds the same file.
std::string AbsolutePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  // Without a working directory the path is written relative, as the document holds it.
  if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
  return std::string(cwd) + "/" + path;
}

}  // namespace

// Passing the last result back as `hash` continues the sum, so hashing in blocks gives the same
// value as hashing all bytes at once. The product wraps modulo 2^64, as the hash requires.
std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::optional<std::string> RecoveryCopyBytes(const Document& document,
                                             std::int64_t time) {
  std::optional<std::string> source =
      SourceFileBytes(document, document.source_path);
  if (!source) return std::nullopt;
  // 16 hex digits and the terminating NUL. Leading zeros are kept by the format, since the reader
  // insists on 16 digits.
  char check[17];
  std::snprintf(check, sizeof check, "%016llx",
                static_cast<unsigned long long>(Fnv1a64(*source)));
  std::string header = kRecoveryCopyHeader;
  // From here on each line's LF is written at the start of the next piece.
  header += "\nsource ";
  header += document.source_path.empty()
                ? std::string("-")
                : Hex(AbsolutePath(document.source_path));
  header += "\ngenre ";
  header += std::to_string(document.current_genre() + 1);
  header += "\ntime ";
  // A time before 1970 becomes 0, because the reader accepts no sign.
  header += std::to_string(time < 0 ? 0 : time);
  header += "\n";
  header += StampLine(document);
  header += "\nlength ";
  header += std::to_string(source->size());
  header += "\ncheck ";
  header += check;
  header += "\n";
  header.reserve(header.size() + source->size());
  header += *source;
  return header;
}

namespace {

// Expects `file` open and at its start. `copy` is filled step by step but handed out at the very
// end, so a refusal at any point returns no partly read data.
RecoveryReadResult ReadOpenCopy(InputFile& file) {
  const std::optional<std::uint64_t> size = file.Size();
  if (!size) return Damaged(0, "ファイルが開けません");
  const std::uint64_t file_size = *size;
  if (file_size > kRecoveryCopySizeLimit)
    return Damaged(0, "ファイルが大きすぎます");

  RecoveredCopy copy;
  std::uint64_t length = 0;
  std::uint64_t check = 0;
  std::string line;
  for (int n = 1; n < kSourceLine; ++n) {
    switch (ReadHeaderLine(file, &line)) {
      case HeaderLine::kLine:
        break;
      case HeaderLine::kEnd:
        return Damaged(n, "ファイルが途中で切れています");
      case HeaderLine::kReadError:
        return Damaged(n, "読み込みエラーです");
      case HeaderLine::kTooLong:
        line.assign(1, '\n');  // no valid line: refused below with its reason
        break;
    }
    switch (n) {
      case 1:
        if (line != kRecoveryCopyHeader)
          return Damaged(n, "復元用ファイルの見出しがありません");
        break;
      case 2: {
        const std::optional<std::string_view> value = Field(line, "source");
        // An untitled document: source_path stays empty. "-" cannot be confused with a path, as it
        // is not a hex digit.
        if (value && *value == "-") break;
        std::optional<std::string> source =
            value ? FromHex(*value) : std::nullopt;
        if (!source) return Damaged(n, "元のファイル名が正しくありません");
        copy.info.source_path = std::move(*source);
        break;
      }
      case 3: {
        const std::optional<std::string_view> value = Field(line, "genre");
        const std::optional<std::uint64_t> genre =
            value ? Decimal(*value, kGenreCount) : std::nullopt;
        // Decimal has already refused numbers above kGenreCount; 0 would become genre -1.
        if (!genre || *genre == 0)
          return Damaged(n, "ジャンルの番号が正しくありません");
        copy.info.genre = static_cast<int>(*genre) - 1;
        break;
      }
      case 4: {
        const std::optional<std::string_view> value = Field(line, "time");
        // The bound is the largest signed value, so the cast below cannot turn the time negative.
        const std::optional<std::uint64_t> time =
            value ? Decimal(*value, std::numeric_limits<std::int64_t>::max())
                  : std::nullopt;
        if (!time) return Damaged(n, "書き込んだ時刻が正しくありません");
        copy.info.time = static_cast<std::int64_t>(*time);
        break;
      }
      case 5: {
        const std::optional<std::string_view> value = Field(line, "stamp");
        std::optional<FileStamp> stamp =
            value ? ParseStamp(*value, copy.info.source_path) : std::nullopt;
        if (!stamp) return Damaged(n, "元のファイルの情報が正しくありません");
        copy.info.source_stamp = std::move(*stamp);
        break;
      }
      case 6: {
        const std::optional<std::string_view> value = Field(line, "length");
        const std::optional<std::uint64_t> bytes =
            value ? Decimal(*value, std::numeric_limits<std::uint64_t>::max())
                  : std::nullopt;
        if (!bytes) return Damaged(n, "長さが正しくありません");
        length = *bytes;
        break;
      }
      case 7: {
        const std::optional<std::string_view> value = Field(line, "check");
        bool ok = value && value->size() == 16;
        // Stops at the first bad digit. Sixteen digits of four bits fill `check` exactly, the
        // first digit ending up in the top bits.
        for (std::size_t i = 0; ok && i < 16; ++i) {
          const int digit = HexValue((*value)[i]);
          ok = digit >= 0;
          check =
              check << 4 | static_cast<std::uint64_t>(digit < 0 ? 0 : digit);
        }
        if (!ok) return Damaged(n, "検査値が正しくありません");
        break;
      }
    }
  }

  // The source file must be exactly `length` bytes, all there, and match
  // its hash before a line of it is read.
  const std::uint64_t body_start = file.Tell();
  // The subtraction below is unsigned and would wrap to a huge number if the file were shorter
  // than its header.
  if (file_size < body_start)
    return Damaged(kSourceLine, "ファイルが途中で切れています");
  const std::uint64_t present = file_size - body_start;
  // In a file of 1000 bytes with a 200-byte header 800 are present: a stated length of 801 means
  // the end is missing, 799 that something follows.
  if (present < length)
    return Damaged(kSourceLine, "ファイルが途中で切れています");
  if (present > length)
    return Damaged(kSourceLine, "問題ソースのあとに余分なバイトがあります");
  // Must be the start value RecoveryCopyBytes uses through Fnv1a64's default argument, or no copy
  // would match.
  std::uint64_t hash = kFnvOffset;
  std::uint64_t seen = 0;
  std::string block(64 * 1024, '\0');
  for (;;) {
    // Reading in blocks lets a large body be hashed without holding it in memory as a whole.
    const long got = file.Read(block.data(), block.size());
    if (got < 0) return Damaged(kSourceLine, "読み込みエラーです");
    if (got == 0) break;
    seen += static_cast<std::uint64_t>(got);
    hash = Fnv1a64(
        std::string_view(block.data(), static_cast<std::size_t>(got)), hash);
  }
  // The file changed size while it was read.
  if (seen != length)
    return Damaged(kSourceLine, "ファイルが途中で切れています");
  if (hash != check) return Damaged(kSourceLine, "内容が壊れています");

  // The hash pass ran to the end of the file, so parsing has to go back to the start of the body.
  if (!file.Seek(body_start)) return Damaged(kSourceLine, "読み込みエラーです");
  switch (ReadSourceContent(file, file_size, &copy.content)) {
    case SourceReadResult::kOk:
      break;
    case SourceReadResult::kReadError:
      return Damaged(kSourceLine, "読み込みエラーです");
    case SourceReadResult::kBadFormat:
      return Damaged(kSourceLine, "問題ソースの形式が違います");
  }
  // The hash shows that the bytes are the ones it was made from, not that they are one source file
  // and nothing more, so the parser must also have ended at the end of the file.
  if (file.Tell() != file_size)
    return Damaged(kSourceLine, "問題ソースのあとに余分なバイトがあります");
  RecoveryReadResult result;
  result.copy = std::move(copy);
  return result;
}

}  // namespace

RecoveryReadResult ReadRecoveryCopy(const std::string& path) {
  InputFile file;
  if (file.Open(path) != FileStatus::kOk)
    return Damaged(0, "ファイルが開けません");
  return ReadOpenCopy(file);
}

RecoveryReadResult ReadRecoveryCopyAt(int directory_fd,
                                      const std::string& name) {
  InputFile file;
  // A negative descriptor is refused before OpenAt is tried and gives the same damage as a file
  // that does not open.
  if (directory_fd < 0 || file.OpenAt(directory_fd, name) != FileStatus::kOk)
    return Damaged(0, "ファイルが開けません");
  return ReadOpenCopy(file);
}

}  // namespace vexlorm
