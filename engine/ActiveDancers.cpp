#include "engine/ActiveDancers.h"

#include "engine/RecognitionKeys.h"

#include <algorithm>

namespace engine {

namespace {
const char* kCaptions[ActButtonCount] = {"ALL", "HD", "SD", "CT", "END", "VCT", "VEND", "INF", "OUTF",
                                         "BX", "BL", "BS", "GS", "CPL", "8", "TWC", "ANYHND"};

int FoldPosition(int digit) { return digit > 4 ? digit - 4 : digit; }

QList<int> TagDigits(const QString& tag) {
    QList<int> out;
    for (QChar c : tag)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('8')) out << (c.unicode() - '0');
    return out;
}

void Clear(ActivesPanel& p, int from, int to) { ClearActButtons(p.state, from, to); }
void White(ActivesPanel& p, int b) { WhiteActButton(p.state, b); }

// The button that shows column R of the formation (HD and SD exchanged while swapped).
int ColumnButton(const ActivesPanel& p, int R) {
    if (R == 1) return p.HeadsSidesSwapped ? ActSD : ActHD;
    if (R == 2) return p.HeadsSidesSwapped ? ActHD : ActSD;
    return R;
}
}  // namespace

void ClearActButtons(std::span<ActState> state, int from, int to) {
    for (int b = std::max(from, 0); b <= to && b < static_cast<int>(state.size()); ++b) WhiteActButton(state, b);
}

void WhiteActButton(std::span<ActState> state, int b) {
    if (b >= 0 && b < static_cast<int>(state.size()) && state[b] != ActState::NotApplicable)
        state[b] = ActState::Available;
}

void ToggleActInRange(std::span<ActState> state, int n, int from, int to) {
    WhiteActButton(state, 0);
    if (state[n] == ActState::Selected) {
        WhiteActButton(state, n);
        return;
    }
    ClearActButtons(state, from, to);
    state[n] = ActState::Selected;
}

void ToggleThoseWhoCan(std::span<ActState> state, int n, int everyone) {
    if (state[n] == ActState::Selected) {
        WhiteActButton(state, n);
        state[0] = ActState::Selected;
        ClearActButtons(state, 1, 12);
    } else {
        ClearActButtons(state, 5, 12);
        WhiteActButton(state, 0);
        WhiteActButton(state, everyone);
        state[n] = ActState::Selected;
    }
}

const ActDigit* FirstSelectedDigit(std::span<const ActState> state, std::span<const ActDigit> order) {
    for (const ActDigit& d : order)
        if (d.button >= 0 && d.button < static_cast<int>(state.size()) && state[d.button] == ActState::Selected)
            return &d;
    return nullptr;
}

ActCodeDigits SplitActiveCode(int code) {
    if (code < 0) return {};
    return {code / 1000, (code / 100) % 10, (code / 10) % 10, code % 10};
}

std::array<bool, 7> MarkPositions(int count, int R, int Q, bool all, const QString& roleTag,
                                  std::span<const QString> tag, const std::array<int, 7>& sex,
                                  bool qualifierGroupsNarrow) {
    count = std::clamp(count, 0, 6);
    // Whether a tag lists a position; a digit above count names the opposite of position digit - count.
    auto lists = [count](const QString& t, int pos) {
        for (QChar c : t) {
            if (c < QLatin1Char('1') || c > QLatin1Char('9')) continue;
            int d = c.unicode() - '0';
            if (d > count) d -= count;
            if (d == pos) return true;
        }
        return false;
    };
    auto tagOf = [&tag](int button) {
        return button >= 0 && button < static_cast<int>(tag.size()) ? tag[button] : QString();
    };
    std::array<bool, 7> marked{};
    for (int pos = 1; pos <= count; ++pos) {
        bool mark = false;
        if (all) {
            mark = true;
        } else if (R > 0) {
            mark = lists(roleTag, pos);
            if (mark && (Q == 1 || Q == 2) && qualifierGroupsNarrow) mark = lists(tagOf(Q + 6), pos);
            else if (mark && (Q == 5 || Q == 6)) mark = sex[pos] + 4 == Q;
            else if (mark && (Q == 7 || Q == 8)) mark = lists(tagOf(Q + 2), pos);
        } else {
            if (Q == 1 || Q == 2) mark = lists(tagOf(Q + 6), pos);
            else if (Q == 7 || Q == 8) mark = lists(tagOf(Q + 2), pos);
            else if (Q == 5 || Q == 6) mark = sex[pos] + 4 == Q;
        }
        marked[pos] = mark;
    }
    return marked;
}

