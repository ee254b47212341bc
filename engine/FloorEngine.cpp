#include "engine/FloorEngine.h"

#include "engine/ActHead.h"

#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace engine {

QString YMask(int number) {
    if (number <= 0 || number >= 256) return QStringLiteral("0");
    QString mask(8, u'0');
    for (int j = 1; j <= 8; ++j)
        if (number & (1 << (j - 1))) mask[j - 1] = u'1';
    return mask;
}

FloorEngine::FloorEngine(const FloorGeometry& geometry) : geo(geometry), macros(geometry, CoupleDancers) {
    DancerCodes.fill(QString());
    DancerCodes[0] = QStringLiteral("7300");
    macros.StartCodes = &DancerCodes;
    if (!geo.rectangle) macros.CoupleExcluded = &CoupleExcluded;
}

bool FloorEngine::LayFormation(const FloorRecord& rec, int16_t flip,
                               const std::array<int16_t, 13>& dancerIDs) {
    std::array<Place, 13> places{};
    for (int k = 1; k <= geo.dancers; ++k) {
        const QString& f = rec.Dancer[k];
        if (!DancerFieldReadable(f)) return false;
        const Place p{static_cast<int16_t>(FieldNumber(f, 1, 4)), static_cast<int16_t>(FieldNumber(f, 5, 8)),
                      static_cast<int16_t>(FieldNumber(f, 9, 10))};
        if (p.facing > 31) return false;
        places[k] = TurnPlace(p, flip, geo.size);
    }
    for (int k = 1; k <= geo.dancers; ++k) {
        DancerX[k] = places[k].x;
        DancerY[k] = places[k].y;
        DancerCodes[k] = MakeDancerCode(dancerIDs[k], places[k].facing);
        DancerIDs[k] = dancerIDs[k];
    }
    for (int k = 1; k <= geo.half; ++k) CoupleKind[k] = static_cast<int16_t>(dancerIDs[k] / 10);
    DancerX[0] = DancerY[0] = 0;
    DancerCodes[0] = QStringLiteral("7300");
    FloorFlip = static_cast<int16_t>(((flip % 4) + 4) % 4);
    CurrentFormID = rec.FormID;
    return true;
}

void FloorEngine::refuse() {
    CancelFlag = -1;
    beep(1);
}

// Display::XClear / HexDisp::XClear
void FloorEngine::ReadDancers(std::span<FloorDancer> out) const {
    for (size_t k = 1; k <= out.size(); ++k)
        out[k - 1] = {DancerX[k], DancerY[k], FacingOf(DancerCodes[k]), DancerCodes[k]};
}

void FloorEngine::SetDancers(std::span<const FloorDancer> dancers) {
    for (size_t k = 1; k <= dancers.size(); ++k) {
        DancerX[k] = dancers[k - 1].x;
        DancerY[k] = dancers[k - 1].y;
        DancerCodes[k] = dancers[k - 1].code;
        DancerIDs[k] = DancerIDOf(dancers[k - 1].code);
    }
}

void FloorEngine::LayStartDancers(std::span<const FloorDancer> dancers) {
    XClear();
    // The floor set up afresh follows no call: ROLL finds no last call's move to roll from, as it
    // finds no frames.
    CurrentMvID = 0;
    MatchedStartCode.clear();
    for (size_t k = 1; k <= dancers.size(); ++k)
        FrameBuffer.at(1, static_cast<int>(k)) = FrameCell{dancers[k - 1].x, dancers[k - 1].y, dancers[k - 1].facing};
    SetDancers(dancers);
}

void FloorEngine::XClear() {
    RollRecord.clear();
    for (int f = 0; f <= FrameBufferType::LastFrame; ++f)
        for (int k = 1; k <= geo.dancers; ++k) FrameBuffer.at(f, k) = FrameCell{0, 0, -1};
}

// Display::GetCouples / HexDisp::GetCouples
void FloorEngine::GetCouples() {
    const MacroRunner::CoupleCentre c = macros.GetCouples();
    DancerX[0] = c.x;
    DancerY[0] = c.y;
    DancerCodes[0] = QString::number(7300 + c.facing);
}

