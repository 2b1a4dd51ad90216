#include "files/source_genres_in_pieces.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/question_item.h"
#include "files/line_index.h"
#include "files/plain_lines.h"
#include "files/source_count.h"
#include "files/source_format.h"
#include "platform/pieces.h"

namespace vexlorm {

namespace {

// A line of `limit` bytes holds at most limit - 1 bytes before its LF.
constexpr std::size_t kMaxLengths[kFieldCount] = {
    kQuestionLineLimit - 1, kChoiceLineLimit - 1, kChoiceLineLimit - 1,
    kChoiceLineLimit - 1,   kChoiceLineLimit - 1, kChoiceLineLimit - 1};

// Where one genre's question blocks stand.
struct GenreBlocks {
  std::size_t first_line = 0;  // the line its first block begins on
  std::size_t begin = 0;       // the bytes of its blocks
  std::size_t end = 0;
  std::size_t count = 0;
};

// A place between two blocks: block `index` of genre `genre` (its count for
// the place after its last block), beginning at byte `at`.
struct BlockPlace {
  int genre = 0;
  std::size_t index = 0;
  std::size_t at = 0;

  bool Before(const BlockPlace& other) const {
    return genre != other.genre ? genre < other.genre : index < other.index;
  }
};

// The text of the line from `start` to the LF just before `next`, when it
// is within `limit` and holds no CR or NUL.
std::optional<std::string_view> PlainLine(std::string_view bytes,
                                          std::size_t start, std::size_t next,
                                          std::size_t limit) {
  const std::string_view line = bytes.substr(start, next - 1 - start);
  if (line.size() >= limit || FindLineBreakingByte(line) != line.size())
    return std::nullopt;
  return line;
}

// The first block place at or after the line after `lines` LFs.
BlockPlace PlaceAtOrAfter(const LineIndex& index,
                          std::span<const GenreBlocks> genres,
                          std::size_t lines) {
  for (int g = 0; g < static_cast<int>(genres.size()); ++g) {
    const GenreBlocks& genre = genres[g];
    if (genre.count == 0) continue;
    const std::size_t block =
        lines <= genre.first_line
            ? 0
            : (lines - genre.first_line + kFieldCount - 1) / kFieldCount;
    if (block >= genre.count) continue;
    return {g, block, index.LineStart(genre.first_line + block * kFieldCount)};
  }
  return {static_cast<int>(genres.size()), 0, genres.back().end};
}

}  // namespace

std::optional<std::size_t> ReadPlainGenresInPieces(std::string_view bytes,
                                                   const TextBlock& block,
                                                   unsigned pieces,
                                                   SourceContent* out) {
  // A file whose first line does not stand as it is (a CR LF file above
  // all) is left to the line reader before anything is counted.
  const std::size_t first_lf = bytes.find('\n');
  if (first_lf == std::string_view::npos ||
      !PlainLine(bytes, 0, first_lf + 1, kGenreNameLineLimit))
    return std::nullopt;

  const LineIndex index(bytes, pieces);
  std::array<std::string_view, kGenreCount> names;
  std::array<GenreBlocks, kGenreCount> genres;
  std::size_t line = 0;
  for (int g = 0; g < kGenreCount; ++g) {
    if (index.LineFeeds() - line < 2) return std::nullopt;
    const std::size_t count_start = index.LineStart(line + 1);
    const std::size_t blocks_start = index.LineStart(line + 2);
    const std::optional<std::string_view> name = PlainLine(
        bytes, index.LineStart(line), count_start, kGenreNameLineLimit);
    const std::optional<std::string_view> count_line =
        PlainLine(bytes, count_start, blocks_start, kCountLineLimit);
    if (!name || !count_line) return std::nullopt;
    names[g] = *name;
    GenreBlocks& genre = genres[g];
    genre.first_line = line + 2;
    genre.begin = blocks_start;
    const std::int64_t count = ParseSourceCount(*count_line);
    if (count > 0) {
      // A count the lines after it cannot hold: for the line reader.
      const std::size_t lines_left = index.LineFeeds() - genre.first_line;
      if (static_cast<std::uint64_t>(count) > lines_left / kFieldCount)
        return std::nullopt;
      genre.count = static_cast<std::size_t>(count);
    }
    line = genre.first_line + genre.count * kFieldCount;
    genre.end = index.LineStart(line);
  }

  // Each piece begins at a block, near its share of the bytes.
  const std::size_t from = genres.front().begin;
  const std::size_t span = genres.back().end - from;
  std::vector<BlockPlace> places;
  places.push_back(PlaceAtOrAfter(index, genres, 0));
  for (unsigned k = 1; k < pieces; ++k) {
    const std::size_t near = from + span / pieces * k;
    const BlockPlace place =
        PlaceAtOrAfter(index, genres, index.LinesBefore(near));
    if (places.back().Before(place)) places.push_back(place);
  }
  places.push_back({kGenreCount, 0, genres.back().end});

  std::array<std::vector<std::string_view>, kGenreCount> views;
  for (int g = 0; g < kGenreCount; ++g) {
    // One more for the end marker, which the list puts after them.
    views[g].reserve(genres[g].count + 1);
    views[g].resize(genres[g].count);
  }
  const PlainLinesMeasure measure = PlainLinesMeasureFor(LineKind::kAny);
  const unsigned runs = static_cast<unsigned>(places.size() - 1);
  std::vector<char> plain(runs, 0);
  RunPieces(runs, [&](unsigned k) {
    BlockPlace place = places[k];
    const BlockPlace& stop = places[k + 1];
    while (place.Before(stop)) {
      const GenreBlocks& genre = genres[place.genre];
      if (place.index == genre.count) {
        ++place.genre;
        place.index = 0;
        if (place.genre < kGenreCount) place.at = genres[place.genre].begin;
        continue;
      }
      const std::size_t length =
          measure(bytes.data() + place.at, bytes.size() - place.at,
                  std::span<const std::size_t>(kMaxLengths));
      if (length == 0) return;
      views[place.genre][place.index++] =
          bytes.substr(place.at, length - 1);  // less its last LF
      place.at += length;
    }
    // Each block measured takes six lines, so a piece that measured all of
    // its blocks ends where the next begins. Checked all the same: a piece
    // that did not is never joined.
    plain[k] = place.at == stop.at;
  });
  for (const char piece_plain : plain) {
    if (!piece_plain) return std::nullopt;
  }

  for (int g = 0; g < kGenreCount; ++g) {
    out->genre_names[g].assign(names[g]);
    ArenaTexts& items = out->items[g];
    items.texts = std::move(views[g]);
    // Each block's bytes less its last LF.
    if (genres[g].count > 0)
      items.arena.Adopt(block,
                        genres[g].end - genres[g].begin - genres[g].count);
  }
  return genres.back().end;
}

}  // namespace vexlorm
