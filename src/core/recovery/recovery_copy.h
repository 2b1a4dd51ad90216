// The recovery copy: a whole document as its question source file, after a
// small header of what restoring it needs. Every line of the header is
// ASCII and ends in a single LF:
//
//   line 1  "Vexlorm recovery copy 1"
//   line 2  "source " and the source path's bytes in lower-case hex, two
//           digits a byte, or "source -" for an untitled document
//   line 3  "genre N", the current genre 1..8
//   line 4  "time S", when the copy was written, seconds since 1970
//   line 5  "stamp D I Z S N": the source file as the document last loaded
//           or saved it (device, inode, size, modification seconds and
//           nanoseconds, decimal), or "stamp -" when it saw no file there
//   line 6  "length L", the bytes of the source file that follows
//   line 7  "check H", the 64-bit FNV-1a hash of those bytes, 16 lower-case
//           hex digits
//   then    exactly L bytes: the source file, as a save would write it
//
// Numbers are plain decimal digits without sign or leading zeros ("0"
// alone for zero). A file that breaks any of this is refused with the line
// and the reason; nothing may follow the source file.
#ifndef VEXLORM_RECOVERY_RECOVERY_COPY_H_
#define VEXLORM_RECOVERY_RECOVERY_COPY_H_

#include <cstdint>
#include <optional>
#include <string>

#include "document/question_item.h"
#include "platform/file_stamp.h"
#include "quiz_data/quiz_data_format.h"
#include "source/source_content.h"
#include "source/source_format.h"

namespace vexlorm {

class Document;

inline constexpr char kRecoveryCopyHeader[] = "Vexlorm recovery copy 1";

// What restoring needs besides the source file.
struct RecoveryInfo {
  std::string source_path;  // bytes as the document held them; empty: untitled
  int genre = 0;            // 0..7
  std::int64_t time = 0;    // seconds since 1970
  FileStamp source_stamp;   // for source_path; exists == false: no file seen
};

// The copy of `document` written at `time`; nullopt when the document cannot
// be written as a source file (an entry that is not six texts, a text too
// long for its line).
std::optional<std::string> RecoveryCopyBytes(const Document& document,
                                             std::int64_t time);

// Why a copy was refused, and where: the line of the copy, counting from 1
// (the source file's first line is line 8).
struct RecoveryDamage {
  int line = 0;
  std::string reason;  // UTF-8, the program's own text
};

struct RecoveredCopy {
  RecoveryInfo info;
  SourceContent content;
};

// Reads the copy at `path`. Either the copy or the damage, never both; the
// whole file is checked against its hash before its source file is read.
struct RecoveryReadResult {
  std::optional<RecoveredCopy> copy;
  RecoveryDamage damage;
};
RecoveryReadResult ReadRecoveryCopy(const std::string& path);
// The same for `name` in the open directory `directory_fd`, never through a
// symbolic link.
RecoveryReadResult ReadRecoveryCopyAt(int directory_fd,
                                      const std::string& name);

// The largest copy that is read at all: the header at its longest and a
// source file whose eight genres each hold as many questions as a whole quiz
// data file, every line as long as the source reader takes (about 240 MiB,
// four times a set of 100,000 long questions). A larger file is refused at
// once, before a byte of it is hashed.
inline constexpr std::uint64_t kRecoveryCopySizeLimit =
    (std::uint64_t{1} << 20) +
    std::uint64_t{kGenreCount} * kMaxQuestionTotal *
        (kQuestionLineLimit + 2 + (kFieldCount - 1) * (kChoiceLineLimit + 2));

// The 64-bit FNV-1a hash, continued from `hash`.
inline constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash = kFnvOffset);

}  // namespace vexlorm

#endif  // VEXLORM_RECOVERY_RECOVERY_COPY_H_
