// Dancer colours of the vector views: the palette, the six default tables, the random table, the
// colours of a view and the ColourScheme text offered to the external 3D viewer. Plain functions
// over the colour tables (slot 2c-1 boy of couple c, slot 2c girl; index 0 unused).
#pragma once

#include "platform/time/Random.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

using ColourTable = std::array<int32_t, 13>;

// The palette number (21..34) of a colour, 0 when it is not in the palette.
int PaletteNumber(int32_t colour);
int32_t PaletteColour(int number);   // 0 outside 21..34

constexpr int32_t GreyedColour = 0xC0A0A0;

// The view panel's ColDef: default table 1..6 (0 and below count as 1, above 6 as 6).
ColourTable DefaultColours(int table);
// The view panel's ColRand: boys and girls each take six different colours in random order; a
// random couple 1..4 becomes the picked-out couple.
ColourTable RandomColours(platform::Random& random);

// The view panel's ColSet: the colours of a view (1..5; any other view answers the current
// colours) from the base table, with grey g of the grey box (0 own colours, 1 grey, 2 keep).
ColourTable ViewColours(int view, const ColourTable& base, int grey, const ColourTable& current);

// The view panel's ColTag: empty while pictures are shown (style 0 or less); else "B" (style 5),
// "G" (style 6) or "N", then the palette number of each slot 1..12 that is in the palette.
QString ColourSchemeText(int style, const ColourTable& colours);

// The drawing style after a click on view label 0..6 (0 NORM, 1..4, 5, 6 REST); nullopt when the
// click leaves everything as it is (REST with style 0).
std::optional<int> NextDrawStyle(int label, int style);

// The colour of a dancer's vector figure by DancerID (11..14 boys, 21..24 girls); 0 (black) for
// an unknown id.
int32_t FigureColour(const ColourTable& colours, int dancerID);

}  // namespace engine
