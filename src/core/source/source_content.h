// The question source file's content apart from a file of its own: the
// bytes a save writes, built in memory, and the reader over an open file
// from its current position. The recovery copy carries a source file after
// a small header of its own and goes through these.
#ifndef VEXLORM_SOURCE_SOURCE_CONTENT_H_
#define VEXLORM_SOURCE_SOURCE_CONTENT_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/question_item.h"
#include "platform/byte_file.h"
#include "platform/text_arena.h"

namespace vexlorm {

class Document;

// The bytes SaveSource would write for `document` at `path`, the data file
// names taken as the document holds them (none are derived). nullopt when
// the document cannot be written as a source file, which SaveSource refuses
// with a message.
std::optional<std::string> SourceFileBytes(const Document& document,
                                           const std::string& path);

// Everything a source file holds, read before any document is touched.
struct SourceContent {
  std::string quiz_data_path;        // UTF-8
  std::string quiz_data_path_bytes;  // line 2 as it stands
  std::string player_data_file_name;
  std::array<std::string, kGenreCount> genre_names;
  // Each genre's items, as views of the blocks the file was read into.
  std::array<ArenaTexts, kGenreCount> items;
};

enum class SourceReadResult { kOk, kBadFormat, kReadError };

// Reads one source file from `file`'s position on. `file_size`, when known,
// bounds the counts the rest of the file can hold. `file` is left just after
// the last question block.
SourceReadResult ReadSourceContent(InputFile& file,
                                   std::optional<std::uint64_t> file_size,
                                   SourceContent* out);
// Moves `content` into a cleared `document`: the lists, the genre names and
// the data file names; genre 0 becomes current. The modified flag, the
// source path and its stamp are the caller's.
void ApplySourceContent(SourceContent&& content, Document& document);

}  // namespace vexlorm

#endif  // VEXLORM_SOURCE_SOURCE_CONTENT_H_
