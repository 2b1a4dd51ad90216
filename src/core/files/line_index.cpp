/*
 * Turns a text into a table of LF counts per chunk, then answers both queries from it. The
 * constructor counts the chunks in pieces and sums the counts into running totals. Each query
 * picks a chunk from the table and looks at the bytes from that chunk's start on.
 */
#include "files/line_index.h"

#include <algorithm>
#include <cstring>

#include "platform/line_feeds.h"
#include "platform/pieces.h"

namespace vexlorm {

namespace {

constexpr std::size_t kChunk = 1024;

}  // namespace

LineIndex::LineIndex(std::string_view bytes, unsigned pieces) : bytes_(bytes) {
  const std::size_t chunks = (bytes.size() + kChunk - 1) / kChunk;
  // Each chunk's own count first, then summed in place.
  before_.assign(chunks + 1, 0);
  // At least one piece even for an empty text, as the ranges below divide by it.
  pieces = static_cast<unsigned>(
      std::clamp<std::size_t>(pieces, 1, std::max<std::size_t>(chunks, 1)));
  RunPieces(pieces, [&](unsigned k) {
    const std::size_t first = chunks * k / pieces;
    const std::size_t last = chunks * (k + 1) / pieces;
    for (std::size_t c = first; c < last; ++c)
      before_[c + 1] = CountLineFeeds(bytes.substr(c * kChunk, kChunk));
  });
  for (std::size_t c = 1; c <= chunks; ++c) before_[c] += before_[c - 1];
}

std::size_t LineIndex::LineStart(std::size_t lines) const {
  if (lines == 0) return 0;
  // The chunk that holds the LF numbered `lines`: the last one with fewer
  // LFs before it.
  const auto after = std::lower_bound(before_.begin(), before_.end(), lines);
  const std::size_t chunk =
      static_cast<std::size_t>(after - before_.begin()) - 1;
  std::size_t at = chunk * kChunk;
  for (std::size_t left = lines - before_[chunk]; left > 0; --left) {
    const void* lf = std::memchr(bytes_.data() + at, '\n', bytes_.size() - at);
    at =
        static_cast<std::size_t>(static_cast<const char*>(lf) - bytes_.data()) +
        1;
  }
  return at;
}

std::size_t LineIndex::LinesBefore(std::size_t offset) const {
  const std::size_t chunk = offset / kChunk;
  return before_[chunk] +
         CountLineFeeds(bytes_.substr(chunk * kChunk, offset - chunk * kChunk));
}

}  // namespace vexlorm
