#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace String {

// The text drawn at `fontSize` points into an image of exactly its measured size, at the
// screen's device scale, on a transparent ground. Meant for an emoji (a decision's icon): emoji
// come from the Noto Color Emoji font, any other character (a digit, "#" and "*" included)
// from the app's font. None when the
// text measures empty (no width or no height).
std::optional<QImage> image(const QString &text, double fontSize);

} // namespace String
