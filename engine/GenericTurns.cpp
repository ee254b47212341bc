#include "engine/GenericTurns.h"


#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct TurnNames {
    const char* caption;
    const char* name;
};
constexpr TurnNames kTurns[8] = {
    {"", ""},
    {"U", "U-TURN BACK"},
    {"FCPT", "FACE PARTNER"},
    {"FCR", "FACE RIGHT"},
    {"FCL", "FACE LEFT"},
    {"FCIN", "FACE IN"},
    {"FCOUT", "FACE OUT"},
    {"ROLL", "AND ROLL"},
};

// True when the leading digits of a text (as a number reads it) make a value other than 0.
bool LeadingValueNonZero(const QString& text) {
    for (QChar c : text) {
        if (!c.isDigit()) return false;
        if (c != u'0') return true;
    }
    return false;
}

int DigitAt(const QString& text, int k) {   // 1-based; 0 for a missing or non-digit character
    if (k < 1 || k > text.size() || !text[k - 1].isDigit()) return 0;
    return text[k - 1].digitValue();
}

// The record dancer that floor slot k is matched to by a near mapping: the mapping names the
// record dancer of slots 1..half (one digit each on the square, two on the rectangle); slot
// k + half takes that record dancer's opposite.
int MappedRecordDancer(const QString& mapping, int k, const FloorGeometry& geo) {
    const int width = geo.rectangle ? 2 : 1;
    const int j = k <= geo.half ? k : k - geo.half;
    bool ok = false;
    const int m = mapping.mid((j - 1) * width, width).toInt(&ok);
    if (!ok || m < 1 || m > geo.dancers) return 0;
    return k <= geo.half ? m : geo.opposite(m);
}

FrameCell CellOf(const FloorDancer& d) { return FrameCell{d.x, d.y, d.facing}; }

TurnFrame EmptyFrame() {
    TurnFrame f;
    f.fill(FrameCell{0, 0, -1});
    return f;
}

TurnFrame StartFrame(const TurnDancers& dancers, const FloorGeometry& geo, FrameCell centre) {
    TurnFrame f = EmptyFrame();
    f[0] = centre;
    for (int k = 1; k <= geo.dancers && k <= static_cast<int>(dancers.size()); ++k) f[k] = CellOf(dancers[k - 1]);
    return f;
}

}  // namespace

QString TurnCaption(int n) { return n >= 1 && n <= 7 ? QString::fromLatin1(kTurns[n].caption) : QString(); }
QString TurnCallName(int n) { return n >= 1 && n <= 7 ? QString::fromLatin1(kTurns[n].name) : QString(); }
int32_t GenericTurnMvID(int n, int formID) { return 990000 + n * 1000 + formID; }
int32_t GenericTurnOverrideMvID(int n, int formID) { return 980000 + n * 1000 + formID; }
int TurnOfRoutineMvID(int32_t mvID) {
    const int n = mvID / 1000 - 990;
    return n >= 1 && n <= 7 ? n : 0;
}

int TurnOfOverrideMvID(int32_t mvID) {
    const int n = mvID / 1000 - 980;
    return n >= 1 && n <= 7 ? n : 0;
}
int16_t TurnBeats(int n) { return n == 1 ? 4 : 2; }

QString RollAfterNormaliseMessage() {
    return QStringLiteral("Cannot find ROLL after mirror or split formation has normalized.\r\n\r\n"
                          "Please return to the previous call and perform it INDIVIDUALLY in each half "
                          "of the Square, adding the ROLL.");
}
QString CoupleTurnMessage() {
    return QStringLiteral("Could not turn AS COUPLES.\r\n\r\n"
                          "To turn INDIVIDUALLY, please uncheck 'CPL' and try again.");
}

// ---- Act heads ---------------------------------------------------------------------------------

bool ActHeadFits(const QString& head, int16_t activeCode, bool arkyLit, bool asymArrangement) {
    if (head.size() != 4) return false;
    for (QChar c : head)
        if (!c.isDigit()) return false;
    const QString code = QString::number(activeCode);
    if (head[0] == u'1' || arkyLit || asymArrangement) return head.right(3) == code.right(3);
    return head.toInt() == activeCode;
}

