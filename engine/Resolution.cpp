#include "engine/Resolution.h"

#include "platform/db/TableCursor.h"

namespace engine {

namespace {

// The value of a column as a number reads it (leading blanks, then digits); a Null or a text
// without leading digits reads 0.
long long ColumnValue(const std::optional<QString>& column) {
    if (!column) return 0;
    const QString t = column->trimmed();
    long long v = 0;
    for (QChar c : t) {
        if (!c.isDigit()) break;
        v = v * 10 + c.digitValue();
        if (v > 1000000000LL) break;
    }
    return v;
}

// The colour a get-out proper in the floor's arrangement takes: green only when it resolves the
// square, every boy meeting his own partner (his corner, for AL) in sequence; yellow when the boys
// are in sequence but the girls are not with them (their rotation, or each boy beside another
// boy's partner); red when the boys are not in sequence.
uint32_t ProperColour(const ResolutionInput& in, bool couplesOfCorners = false) {
    if (in.boysRotation != 1) return OutRed;
    const bool meets = couplesOfCorners ? in.cornersFollowBoys : in.partnersFollowBoys;
    return in.girlsRotation == 1 && meets ? OutGreen : OutYellow;
}

bool ColumnHasArrangement(const QString& column, int arrangement) {
    for (QChar c : column)
        if (c.isDigit() && c.digitValue() == arrangement) return true;
    return false;
}

// AL, SW, SWPR: a white label turns by the rotations when the column names the arrangement.
void ColourCallLabels(const ResolutionInput& in, ResolutionView& v, bool rectangle) {
    for (int g = 1; g <= 3; ++g) {
        const auto& col = in.columns.column[g - 1];
        if (!col || ColumnValue(col) == 0) continue;
        if (rectangle && in.arrangement <= 0) continue;
        if (ColumnHasArrangement(*col, in.arrangement) && v.clabColour[g] == OutWhite)
            v.clabColour[g] = ProperColour(in, g == 1 && !rectangle && AllemandeMeetsCouples(in.FormID));
    }
}

// The HOME label's colour from its column: proper when any digit names the arrangement (colour by
// the rotations), otherwise red. The label shows whether HOME resolves the square in the
// arrangement the floor actually stands in, whatever order the digits are stored in.
uint32_t HomeColour(const ResolutionInput& in, const QString& column) {
    return ColumnHasArrangement(column, in.arrangement) ? ProperColour(in) : OutRed;
}

}  // namespace

GetOutColumns ReadGetOutColumns(const platform::TableCursor& cursor, bool rectangle) {
    GetOutColumns out;
    const int first = rectangle ? 28 : 25;
    for (int i = 0; i < 4; ++i) {
        const QVariant v = cursor.field(first + i);
        if (!v.isNull()) out.column[i] = v.toString();
    }
    return out;
}

bool AllemandeMeetsCouples(int formID) {
    // 30 LINES FACING OUT, 37 TRADE BY (whose centre couples face their corners across the middle)
    return formID == 30 || formID == 37;
}

int16_t HomeCallID(int s, int flip) {
    return static_cast<int16_t>(901 + ((((s - 1 + flip) % 4) + 4) % 4));
}

int16_t HexHomeCallID(int s, int flip) {
    switch (flip) {
    case 0: return static_cast<int16_t>(900 + s);
    case 1: return static_cast<int16_t>(906 + s);
    case 2: return static_cast<int16_t>(s > 3 ? 897 + s : 903 + s);
    case 3: return static_cast<int16_t>(s > 3 ? 903 + s : 909 + s);
    default: return 0;
    }
}

ResolutionView CPChkOut(const ResolutionInput& in) {
    ResolutionView v;
    v.clabColour = in.clabColour;
    v.home = LabelLook{};
    v.prHome = LabelLook{};
    int32_t id = 0;
    if (in.FloorFlip == 0 || in.FloorFlip == 2) {
        const int f = in.FormID;
        if (f == 7 || f == 8) {
            if (in.slot1DancerID == 11) id = f + 901000;
            else if (in.slot1DancerID == 13) id = f + 903000;
        } else if (f == 165 || f == 166) {
            const int16_t dancer = f == 165 ? in.slot1DancerID : in.slot2DancerID;
            if (dancer == 11) id = f + 902000;
            else if (dancer == 13) id = f + 904000;
        }
    }
    if (id) {
        v.home = LabelLook{OutWhite, QString::number(id)};
        v.prHome = v.home;
    }
    return v;
}

namespace {

// The touch floor's copies of the get-out labels: the square's colours, the moves by FormID.
TouchLabels TouchCopies(const ResolutionInput& in, const ResolutionView& v) {
    TouchLabels t;
    const int offsets[4] = {190000, 168000, 5000, 171000};
    for (int i = 0; i < 4; ++i) t.clab[i] = LabelLook{v.clabColour[i], QString::number(in.FormID + offsets[i])};
    t.home = v.home;
    t.prHome = v.prHome;
    return t;
}

}  // namespace

ResolutionView ChkOut(const ResolutionInput& in) {
    ResolutionView v;
    v.clabColour = in.clabColour;
    if (in.splitSquare) {
        // Also while a routine plays: a split line played must not leave the get-out of the square
        // before the split lit.
        if (in.touchFloorCurrent) v.touch = TouchCopies(in, v);
        return v;
    }
    if (in.routinePlaying) {
        v.unchanged = true;
        return v;
    }
    if (in.twoCoupleMode) return CPChkOut(in);

    ColourCallLabels(in, v, false);
    v.home = LabelLook{};
    v.prHome = LabelLook{};

    const auto& homeCol = in.columns.column[3];
    const bool noHome = homeCol && ColumnValue(homeCol) == 0;
    if (!noHome) {
        if (homeCol) v.home.colour = HomeColour(in, *homeCol);
        const int32_t homeID = HomeCallID(in.boysSequence, in.FloorFlip) * 1000 + in.FormID;
        v.home.tag = QString::number(homeID);
        if (in.FormID == 11) {
            v.prHome.colour = v.home.colour;
            if (homeID == 901011) v.prHome.tag = QStringLiteral("914011");
            else if (homeID == 904011) v.prHome.tag = QStringLiteral("915011");
            else v.prHome.tag = v.home.tag;
        }
    }

    if (in.touchFloorCurrent) v.touch = TouchCopies(in, v);
    return v;
}

ResolutionView HexChkOut(const ResolutionInput& in) {
    ResolutionView v;
    v.clabColour = in.clabColour;
    v.hasPRHome = false;
    if (in.routinePlaying) {
        v.unchanged = true;
        return v;
    }
    if (in.FormID == 0) {
        v.clabColour.fill(OutGrey);
        v.clabOpaque = true;
        v.home = LabelLook{};
        return v;
    }
    ColourCallLabels(in, v, true);
    v.home = LabelLook{};
    const auto& homeCol = in.columns.column[3];
    if (homeCol) {
        if (in.arrangement <= 0 || ColumnValue(homeCol) == 0) return v;
        v.home.colour = HomeColour(in, *homeCol);
    }
    const int16_t callID = HexHomeCallID(in.boysSequence, in.FloorFlip);
    if (callID) v.home.tag = QString::number(int32_t(callID) * 1000 + in.FormID);
    return v;
}

}  // namespace engine
