/*
 * These tests check both halves of placing the main window: whether a saved frame is restored on a
 * given set of screens, and how a frame becomes an inside rectangle. The first half is a table of
 * cases run against two fixed screens; the second frames the result again and compares it with the
 * start.
 */
#include "settings/window_placement.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace vexlorm {
namespace {

// Two screens side by side, the second one lower than the first.
const std::vector<PixelRect> kScreens = {{0, 0, 1024, 768},
                                         {1024, 0, 800, 600}};

// One row of the table: the saved values and whether they must come back. The text in what also
// becomes part of the test's name.
struct SavedCase {
  const char* what;
  int anchor, x, y, w, h;
  bool restored;
};

class SavedFrameRectTest : public ::testing::TestWithParam<SavedCase> {};

TEST_P(SavedFrameRectTest, RestoresOnlyAWindowThatCanBeSeen) {
  const SavedCase& c = GetParam();
  Settings settings;
  settings.anchor = c.anchor;
  settings.x = c.x;
  settings.y = c.y;
  settings.w = c.w;
  settings.h = c.h;
  const std::optional<PixelRect> frame = SavedFrameRect(settings, kScreens);
  if (c.restored) {
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(*frame, (PixelRect{c.x, c.y, c.w, c.h}));
  } else {
    EXPECT_FALSE(frame.has_value());
  }
}

// The edges are exact. X = -500 with width 500 ends at 0, which is outside, while -499 and -399
// leave one pixel at (0, 0). The second screen ends before x = 1824 and y = 600.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedFrameRectTest,
    ::testing::Values(
        SavedCase{"anchored", 1, 100, 80, 500, 400, true},
        SavedCase{"not anchored", 0, 100, 80, 500, 400, false},
        SavedCase{"zero width", 1, 100, 80, 0, 400, false},
        SavedCase{"negative height", 1, 100, 80, 500, -5, false},
        SavedCase{"zero height", 1, 100, 80, 500, 0, false},
        SavedCase{"ends where the screen begins", 1, -500, 80, 500, 400, false},
        SavedCase{"one pixel on the screen", 1, -499, -399, 500, 400, true},
        SavedCase{"wholly above", 1, 100, -400, 500, 400, false},
        SavedCase{"on the second screen only", 1, 1200, 100, 300, 200, true},
        SavedCase{"below the second screen", 1, 1100, 600, 300, 200, false},
        SavedCase{"right of every screen", 1, 1824, 0, 300, 200, false},
        // X + W beyond INT_MAX, and the far end of int.
        SavedCase{"past the end of int", 1, INT_MAX - 10, 0, INT_MAX, 200,
                  false},
        SavedCase{"far left", 1, INT_MIN, 0, INT_MAX, 200, false}),
    [](const ::testing::TestParamInfo<SavedCase>& info) {
      // Test names may hold only letters, digits and underscores, so "zero width" becomes
      // zero_width. The texts must stay distinct after this change. The cast is needed because
      // isalnum is undefined for negative char values.
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(SavedFrameRectWithoutScreensTest, ShowsNothing) {
  Settings settings;
  settings.anchor = 1;
  EXPECT_FALSE(SavedFrameRect(settings, {}).has_value());
}

// The frame a window system draws round an inside rectangle.
PixelRect FrameAround(const PixelRect& inside, const FrameMargins& m) {
  // Undoes InsideRectForFrame as long as neither size was raised to the one-pixel minimum.
  return {inside.x - m.left, inside.y - m.top, inside.width + m.left + m.right,
          inside.height + m.top + m.bottom};
}

TEST(InsideRectForFrameTest, FramedAgainGivesTheSavedFrameExactly) {
  const PixelRect saved{100, 80, 500, 400};
  // No frame (offscreen), a title bar with thin borders, a lopsided frame.
  for (const FrameMargins& m :
       {FrameMargins{}, FrameMargins{1, 20, 1, 4}, FrameMargins{8, 31, 3, 0}}) {
    const PixelRect inside = InsideRectForFrame(saved, m);
    // With margins 8, 31, 3, 0 the inside is at (108, 111) and measures 489 x 369.
    EXPECT_EQ(inside,
              (PixelRect{100 + m.left, 80 + m.top, 500 - m.left - m.right,
                         400 - m.top - m.bottom}));
    EXPECT_EQ(FrameAround(inside, m), saved);
  }
}

TEST(InsideRectForFrameTest, AFrameSmallerThanItsMarginsKeepsOnePixel) {
  // The plain results would be 2 - 1 - 1 = 0 and 3 - 20 - 4 = -21; both are raised to 1.
  const PixelRect inside =
      InsideRectForFrame({10, 10, 2, 3}, FrameMargins{1, 20, 1, 4});
  EXPECT_EQ(inside.width, 1);
  EXPECT_EQ(inside.height, 1);
}

}  // namespace
}  // namespace vexlorm