QString FittingActHead(const QString& moveText, int16_t activeCode, bool arkyLit, bool asymArrangement) {
    for (int j = 4; j <= moveText.size(); ++j) {
        if (moveText[j - 1] != u'X') continue;
        const QString head = moveText.mid(j, 4);
        if (ActHeadFits(head, activeCode, arkyLit, asymArrangement)) return head;
    }
    return {};
}

// ---- Actives -------------------------------------------------------------------------------------

namespace {

std::vector<bool> SlotsOfTag(const QString& tag, int half) {
    std::vector<bool> activeSlots(half, false);
    for (QChar c : tag) {
        int p = 0;
        if (c.isDigit()) p = c.digitValue();
        else if (c >= u'A' && c <= u'C') p = 10 + (c.unicode() - u'A');   // rectangle slots 10..12
        else continue;
        if (p > half) p -= half;
        if (p >= 1 && p <= half) activeSlots[p - 1] = true;
    }
    return activeSlots;
}

// The two actives panels number ALL, the role buttons and the qualifiers alike.
static_assert(int(HxALL) == int(ActALL) && int(HxGroup1) == int(ActHD) && int(HxGS) == int(ActGS) &&
              int(HxCPL) == int(ActCPL));

template <class Panel>
std::optional<std::vector<bool>> ActiveSlotsOf(const Panel& panel, int half) {
    if (panel.selected(ActALL)) return std::vector<bool>(half, true);
    int role = 0, qualifier = 0;
    for (int b = ActHD; b <= ActVEND && !role; ++b)
        if (panel.selected(b)) role = b;
    for (int b = ActINF; b <= ActGS && !qualifier; ++b)
        if (panel.selected(b)) qualifier = b;
    if (!role && !qualifier) return std::nullopt;
    std::vector<bool> activeSlots = SlotsOfTag(panel.tag[role ? role : qualifier], half);
    if (role && qualifier) {
        const std::vector<bool> q = SlotsOfTag(panel.tag[qualifier], half);
        for (int k = 0; k < half; ++k) activeSlots[k] = activeSlots[k] && q[k];
    }
    return activeSlots;
}

// The digits of slots 1..half kept where the slot is active, "0" elsewhere.
QString KeepActive(const QString& digits, const std::vector<bool>& activeSlots) {
    QString out;
    for (int k = 1; k <= static_cast<int>(activeSlots.size()); ++k)
        out += activeSlots[k - 1] && k <= digits.size() ? digits[k - 1] : u'0';
    return out;
}

}  // namespace

std::optional<std::vector<bool>> TurnActiveSlots(const ActivesPanel& panel, int half) {
    return ActiveSlotsOf(panel, half);
}
std::optional<std::vector<bool>> TurnActiveSlots(const HexActivesPanel& panel, int half) {
    return ActiveSlotsOf(panel, half);
}

std::optional<QString> GetTurnActs(const QString& digits, const HexActivesPanel& panel) {
    CancelFlag = 0;
    const auto activeSlots = TurnActiveSlots(panel);
    if (!activeSlots) {
        CancelFlag = -1;
        return std::nullopt;
    }
    return KeepActive(digits, *activeSlots);
}

std::optional<QString> GetTurnActs(const QString& digits, ActivesPanel& panel, const ReverseActives& reverse,
                                   int half) {
    CancelFlag = 0;
    auto keep = [&](const std::vector<bool>& activeSlots) { return KeepActive(digits, activeSlots); };
    if (reverse.visible) {
        for (int b = 0; b <= ActANYHND; ++b) panel.state[b] = ActState::Available;
        if (reverse.all) {
            panel.state[ActALL] = ActState::Selected;
            return keep(std::vector<bool>(half, true));
        }
        if (reverse.ct || reverse.end) {
            const int b = reverse.ct ? ActCT : ActEND;
            panel.state[b] = ActState::Selected;
            return keep(SlotsOfTag(panel.tag[b], half));
        }
    }
    const auto activeSlots = TurnActiveSlots(panel, half);
    if (!activeSlots) {
        CancelFlag = -1;
        return std::nullopt;
    }
    return keep(*activeSlots);
}

