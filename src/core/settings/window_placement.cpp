#include "settings/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace vexlorm {

namespace {

// True when the two spans [a, a + a_length) and [b, b + b_length) share a
// pixel. Wide arithmetic: a saved X near INT_MAX plus its width must not
// overflow.
bool SpansOverlap(int a, int a_length, int b, int b_length) {
  const std::int64_t a_end = static_cast<std::int64_t>(a) + a_length;
  const std::int64_t b_end = static_cast<std::int64_t>(b) + b_length;
  return a < b_end && b < a_end;
}

}  // namespace

std::optional<PixelRect> SavedFrameRect(const Settings& settings,
                                        const std::vector<PixelRect>& screens) {
  if (!settings.anchor) return std::nullopt;
  const PixelRect frame{settings.x, settings.y, settings.w, settings.h};
  if (frame.width <= 0 || frame.height <= 0) return std::nullopt;
  const bool seen = std::any_of(
      screens.begin(), screens.end(), [&frame](const PixelRect& screen) {
        return SpansOverlap(frame.x, frame.width, screen.x, screen.width) &&
               SpansOverlap(frame.y, frame.height, screen.y, screen.height);
      });
  if (!seen) return std::nullopt;
  return frame;
}

PixelRect InsideRectForFrame(const PixelRect& frame,
                             const FrameMargins& margins) {
  PixelRect inside;
  inside.x = frame.x + margins.left;
  inside.y = frame.y + margins.top;
  inside.width = std::max(1, frame.width - margins.left - margins.right);
  inside.height = std::max(1, frame.height - margins.top - margins.bottom);
  return inside;
}

}  // namespace vexlorm