int FloorEngine::PartFramesNeeded() const {
    int need = 0;
    for (int s = 1; s <= 8; ++s) {
        if (PartMasks[s].isEmpty()) continue;
        need = std::max({need, static_cast<int>(PartSteps[s]), MacroTextFrames(PartMacros[s])});
    }
    return need;
}

// The shadow glides add 4 frames in front of the call.
int FloorEngine::extraFrames() {
    if (!geo.rectangle) return 0;
    int extra = 0;
    if ((HexCallingMode == 2 || HexCallingMode == 3) && CTGroup50) extra += 4;
    if (HexCallingMode <= 1 && CurrentFormID != 0 && shadowOffsets()) extra += 4;
    return extra;
}

// ---- Reading the move code -----------------------------------------------------------------

// Fills the part slots from the block whose marker stands at markerPos (1-based) and answers how
// many parts it read. A damaged part is passed over and the scan goes on right after its "Y": a
// "Y" with no "Z" after it in the block, a part that runs into the next part or block, one
// shorter than its fixed fields, one with a field that is not a number where digits belong, one
// whose macro is cut short, and parts beyond the eighth slot. Nothing is read past the text.
int FloorEngine::readParts(const QString& text, int markerPos, bool asym, int callID) {
    for (int s = 1; s <= 8; ++s) {
        PartMasks[s].clear();
        PartSteps[s] = 0;
        PartMacros[s].clear();
    }
    const bool squareLayout = !geo.rectangle || HexCallingMode >= 2;
    const int maskWidth = squareLayout ? 4 : 6;
    const int header = 1 + maskWidth + 3;   // "Y", mask, steps
    const int n = static_cast<int>(text.size());
    int slot = 0;
    int p = markerPos + 9;
    while (p <= n) {
        const QChar c = text[p - 1];
        if (c == u'X' || (c == u'#' && squareLayout)) break;
        if (c != u'Y') { ++p; continue; }
        const qsizetype zi = text.indexOf(u'Z', p);   // 0-based index of the first "Z" after p
        if (zi < 0) { ++p; continue; }                // no end: passed over
        const int z = static_cast<int>(zi) + 1;
        const QStringView part = QStringView(text).mid(p - 1, z - p + 1);
        const bool runsOn = part.mid(1).contains(u'Y') || part.contains(u'X') || (squareLayout && part.contains(u'#'));
        const bool fields = !runsOn && z >= p + header &&
                            (asym ? AllDigits(part, 2, 4) : AllDigits(part, 2, 1 + maskWidth)) &&
                            AllDigits(part, 2 + maskWidth, 1 + maskWidth + 3);
        QString macrosText = fields ? part.mid(header, part.size() - header - 1).toString() : QString();
        if (!fields || !MacroTextIntact(macrosText) || slot == 8) { ++p; continue; }
        ++slot;
        PartMasks[slot] = asym ? YMask(static_cast<int>(FieldNumber(part, 2, 4))) : part.mid(1, maskWidth).toString();
        PartSteps[slot] = static_cast<int16_t>(FieldNumber(part, 2 + maskWidth, 1 + maskWidth + 3));
        // Roll rule: after a roll of all dancers the same way, this part becomes a quarter circle.
        if (((callID == 29 && slot == 1) || (callID == 28 && slot == 2)) &&
            (RollRecord == u"11111111" || RollRecord == u"10101010" || RollRecord == u"01010101"))
            macrosText = QStringLiteral("C-8025");
        PartMacros[slot] = macrosText;
        p = z + 1;
    }
    return slot;
}