// ---- Roll record ---------------------------------------------------------------------------------

QChar RollDirection(const FrameBufferType& frames, int cell, int startFrame) {
    for (int n = startFrame; n >= 1; --n) {
        // A frame without a facing (the floor set up afresh draws its new places over none) is
        // no movement: nothing before it was danced by these dancers.
        if (frames.at(n, cell).facing < 0 || frames.at(n - 1, cell).facing < 0) break;
        const int c = frames.at(n, cell).facing - frames.at(n - 1, cell).facing;
        if ((c >= 1 && c <= 12) || c < -20) return u'1';
        if ((c >= -12 && c <= -1) || c > 20) return u'2';
    }
    return u'0';
}

QString XGetRoll(const FrameBufferType& frames, int callFrames, int16_t facingMismatch,
                 const std::vector<int>& slotMap, int dancers) {
    const int start = facingMismatch == -1 ? callFrames - 4 : callFrames;
    QString record(dancers, u'0');
    for (int i = 1; i <= dancers; ++i) {
        const int slot = slotMap.empty() ? i : (i <= static_cast<int>(slotMap.size()) ? slotMap[i - 1] : 0);
        if (slot < 1 || slot > dancers) continue;
        record[slot - 1] = RollDirection(frames, i, start);
    }
    return record;
}

std::vector<int> SlotMapByPlaces(const FrameBufferType& frames, int lastFrame, const TurnDancers& now) {
    const int n = static_cast<int>(now.size());
    std::vector<int> map(n, 0);
    std::vector<bool> taken(n, false);
    for (int i = 1; i <= n; ++i) {
        const FrameCell c = frames.at(lastFrame, i);
        for (int s = 1; s <= n && !map[i - 1]; ++s)
            if (!taken[s - 1] && now[s - 1].x == c.x && now[s - 1].y == c.y) {
                map[i - 1] = s;
                taken[s - 1] = true;
            }
        if (!map[i - 1]) return {};
    }
    return map;
}

// ---- Frames ----------------------------------------------------------------------------------------

void FillFromBefore(TurnAnimation& anim) {
    for (size_t g = 1; g < anim.frames.size(); ++g)
        for (int k = 1; k <= anim.geo.dancers; ++k)
            if (anim.frames[g][k].facing == -1) anim.frames[g][k] = anim.frames[g - 1][k];
}

TurnAnimation IndividualTurnFrames(const TurnDancers& dancers, const QString& digits, const FloorGeometry& geo,
                                   FrameCell centre) {
    TurnAnimation anim;
    anim.geo = geo;
    int callFrames = 4;
    for (int k = 1; k <= geo.half; ++k)
        if (DigitAt(digits, k) == 3 || DigitAt(digits, k) == 4) callFrames = 8;
    anim.frames.assign(callFrames + 1, EmptyFrame());
    anim.frames[0] = StartFrame(dancers, geo, centre);
    anim.frame13 = anim.frames[0];
    for (int k = 1; k <= geo.dancers && k <= static_cast<int>(dancers.size()); ++k) {
        const int d = DigitAt(digits, k);
        if (d < 1 || d > 4) continue;
        const int sign = (d == 1 || d == 3) ? 1 : -1;
        const int frameCount = d <= 2 ? 4 : 8;
        const FloorDancer& dancer = dancers[k - 1];
        for (int g = 1; g <= std::min(frameCount, callFrames); ++g)
            anim.frames[g][k] = FrameCell{dancer.x, dancer.y, WrapFacing(dancer.facing + sign * 2 * g)};
        anim.frame13[k].facing = WrapFacing(dancer.facing + sign * 2 * frameCount);
    }
    FillFromBefore(anim);
    return anim;
}