uint32_t ArkyLabelColour(bool arky) { return arky ? 0xE0FFFF : 0xF0F0F0; }

void FillGroupButtons(std::span<ActState> state, std::span<QString> tag, const std::array<QString, 10>& groups) {
    state[0] = ActState::Selected;
    for (int b = 1; b <= 10; ++b) {
        const QString& column = groups[b - 1];
        if (NumericValue(column) == 0) {
            state[b] = ActState::NotApplicable;
            continue;
        }
        tag[b] = column;
        if (state[b] == ActState::Selected) state[0] = ActState::Available;
        else state[b] = ActState::Available;
    }
}

uint32_t ActColour(ActState s) {
    switch (s) {
    case ActState::Selected: return ActSelectedColour;
    case ActState::Available: return ActAvailableColour;
    default: return ActNotApplicableColour;
    }
}

QString ActCaption(int button, bool twoCoupleMode) {
    if (button < 0 || button >= ActButtonCount) return QString();
    if (twoCoupleMode) {
        if (button == ActCT) return QStringLiteral("ALL 4");
        if (button == ActVCT) return QStringLiteral("CT");
        if (button == ActVEND) return QStringLiteral("END");
    }
    return QLatin1String(kCaptions[button]);
}

ActivesPanel::ActivesPanel() {
    state.fill(ActState::Available);
    state[ActALL] = ActState::Selected;
    tag[ActALL] = QStringLiteral("1234");
}

void SetCoupleSexes(ActivesPanel& p, const SquareDancers& dancers) {
    for (int pos = 1; pos <= 4; ++pos) p.CoupleKind[pos] = static_cast<int16_t>(CodeSex(dancers[pos - 1].code));
}

std::array<int, 8> DancerIDsOf(const SquareDancers& dancers) {
    std::array<int, 8> ids{};
    for (int i = 0; i < 8; ++i) ids[i] = CodeDancerID(dancers[i].code);
    return ids;
}