// Display::GetCall / HexDisp::GetCall
FloorEngine::CallStart FloorEngine::GetCall(const QString& moveText, int32_t moveMvID, int callID) {
    CallStart start;
    if (FloorState == 1) {
        finishCall();
        return start;
    }
    CallFrames = 0;
    CoupledIDs.clear();
    QString text = moveText;
    if (geo.rectangle) {
        CoupleDancers.clear();
        const bool afterSpin = CurrentMvID == 162047 || CurrentMvID == 329047 || CurrentMvID == 454047 ||
                               CurrentMvID == 998 || CurrentMvID == 999;
        if (afterSpin && (moveMvID == 28047 || moveMvID == 29047) && hooks.MoveText) {
            const int32_t alt = moveMvID == 28047 ? 998 : 999;
            if (const auto t = hooks.MoveText(alt)) {
                text = *t;
                moveMvID = alt;
            }
        }
    }
    const BlockFilters filters = hooks.BlockFilter ? hooks.BlockFilter(callID) : BlockFilters{};
    const int n = static_cast<int>(text.size());
    // In centre-eight mode the centre eight's square actives choose the block.
    int16_t code = squareCallsOnRectangle() ? CTActiveCode : ActiveCode;
    const bool asymArrangement = !geo.rectangle && AsymArrangementFlag;
    // Whether a symmetric block before the first damaged one fits a code (as the console scans).
    auto anyBlockFits = [&](int16_t c) {
        for (int j = 4; j <= n; ++j) {
            const QChar marker = text[j - 1];
            const bool asym = marker == u'#' && !geo.rectangle;
            if (marker != u'X' && !asym) continue;
            if (!AllDigits(text, j + 1, j + 8)) return false;
            if (asym || !BlockOffered(text, j - 1, filters)) continue;
            if (SymmetricHeadFits(text.mid(j, 4), c, ArkyLit, asymArrangement)) return true;
        }
        return false;
    };
    // No block for the actives' own code: a block for another code that names the same dancers.
    if (!geo.rectangle && !squareCallsOnRectangle() && hooks.SameDancers && !anyBlockFits(code)) {
        for (int16_t same : hooks.SameDancers(code))
            if (anyBlockFits(same)) {
                code = same;
                break;
            }
    }
    for (int j = 4; j <= n; ++j) {
        const QChar marker = text[j - 1];
        const bool asym = marker == u'#' && !geo.rectangle;
        if (marker != u'X' && !asym) continue;
        if (!AllDigits(text, j + 1, j + 8)) {   // a head cut short or damaged
            refuse();
            return start;
        }
        AsymBlockMatched = asym ? -1 : 0;
        const QString head = text.mid(j, 4);
        bool fits = false;
        if (!asym) {
            if (!BlockOffered(text, j - 1, filters)) continue;
            fits = SymmetricHeadFits(head, code, ArkyLit, asymArrangement);
        } else if (!head.startsWith(u"100")) {
            fits = head.toInt() == AsymActiveCode;
        } else {
            const bool digit = head.right(1) == QString::number(AsymActiveCode).right(1);
            if (moveMvID == 411023 || FloorFlip == 2) {
                fits = digit;
            } else if (FloorFlip == 1 || FloorFlip == 3) {
                refuse();
                return start;
            }
        }
        if (!fits) continue;

        // A block with no readable part has nothing to dance; one that needs more frames than
        // the player shows cannot be danced. Both are refused before the lists follow its end.
        if (readParts(text, j, asym, callID) == 0 || PartFramesNeeded() + extraFrames() > MaxCallFrames) {
            refuse();
            return start;
        }
        CurrentMvID = moveMvID;
        MatchedStartCode = head;
        RollActivesFlag = 0;
        if (hooks.MarkCLab) hooks.MarkCLab(-1);

        if (geo.rectangle || (modes->CallingMode != 5 && modes->CallingMode != 6)) {
            EndFormID = static_cast<int16_t>(FieldNumber(text, j + 5, j + 7));
            CallFlipIncrement = static_cast<int16_t>(FieldNumber(text, j + 8, j + 8));
            start.flipIncrement = CallFlipIncrement;
            if (squareCallsOnRectangle()) {
                // A square end formation: its end is worked out when the animation ends.
            } else if (geo.rectangle) {
                if (EndFormID == 999) {
                    beep(2);   // the call still plays; its end leaves the formation unknown
                } else {
                    if (hooks.EndPrep) hooks.EndPrep(EndFormID);
                    if (CancelFlag) return start;
                }
            } else if (EndFormID == 999) {
                if (modes->CallingMode == 0) {
                    refuse();   // no end formation: the call is refused and not recorded
                    return start;
                }
            } else if (modes->CallingMode == 0) {
                if (hooks.EndPrep) hooks.EndPrep(EndFormID);
                if (CancelFlag) return start;
            } else if (modes->CallingMode >= 1 && modes->CallingMode <= 4) {
                start.splitEndFormID = EndFormID;
            }
        }

        const int parts = geo.rectangle ? 6 : (asym ? 8 : 4);
        for (int s = 1; s <= parts; ++s) CallFrames = std::max(CallFrames, PartSteps[s]);
        if (CallFrames == 0) {
            refuse();
            return start;
        }
        if (geo.rectangle) SexTurnMode = 0;
        else if (modes->CallingMode == 5) CombiFirstFrames = CallFrames;
        ExCall(AsymBlockMatched);
        return start;
    }
    refuse();   // no block fits the active dancers
    return start;
}