TurnAnimation TurnCpl(const TurnDancers& dancers, const QString& digits, const QString& coupledIDs,
                      const FloorGeometry& geo, FrameCell centre) {
    TurnAnimation anim;
    anim.geo = geo;
    anim.frames.assign(9, EmptyFrame());
    anim.frames[0] = StartFrame(dancers, geo, centre);
    anim.frame13 = anim.frames[0];
    if (static_cast<int>(dancers.size()) < geo.dancers) return anim;

    // Members: the slot of each listed DancerID (0 unknown); one couple per two listed ids, each
    // standing for its opposite couple as well.
    const int listed = std::min<int>(static_cast<int>(coupledIDs.size()) / 2, geo.half);
    std::array<int, 7> member{};
    for (int i = 1; i <= geo.dancers; ++i) {
        const int id = CodeDancerID(dancers[i - 1].code);
        for (int j = 1; j <= listed; ++j) {
            bool ok = false;
            const int listedID = coupledIDs.mid((j - 1) * 2, 2).toInt(&ok);
            if (ok && listedID == id) {
                member[j] = i;
                break;
            }
        }
    }

    for (int c = 0; c < geo.half / 2; ++c) {
        const int s1 = member[2 * c + 1];
        const int s2 = member[2 * c + 2];
        if (!s1 || !s2) continue;
        const int d = DigitAt(digits, s1);
        if (d == 0 || d != DigitAt(digits, s2)) continue;
        const int step = (d % 2 == 1) ? 1 : -1;

        const int t = CodeFacing(dancers[s1 - 1].code);
        const int x1 = dancers[s1 - 1].x, y1 = dancers[s1 - 1].y;
        const int x2 = dancers[s2 - 1].x, y2 = dancers[s2 - 1].y;
        const bool secondLeft = (t <= 7 && x1 >= x2) || (t >= 8 && t <= 15 && y2 >= y1) ||
                                (t >= 16 && t <= 23 && x2 >= x1) || (t >= 24 && y1 >= y2);
        const int L = secondLeft ? s2 : s1;
        const int R = secondLeft ? s1 : s2;
        const int cx = static_cast<int>(std::nearbyint(0.5 * (x1 + x2)));
        const int cy = static_cast<int>(std::nearbyint(0.5 * (y1 + y2)));
        const double dist = std::sqrt(double(x2 - x1) * (x2 - x1) + double(y2 - y1) * (y2 - y1));
        const int r = static_cast<int>(std::nearbyint(0.5 * dist));

        for (int g = 0; g <= 8; ++g) {
            const int n = WrapFacing(t + step * g);
            const float phi = static_cast<float>(Pi / 2 * ((n % 8) / 8.0));
            const int rc = static_cast<int>(std::trunc(r * std::cos(phi)));
            const int rs = static_cast<int>(std::trunc(r * std::sin(phi)));
            int lx, ly, rx, ry;
            if (n <= 7) {
                lx = cx - rc; ly = cy + rs; rx = cx + rc; ry = cy - rs;
            } else if (n <= 15) {
                lx = cx + rs; ly = cy + rc; rx = cx - rs; ry = cy - rc;
            } else if (n <= 23) {
                lx = cx + rc; ly = cy - rs; rx = cx - rc; ry = cy + rs;
            } else {
                lx = cx - rs; ly = cy - rc; rx = cx + rs; ry = cy + rc;
            }
            TurnFrame& f = anim.frames[g];
            const auto nf = static_cast<int16_t>(n);
            f[L] = FrameCell{static_cast<int16_t>(lx), static_cast<int16_t>(ly), nf};
            f[R] = FrameCell{static_cast<int16_t>(rx), static_cast<int16_t>(ry), nf};
            const int16_t of = WrapFacing(n + 16);
            const int oL = geo.opposite(L), oR = geo.opposite(R);
            const int S = geo.size;
            f[oL] = FrameCell{static_cast<int16_t>(S - lx), static_cast<int16_t>(S - ly), of};
            f[oR] = FrameCell{static_cast<int16_t>(S - rx), static_cast<int16_t>(S - ry), of};
        }
        for (int k : {L, R, geo.opposite(L), geo.opposite(R)})
            anim.frame13[k] = anim.frames[8][k];
    }
    return anim;
}

