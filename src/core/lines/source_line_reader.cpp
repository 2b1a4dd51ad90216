#include "lines/source_line_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "document/question_item.h"
#include "lines/plain_lines.h"

namespace vexlorm {

namespace {

// The first window holds this many bytes, each next one twice as many as
// the last (up to the bytes the file is expected to hold); a line (300
// bytes at most) or a question block (950) is a small part of it. A file
// that is not a source file is refused after the first read, and a large
// one is read in a few reads, not one per window's worth.
constexpr std::size_t kWindowSize = 256 * 1024;

}  // namespace

bool SourceLineReader::Refill(std::size_t bytes) {
  if (failed_) return false;
  if (pos_ + bytes > capacity_) {
    // What is left goes to the front of a new block; the old block stays as
    // it is for the views that were handed out of it.
    std::size_t capacity =
        std::max({kWindowSize, bytes,
                  std::min<std::size_t>(2 * capacity_, SIZE_MAX / 4)});
    if (size_hint_ > taken_) {
      const std::uint64_t expected = size_hint_ - taken_ + 1;
      if (expected < capacity)
        capacity =
            std::max<std::size_t>(bytes, static_cast<std::size_t>(expected));
    }
    TextBlock block = NewTextBlock(capacity);
    if (Available() > 0)
      std::memcpy(block.get(), window_.get() + pos_, Available());
    end_ -= pos_;
    pos_ = 0;
    window_ = std::move(block);
    capacity_ = capacity;
  }
  bool ok = true;
  while (end_ < pos_ + bytes) {
    const long n = file_.Read(window_.get() + end_, capacity_ - end_);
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
    end_ += static_cast<std::size_t>(n);
  }
  return ok;
}

SourceLineStatus SourceLineReader::Find(std::size_t size, std::size_t* length,
                                        std::size_t* consumed, bool* clean) {
  const bool complete = Ensure(size);
  if (Available() == 0)
    return complete ? SourceLineStatus::kEnd : SourceLineStatus::kReadError;
  const std::size_t look = std::min(size, Available());
  const char* const bytes = window_.get() + pos_;
  std::size_t at = FindLineBreakingByte(std::string_view(bytes, look));
  *clean = true;
  if (at < look && bytes[at] != '\n') {
    // A CR or NUL first: the line must be mended; its end is the next LF.
    *clean = false;
    const void* lf = std::memchr(bytes + at, '\n', look - at);
    at = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes)
            : look;
  }
  if (at < look) {
    *length = at;
    *consumed = at + 1;
    return SourceLineStatus::kLine;
  }
  if (look == size) return SourceLineStatus::kTooLong;
  if (!complete) return SourceLineStatus::kReadError;
  // Without an LF this is the file's last line, taken as it stands.
  *length = *consumed = look;
  return SourceLineStatus::kLine;
}

void SourceLineReader::Take(std::size_t consumed) {
  pos_ += consumed;
  taken_ += consumed;
}

std::string_view SourceLineReader::Mend(std::size_t length) {
  scratch_.clear();
  const char* const bytes = window_.get() + pos_;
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
  *line = clean ? std::string_view(window_.get() + pos_, length) : Mend(length);
  Take(consumed);
  return SourceLineStatus::kLine;
}

SourceLineStatus SourceLineReader::NextItems(
    std::span<const std::size_t> limits, std::uint64_t count, ArenaTexts* out) {
  std::size_t block = 0;
  for (std::size_t limit : limits) block += limit;
  // A line of `limit` bytes holds at most limit - 1 bytes before its LF.
  // Items of more lines than this are read line by line.
  std::array<std::size_t, 8> longest{};
  const bool measured = limits.size() <= longest.size();
  for (std::size_t i = 0; measured && i < limits.size(); ++i)
    longest[i] = limits[i] - 1;
  const std::span<const std::size_t> max_lengths(longest.data(),
                                                 measured ? limits.size() : 0);
  for (; count > 0; --count) {
    // With the whole block in the window, its lines stand one after another
    // there. A read error is reported by the line that reaches it.
    Ensure(block);
    // The usual item: every line ends in an LF within its limit, with no CR
    // or NUL, in the window. Taken as one view.
    const char* const bytes = window_.get() + pos_;
    if (const std::size_t taken =
            measured ? MeasurePlainLines(LineKind::kAny, bytes, Available(),
                                         max_lengths)
                     : 0) {
      out->AddView(window_, std::string_view(bytes, taken - 1));  // less LF
      Take(taken);
      continue;
    }
    if (SourceLineStatus s = NextItemLineByLine(limits, out);
        s != SourceLineStatus::kLine)
      return s;
  }
  return SourceLineStatus::kLine;
}

SourceLineStatus SourceLineReader::NextItemLineByLine(
    std::span<const std::size_t> limits, ArenaTexts* out) {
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
        joined_.assign(window_.get() + start, stop - start);
        as_they_stand = false;
      }
      if (i > 0) joined_.push_back('\n');
      joined_.append(clean ? std::string_view(window_.get() + pos_, length)
                           : Mend(length));
    }
    Take(consumed);
  }
  if (as_they_stand) {
    out->texts.emplace_back(window_.get() + start, stop - start);
    out->arena.Adopt(window_, stop - start);
  } else {
    out->Add(joined_);
  }
  return SourceLineStatus::kLine;
}

}  // namespace vexlorm