// ---- GetActives ---------------------------------------------------------------------------------
void GetActives(ActivesPanel& p, const FormationRecord& r, const std::array<int, 8>& ids, int flip) {
    auto id = [&](int pos) { return pos >= 1 && pos <= 8 ? ids[pos - 1] : 0; };
    // 1.
    p.tag[ActALL] = QStringLiteral("1234");
    for (int b = 1; b <= 12; ++b) p.tag[b].clear();
    p.HeadsSidesSwapped = 0;
    const int remembered = p.selected(ActSD) ? ActSD : p.selected(ActHD) ? ActHD : 0;
    // 2. Formation 2 tells whether head boys stand with head or side girls.
    if (r.FormID == 2) {
        const int f = ((flip % 4) + 4) % 4;
        const int e = f == 0 ? 1 : 9 - 2 * f;
        const int de = id(e), dn = id(e + 1);
        if (de == 11 || de == 13) p.PairingFlag = (dn == 22 || dn == 24) ? 1 : 0;
        if (dn == 11 || dn == 13) p.PairingFlag = (de == 22 || de == 24) ? 1 : 0;
    }
    // 3.
    FillGroupButtons(p.state, p.tag, r.Groups);
    // 4. Heads and sides.
    std::array<int, 11> cls{};
    const bool hasHdSd = NumericValue(r.Groups[0]) != 0 || NumericValue(r.Groups[1]) != 0;
    auto headBoy = [&](int pos) { return id(pos) == 11 || id(pos) == 13; };
    auto boy = [&](int pos) { return id(pos) / 10 == 1; };
    bool classified = false;
    if (hasHdSd) {
        if ((headBoy(1) || headBoy(2)) && !(boy(1) && boy(2))) {
            cls[ActHD] = 1; cls[ActSD] = 2; classified = true;
        } else if ((headBoy(3) || headBoy(4)) && !(boy(3) && boy(4))) {
            cls[ActSD] = 1; cls[ActHD] = 2; classified = true;
        }
    }
    if (!classified) {
        static const int headHead[] = {1121, 1123, 1321, 1323, 2111, 2311, 2113, 2313};
        static const int headSide[] = {1122, 1124, 1322, 1324, 2211, 2411, 2213, 2413};
        static const int sideSide[] = {1222, 1224, 1422, 1424, 2212, 2412, 2214, 2414};
        static const int sideHead[] = {1221, 1223, 1421, 1423, 2112, 2312, 2114, 2314};
        auto in = [](const int (&list)[8], int v) { return std::find(std::begin(list), std::end(list), v) != std::end(list); };
        for (int b = 1; b <= 10; ++b) {
            const QList<int> d = TagDigits(p.tag[b]);
            if (p.tag[b].size() != 2 || d.size() != 2) continue;
            const int pair = id(d[0]) * 100 + id(d[1]);
            if (p.PairingFlag == 0 && in(headHead, pair)) cls[b] = 1;
            else if (p.PairingFlag == 1 && in(headSide, pair)) cls[b] = 1;
            else if (p.PairingFlag == 0 && in(sideSide, pair)) cls[b] = 2;
            else if (p.PairingFlag == 1 && in(sideHead, pair)) cls[b] = 2;
        }
    }
    // 5.
    if (hasHdSd) {
        if (cls[ActHD] == 2) { p.tag[ActHD] = r.Groups[1]; p.HeadsSidesSwapped = 1; }
        if (cls[ActSD] == 1) { p.tag[ActSD] = r.Groups[0]; p.HeadsSidesSwapped = 1; }
    }
    // 6.
    p.state[ActHD] = p.state[ActSD] = ActState::NotApplicable;
    if (std::any_of(cls.begin() + 1, cls.end(), [](int c) { return c == 1 || c == 2; })) {
        p.state[ActHD] = remembered == ActHD ? ActState::Selected : ActState::Available;
        p.state[ActSD] = remembered == ActSD ? ActState::Selected : ActState::Available;
    }
    // 7. ALL is selected when no other button but CPL is, as a click leaves it: "8", TWC or
    // ANYHND kept through a new formation keep ALL white, so that the panel is the one their
    // ActiveCode shows again when a routine line is positioned or played.
    bool any = false;
    for (int b = 1; b <= 16; ++b) any = any || (b != ActCPL && p.selected(b));
    p.state[ActALL] = any ? ActState::Available : ActState::Selected;
    // 8.
    p.hdLink = p.sdLink = 0;
    if (cls[ActHD] == 0)
        for (int b = 3; b <= 10 && !p.hdLink; ++b) if (cls[b] == 1) p.hdLink = static_cast<int16_t>(b);
    if (cls[ActSD] == 0)
        for (int b = 3; b <= 10 && !p.sdLink; ++b) if (cls[b] == 2) p.sdLink = static_cast<int16_t>(b);
    // 9.
    p.CoupleKind[5] = static_cast<int16_t>(NumericValue(r.Cpl1));
    p.CoupleKind[6] = static_cast<int16_t>(NumericValue(r.Cpl2));
    // 10.
    for (int b = 1; b <= 10; ++b)
        if (p.selected(b) && p.tag[b].size() != 2) White(p, ActCPL);
    // 11.
    p.tag[ActBS].clear();
    p.tag[ActGS].clear();
    for (int pos = 1; pos <= 4; ++pos) {
        if (p.CoupleKind[pos] == 1) p.tag[ActBS] += QString::number(pos);
        if (p.CoupleKind[pos] == 2) p.tag[ActGS] += QString::number(pos);
    }
}

// ---- Codes that name the same dancers -----------------------------------------------------------

RoleDancers RoleDancersOf(const ActivesPanel& p) {
    RoleDancers roles{};
    roles[0] = 0x0F;
    for (int R = 1; R <= 6; ++R) {
        uint8_t bits = 0;
        for (int d : TagDigits(p.tag[static_cast<size_t>(ColumnButton(p, R))])) bits = uint8_t(bits | (1u << (FoldPosition(d) - 1)));
        roles[static_cast<size_t>(R)] = bits;
    }
    return roles;
}

std::vector<int16_t> SameDancerCodes(int code, const RoleDancers& roles) {
    std::vector<int16_t> out;
    if (code < 1000 || code > 9999) return out;
    const ActCodeDigits d = SplitActiveCode(code);
    if (d.R > 6) return out;
    const uint8_t named = roles[static_cast<size_t>(d.R)];
    if (named == 0) return out;
    for (int R = 0; R <= 6; ++R)
        if (R != d.R && roles[static_cast<size_t>(R)] == named)
            out.push_back(static_cast<int16_t>(code + 100 * (R - d.R)));
    return out;
}

