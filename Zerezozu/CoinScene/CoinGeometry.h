#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtQuick3D/QQuick3DGeometry>

// A coin as one mesh: a thin cylinder about the z axis, centred at the origin, in three
// subsets, each with a material of its own: 0 the rim (the side), 1 the heads face (towards +z,
// its picture upright), 2 the tails face (towards −z, upright after a half-turn about x). The
// faces' texture coordinates map the disc onto the whole of a square picture.
class CoinGeometry : public QQuick3DGeometry {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(float radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(float thickness READ thickness WRITE setThickness NOTIFY shapeChanged)
    Q_PROPERTY(int segments READ segments WRITE setSegments NOTIFY shapeChanged)

public:
    explicit CoinGeometry(QQuick3DObject *parent = nullptr);

    float radius() const { return m_radius; }
    void setRadius(float radius);
    float thickness() const { return m_thickness; }
    void setThickness(float thickness);
    int segments() const { return m_segments; }
    void setSegments(int segments);

signals:
    void shapeChanged();

private:
    void rebuild();

    float m_radius = 1.5f;
    float m_thickness = 0.16f;
    int m_segments = 96;
};
