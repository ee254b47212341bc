#include "engine/Symbols.h"

#include "platform/ui/Units.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace engine {

namespace {

// Couple colours of the colour pictures (the 3D viewer's couple colours alike).
const QColor kCouple[7] = {QColor(0, 0, 0),       QColor(0xE0, 0x4A, 0x4A), QColor(0x3A, 0x6F, 0xD8),
                           QColor(0x2E, 0xA0, 0x5A), QColor(0xE8, 0xB8, 0x20), QColor(0x9A, 0x5C, 0xC8),
                           QColor(0x20, 0xA8, 0xB0)};

int pixels(double pictureTwips) {
    return std::max(1, platform::ui::Twips::toPixelsX(pictureTwips * Symbols::ImageScale));
}

}  // namespace

bool Symbols::HasPicture(int number) {
    const bool bw = number >= 3000;   // colour pictures are 1100..2631, black and white + 2000
    const int n = bw ? number - 2000 : number;
    const int id = n / 100, facing = n % 100;
    const int sex = id / 10, couple = id % 10;
    return (sex == 1 || sex == 2) && couple >= 1 && couple <= 6 && facing >= 0 && facing <= 31;
}

const QImage& Symbols::Img(int number) {
    static const QImage none;
    if (!HasPicture(number)) return none;
    auto it = dancers_.find(number);
    if (it != dancers_.end()) return it->second;

    const bool bw = number >= 3000;
    const int n = bw ? number - 2000 : number;
    const int sex = n / 1000, couple = (n / 100) % 10, facing = n % 100;
    const int size = pixels(PictureSize);
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double unit = size / PictureSize;          // pixels per picture twip
    const QPointF c(size / 2.0, size / 2.0);
    const double body = 250 * unit;                  // half size of the body
    const QColor fill = bw ? QColor(Qt::white) : kCouple[couple];
    const QColor outline = bw ? QColor(Qt::black) : fill.darker(170);
    const QColor ink = bw ? QColor(Qt::black) : QColor(0x20, 0x20, 0x20);

    // The nose: a wedge on the rim in the facing direction (0 up, growing counter-clockwise).
    const double a = facing * M_PI / 16.0;
    auto at = [&](double r, double ang) { return QPointF(c.x() - std::sin(ang) * r, c.y() - std::cos(ang) * r); };
    const double reach = (sex == 1 ? 340 : 330) * unit;
    QPainterPath nose;
    nose.moveTo(at(reach, a));
    nose.lineTo(at(body * 0.80, a + 0.42));
    nose.lineTo(at(body * 0.80, a - 0.42));
    nose.closeSubpath();
    p.setPen(QPen(outline, std::max(1.0, 14 * unit)));
    p.setBrush(bw ? QColor(Qt::black) : outline);
    p.drawPath(nose);

    // The body.
    p.setPen(QPen(outline, std::max(1.0, 22 * unit)));
    p.setBrush(fill);
    if (sex == 1) {
        p.drawRoundedRect(QRectF(c.x() - body, c.y() - body, 2 * body, 2 * body), 45 * unit, 45 * unit);
    } else {
        p.drawEllipse(c, body * 1.06, body * 1.06);
    }

    // The couple number, upright whatever the facing.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(6, static_cast<int>(300 * unit)));
    p.setFont(font);
    p.setPen(bw ? QColor(Qt::black) : (couple == 4 ? ink : QColor(Qt::white)));
    p.drawText(QRectF(c.x() - body, c.y() - body, 2 * body, 2 * body), Qt::AlignCenter, QString::number(couple));
    p.end();
    return dancers_.emplace(number, std::move(img)).first->second;
}

const QImage& Symbols::Mark(int number) {
    auto it = marks_.find(number);
    if (it != marks_.end()) return it->second;
    const int size = pixels(MarkSize);
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double unit = size / MarkSize;
    const QColor ring = number == 2 ? QColor(0x30, 0x60, 0xF0, 220) : QColor(0xF0, 0x90, 0x10, 220);
    p.setPen(QPen(ring, 40 * unit));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(size / 2.0, size / 2.0), 320 * unit, 320 * unit);
    p.end();
    return marks_.emplace(number, std::move(img)).first->second;
}

// A floor background: a faint grid of the half-cell the dancers stand on (300 floor twips) and
// the floor's centre lines, with the floor's twips drawn at `scale` picture twips each.
QImage Symbols::drawFloor(double scale, double centre) {
    const int size = pixels(FloorSize);
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(QColor(0xF4, 0xF1, 0xEA));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double unit = size / FloorSize;
    p.setPen(QPen(QColor(0xE6, 0xE1, 0xD6), 1));
    for (double v = 300 * scale; v < FloorSize; v += 300 * scale) {
        p.drawLine(QPointF(v * unit, 0), QPointF(v * unit, size));
        p.drawLine(QPointF(0, v * unit), QPointF(size, v * unit));
    }
    p.setPen(QPen(QColor(0xD2, 0xCA, 0xB8), 2, Qt::DashLine));
    p.drawLine(QPointF(centre * scale * unit, 0), QPointF(centre * scale * unit, size));
    p.drawLine(QPointF(0, centre * scale * unit), QPointF(size, centre * scale * unit));
    p.end();
    return img;
}

const QImage& Symbols::BackGrd() {
    if (back_.isNull()) back_ = drawFloor(1.0, 2500);
    return back_;
}

// The rectangle's floor (0..6400) drawn at 0.72.
const QImage& Symbols::HexBackGrd() {
    if (hexBack_.isNull()) hexBack_ = drawFloor(0.72, 3500);
    return hexBack_;
}

Symbols& symbols() {
    static Symbols library;
    return library;
}

}  // namespace engine
