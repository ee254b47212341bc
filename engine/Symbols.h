// The picture library of the floors, drawn from code: one dancer picture per picture number
// (DancerID x 100 + facing, 1100..2631; + 2000 for the black-and-white set), the floor backgrounds and the
// marks of the active dancers.
//
// A dancer picture is a square image whose visible part is the source square (25, 25, 820, 820)
// in picture twips, as the floors paint it. Images are drawn at ImageScale times that size, so
// that the largest floor scale (175 %) still shrinks them and every scale looks sharp.
//   boy:  a rounded square in the couple colour      girl: a circle in the couple colour
//   the couple number in the middle, a nose on the rim pointing where the dancer faces
//   black and white: white bodies with a black outline
#pragma once

#include <QImage>

#include <map>

namespace engine {

class Symbols {
public:
    static constexpr double ImageScale = 2.0;   // image twips per picture twip
    static constexpr double PictureSize = 870;  // picture twips of a dancer image
    static constexpr double SourceLeft = 25, SourceSize = 820;
    static constexpr double MarkSize = 700;     // picture twips of a mark image
    static constexpr double FloorSize = 5000;   // picture twips of a background

    // Img(number): the dancer picture; a null image for a number without a picture.
    const QImage& Img(int number);
    // Mark picture 0 (plain active mark) or 2 (the extra marks of a few formations).
    const QImage& Mark(int number);
    const QImage& BackGrd();
    const QImage& HexBackGrd();

    static bool HasPicture(int number);

private:
    std::map<int, QImage> dancers_;
    std::map<int, QImage> marks_;
    QImage back_;
    QImage hexBack_;
    static QImage drawFloor(double scale, double centre);
};

// The one library of the program.
Symbols& symbols();

}  // namespace engine
