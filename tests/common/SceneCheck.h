// What an in-window 3D view shows, read from its picture: whether a figure stands where the camera
// puts each dancer of a position text, and bare floor elsewhere.
#pragma once

#include "viewer3d/scene/Scene.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>

namespace scenecheck {

// The floor's grey (the views' clear colour).
inline bool isBackground(QColor c) {
    return std::abs(c.red() - 51) <= 2 && std::abs(c.green() - 51) <= 2 && std::abs(c.blue() - 51) <= 2;
}

// Whether a pixel within r of p differs from the floor's grey.
inline bool figureNear(const QImage& img, scene3d::Pixel p, int r = 3) {
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const QPoint at(int(p.x) + dx, int(p.y) + dy);
            if (!img.rect().contains(at)) continue;
            if (!isBackground(img.pixelColor(at))) return true;
        }
    return false;
}

// Every dancer of the 8 records, projected to the picture at its waist with the camera and the
// view's translation (near: the scene one unit towards the camera, as on the square floor).
inline void expectFiguresWhereTheDancersStand(const QString& records, const QImage& img, const scene3d::Camera& camera,
                                              bool near = true) {
    for (int r = 0; r < 8; ++r) {
        const int x = scene3d::TwoDigits(records, 8 * r + 5) - 10, y = scene3d::TwoDigits(records, 8 * r + 7) - 10;
        const scene3d::Vec3 at{(x - 22) / 6.0, (22 - y) / 6.0, -1.6};
        const auto px = scene3d::Project(at, camera, scene3d::FloorTranslation(camera, !near), img.width(), img.height());
        ASSERT_TRUE(px);
        EXPECT_TRUE(figureNear(img, *px)) << "dancer " << r + 1 << " at " << x << "," << y;
    }
}

}  // namespace scenecheck
