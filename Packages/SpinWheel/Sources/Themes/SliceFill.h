#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <optional>
#include <vector>

namespace SpinWheel {

// A band of a slice between two distances from the wheel's centre, in points (0 inside: from
// the centre), filled with one colour.
struct SliceRing {
    double inner = 0;
    double outer = 0;
    QColor color;
};

// A line along the slice's start edge, from the centre to `length` points out. None when the
// width is 0 or the colour is transparent.
struct SliceSeparator {
    double width = 0;
    QColor color;
    double length = 0;
};

// A finished picture on a slice (its title): the image's point `origin` (in points) lies at
// `anchor` (points from the wheel's centre), and the image is turned by `angle` radians
// (clockwise on screen) about the wheel's centre.
struct SliceLabel {
    QImage image;
    QPointF origin;
    QPointF anchor;
    double angle = 0;
};

// The flat part of a slice's look: its rings, drawn in order one over the other, and the line
// along its start edge, and the label over them, inside the slice. The wheel composes the fills
// of all slices in one pass over the layer's pixels, so a wheel of many slices costs what a
// wheel of a few does.
struct SliceFill {
    std::vector<SliceRing> rings;
    SliceSeparator separator;
    std::optional<SliceLabel> label;
};

} // namespace SpinWheel
