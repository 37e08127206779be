#include "Packages/SpinWheel/Quick/SliceLayer.h"

#include <QPainter>
#include <QPolygonF>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>

namespace SpinWheel {
namespace {

constexpr double fullTurn = 2 * std::numbers::pi;

// Premultiplied colour in floats.
struct Paint {
    float r = 0, g = 0, b = 0, a = 0;
};

Paint premultiplied(const QColor &color) {
    const float alpha = color.alphaF();
    return {color.redF() * alpha, color.greenF() * alpha, color.blueF() * alpha, alpha};
}

// `source` at `coverage` over `below`.
Paint over(const Paint &below, const Paint &source, float coverage) {
    const float keep = 1 - source.a * coverage;
    return {source.r * coverage + below.r * keep, source.g * coverage + below.g * keep,
            source.b * coverage + below.b * keep, source.a * coverage + below.a * keep};
}

Paint mix(const Paint &from, const Paint &to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

float clamp01(double value) {
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

// A slice's fill in device pixels, its start angle wrapped into [0, 2π).
struct PixelSlice {
    double start = 0;
    double span = 0;
    struct Ring {
        double inner, outer;
        Paint paint;
    };
    std::vector<Ring> rings;
    double separatorWidth = 0;
    double separatorLength = 0;
    Paint separator;
    // The label: its image, turned by the angle whose cosine and sine these are, its pixel
    // `shift` away from the wheel's centre before turning, and the layer's pixels it covers.
    struct Label {
        QImage image;
        double cos = 1, sin = 0;
        QPointF shift; // origin − anchor, pixels
        QRect bounds;
    };
    std::optional<Label> label;

    // The rings at `distance` pixels from the centre, each edge smoothed over one pixel.
    Paint at(double distance) const {
        Paint result;
        for (const Ring &ring : rings) {
            const double inside = ring.inner > 0
                                      ? std::min(distance - ring.inner, ring.outer - distance)
                                      : ring.outer - distance;
            const float coverage = clamp01(inside + 0.5);
            if (coverage > 0)
                result = over(result, ring.paint, coverage);
        }
        return result;
    }

    // Which rings cover the pixel at `distance` wholly (bit i for ring i), the rest not at all;
    // -1 when the smoothed edge of one passes through it. Then at() is the rings of the mask
    // laid over each other at full coverage, the same for every such pixel of the slice.
    int fullRings(double distance) const {
        int mask = 0;
        for (std::size_t i = 0; i < rings.size(); ++i) {
            const Ring &ring = rings[i];
            const double inside = ring.inner > 0
                                      ? std::min(distance - ring.inner, ring.outer - distance)
                                      : ring.outer - distance;
            const float coverage = clamp01(inside + 0.5);
            if (coverage >= 1)
                mask |= 1 << i;
            else if (coverage > 0)
                return -1;
        }
        return mask;
    }
    Paint withRings(int mask) const {
        Paint result;
        for (std::size_t i = 0; i < rings.size(); ++i) {
            if (mask & (1 << i))
                result = over(result, rings[i].paint, 1);
        }
        return result;
    }

    // How far beside its edge the edge line reaches: from there on it covers nothing.
    double separatorReach() const {
        return separatorWidth <= 0 || separator.a <= 0 ? 0
                                                       : std::max(separatorWidth, 1.0) / 2 + 0.5;
    }

    // The edge line at `offset` pixels beside it, `distance` from the centre.
    float separatorCoverage(double offset, double distance) const {
        if (separatorWidth <= 0 || separator.a <= 0)
            return 0;
        const double across = clamp01(std::max(separatorWidth, 1.0) / 2 + 0.5 - offset) *
                              std::min(separatorWidth, 1.0);
        return static_cast<float>(across) * clamp01(separatorLength - distance + 0.5);
    }
};

// How far, in pixels, a point `angle` past an edge at `distance` from the centre is from it;
// only worked out near the edge (sin x ≥ 2x/π: beyond 2 pixels of arc it is over a pixel).
double offsetFrom(double angle, double distance) {
    const double arc = angle * distance;
    if (arc > 2)
        return arc;
    if (angle >= std::numbers::pi / 2)
        return distance;
    // Near the edge the angle is small: two terms of the series are exact to a ten-thousandth
    // of a pixel there.
    if (angle < 0.25)
        return distance * angle * (1 - angle * angle / 6);
    return distance * std::sin(angle);
}

// atan2 in [0, 2π) to within 2e-5 radians (a hundredth of a pixel at the rim of any wheel
// shown), several times cheaper than the library's.
double fastAngle(double y, double x) {
    const double ax = std::abs(x);
    const double ay = std::abs(y);
    if (ax == 0 && ay == 0)
        return 0;
    const double t = std::min(ax, ay) / std::max(ax, ay);
    const double t2 = t * t;
    double angle =
        t * (0.99997726 +
             t2 * (-0.33262347 +
                   t2 * (0.19354346 + t2 * (-0.11643287 + t2 * (0.05265332 + t2 * -0.01172120)))));
    if (ay > ax)
        angle = std::numbers::pi / 2 - angle;
    if (x < 0)
        angle = std::numbers::pi - angle;
    if (y < 0)
        angle = fullTurn - angle;
    return angle >= fullTurn ? 0 : angle;
}

double wrapped(double angle) {
    const double value = std::fmod(angle, fullTurn);
    return value < 0 ? value + fullTurn : value;
}

// Composes the fills of all slices, sorted by start, into rows [first, last) of `layer`.
void composeRows(QImage &layer, const std::vector<PixelSlice> &slices,
                 const std::vector<double> &starts, double centre, double reach, int first,
                 int last) {
    const int side = layer.width();
    const int count = static_cast<int>(slices.size());
    // Away from its edges and the rings' edges a slice's pixels are all alike: each is worked
    // out once per band, by its slice and the rings that cover it.
    constexpr int cachedRings = 4;
    struct Interior {
        enum State : unsigned char { unknown, clear, known } state = unknown;
        QRgb pixel = 0;
    };
    std::vector<std::array<Interior, 1 << cachedRings>> interiors(slices.size());
    std::vector<double> reaches;
    reaches.reserve(slices.size());
    for (const PixelSlice &slice : slices)
        reaches.push_back(std::max(0.5, slice.separatorReach()));
    // The slice whose start is the last at or before `angle`; before the first start, the one
    // that wraps past the top. Neighbouring pixels mostly lie in the same slice, so the last
    // one found is tried first.
    int index = count - 1;
    const auto holds = [&](double angle) {
        const auto at = [&](int i) { return starts[static_cast<std::size_t>(i)]; };
        if (index == count - 1)
            return angle >= at(index) || angle < at(0);
        return at(index) <= angle && angle < at(index + 1);
    };
    const auto findSlice = [&](double angle) {
        if (holds(angle))
            return;
        index = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), angle) -
                                 starts.begin()) -
                1;
        if (index < 0)
            index = count - 1;
    };
    for (int y = first; y < last; ++y) {
        auto *const row = reinterpret_cast<QRgb *>(layer.scanLine(y));
        const double dy = y + 0.5 - centre;
        if (std::abs(dy) > reach)
            continue;
        // Only the pixels within reach of the centre.
        const double halfChord = std::sqrt(reach * reach - dy * dy);
        const int from = std::max(0, static_cast<int>(std::floor(centre - halfChord)));
        const int to = std::min(side, static_cast<int>(std::ceil(centre + halfChord)));
        for (int x = from; x < to; ++x) {
            const double dx = x + 0.5 - centre;
            const double distance = std::sqrt(dx * dx + dy * dy);
            if (distance > reach)
                continue;
            const double angle = fastAngle(dy, dx);
            findSlice(angle);
            const PixelSlice &slice = slices[static_cast<std::size_t>(index)];
            const PixelSlice &previous =
                slices[static_cast<std::size_t>((index + count - 1) % count)];
            const PixelSlice &next = slices[static_cast<std::size_t>((index + 1) % count)];
            // Both in [0, 2π).
            double past = angle - slice.start;
            if (past < 0)
                past += fullTurn;
            const double before = std::max(0.0, slice.span - past);
            const double fromStart = offsetFrom(past, distance);
            const double toEnd = offsetFrom(before, distance);
            const auto channel = [](float value) {
                return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
            };

            if (count > 1 && slice.rings.size() <= cachedRings &&
                fromStart >= reaches[static_cast<std::size_t>(index)] &&
                toEnd >= reaches[static_cast<std::size_t>((index + 1) % count)]) {
                if (const int mask = slice.fullRings(distance); mask >= 0) {
                    Interior &interior =
                        interiors[static_cast<std::size_t>(index)][static_cast<std::size_t>(mask)];
                    if (interior.state == Interior::unknown) {
                        const Paint paint = slice.withRings(mask);
                        interior.state = paint.a <= 0 ? Interior::clear : Interior::known;
                        interior.pixel = qRgba(channel(paint.r), channel(paint.g), channel(paint.b),
                                               channel(paint.a));
                    }
                    if (interior.state == Interior::known)
                        row[x] = interior.pixel;
                    continue;
                }
            }

            Paint paint = slice.at(distance);
            // Neighbours share the pixels on their common edge.
            if (count > 1 && fromStart < 0.5)
                paint = mix(previous.at(distance), paint, static_cast<float>(0.5 + fromStart));
            else if (count > 1 && toEnd < 0.5)
                paint = mix(next.at(distance), paint, static_cast<float>(0.5 + toEnd));
            if (const float line = slice.separatorCoverage(fromStart, distance); line > 0)
                paint = over(paint, slice.separator, line);
            if (count > 1) {
                if (const float line = next.separatorCoverage(toEnd, distance); line > 0)
                    paint = over(paint, next.separator, line);
            }
            if (paint.a <= 0)
                continue;
            row[x] = qRgba(channel(paint.r), channel(paint.g), channel(paint.b), channel(paint.a));
        }
    }
}

// Premultiplied pixels worked on as two pairs of 8-bit channels side by side (blue and red,
// green and alpha), as the raster painter does: `a` and `b` mixed by weights that sum to 256.
QRgb interpolate(QRgb a, unsigned aWeight, QRgb b, unsigned bWeight) {
    const unsigned low = ((a & 0xff00ff) * aWeight + (b & 0xff00ff) * bWeight) >> 8 & 0xff00ff;
    const unsigned high =
        (((a >> 8) & 0xff00ff) * aWeight + ((b >> 8) & 0xff00ff) * bWeight) & 0xff00ff00;
    return high | low;
}

// Every channel of `pixel` times `share` / 255, rounded.
QRgb scaled(QRgb pixel, unsigned share) {
    unsigned low = (pixel & 0xff00ff) * share;
    low = (low + ((low >> 8) & 0xff00ff) + 0x800080) >> 8 & 0xff00ff;
    unsigned high = ((pixel >> 8) & 0xff00ff) * share;
    high = (high + ((high >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return high | low;
}

// The labels of `slices`, in their order, over rows [first, last) of `layer`: each layer pixel
// of a label's bounds is taken back into the label's image and sampled between its four nearest
// pixels.
void composeLabels(QImage &layer, const std::vector<const PixelSlice::Label *> &labels,
                   double centre, int first, int last) {
    // Positions in the label's image in 1/65536 of a pixel, stepped along each row.
    constexpr double unit = 65536;
    for (const PixelSlice::Label *label : labels) {
        const int top = std::max(first, label->bounds.top());
        const int bottom = std::min(last, label->bounds.bottom() + 1);
        if (top >= bottom)
            continue;
        const int width = label->image.width();
        const int height = label->image.height();
        const auto *const pixels = reinterpret_cast<const QRgb *>(label->image.constBits());
        const qsizetype stride = label->image.bytesPerLine() / 4;
        const auto sample = [&](int x, int y) {
            return x < 0 || y < 0 || x >= width || y >= height ? QRgb(0) : pixels[y * stride + x];
        };
        const auto stepU = static_cast<std::int64_t>(std::llround(label->cos * unit));
        const auto stepV = static_cast<std::int64_t>(std::llround(-label->sin * unit));
        for (int y = top; y < bottom; ++y) {
            auto *const row = reinterpret_cast<QRgb *>(layer.scanLine(y));
            const double dy = y + 0.5 - centre;
            // Along the row u and v are linear in x: only the stretch where both fall inside
            // the image (less a pixel for the sampling) is visited.
            double left = label->bounds.left();
            double right = label->bounds.right() + 1;
            const auto within = [&](double atZero, double slope, double low, double high) {
                if (std::abs(slope) < 1e-12) {
                    if (atZero <= low || atZero >= high)
                        right = left;
                    return;
                }
                double a = (low - atZero) / slope;
                double b = (high - atZero) / slope;
                if (a > b)
                    std::swap(a, b);
                left = std::max(left, a);
                right = std::min(right, b);
            };
            const double u0 =
                (0.5 - centre) * label->cos + dy * label->sin + label->shift.x() - 0.5;
            const double v0 =
                -(0.5 - centre) * label->sin + dy * label->cos + label->shift.y() - 0.5;
            within(u0, label->cos, -1, width);
            within(v0, -label->sin, -1, height);
            const int from = std::max(label->bounds.left(), static_cast<int>(std::floor(left)));
            const int to = std::min(label->bounds.right(), static_cast<int>(std::ceil(right)));
            if (from > to)
                continue;
            auto u = static_cast<std::int64_t>(std::llround((u0 + from * label->cos) * unit));
            auto v = static_cast<std::int64_t>(std::llround((v0 - from * label->sin) * unit));
            for (int x = from; x <= to; ++x, u += stepU, v += stepV) {
                // Arithmetic shifts floor, for negative positions too.
                const int x0 = static_cast<int>(u >> 16);
                const int y0 = static_cast<int>(v >> 16);
                if (x0 < -1 || y0 < -1 || x0 >= width || y0 >= height)
                    continue;
                QRgb corners[4];
                if (x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height) {
                    const QRgb *const nearest = pixels + y0 * stride + x0;
                    corners[0] = nearest[0];
                    corners[1] = nearest[1];
                    corners[2] = nearest[stride];
                    corners[3] = nearest[stride + 1];
                } else {
                    corners[0] = sample(x0, y0);
                    corners[1] = sample(x0 + 1, y0);
                    corners[2] = sample(x0, y0 + 1);
                    corners[3] = sample(x0 + 1, y0 + 1);
                }
                // Most of a title's box is clear.
                if ((corners[0] | corners[1] | corners[2] | corners[3]) == 0)
                    continue;
                const auto across = static_cast<unsigned>(u >> 8 & 0xff);
                const auto down = static_cast<unsigned>(v >> 8 & 0xff);
                const QRgb source = interpolate(
                    interpolate(corners[0], 256 - across, corners[1], across), 256 - down,
                    interpolate(corners[2], 256 - across, corners[3], across), down);
                const unsigned alpha = qAlpha(source);
                if (alpha == 0)
                    continue;
                // `source` over what is there.
                row[x] = alpha == 255 ? source : source + scaled(row[x], 255 - alpha);
            }
        }
    }
}

void composeFills(QImage &layer, const std::vector<WheelSlice> &slices, const SpinWheelTheme &theme,
                  double centre, double radius, double devicePixelRatio,
                  const SpinWheelEnvironment &environment) {
    const int count = static_cast<int>(slices.size());
    // The fills (a newly seen title is laid out in its own) on the worker threads.
    std::vector<SpinWheelSliceContext> contexts;
    contexts.reserve(slices.size());
    for (const WheelSlice &slice : slices)
        contexts.push_back(SpinWheelSliceContext::forSlice(slice, radius, count));
    const std::vector<SliceFill> fills = QtConcurrent::blockingMapped<std::vector<SliceFill>>(
        contexts, [&](const SpinWheelSliceContext &context) {
            return theme.makeSliceFill(context, environment);
        });
    std::vector<PixelSlice> pixelSlices;
    pixelSlices.reserve(slices.size());
    double reach = 0;
    for (std::size_t index = 0; index < slices.size(); ++index) {
        const SpinWheelSliceContext &context = contexts[index];
        const SliceFill &fill = fills[index];
        PixelSlice pixelSlice;
        pixelSlice.start = wrapped(context.startAngle);
        pixelSlice.span = std::clamp(context.span, 0.0, fullTurn);
        for (const SliceRing &ring : fill.rings) {
            pixelSlice.rings.push_back({ring.inner * devicePixelRatio,
                                        ring.outer * devicePixelRatio, premultiplied(ring.color)});
            reach = std::max(reach, ring.outer * devicePixelRatio);
        }
        pixelSlice.separatorWidth = fill.separator.width * devicePixelRatio;
        pixelSlice.separatorLength = fill.separator.length * devicePixelRatio;
        pixelSlice.separator = premultiplied(fill.separator.color);
        reach = std::max(reach, pixelSlice.separatorLength);
        if (fill.label && !fill.label->image.isNull()) {
            PixelSlice::Label label;
            label.image = fill.label->image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            label.cos = std::cos(fill.label->angle);
            label.sin = std::sin(fill.label->angle);
            label.shift = (fill.label->origin - fill.label->anchor) * devicePixelRatio;
            // The image's corners, turned into the layer, bound the pixels it covers.
            const QPointF corner = (fill.label->anchor - fill.label->origin) * devicePixelRatio;
            QPolygonF outline;
            for (const QPointF offset :
                 {QPointF(0, 0), QPointF(label.image.width(), 0), QPointF(0, label.image.height()),
                  QPointF(label.image.width(), label.image.height())}) {
                const QPointF point = corner + offset;
                outline << QPointF(centre + point.x() * label.cos - point.y() * label.sin,
                                   centre + point.x() * label.sin + point.y() * label.cos);
            }
            label.bounds =
                outline.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1) & layer.rect();
            pixelSlice.label = std::move(label);
        }
        pixelSlices.push_back(std::move(pixelSlice));
    }
    const std::vector<PixelSlice> unsorted = pixelSlices;
    std::sort(pixelSlices.begin(), pixelSlices.end(),
              [](const PixelSlice &a, const PixelSlice &b) { return a.start < b.start; });
    std::vector<double> starts;
    starts.reserve(pixelSlices.size());
    for (const PixelSlice &slice : pixelSlices)
        starts.push_back(slice.start);

    // Bands of rows on the worker threads: every pixel is its own, so they share nothing.
    constexpr int bandRows = 24;
    std::vector<int> bands((layer.height() + bandRows - 1) / bandRows);
    std::iota(bands.begin(), bands.end(), 0);
    // Labels in the slices' own order, as a painter would have drawn them.
    std::vector<const PixelSlice::Label *> labels;
    for (const PixelSlice &slice : unsorted)
        if (slice.label)
            labels.push_back(&*slice.label);
    const double limit = reach + 1;
    QtConcurrent::blockingMap(bands, [&](int band) {
        const int first = band * bandRows;
        const int last = std::min(layer.height(), (band + 1) * bandRows);
        composeRows(layer, pixelSlices, starts, centre, limit, first, last);
        composeLabels(layer, labels, centre, first, last);
    });
}

} // namespace

QImage paintSliceLayer(const std::vector<WheelSlice> &slices, const SpinWheelTheme &theme,
                       double wheelWidth, double devicePixelRatio,
                       const SpinWheelEnvironment &environment) {
    const int pixels = static_cast<int>(std::ceil(wheelWidth * devicePixelRatio));
    if (pixels <= 0)
        return {};
    QImage layer(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(devicePixelRatio);
    layer.fill(Qt::transparent);
    const QSizeF size(wheelWidth, wheelWidth);
    const double padding = theme.contentPadding(SpinWheelContentContext{size});
    const double radius = sliceRadius(wheelWidth, padding);
    if (radius <= 0 || slices.empty())
        return layer;

    if (theme.makeSliceFill) {
        SpinWheelEnvironment fillEnvironment = environment;
        fillEnvironment.devicePixelRatio = devicePixelRatio;
        // The fills are laid out about the layer's centre, which is the wheel's.
        composeFills(layer, slices, theme, wheelWidth * devicePixelRatio / 2, radius,
                     devicePixelRatio, fillEnvironment);
    }
    if (!theme.makeSlice)
        return layer;
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Each slice is laid out in the 2 × radius square on the wheel's centre.
    painter.translate(wheelWidth / 2 - radius, wheelWidth / 2 - radius);
    const int count = static_cast<int>(slices.size());
    for (const WheelSlice &slice : slices)
        theme.slice(painter, SpinWheelSliceContext::forSlice(slice, radius, count), environment);
    return layer;
}

} // namespace SpinWheel