// ---- GetActCode ---------------------------------------------------------------------------------
QString GetActCode(ActivesPanel& p, int formID, bool combiOpen) {
    p.ActiveCode = 0;
    p.ActivesText.clear();
    p.ActivesVariant = 0;
    // 2. Links: HD / SD stand for the group that holds the real heads / sides.
    int replacedHd = 0, replacedSd = 0;
    if (p.selected(ActHD) && p.hdLink >= 1) {
        p.state[ActHD] = ActState::NotApplicable;
        p.state[p.hdLink] = ActState::Selected;
        p.ActivesVariant = 1;
        replacedHd = p.hdLink;
    }
    if (p.selected(ActSD) && p.sdLink >= 1) {
        p.state[ActSD] = ActState::NotApplicable;
        p.state[p.sdLink] = ActState::Selected;
        p.ActivesVariant = 2;
        replacedSd = p.sdLink;
    }
    // 3.
    int code = p.arrangementLabel >= 1 && p.arrangementLabel <= 6 ? 1000 * (p.arrangementLabel + 1) : 1000;
    QString text;
    // 4. Branch.
    int G = 0, r = 0;
    const bool vctOrVend = p.selected(ActVCT) || p.selected(ActVEND);
    if (!vctOrVend && (p.selected(ActBS) || p.selected(ActGS))) {
        const bool arky12 = p.arrangementLabel == 5 || p.arrangementLabel == 6;
        const bool arkyForm = formID == 28 || formID == 29 || formID == 101 || formID == 102;
        if (!(arky12 && arkyForm)) {
            const int sex = p.selected(ActBS) ? 1 : 2;
            QList<int> S;
            for (int pos = 1; pos <= 4; ++pos) if (p.CoupleKind[pos] == sex) S << pos;
            if (!S.isEmpty()) {
                for (int b : {ActHD, ActSD, ActCT, ActEND}) if (!r && p.selected(b)) r = b;
                if (r) {
                    const QList<int> rd = TagDigits(p.tag[r]);
                    for (int b : {ActVCT, ActVEND}) {
                        const QList<int> d = TagDigits(p.tag[b]);
                        if (d.isEmpty()) continue;
                        const int v = FoldPosition(d[0]);
                        const bool inS = v == S.first() || v == S.last();
                        const bool inR = (rd.size() > 0 && v == rd[0]) || (rd.size() > 1 && v == rd[1]);
                        if (inS && inR) { G = b; p.ActivesVariant = static_cast<int16_t>(G); break; }
                    }
                } else {
                    for (int b : {ActHD, ActSD, ActCT, ActEND}) {
                        const QList<int> d = TagDigits(p.tag[b]);
                        if (p.tag[b].size() != 2 || d.size() != 2) continue;
                        const int x = std::min(FoldPosition(d[0]), FoldPosition(d[1]));
                        const int y = std::max(FoldPosition(d[0]), FoldPosition(d[1]));
                        if (x == S.first() && y == S.last()) {
                            G = b;
                            p.ActivesVariant = static_cast<int16_t>(sex == 1 ? 3 : 4);
                            break;
                        }
                    }
                }
            }
        }
    }
    if (G == 0) {
        // 5. Plain branch.
        int j = 0;
        for (int b = 1; b <= 6 && !j; ++b) if (p.selected(b)) j = b;
        if (j) {
            if (j == 1) code += p.HeadsSidesSwapped ? 200 : 100;
            else if (j == 2) code += p.HeadsSidesSwapped ? 100 : 200;
            else code += 100 * j;
            const int captionOf = p.ActivesVariant == 1 ? ActHD : p.ActivesVariant == 2 ? ActSD : j;
            text += ActCaption(captionOf, p.twoCoupleMode) + QLatin1Char(' ');
        }
        if (vctOrVend) { White(p, ActBS); White(p, ActGS); }
        static constexpr ActDigit qualifiers[] = {{ActINF, 10}, {ActOUTF, 20}, {ActBS, 50}, {ActGS, 60},
                                                  {ActBX, 70},  {ActBL, 80},   {ActTWC, 30}, {ActANYHND, 40}};
        static constexpr ActDigit couples[] = {{ActCPL, 1}, {ActEIGHT, 2}};
        for (std::span<const ActDigit> order : {std::span<const ActDigit>(qualifiers), std::span<const ActDigit>(couples)}) {
            if (const ActDigit* d = FirstSelectedDigit(p.state, order)) {
                code += d->add;
                text += ActCaption(d->button, p.twoCoupleMode) + QLatin1Char(' ');
            }
        }
    } else {
        code += 100 * G;
        if (p.ActivesVariant == 3) text += QStringLiteral("BS ");
        else if (p.ActivesVariant == 4) text += QStringLiteral("GS ");
        else
            text += ActCaption(r, p.twoCoupleMode) + QLatin1Char(' ') +
                    ActCaption(p.selected(ActBS) ? ActBS : ActGS, p.twoCoupleMode) + QLatin1Char(' ');
        if (p.selected(ActCPL)) { code += 1; text += QStringLiteral("CPL "); }
    }
    // 6.
    if (text.isEmpty()) text = QStringLiteral("ALL ");
    p.ActiveCode = static_cast<int16_t>(code);
    p.ActivesText = text;
    // 7.
    const QString mask = combiOpen ? LimitMask(p) : QString();
    // 8. Links undone.
    if (replacedHd) {
        p.state[ActHD] = ActState::Selected;
        White(p, replacedHd);
        p.tag[ActHD] = p.tag[replacedHd];
    }
    if (replacedSd) {
        p.state[ActSD] = ActState::Selected;
        White(p, replacedSd);
        p.tag[ActSD] = p.tag[replacedSd];
    }
    return mask;
}

