// Where the main window opens. The settings keep the window's frame
// rectangle (X, Y, W, H: the outer edge, title bar and borders included);
// the window system is given the inside rectangle, so the frame margins
// come between the two.
#ifndef VEXLORM_APP_WINDOW_PLACEMENT_H_
#define VEXLORM_APP_WINDOW_PLACEMENT_H_

#include <optional>
#include <vector>

#include "settings/settings.h"

namespace vexlorm {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// How far the frame reaches beyond the inside rectangle on each side.
struct FrameMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const FrameMargins&) const = default;
};

// The saved frame rectangle when Anchor asks for it and the author could
// see a window there: a positive width and height, and some part on one of
// `screens` (their geometries in desktop pixels). Otherwise none, and the
// window takes the default place.
std::optional<PixelRect> SavedFrameRect(const Settings& settings,
                                        const std::vector<PixelRect>& screens);

// The inside rectangle whose frame, with `margins`, is `frame`. At least
// one pixel each way, however small the frame.
PixelRect InsideRectForFrame(const PixelRect& frame,
                             const FrameMargins& margins);

}  // namespace vexlorm

#endif  // VEXLORM_APP_WINDOW_PLACEMENT_H_