void GlideFrames(TurnAnimation& anim, const FormationRecord& record, const QString& mapping, bool turned) {
    const int C = anim.CallFrames();
    if (C < 1) return;
    const TurnFrame last = anim.frames[C];
    const FloorGeometry& geo = anim.geo;
    for (int i = 0; i < 4; ++i) anim.frames.push_back(EmptyFrame());
    for (int k = 1; k <= geo.dancers; ++k) {
        const int m = MappedRecordDancer(mapping, k, geo);
        int tx = last[k].x, ty = last[k].y;
        if (m) {
            const RecordDancer rd = record.dancer(m);
            tx = turned ? rd.top : rd.left;
            ty = turned ? geo.size - rd.left : rd.top;
        }
        const int sx = static_cast<int>(std::trunc(double(tx - last[k].x) / C));
        const int sy = static_cast<int>(std::trunc(double(ty - last[k].y) / C));
        for (int g = 1; g <= 3; ++g) {
            const FrameCell& before = anim.frames[C + g - 1][k];
            anim.frames[C + g][k] = FrameCell{static_cast<int16_t>(before.x + sx),
                                              static_cast<int16_t>(before.y + sy), last[k].facing};
        }
        anim.frames[C + 4][k] = FrameCell{static_cast<int16_t>(tx), static_cast<int16_t>(ty), last[k].facing};
    }
}

void CorrectFacings(TurnAnimation& anim, const FormationRecord& record, const QString& mapping, bool turned) {
    if (anim.frames.empty()) return;
    TurnFrame& last = anim.frames.back();
    const FloorGeometry& geo = anim.geo;
    const bool near = LeadingValueNonZero(mapping);
    for (int k = 1; k <= geo.dancers; ++k) {
        int j = 0;
        if (near) {
            j = MappedRecordDancer(mapping, k, geo);
        } else {
            for (int c = 1; c <= geo.dancers && !j; ++c) {
                const FloorDancer placed = PlaceByFlip(record.dancer(c), turned ? 1 : 0, geo.size);
                if (placed.x == last[k].x && placed.y == last[k].y) j = c;
            }
        }
        if (j) last[k].facing = WrapFacing(record.dancer(j).facing + (turned ? 8 : 0));
    }
    FillFromBefore(anim);
}

void WriteTurnFrames(FrameBufferType& frames, const TurnAnimation& anim) {
    const int n = anim.geo.dancers;
    for (int f = 0; f <= FrameBufferType::LastFrame; ++f)
        for (int k = 1; k <= n; ++k) frames.at(f, k) = FrameCell{0, 0, -1};
    for (int g = 0; g < static_cast<int>(anim.frames.size()); ++g)
        for (int k = g == 0 ? 0 : 1; k <= n; ++k) frames.at(g, k) = anim.frames[g][k];
    for (int k = 1; k <= n; ++k) frames.at(13, k) = anim.frame13[k];
}

// ---- The turn ------------------------------------------------------------------------------------

namespace {

TurnDancers DancersOfFrame(const TurnFrame& f, const TurnDancers& codes) {
    TurnDancers out;
    for (int k = 1; k <= static_cast<int>(codes.size()); ++k)
        out.push_back(FloorDancer{f[k].x, f[k].y, f[k].facing, codes[k - 1].code});
    return out;
}

// The recognition of either floor: FindForm over the square's records, HexFindForm over the
// rectangle's.
struct Search {
    int16_t StartID = 0, IsRoll = 0, EndID = 0, AsCouples = 0, TurnCode = 0;
    bool groupRule = true;
};

template <size_t N>
BasicFindFormInput<N> SearchInput(const TurnDancers& dancers, const Search& s) {
    BasicFindFormInput<N> fi;
    for (size_t k = 0; k < N && k < dancers.size(); ++k) fi.dancers[k] = dancers[k];
    fi.StartID = s.StartID;
    fi.IsRoll = s.IsRoll;
    fi.EndID = s.EndID;
    fi.AsCouples = s.AsCouples;
    fi.TurnCode = s.TurnCode;
    fi.groupRule = s.groupRule;
    return fi;
}

FindFormResult FindOn(const FloorGeometry& geo, const std::vector<FormationRecord>& records,
                      const TurnDancers& dancers, const Search& s) {
    if (geo.rectangle) return HexFindForm(records, SearchInput<12>(dancers, s));
    return FindForm(records, SearchInput<8>(dancers, s));
}

// The partner analysis of the floor: the square's with its mirrored formations, or the
// rectangle's three pairs.
QString PartnerAnalysis(int16_t Mode, const TurnInput& in) {
    if (in.geo.rectangle) return HexAnalyzeU(Mode, in.dancers, in.couplePair1, in.couplePair2, in.couplePair3);
    SquareDancers square;
    std::copy_n(in.dancers.begin(), square.size(), square.begin());
    return AnalyzeU(Mode, in.FormID, square, in.couplePair1, in.couplePair2, in.arrangement);
}

}  // namespace