// ---- Building the frames -------------------------------------------------------------------

namespace {

QString MapCentreMask(const QString& squareMask, const std::array<int16_t, 9>& ctMap) {
    QString out(6, u'0');
    for (int k = 1; k <= 4 && k <= squareMask.size(); ++k) {
        QChar digit = squareMask[k - 1];
        int a = ctMap[k];
        if (a > 6) {
            if (digit == u'5') digit = u'6';
            else if (digit == u'6') digit = u'5';
            a = ctMap[k + 4];
        }
        if (a >= 1 && a <= 6) out[a - 1] = digit;
    }
    if (FieldNumber(squareMask, 1, 4) > 4000) out.replace(u'0', u'4');
    return out;
}

}  // namespace

// Display::ExCall / HexDisp::ExCall
void FloorEngine::ExCall(int16_t asym) {
    if (PartFramesNeeded() + extraFrames() > MaxCallFrames) {   // more than the player can show
        refuse();
        return;
    }
    const bool rect = geo.rectangle;
    const int cells = geo.dancers;
    if (rect || modes->CallingMode == 0 || modes->CallingMode == 5) {
        XClear();
        for (int k = 0; k <= cells; ++k) {
            DancerIDs[k] = DancerIDOf(DancerCodes[k]);
            FrameBuffer.at(0, k) = FrameCell{DancerX[k], DancerY[k], FacingOf(DancerCodes[k])};
        }
    }
    const bool centreGlide = rect && (HexCallingMode == 2 || HexCallingMode == 3) && CTGroup50;
    if (centreGlide && hooks.CTShadow) hooks.CTShadow();
    CoupledIDs.clear();
    CoupleExcluded.clear();
    macros.clearOverflow();
    macros.SexTurnMode = SexTurnMode;

    const bool combi = !rect && (modes->CallingMode == 5 || modes->CallingMode == 6);
    const QChar callNo = modes->CallingMode == 5 ? u'1' : u'2';
    const int nameWidth = rect ? 2 : 1;
    auto dancerName = [&](int d) { return QString::number(d).rightJustified(nameWidth, u'0'); };
    auto idText = [&](int d) { return QString::number(DancerIDs[d]).rightJustified(2, u'0'); };

    for (int part = 1; part <= 8; ++part) {
        if (PartMasks[part].isEmpty()) continue;
        ActiveFlags.fill(0);
        QString mask = PartMasks[part];
        if (rect && HexCallingMode >= 2) mask = MapCentreMask(mask, CTMap);
        if (!asym) {
            CoupleDancers.clear();
            CoupleExcluded.clear();
            const double value = FieldNumber(mask, 1, geo.maskWidth);
            if (value > (rect ? 400000 : 4000)) {
                for (int k = 1; k <= geo.half && k <= mask.size(); ++k) {
                    int d = 0;
                    if (mask[k - 1] == u'5') d = k;
                    else if (mask[k - 1] == u'6') d = k + geo.half;
                    if (d == 0) continue;
                    CoupleDancers += dancerName(d);
                    CoupledIDs += idText(d);
                }
                if (combi && !CoupleDancers.isEmpty()) {
                    for (const QChar d : {CoupleDancers.front(), CoupleDancers.back()}) {
                        const int idx = d.unicode() - u'1';
                        const QChar tag = idx >= 0 && idx < CombiTag.size() ? CombiTag[idx] : QChar();
                        if (tag != callNo) CoupleExcluded += d;
                    }
                }
                GetCouples();
                FrameBuffer.at(0, 0) = FrameCell{DancerX[0], DancerY[0], FacingOf(DancerCodes[0])};
            } else {
                for (int k = 1; k <= geo.half && k <= mask.size(); ++k) {
                    bool moves;
                    if (!rect && value > 3000) moves = CoupleKind[k] == 2;
                    else if (!rect && value > 2000) moves = CoupleKind[k] == 1;
                    else moves = mask[k - 1] == u'1';
                    if (moves) ActiveFlags[k] = ActiveFlags[k + geo.half] = -1;
                }
            }
        } else {
            CoupleDancers.clear();
            for (int k = 1; k <= 8 && k <= mask.size(); ++k)
                if (mask[k - 1] == u'1') ActiveFlags[k] = -1;
        }
        if (combi) {
            for (int k = 1; k <= 8; ++k) {
                const QChar tag = k <= CombiTag.size() ? CombiTag[k - 1] : QChar();
                if (tag != callNo) ActiveFlags[k] = 0;
            }
        }
        FrameIndex = 0;
        macros.RunMacroText(PartMacros[part]);
    }
    SexTurnMode = macros.SexTurnMode;

    if (combi) {
        const int nFrames = CallFrames;
        const int fraction = CombiFraction[modes->CallingMode == 5 ? 1 : 2];
        const int b = static_cast<int>(std::floor(nFrames * fraction / 6.0));
        if (b != nFrames) {
            for (int f = b + 1; f <= nFrames; ++f)
                for (int k = 1; k <= 8; ++k)
                    if (k <= CombiTag.size() && CombiTag[k - 1] == callNo)
                        FrameBuffer.at(f, k) = FrameBuffer.at(f - 1, k);
            CallFrames = static_cast<int16_t>(b);
        }
        if (modes->CallingMode == 6 && CallFrames < CombiFirstFrames) CallFrames = CombiFirstFrames;
    }

    if (centreGlide) {
        for (int s = 1; s <= 8; ++s) {
            const int d = CTMap[s];
            if (d < 1 || d > cells) continue;
            for (int f = CallFrames; f >= FrameBufferType::FirstFrame; --f)
                FrameBuffer.at(f + 4, d) = FrameBuffer.at(f, d);
            for (int f = FrameBufferType::FirstFrame; f <= -1; ++f) FrameBuffer.at(f, d) = FrameCell{0, 0, 0};
        }
        CallFrames = static_cast<int16_t>(CallFrames + 4);
    }
    if (rect && HexCallingMode <= 1 && CurrentFormID != 0) HexShadow();

    if (!(combi && modes->CallingMode == 5)) {
        for (int f = 1; f <= CallFrames; ++f)
            for (int k = 1; k <= cells; ++k)
                if (FrameBuffer.at(f, k).facing == -1) FrameBuffer.at(f, k) = FrameBuffer.at(f - 1, k);
    }

    if (!rect && modes->CallingMode >= 1 && modes->CallingMode <= 4) return;   // the split code plays the frames
    if (rect && (HexCallingMode == 2 || HexCallingMode == 3) && hooks.CTAdjust) hooks.CTAdjust();
    if (rect && (HexCallingMode == 4 || HexCallingMode == 5)) {
        for (int f = 1; f <= CallFrames; ++f) {
            for (int k = 1; k <= 6; ++k) {
                const FrameCell& c = FrameBuffer.at(f, k);
                const FrameCell& b = FrameBuffer.at(f - 1, k);
                if (c.x == b.x && c.y == b.y) continue;
                const bool centre = c.x > 2900 && c.x < 3500 && c.y > 2900 && c.y < 3500;
                const bool outside = c.x < 1500 || c.x > 5500 || c.y < 1500 || c.y > 5500;
                if ((HexCallingMode == 4 && centre) || (HexCallingMode == 5 && outside)) {
                    refuse();
                    return;
                }
            }
        }
    }
    FrameIndex = 0;
    FacingMismatch = 0;
    if (!rect && modes->CallingMode == 5) {
        FloorState = 0;
        return;
    }
    FloorState = (!rect && modes->CallingMode == 6) ? 9 : 1;
    if (hooks.StartTimer) hooks.StartTimer();
}