QString LimitMask(const ActivesPanel& p) {
    const auto [A, R, Q, C] = SplitActiveCode(p.ActiveCode);
    if (Q == 3 || C == 2) return QStringLiteral("11111111");
    std::array<bool, 9> cand{}, active{};
    auto withOpposites = [](const QString& tag, std::array<bool, 9>& set) {
        for (int d : TagDigits(tag)) {
            set[d] = true;
            set[d > 4 ? d - 4 : d + 4] = true;
        }
    };
    if (R > 0) withOpposites(p.tag[ColumnButton(p, R)], cand);
    else cand.fill(true);
    std::array<bool, 9> group{};
    if (Q == 1 || Q == 2 || Q == 5 || Q == 6) {
        withOpposites(p.tag[Q + 6], group);
        for (int k = 1; k <= 8; ++k) active[k] = cand[k] && group[k];
    } else if (Q == 7 || Q == 8) {
        withOpposites(p.tag[Q + 2], group);
        for (int k = 1; k <= 8; ++k) active[k] = cand[k] && group[k];
    } else if (R > 0) {
        active = cand;
    }
    QString mask;
    for (int k = 1; k <= 8; ++k) mask += active[k] ? QLatin1Char('1') : QLatin1Char('0');
    return mask == QLatin1String("00000000") ? QStringLiteral("11111111") : mask;
}

// ---- ActClick -----------------------------------------------------------------------------------
int16_t ActClick(ActivesPanel& p, int n, int formID) {
    if (n < 0 || n >= ActButtonCount) return -1;
    // 2.
    if (p.twoCoupleMode && n == ActCT) Clear(p, 3, 16);
    // 3.
    if (p.state[n] == ActState::NotApplicable) return -1;
    // 4.
    if (n != ActTWC) White(p, ActTWC);
    if (n != ActANYHND) White(p, ActANYHND);
    if (p.state[ActBS] == ActState::NotApplicable) p.state[ActBS] = ActState::Available;
    if (p.state[ActGS] == ActState::NotApplicable) p.state[ActGS] = ActState::Available;
    // 5.
    if (n == ActALL) {
        Clear(p, 0, 16);
        p.state[ActALL] = ActState::Selected;
    } else if (n <= 6) {
        ToggleActInRange(p.state, n, 1, 6);
        if (p.selected(n) && (n == ActHD || n == ActSD)) White(p, ActCPL);
    } else if (n <= 12) {
        ToggleActInRange(p.state, n, 7, 12);
        if (p.selected(n) && (n == ActBX || n == ActBL)) White(p, ActCPL);
    } else if (n == ActCPL) {
        if (p.selected(ActCPL)) White(p, ActCPL);
        else {
            bool blocked = false;
            for (int b = 1; b <= 10; ++b) blocked = blocked || (p.selected(b) && p.tag[b].size() != 2);
            if (!blocked) {
                p.state[ActCPL] = ActState::Selected;
                White(p, ActEIGHT);
                White(p, ActBX);
                White(p, ActBL);
            }
        }
    } else if (n == ActEIGHT) {
        if (p.selected(ActEIGHT)) White(p, ActEIGHT);
        else {
            Clear(p, 1, 16);
            p.state[ActEIGHT] = ActState::Selected;
            White(p, ActCPL);
            White(p, ActALL);
        }
    }
    // 6.
    bool any = false;
    for (int b = 1; b <= 16; ++b) any = any || (b != ActCPL && p.selected(b));
    if (!any) p.state[ActALL] = ActState::Selected;
    // 7.
    if (n == ActTWC || n == ActANYHND) ToggleThoseWhoCan(p.state, n, ActEIGHT);
    // 8.
    GetActCode(p, formID);
    return 0;
}

