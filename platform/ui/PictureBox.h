// A picture box: a drawing surface with a back buffer. Every drawing call paints into the buffer
// (an image the size of the control) and the control shows the buffer when it is painted, so a
// drawing stays until it is drawn over or cleared, whatever AutoRedraw says. All coordinates are
// twips from the top-left corner; colour -1 means the ForeColor.
#pragma once

#include <QStyle>

#include "platform/ui/Control.h"

#include <QImage>

namespace platform::ui {

class PictureBox : public Control, public Container {
public:
    explicit PictureBox(Container& parent);

    QWidget* containerWidget() override { return widget(); }
    Form* form() override { return Control::form(); }

    // The background picture: shown after Cls, stretched to nothing (drawn at 0, 0 as it is).
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    // The drawing as it stands (what goes to the clipboard or into another picture).
    const QImage& Image() const { return buffer_; }

    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }
    // Pen width in pixels.
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels);
    OleColor FillColor() const { return fillColor_; }
    void setFillColor(OleColor colour) { fillColor_ = colour; }
    // 0 solid (circles and boxes are filled with FillColor), 1 transparent.
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style ? 1 : 0; }
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }
    // Inner size in twips.
    double ScaleWidth() const { return Width(); }
    double ScaleHeight() const { return Height(); }

    // Clears to the BackColor (and the Picture); CurrentX/Y go to 0.
    void Cls();
    // A line in DrawWidth; CurrentX/Y go to the end point.
    void Line(double x1, double y1, double x2, double y2, int64_t colour = -1);
    // A rectangle between two corners: its outline, or filled with the colour when fill is set.
    void LineBox(double x1, double y1, double x2, double y2, int64_t colour = -1, bool fill = false);
    // A circle (aspect 1) or an ellipse (aspect = height / width) round (x, y); filled with
    // FillColor while FillStyle is 0.
    void Circle(double x, double y, double radius, int64_t colour = -1, double aspect = 1.0);
    void PSet(double x, double y, int64_t colour = -1);
    // The colour of the point (x, y), -1 outside the picture.
    int64_t Point(double x, double y) const;
    // An image at (x, y) sized width x height twips (negative: the image's own size); the part of
    // the source given by srcX..srcHeight in the image's own twips (negative: all of it).
    void PaintPicture(const QImage& image, double x, double y, double width = -1, double height = -1,
                      double srcX = 0, double srcY = 0, double srcWidth = -1, double srcHeight = -1);
    // Text at CurrentX/CurrentY in the ForeColor and font; CurrentY moves to the next line and
    // CurrentX back to 0.
    void Print(const QString& text);
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // Raised after the buffer is shown.
    std::function<void()> onPaint;

protected:
    void applyGeometry() override;

private:
    friend class PictureWidget;
    QPen pen(int64_t colour) const;
    void resizeBuffer();
    void changed();

    QImage buffer_;
    QImage picture_;
    bool autoRedraw_ = true;
    int drawWidth_ = 1;
    OleColor fillColor_ = 0;
    int fillStyle_ = 1;
    double currentX_ = 0, currentY_ = 0;
};

// A message box's picture: the style's standard icon (information, question, warning) stretched
// over the box on white, with a small margin.
void DrawStandardPicture(PictureBox& box, QStyle::StandardPixmap which);

}  // namespace platform::ui