TurnResult ComputeTurn(const TurnInput& in, const TurnServices& services) {
    TurnResult r;
    const int n = in.n;
    const FloorGeometry& geo = in.geo;
    if (n < 1 || n > 7 || static_cast<int>(in.dancers.size()) != geo.dancers) return r;

    // An override row whose act head fits the actives is danced as an ordinary call.
    if (in.checkOverride && services.move) {
        const int32_t id = GenericTurnOverrideMvID(n, in.FormID);
        if (const auto row = services.move(id)) {
            if (!FittingActHead(row->Move, in.ActiveCode, in.arkyLit, in.asymArrangement).isEmpty()) {
                r.outcome = TurnOutcome::Override;
                r.overrideMvID = id;
                return r;
            }
        }
    }

    auto fail = [&](bool couples) {
        r.outcome = TurnOutcome::Refused;
        r.beep = in.manualFrameVisible ? 0 : 3;
        if (couples) r.message = CoupleTurnMessage();
        return r;
    };
    auto refuse = [&](int16_t beep) {
        r.outcome = TurnOutcome::Refused;
        r.beep = beep;
        return r;
    };

    // Couple decision.
    const QString code = QString::number(in.ActiveCode);
    r.asCouples = n >= 3 && !in.CoupledIDs.isEmpty() && code.size() >= 4 && code[3] == u'1';
    QString D;
    bool fromRecord = false;
    const bool cplSelected = in.panel ? in.panel->selected(ActCPL) : in.hexPanel && in.hexPanel->selected(HxCPL);
    if (!r.asCouples) {
        if (cplSelected) return fail(true);
        if (n == 7) {
            if (in.RollRecord.startsWith(u'Z')) {
                r.message = RollAfterNormaliseMessage();
                return refuse(0);
            }
            if (in.CurrentMvID >= 1 && services.move) {
                if (const auto row = services.move(in.CurrentMvID)) {
                    const QString& R = row->Roll;
                    if (R == QStringLiteral("X")) {
                        if (in.RollActivesFlag == 0) return refuse(4);
                    } else if (R.size() >= 2) {
                        const QString entry = u'X' + in.MatchedStartCode;
                        int at = -1;
                        for (int p = 1; p <= R.size() - 4 && at < 0; ++p)
                            if (entry.size() == 5 && R.mid(p - 1, 5) == entry) at = p;
                        if (at > 0) {
                            const int after = at + 5;   // 1-based position after the head
                            const bool noDigits = after > R.size() || R[after - 1] == u'X';
                            if (noDigits) {
                                if (in.RollActivesFlag == 0) return refuse(4);
                            } else if (after - 1 + geo.half + 3 <= R.size()) {
                                // Digits for dancers 1..half, standing for their opposites too,
                                // then the 3-digit end formation (a code cut short counts as
                                // none: the roll comes from the animation).
                                const QString part = R.mid(after - 1, geo.half);
                                D = part + part;
                                r.expectedEnd =
                                    static_cast<int16_t>(R.mid(after - 1 + geo.half, 3).trimmed().toInt());
                                r.rollTurn = true;
                                fromRecord = true;
                            }
                        }
                    }
                }
            }
        }
    }

    // Digits by turn.
    QString rollRecord = in.RollRecord;
    bool rollRebuilt = false;
    if (!fromRecord) {
        switch (n) {
        case 1: D = PartnerAnalysis(0, in); break;
        case 2: D = PartnerAnalysis(-1, in); break;
        case 3: D = QString(geo.dancers, u'2'); break;
        case 4: D = QString(geo.dancers, u'1'); break;
        case 5: D = AnalyzeCT(0, TurnFloorOf(geo), in.dancers); break;
        case 6: D = AnalyzeCT(-1, TurnFloorOf(geo), in.dancers); break;
        case 7:
            r.rollTurn = true;
            if (in.lastFrames) {
                rollRecord = XGetRoll(*in.lastFrames, in.lastCallFrames, in.lastFacingMismatch, in.lastSlotMap,
                                      geo.dancers);
                rollRebuilt = true;
            }
            D = rollRecord;
            break;
        }
        if (D.isEmpty() || !LeadingValueNonZero(D)) return refuse(3);
    }

    // Actives.
    if (n == 7 && in.RollActivesFlag == 0) {
        r.digits = D.left(geo.dancers).leftJustified(geo.dancers, u'0');
    } else {
        if (n == 7) r.expectedEnd = 0;
        std::optional<QString> acts;
        if (in.panel) acts = GetTurnActs(D, *in.panel, in.reverse, geo.half);
        else if (in.hexPanel) acts = GetTurnActs(D, *in.hexPanel);
        if (!acts || !LeadingValueNonZero(*acts)) return refuse(3);
        r.digits = *acts + *acts;
    }

    // The end places, individually or as couples.
    TurnAnimation anim = r.asCouples ? TurnCpl(in.dancers, r.digits, in.CoupledIDs, geo, in.coupleCentre)
                                     : IndividualTurnFrames(in.dancers, r.digits, geo, in.coupleCentre);
    FillFromBefore(anim);

    // Recognition.
    r.rollLabelLit = r.expectedEnd >= 1 && r.rollTurn;
    static const std::vector<FormationRecord> none;
    Search search;
    search.StartID = in.FormID;
    search.IsRoll = r.rollTurn ? -1 : 0;
    search.EndID = r.expectedEnd;
    search.AsCouples = r.asCouples ? -1 : 0;
    search.TurnCode = static_cast<int16_t>(n);
    search.groupRule = in.groupRule;
    const FindFormResult found = FindOn(geo, services.formations ? *services.formations : none,
                                        DancersOfFrame(anim.frame13, in.dancers), search);
    if (found.FlipIncrement == -1 || found.FormID == 0 || found.mapping.isEmpty()) return fail(r.asCouples);
    r.turned = found.FlipIncrement == 1;
    r.endFormID = found.FormID;
    r.mapping = found.mapping;
    r.FacingMismatch = found.FacingMismatch;

    // Glide onto a formation recognised near, then the facing correction.
    const FormationRecord* end = services.formations ? FindRecord(*services.formations, r.endFormID) : nullptr;
    if (LeadingValueNonZero(r.mapping) && end) GlideFrames(anim, *end, r.mapping, r.turned);
    if (r.FacingMismatch == -1 && end) CorrectFacings(anim, *end, r.mapping, r.turned);

    r.outcome = TurnOutcome::Started;
    r.animation = std::move(anim);
    r.CallFrames = r.animation.CallFrames();
    r.CallName = TurnCallName(n);
    r.CallBeats = TurnBeats(n);
    r.routineMvID = GenericTurnMvID(n, in.FormID);
    if (r.asCouples) {
        r.coupledIDsEmptied = true;
        r.rollRecordChanged = true;
        r.RollRecord.clear();
    } else if (rollRebuilt) {
        r.rollRecordChanged = true;
        r.RollRecord = rollRecord;
    }
    return r;
}

int16_t HexTurnFlip(int16_t flip, bool turned) {
    const bool odd = flip % 2 != 0;
    if (odd == turned) return flip;
    return static_cast<int16_t>((flip + 1) % 4);
}

FloorRecognition RecogniseFloor(const std::vector<FormationRecord>& records, const TurnDancers& dancers,
                                bool groupRule, const FloorGeometry& geo) {
    Search search;
    search.groupRule = groupRule;
    const FindFormResult found = FindOn(geo, records, dancers, search);
    FloorRecognition out;
    if (found.FlipIncrement == -1 || found.FormID == 0 || found.mapping.isEmpty()) return out;
    out.formID = found.FlipIncrement == 1 ? static_cast<int16_t>(-found.FormID) : found.FormID;
    out.mapping = found.mapping;
    return out;
}

}  // namespace engine
