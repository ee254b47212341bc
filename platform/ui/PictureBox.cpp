// The picture box's back buffer and drawing calls.
#include "platform/ui/PictureBox.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

#include <algorithm>

namespace platform::ui {

class PictureWidget : public QWidget {
public:
    explicit PictureWidget(PictureBox* box) : box_(box) {}

protected:
    void paintEvent(QPaintEvent*) override {
        {
            QPainter p(this);
            p.drawImage(0, 0, box_->buffer_);
        }
        if (box_->onPaint) box_->onPaint();
    }

private:
    PictureBox* box_;
};

namespace {
QPointF px(double x, double y) {
    return {x / Twips::twipsPerPixelX(), y / Twips::twipsPerPixelY()};
}
}  // namespace

PictureBox::PictureBox(Container& parent) : Control(parent) {
    backColor_ = SystemColor::ButtonFace;
    foreColor_ = 0;
    setWidget(new PictureWidget(this));
    Cls();
}

void PictureBox::applyGeometry() {
    Control::applyGeometry();
    resizeBuffer();
}

void PictureBox::resizeBuffer() {
    const QSize size(std::max(1, Twips::toPixelsX(width_)), std::max(1, Twips::toPixelsY(height_)));
    if (buffer_.size() == size) return;
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(toQColor(backColor_));
    if (!buffer_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, buffer_);
    }
    buffer_ = grown;
    changed();
}

void PictureBox::changed() {
    if (QWidget* w = widget()) w->update();
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    Cls();
}

void PictureBox::setDrawWidth(int pixels) { drawWidth_ = std::max(1, pixels); }

QPen PictureBox::pen(int64_t colour) const {
    const OleColor c = colour < 0 ? foreColor_ : OleColor(colour);
    QPen p(toQColor(c), drawWidth_);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

void PictureBox::Cls() {
    resizeBuffer();
    buffer_.fill(toQColor(backColor_));
    if (!picture_.isNull()) {
        QPainter p(&buffer_);
        p.drawImage(0, 0, picture_);
    }
    currentX_ = currentY_ = 0;
    changed();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, int64_t colour) {
    QPainter p(&buffer_);
    p.setPen(pen(colour));
    if (drawWidth_ > 1) p.setRenderHint(QPainter::Antialiasing);
    p.drawLine(px(x1, y1), px(x2, y2));
    currentX_ = x2;
    currentY_ = y2;
    changed();
}

void PictureBox::LineBox(double x1, double y1, double x2, double y2, int64_t colour, bool fill) {
    QPainter p(&buffer_);
    const QRectF r = QRectF(px(x1, y1), px(x2, y2)).normalized();
    if (fill) {
        p.fillRect(r, toQColor(colour < 0 ? foreColor_ : OleColor(colour)));
    } else {
        p.setPen(pen(colour));
        p.setBrush(fillStyle_ == 0 ? QBrush(toQColor(fillColor_)) : QBrush(Qt::NoBrush));
        p.drawRect(r);
    }
    currentX_ = x2;
    currentY_ = y2;
    changed();
}

void PictureBox::Circle(double x, double y, double radius, int64_t colour, double aspect) {
    QPainter p(&buffer_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen(colour));
    p.setBrush(fillStyle_ == 0 ? QBrush(toQColor(fillColor_)) : QBrush(Qt::NoBrush));
    // The radius runs along the longer axis of an ellipse.
    double rx = radius, ry = radius;
    if (aspect > 1.0) rx = radius / aspect;
    else ry = radius * aspect;
    const QPointF c = px(x, y);
    p.drawEllipse(c, rx / Twips::twipsPerPixelX(), ry / Twips::twipsPerPixelY());
    currentX_ = x;
    currentY_ = y;
    changed();
}

void PictureBox::PSet(double x, double y, int64_t colour) {
    const QPointF p = px(x, y);
    const int ix = int(p.x()), iy = int(p.y());
    const QColor c = toQColor(colour < 0 ? foreColor_ : OleColor(colour));
    if (drawWidth_ <= 1) {
        if (buffer_.valid(ix, iy)) buffer_.setPixelColor(ix, iy, c);
    } else {
        QPainter painter(&buffer_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        painter.drawEllipse(p, drawWidth_ / 2.0, drawWidth_ / 2.0);
    }
    currentX_ = x;
    currentY_ = y;
    changed();
}

int64_t PictureBox::Point(double x, double y) const {
    const QPointF p = px(x, y);
    const int ix = int(p.x()), iy = int(p.y());
    if (!buffer_.valid(ix, iy)) return -1;
    return fromQColor(buffer_.pixelColor(ix, iy));
}

void PictureBox::PaintPicture(const QImage& image, double x, double y, double width, double height,
                              double srcX, double srcY, double srcWidth, double srcHeight) {
    if (image.isNull()) return;
    const QRectF source(QPointF(srcX / Twips::twipsPerPixelX(), srcY / Twips::twipsPerPixelY()),
                        QSizeF(srcWidth < 0 ? image.width() - srcX / Twips::twipsPerPixelX()
                                            : srcWidth / Twips::twipsPerPixelX(),
                               srcHeight < 0 ? image.height() - srcY / Twips::twipsPerPixelY()
                                             : srcHeight / Twips::twipsPerPixelY()));
    const QPointF at = px(x, y);
    const QSizeF size(width < 0 ? source.width() : width / Twips::twipsPerPixelX(),
                      height < 0 ? source.height() : height / Twips::twipsPerPixelY());
    QPainter p(&buffer_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(at, size), image, source);
    changed();
}

void PictureBox::Print(const QString& text) {
    QPainter p(&buffer_);
    const QFont f = widget() ? widget()->font() : QFont();
    p.setFont(f);
    p.setPen(toQColor(foreColor_));
    const QFontMetricsF m(f);
    const QPointF at = px(currentX_, currentY_);
    p.drawText(QPointF(at.x(), at.y() + m.ascent()), text);
    currentX_ = 0;
    currentY_ += m.height() * Twips::twipsPerPixelY();
    changed();
}

double PictureBox::TextWidth(const QString& text) const {
    const QFont f = widget() ? widget()->font() : QFont();
    return QFontMetricsF(f).horizontalAdvance(text) * Twips::twipsPerPixelX();
}

double PictureBox::TextHeight(const QString& text) const {
    const QFont f = widget() ? widget()->font() : QFont();
    const int lines = std::max<qsizetype>(1, text.count('\n') + 1);
    return QFontMetricsF(f).height() * lines * Twips::twipsPerPixelY();
}

void DrawStandardPicture(PictureBox& box, QStyle::StandardPixmap which) {
    box.setBackColor(0xFFFFFF);
    box.Cls();
    const QIcon icon = QApplication::style()->standardIcon(which);
    const QImage image = icon.pixmap(64, 64).toImage();
    if (!image.isNull()) box.PaintPicture(image, 120, 120, box.Width() - 240, box.Height() - 240);
}

}  // namespace platform::ui

