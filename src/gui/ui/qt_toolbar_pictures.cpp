/*
 * Loads the toolbar pictures from the compiled-in resources and paints buttons from them. A
 * command picture stacks a normal and a disabled half, and the second is made here when the file
 * lacks it. Drawing picks the rows for the button's state and enlarges face and picture by the
 * same whole factor.
 */
#include "ui/qt_toolbar_pictures.h"

#include <QPainter>
#include <algorithm>

#include "ui/qt_resources.h"

namespace vexlorm {

namespace {

constexpr int kPictureWidth = 28;
constexpr int kPictureRows = 17;
constexpr int kBlockWidth = 27;  // column 27 is never drawn

const QColor kLightGrey(192, 192, 192);
const QColor kDarkGrey(128, 128, 128);
const QColor kWhite(255, 255, 255);

// The resources must be registered before the path is opened. A name with no picture gives a null
// image, which LoadCommandPicture turns into a plain light grey one.
QImage LoadPicture(const QString& name) {
  EnsureResources();
  QImage image(QStringLiteral(":/vexlorm/toolbar/") + name +
               QStringLiteral(".xpm"));
  return image.convertToFormat(QImage::Format_RGB32);
}

// The limit lies between the two greys: 128 counts as dark, 192 does not.
bool IsDark(QRgb pixel) {
  // The outline colours: black and the dark half of the 16-colour palette.
  return qGray(pixel) < 150;
}

}  // namespace

const QImage& ButtonFacePicture() {
  static const QImage face = LoadPicture(QStringLiteral("BMP_BUTTONBASE_POP"));
  return face;
}

QImage MakeDisabledPicture(const QImage& normal) {
  QImage disabled(kPictureWidth, kPictureRows, QImage::Format_RGB32);
  disabled.fill(kLightGrey);
  const int w = std::min(normal.width(), kPictureWidth);
  const int h = std::min(normal.height(), kPictureRows);
  // White goes first in a pass of its own, so that it never covers a dark pixel. With dark pixels
  // at (5, 5) and (6, 6), this pass whitens (6, 6) and (7, 7); the next one greys (5, 5) and (6,
  // 6), leaving white only at (7, 7).
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (IsDark(normal.pixel(x, y)) && x + 1 < kBlockWidth &&
          y + 1 < kPictureRows)
        disabled.setPixel(x + 1, y + 1, kWhite.rgb());
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (IsDark(normal.pixel(x, y))) disabled.setPixel(x, y, kDarkGrey.rgb());
    }
  }
  return disabled;
}

QImage LoadCommandPicture(int command) {
  QImage picture = LoadPicture(QString::number(command));
  if (picture.height() >= 2 * kPictureRows) return picture;
  QImage full(kPictureWidth, 2 * kPictureRows, QImage::Format_RGB32);
  full.fill(kLightGrey);
  QPainter painter(&full);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, picture);
  painter.drawImage(0, kPictureRows, MakeDisabledPicture(picture));
  return full;
}

namespace {

// Rounds to a whole factor of at least 1: a ratio of 1.25 gives 1, and 1.5 gives 2.
int PictureScale(qreal device_pixel_ratio) {
  return std::max(1, qRound(device_pixel_ratio));
}

QImage ScaledPicture(const QImage& picture, int scale) {
  if (scale == 1) return picture;
  QImage scaled =
      picture.scaled(picture.width() * scale, picture.height() * scale,
                     Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // Keeps the picture's size in logical pixels, while source rectangles count the enlarged ones.
  // That is why DrawToolbarButton multiplies its source rectangles by the scale but not its target
  // points: at scale 2 the pressed face is read from (0, 40), 60 x 40.
  scaled.setDevicePixelRatio(scale);
  return scaled;
}

}  // namespace

void DrawToolbarButton(QPainter& painter, const QImage& picture,
                       ButtonDrawState state) {
  const bool pressed = state == ButtonDrawState::kPressed;
  const bool disabled = state == ButtonDrawState::kDisabled;
  // On a screen of several device pixels per pixel the pictures grow by a
  // whole factor, each pixel a sharp square.
  const int scale =
      PictureScale(painter.device() ? painter.device()->devicePixelRatio() : 1);
  const QImage face = ScaledPicture(ButtonFacePicture(), scale);
  const QImage command = ScaledPicture(picture, scale);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(
      QPoint(0, 0), face,
      QRect(0, (pressed ? 20 : 0) * scale, 30 * scale, 20 * scale));
  const int at = pressed ? 2 : 1;
  painter.drawImage(QPoint(at, at), command,
                    QRect(0, (disabled ? kPictureRows : 0) * scale,
                          kBlockWidth * scale, kPictureRows * scale));
  painter.restore();
}

}  // namespace vexlorm