// ---- Rectangle variant formations ----------------------------------------------------------

std::optional<std::array<std::array<int, 2>, 13>> FloorEngine::shadowOffsets() {
    if (!hooks.Formation) return std::nullopt;
    const auto current = hooks.Formation(CurrentFormID);
    if (!current) return std::nullopt;
    const double v = RoundEven(FieldNumber(current->CTText, 1, static_cast<int>(current->CTText.size())));
    if (v == 0 || v < -32768 || v > 32767) return std::nullopt;
    const auto variant = hooks.Formation(static_cast<int16_t>(v));
    if (!variant) return std::nullopt;
    std::array<std::array<int, 2>, 13> offsets{};
    for (int g = 1; g <= geo.dancers; ++g) {
        const QString& f = variant->Dancer[g];
        if (!DancerFieldReadable(f)) return std::nullopt;   // a damaged variant is not used
        const Place p = TurnPlace({static_cast<int16_t>(FieldNumber(f, 1, 4)),
                                   static_cast<int16_t>(FieldNumber(f, 5, 8)), 0},
                                  FloorFlip, geo.size);
        offsets[g] = {p.x - DancerX[g], p.y - DancerY[g]};
    }
    return offsets;
}

// HexDisp::HexShadow: the call is danced from the variant place, reached in 4 glide frames.
void FloorEngine::HexShadow() {
    const auto offsets = shadowOffsets();
    if (!offsets) return;
    CallFrames = static_cast<int16_t>(CallFrames + 4);
    for (int g = 1; g <= geo.dancers; ++g) {
        const int dx = (*offsets)[g][0];
        const int dy = (*offsets)[g][1];
        for (int f = CallFrames - 4; f >= 1; --f) {
            const FrameCell c = FrameBuffer.at(f, g);
            FrameBuffer.at(f + 4, g) = FrameCell{ToInt16(c.x + dx), ToInt16(c.y + dy), c.facing};
        }
        for (int f = 1; f <= 4; ++f) {
            const FrameCell b = FrameBuffer.at(f - 1, g);
            FrameBuffer.at(f, g) = FrameCell{ToInt16(b.x + std::trunc(dx / 4.0)), ToInt16(b.y + std::trunc(dy / 4.0)),
                                             FrameBuffer.at(0, g).facing};
        }
    }
}

