// The genres of a large question source file read in pieces on several
// threads at once, for the usual file whose every line stands as it is.
#ifndef VEXLORM_FILES_SOURCE_GENRES_IN_PIECES_H_
#define VEXLORM_FILES_SOURCE_GENRES_IN_PIECES_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "files/source_content.h"
#include "platform/text_arena.h"

namespace vexlorm {

// Reads the eight genres from `bytes`, which begin at the first genre's name
// line and are held in `block`, in `pieces` pieces at once. Taken only when
// every line up to the last question block ends in an LF within its limit
// and holds no CR or NUL, and every count fits in the lines that follow it:
// then the genre names and items go into `out` (the items as views of
// `block`) and the bytes taken are returned, as reading line by line would
// give them. Otherwise `out` is left as it was and nullopt returned, for the
// line reader to read the genres and find what it must mend or refuse.
std::optional<std::size_t> ReadPlainGenresInPieces(std::string_view bytes,
                                                   const TextBlock& block,
                                                   unsigned pieces,
                                                   SourceContent* out);

}  // namespace vexlorm

#endif  // VEXLORM_FILES_SOURCE_GENRES_IN_PIECES_H_
