/*
 * Computes the coin's vertices and indices on the CPU and hands them to Qt Quick 3D as one vertex
 * buffer and one index buffer. The constructor and the setters, once they accept a changed value,
 * share the same full rebuild; the setters emit the change signal afterwards, so a listener finds
 * the new mesh in place. Rim, heads and tails are appended in that order, and the order of the
 * subset calls at the end fixes which material each part takes.
 */
#include "Zerezozu/CoinScene/CoinGeometry.h"

#include <QByteArray>
#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

// Position, normal, texture coordinate.
struct Vertex {
    // These eight floats are copied byte for byte into the vertex buffer, so their order must
    // match the attribute offsets in rebuild: 0, 12 and 24 bytes, with a stride of 32.
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

} // namespace

CoinGeometry::CoinGeometry(QQuick3DObject *parent)
    : QQuick3DGeometry(parent) {
    rebuild();
}

void CoinGeometry::setRadius(float radius) {
    if (radius == m_radius || radius <= 0) {
        return;
    }
    m_radius = radius;
    rebuild();
    emit shapeChanged();
}

void CoinGeometry::setThickness(float thickness) {
    if (thickness == m_thickness || thickness <= 0) {
        return;
    }
    m_thickness = thickness;
    rebuild();
    emit shapeChanged();
}

void CoinGeometry::setSegments(int segments) {
    // Raising to 8 comes before the comparison, so asking for 3 when the mesh already has 8
    // rebuilds nothing.
    segments = std::max(segments, 8);
    if (segments == m_segments) {
        return;
    }
    m_segments = segments;
    rebuild();
    emit shapeChanged();
}

void CoinGeometry::rebuild() {
    const int n = m_segments;
    const float r = m_radius;
    const float half = m_thickness / 2;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // With 96 segments this is 4 × 97 + 2 = 390: 194 vertices for the rim and 98 for each face,
    // centre included.
    vertices.reserve(std::size_t(4 * (n + 1) + 2));

    const auto angle = [n](int i) { return 2 * std::numbers::pi_v<float> * float(i) / float(n); };

    // The rim: a ring of quads with outward normals.
    const auto rimStart = std::uint32_t(vertices.size());
    // i runs to n inclusive: the last pair repeats the first position but has u = 1 instead of 0,
    // so the texture does not run backwards across the closing quad.
    for (int i = 0; i <= n; ++i) {
        const float c = std::cos(angle(i));
        const float s = std::sin(angle(i));
        const float u = float(i) / float(n);
        vertices.push_back({r * c, r * s, half, c, s, 0, u, 1});
        vertices.push_back({r * c, r * s, -half, c, s, 0, u, 0});
    }
    const auto rimIndexStart = int(indices.size());
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = rimStart + std::uint32_t(2 * i);
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    const int rimIndexCount = int(indices.size()) - rimIndexStart;

    // A face: a fan about its centre. The picture's top (v = 1) is at +y on the heads face and
    // at −y on the tails face, which a half-turn about x brings to the top.
    const auto addFace = [&](float z, float normalZ, bool upsideDown) {
        // Indices count from the start of the shared vertex buffer, so each fan is offset by the
        // vertices already there: 194 for heads and 292 for tails at 96 segments.
        const auto centre = std::uint32_t(vertices.size());
        vertices.push_back({0, 0, z, 0, 0, normalZ, 0.5f, 0.5f});
        for (int i = 0; i <= n; ++i) {
            const float c = std::cos(angle(i));
            const float s = std::sin(angle(i));
            const float v = upsideDown ? 0.5f - s / 2 : 0.5f + s / 2;
            vertices.push_back({r * c, r * s, z, 0, 0, normalZ, 0.5f + c / 2, v});
        }
        const auto start = int(indices.size());
        for (int i = 0; i < n; ++i) {
            const std::uint32_t a = centre + 1 + std::uint32_t(i);
            // Counter-clockwise as seen from the side the face looks to.
            if (normalZ > 0) {
                indices.insert(indices.end(), {centre, a, a + 1});
            } else {
                indices.insert(indices.end(), {centre, a + 1, a});
            }
        }
        return std::pair{start, int(indices.size()) - start};
    };
    const auto [headsStart, headsCount] = addFace(half, 1, false);
    const auto [tailsStart, tailsCount] = addFace(-half, -1, true);

    // Attributes and subsets are appended, so without this each rebuild would pile them onto the
    // previous ones.
    clear();
    setStride(int(sizeof(Vertex)));
    setPrimitiveType(PrimitiveType::Triangles);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    addAttribute(Attribute::NormalSemantic, 3 * sizeof(float), Attribute::F32Type);
    addAttribute(Attribute::TexCoord0Semantic, 6 * sizeof(float), Attribute::F32Type);
    addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
    setVertexData(QByteArray(reinterpret_cast<const char *>(vertices.data()),
                             qsizetype(vertices.size() * sizeof(Vertex))));
    setIndexData(QByteArray(reinterpret_cast<const char *>(indices.data()),
                            qsizetype(indices.size() * sizeof(std::uint32_t))));
    const QVector3D minimum(-r, -r, -half);
    const QVector3D maximum(r, r, half);
    setBounds(minimum, maximum);
    addSubset(rimIndexStart, rimIndexCount, minimum, maximum, QStringLiteral("rim"));
    addSubset(headsStart, headsCount, QVector3D(-r, -r, half), maximum, QStringLiteral("heads"));
    addSubset(tailsStart, tailsCount, minimum, QVector3D(r, r, -half), QStringLiteral("tails"));
    update();
}