QString ActivesLabelText(const ActivesPanel& p) {
    QString text;
    for (int b = 0; b < ActButtonCount; ++b)
        if (p.selected(b)) text += ActCaption(b, p.twoCoupleMode) + QLatin1Char(' ');
    return text.trimmed();
}

uint32_t ActivesLabelColour(const ActivesPanel& p) { return ArkyLabelColour(p.arky); }

void ArkClick(ActivesPanel& p) { p.arky = !p.arky; }

// ---- ShowActives / SetHActs -----------------------------------------------------------------------
void ShowActives(ActivesPanel& p, const QString& code) {
    Clear(p, 1, 16);
    p.state[ActALL] = ActState::Selected;
    if (code.isEmpty()) return;
    const int R = NumericValue(Chars(code, 2, 1)), Q = NumericValue(Chars(code, 3, 1)),
              C = NumericValue(Chars(code, 4, 1));
    if (R > 0 && R <= 6) p.state[R] = ActState::Selected;
    if (Q == 1 || Q == 2 || Q == 5 || Q == 6) p.state[Q + 6] = ActState::Selected;
    else if (Q == 3) p.state[ActTWC] = ActState::Selected;
    else if (Q == 4) p.state[ActANYHND] = ActState::Selected;
    else if (Q == 7 || Q == 8) p.state[Q + 2] = ActState::Selected;
    if (C == 1 || C == 2) p.state[C + 12] = ActState::Selected;
    if (R > 0 || Q > 0 || C == 2) White(p, ActALL);
}

void SetHActs(ActivesPanel& p, int D) {
    int button = -1, add = 0;
    if (D == 1) button = ActALL;
    else if (D >= 2 && D <= 7) { button = D - 1; add = 100 * (D - 1); }
    else if (D == 10 || D == 20 || D == 50 || D == 60) { button = D / 10 + 6; add = D; }
    else if (D == 70 || D == 80) { button = D / 10 + 2; add = D; }
    if (button < 0) return;  // 0 and digits outside the table change nothing
    for (int b = 0; b < ActButtonCount; ++b) if (p.selected(b)) p.state[b] = ActState::Available;
    p.ActiveCode = static_cast<int16_t>((p.ActiveCode / 1000) * 1000 + add);
    p.ActivesVariant = 0;
    p.state[button] = ActState::Selected;
    p.ActivesText = ActCaption(button, p.twoCoupleMode) + QLatin1Char(' ');
}

// ---- Marks -----------------------------------------------------------------------------------------
ActiveMarks MarkActives(const ActivesPanel& p, int formID) {
    ActiveMarks m;
    const auto [A, R, Q, C] = SplitActiveCode(p.ActiveCode);
    std::array<int, 7> sex{};
    for (int pos = 1; pos <= 4; ++pos) sex[pos] = p.CoupleKind[pos];
    const std::array<bool, 7> marked = MarkPositions(4, R, Q, (R == 0 && Q == 0) || C == 2,
                                                     p.tag[ColumnButton(p, R)], p.tag, sex, true);
    std::copy_n(marked.begin(), m.marked.size(), m.marked.begin());
    struct Extra { int form, ctA, ctB, endA, endB; };
    static const Extra extras[] = {{28, 4, 8, 3, 7}, {29, 1, 5, 2, 6}, {79, 2, 6, 3, 7}, {80, 2, 6, 3, 7}};
    for (const Extra& e : extras) {
        if (e.form != formID) continue;
        if (R == 3) { m.extraA = e.ctA; m.extraB = e.ctB; }
        if (R == 4) { m.extraA = e.endA; m.extraB = e.endB; }
    }
    m.picture = m.extraA ? 2 : 0;
    return m;
}

}  // namespace engine