// ---- The end of a call ---------------------------------------------------------------------

void FloorEngine::finishCall() {
    FloorState = 0;
    if (geo.rectangle && (HexCallingMode == 4 || HexCallingMode == 5) && hooks.ZGetForm) {
        // A call on one part of a split rectangle: the part follows the dancers.
        if (hooks.MarkCLab) hooks.MarkCLab(0);
        CallSource = 0;
        CancelFlag = 0;
        hooks.ZGetForm(EndFormID);
        if (CancelFlag) {
            ReplayFlag = 0;
            FloorState = 0;
            return;
        }
        if (hooks.StartNextCallTimer) hooks.StartNextCallTimer();
        return;
    }
    if (centreEight() && hooks.CTGetForm) {
        // The centre eight turned on their own square: the rectangle keeps its flip.
        if (hooks.MarkCLab) hooks.MarkCLab(0);
        CallSource = 0;
        CancelFlag = 0;
        hooks.CTGetForm(EndFormID);
        if (CancelFlag) {
            ReplayFlag = 0;
            FloorState = 0;
            return;
        }
        if (hooks.StartNextCallTimer) hooks.StartNextCallTimer();
        return;
    }
    if (CallFlipIncrement > 0) {
        FloorFlip = static_cast<int16_t>((FloorFlip + CallFlipIncrement) % 4);
        if (hooks.FlipClick) hooks.FlipClick(FloorFlip);
    }
    if (hooks.MarkCLab) hooks.MarkCLab(0);
    if (geo.rectangle || AsymBlockMatched == 0) CallSource = 0;
    CancelFlag = 0;
    if (geo.rectangle && SexTurnMode > 0) {
        if (hooks.GetTurn) hooks.GetTurn(0, 0);
        EndFormID = static_cast<int16_t>(std::abs(MessageResult));
        if (hooks.EndPrep) hooks.EndPrep(EndFormID);
    }
    if (hooks.GetFormation) hooks.GetFormation(EndFormID);
    if (CancelFlag) {
        ReplayFlag = 0;
        FloorState = 0;
        return;
    }
    if (hooks.SetFormListTag) hooks.SetFormListTag(EndFormID);
    if (!geo.rectangle && hooks.ArrRev) hooks.ArrRev(0);
    if (hooks.StartNextCallTimer) hooks.StartNextCallTimer();
    if (!geo.rectangle) BusyState = 2;
}

}  // namespace engine
