#include "files/source_line_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlorm {

namespace {

// The window is refilled in reads of this size; a line (300 bytes at most)
// or a question block (950) is a small part of it.
constexpr std::size_t kWindowSize = 256 * 1024;

bool IsMark(char c) { return c == '\n' || c == '\r' || c == '\0'; }

// Appends the offsets of every LF, CR and NUL in bytes[from, to).
void AppendMarks(const char* bytes, std::size_t from, std::size_t to,
                 std::vector<std::uint32_t>& marks) {
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i nul = _mm_setzero_si128();
  for (; i + 16 <= to; i += 16) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                     _mm_cmpeq_epi8(v, nul));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    while (mask != 0) {
      marks.push_back(static_cast<std::uint32_t>(i) +
                      static_cast<std::uint32_t>(std::countr_zero(mask)));
      mask &= mask - 1;
    }
  }
#endif
  for (; i < to; ++i) {
    if (IsMark(bytes[i])) marks.push_back(static_cast<std::uint32_t>(i));
  }
}

}  // namespace

bool SourceLineReader::Ensure(std::size_t bytes) {
  if (Available() >= bytes || at_end_) return true;
  if (failed_) return false;
  if (window_.size() < kWindowSize) window_.resize(kWindowSize);
  // What is left moves to the front, its marks with it; the file fills the
  // rest.
  std::memmove(window_.data(), window_.data() + pos_, Available());
  marks_.erase(marks_.begin(),
               marks_.begin() + static_cast<std::ptrdiff_t>(next_mark_));
  next_mark_ = 0;
  for (std::uint32_t& mark : marks_) mark -= static_cast<std::uint32_t>(pos_);
  end_ -= pos_;
  pos_ = 0;
  bool ok = true;
  while (end_ < bytes) {
    const long n = file_.Read(window_.data() + end_, window_.size() - end_);
    if (n < 0) {
      // The bytes already read still give their lines.
      failed_ = true;
      ok = false;
      break;
    }
    if (n == 0) {
      at_end_ = true;
      break;
    }
    const std::size_t from = end_;
    end_ += static_cast<std::size_t>(n);
    AppendMarks(window_.data(), from, end_, marks_);
  }
  return ok;
}

SourceLineStatus SourceLineReader::Find(std::size_t size, std::size_t* length,
                                        std::size_t* consumed, bool* clean) {
  const bool complete = Ensure(size);
  if (Available() == 0)
    return complete ? SourceLineStatus::kEnd : SourceLineStatus::kReadError;
  const std::size_t look = pos_ + std::min(size, Available());
  *clean = true;
  std::size_t k = next_mark_;
  while (k < marks_.size() && marks_[k] < look && window_[marks_[k]] != '\n') {
    *clean = false;
    ++k;
  }
  if (k < marks_.size() && marks_[k] < look) {
    *length = marks_[k] - pos_;
    *consumed = *length + 1;
    next_mark_ = k + 1;
    return SourceLineStatus::kLine;
  }
  if (look - pos_ == size) return SourceLineStatus::kTooLong;
  if (!complete) return SourceLineStatus::kReadError;
  // Without an LF this is the file's last line, taken as it stands.
  *length = *consumed = look - pos_;
  next_mark_ = k;
  return SourceLineStatus::kLine;
}

void SourceLineReader::Take(std::size_t consumed) {
  pos_ += consumed;
  taken_ += consumed;
}

std::string_view SourceLineReader::Mend(std::size_t length) {
  scratch_.clear();
  const char* const bytes = window_.data() + pos_;
  for (std::size_t i = 0; i < length; ++i) {
    if (bytes[i] == '\r') continue;
    if (bytes[i] == '\0') break;
    scratch_.push_back(bytes[i]);
  }
  return scratch_;
}

SourceLineStatus SourceLineReader::Next(std::size_t size,
                                        std::string_view* line) {
  *line = {};
  std::size_t length, consumed;
  bool clean;
  if (SourceLineStatus s = Find(size, &length, &consumed, &clean);
      s != SourceLineStatus::kLine)
    return s;
  *line =
      clean ? std::string_view(window_.data() + pos_, length) : Mend(length);
  Take(consumed);
  return SourceLineStatus::kLine;
}

SourceLineStatus SourceLineReader::NextJoined(
    std::span<const std::size_t> limits, std::string* joined) {
  std::size_t block = 0;
  for (std::size_t limit : limits) block += limit;
  // With the whole block in the window, its lines stand one after another
  // there. A read error is reported by the line that reaches it.
  Ensure(block);
  const std::size_t start = pos_;
  std::size_t stop = pos_;  // the end of the lines so far, as they stand
  bool as_they_stand = true;
  for (std::size_t i = 0; i < limits.size(); ++i) {
    std::size_t length, consumed;
    bool clean;
    if (SourceLineStatus s = Find(limits[i], &length, &consumed, &clean);
        s != SourceLineStatus::kLine)
      return s;
    if (as_they_stand && clean) {
      stop = pos_ + length;
    } else {
      if (as_they_stand) {
        joined->assign(window_.data() + start, stop - start);
        as_they_stand = false;
      }
      if (i > 0) joined->push_back('\n');
      joined->append(clean ? std::string_view(window_.data() + pos_, length)
                           : Mend(length));
    }
    Take(consumed);
  }
  if (as_they_stand) joined->assign(window_.data() + start, stop - start);
  return SourceLineStatus::kLine;
}

}  // namespace vexlorm
