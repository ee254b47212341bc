/*
 * Turns the rectangle's actives buttons into a selection, a four-digit code and a set of marked
 * positions. The functions share one panel value, which the caller owns. HexGetActives loads it
 * with a formation's captions, tags, sexes and pairs; HexActClick changes the selection;
 * HexGetActCode encodes it; HexMarkActives expands a code back into positions through the panel's
 * tags. Load a formation before clicking, coding or marking, because those steps read the tags and
 * couple cells it fills. Coding is not read-only: it may turn BS and GS white and select ALL.
 */
#include "engine/HexActives.h"

#include "engine/RecognitionKeys.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <span>

namespace engine {

namespace {
const char* FixedCaption(int b) {
    switch (b) {
    case HxALL: return "ALL";
    case HxBX: return "BX";
    case HxBL: return "BL";
    case HxBS: return "BS";
    case HxGS: return "GS";
    case HxCPL: return "CPL";
    case HxTWELVE: return "12";
    case HxTWC: return "TWC";
    case HxANYHND: return "ANYHND";
    default: return "";
    }
}
}  // namespace

QString HexActCaption(int button) { return QLatin1String(FixedCaption(button)); }

// Entry 0 is an empty filler, so a button number indexes its own caption.
const std::array<QString, 9>& HexDefaultGroupCaptions() {
    static const std::array<QString, 9> captions = {QString(), "CT8", "OUT4", "CT4", "OUT8",
                                                    "CT", "END", "VCT", "VEND"};
    return captions;
}

QString GetGroupLab(const QString& caption, int formID) {
    if (formID == 306 && caption == u"OUT8") return QStringLiteral("OUTF");
    if (formID == 317 || formID == 318) {
        if (caption == u"VCT") return QStringLiteral("CT4");
        if (caption == u"VEND") return QString();
    }
    return caption;
}

// MessageText is overwritten in place, while MessageResult is only read, as the FormID.
void GetGroupLabToRegisters() { MessageText = GetGroupLab(MessageText, MessageResult); }

HexActivesPanel::HexActivesPanel() {
    state.fill(ActState::Available);
    state[HxALL] = ActState::Selected;
    tag[HxALL] = QStringLiteral("123456");
}

// Group captions stay empty until HexGetActives fills them; the default captions are not consulted
// here.
QString HexActivesPanel::caption(int b) const {
    if (b >= HxGroup1 && b <= HxGroup8) return groupCaption[b];
    return HexActCaption(b);
}

// Adding 10000 keeps the leading zero of the first position: "010203040506" gives 10102, 10304 and
// 10506.
std::array<int32_t, 3> HexCouplePairs(const QString& pairs) {
    std::array<int32_t, 3> out{};
    if (pairs.size() != 12) return out;
    for (int i = 0; i < 3; ++i) out[i] = 10000 + NumericValue(pairs.mid(4 * i, 4));
    return out;
}

void HexGetActives(HexActivesPanel& p, const FormationRecord& r,
                   const std::optional<std::array<QString, 8>>& groupLabels, const std::array<int16_t, 6>& sexes) {
    for (int b = HxGroup1; b <= HxGroup8; ++b)
        p.groupCaption[b] = groupLabels ? GetGroupLab((*groupLabels)[b - 1], r.FormID) : QString();
    p.tag[HxALL] = QStringLiteral("123456");
    // BS and GS tags are built by appending further down, so without this clearing they would grow
    // with every formation loaded.
    for (int b = 1; b <= HxGS; ++b) p.tag[b].clear();
    FillGroupButtons(p.state, p.tag, r.Groups);
    if (p.selected(HxBS) || p.selected(HxGS)) p.state[HxALL] = ActState::Available;
    for (int k = 1; k <= 6; ++k) p.CoupleKind[k] = sexes[k - 1];
    const std::array<int32_t, 3> pairs = HexCouplePairs(r.Pairs);
    for (int i = 0; i < 3; ++i) p.CoupleKind[7 + i] = pairs[i];
    for (int b = 1; b <= 10; ++b)
        if (p.selected(b) && p.tag[b].size() != 2 && p.state[HxCPL] != ActState::NotApplicable)
            p.state[HxCPL] = ActState::Available;
    // Sexes 1,2,1,2,1,2 give BS the tag "135" and GS "246"; a cell with any other value goes into
    // neither.
    for (int pos = 1; pos <= 6; ++pos) {
        if (p.CoupleKind[pos] == 1) p.tag[HxBS] += QString::number(pos);
        if (p.CoupleKind[pos] == 2) p.tag[HxGS] += QString::number(pos);
    }
}

namespace {
// CPL is skipped because it only qualifies a choice, so CPL alone still lets ALL be selected.
bool AnyChoiceSelected(const HexActivesPanel& p, bool countAnyHand) {
    for (int b = 1; b <= HxTWC; ++b)
        if (b != HxCPL && p.selected(b)) return true;
    return countAnyHand && p.selected(HxANYHND);
}

// Sorts a copy, leaving the panel's tag in its own digit order.
QString SortedDigits(const QString& tag) {
    QString s = tag;
    std::sort(s.begin(), s.end());
    return s;
}
}  // namespace

HexActCode HexGetActCode(HexActivesPanel& p, int arrangementLabel) {
    HexActCode out;
    const int A = arrangementLabel >= 0 && arrangementLabel <= 8 ? arrangementLabel + 1 : 0;
    int code = 1000 * A;
    QString text;
    int b = 0;
    // ALL is tested first, so b is 0 both when ALL is selected and when no role is.
    for (int k = 0; k <= 6; ++k)
        if (p.selected(k)) { b = k; break; }
    const bool sexChosen = p.selected(HxBS) || p.selected(HxGS);
    // Boys and girls mean nothing under the OTHER arrangement or beside a one-dancer role.
    if (A == 1 || p.tag[b].size() < 2) {
        if (sexChosen) {
            WhiteActButton(p.state, HxBS);
            WhiteActButton(p.state, HxGS);
            // The panel must not be left without a choice while the text says "ALL ".
            if (!AnyChoiceSelected(p, false)) p.state[HxALL] = ActState::Selected;
        }
    } else if (sexChosen && b == 0) {
        // BS / GS alone: coded as the group whose positions are exactly the boys' (girls').
        const int sex = p.selected(HxBS) ? 1 : 2;
        QString S;
        for (int pos = 1; pos <= 6; ++pos)
            if (p.CoupleKind[pos] == sex) S += QString::number(pos);
        // S was built in ascending order, hence the sorted comparison: a tag "531" matches boys at
        // 1, 3 and 5. There is no break, so a later match replaces an earlier one.
        for (int k = 2; k <= 6; ++k)
            if (p.state[k] != ActState::NotApplicable && !p.tag[k].isEmpty() && SortedDigits(p.tag[k]) == S)
                out.group = static_cast<int16_t>(k);
        if (out.group) {
            // Arrangement label 1 with group 4 gives 2000 + 400 = 2400, or 2401 with CPL.
            code += 100 * out.group;
            text += sex == 1 ? QStringLiteral("BS ") : QStringLiteral("GS ");
            if (p.selected(HxCPL)) { code += 1; text += QStringLiteral("CPL "); }
        }
    }
    if (!out.group) {
        if (b > 0) {
            code += 100 * b;
            text += p.caption(b) + QLatin1Char(' ');
        }
        // Table order is priority: only the first selected entry is coded, so group button 7 wins
        // over a selected BS.
        static constexpr ActDigit qualifiers[] = {{7, 10}, {8, 20}, {HxBS, 50}, {HxGS, 60},
                                                  {HxBX, 70}, {HxBL, 80}, {HxTWC, 30}};
        static constexpr ActDigit couples[] = {{HxCPL, 1}, {HxTWELVE, 2}};
        // Each table adds at most one digit. Label 1, button 3, BX and CPL give 2000 + 300 + 70 +
        // 1 = 2371, with the text in that same order.
        for (std::span<const ActDigit> order : {std::span<const ActDigit>(qualifiers), std::span<const ActDigit>(couples)}) {
            if (const ActDigit* d = FirstSelectedDigit(p.state, order)) {
                code += d->add;
                text += p.caption(d->button) + QLatin1Char(' ');
            }
        }
    }
    // The largest possible code is 9682, which fits in 16 bits.
    out.ActiveCode = static_cast<int16_t>(code);
    out.ActivesText = text.isEmpty() ? QStringLiteral("ALL ") : text;
    return out;
}

bool HexActApplicable(const HexActivesPanel& p, int n) {
    // The range test must come first, since it keeps an unknown n from indexing the state array.
    const bool exists = (n >= 0 && n <= HxTWC) || n == HxANYHND;
    return exists && p.state[n] != ActState::NotApplicable;
}

bool HexActClick(HexActivesPanel& p, int n) {
    if (!HexActApplicable(p, n)) return false;
    const auto before = p.state;
    // The span views p.state itself, so p.selected sees every change made through s.
    std::span<ActState> s(p.state);
    if (n != HxTWC) WhiteActButton(s, HxTWC);
    if (n == HxALL) {
        ClearActButtons(s, 0, HxTWC);
        // ANYHND lies outside the range cleared above and needs its own step.
        WhiteActButton(s, HxANYHND);
        s[HxALL] = ActState::Selected;
    } else if (n <= 6) {
        // Roles 1..6 and qualifiers 7..12 are separate ranges, so one of each can be selected
        // together.
        ToggleActInRange(s, n, 1, 6);
    } else if (n <= HxGS) {
        ToggleActInRange(s, n, 7, HxGS);
    } else if (n == HxCPL) {
        if (p.selected(HxCPL)) {
            WhiteActButton(s, HxCPL);
        } else {
            // As couples only when every chosen group is made of whole couples on both sides.
            bool blocked = false;
            for (int b = 1; b <= 10; ++b) blocked = blocked || (p.selected(b) && p.tag[b].size() != 4);
            if (!blocked) s[HxCPL] = ActState::Selected;
        }
    } else if (n == HxTWELVE) {
        if (p.selected(HxTWELVE)) {
            WhiteActButton(s, HxTWELVE);
        } else {
            // The cleared range includes "12" itself, so it has to be selected afterwards.
            ClearActButtons(s, 1, HxTWC);
            s[HxTWELVE] = ActState::Selected;
            WhiteActButton(s, HxALL);
        }
    }
    // ANYHND counts only when it is the button pressed; after any other press ALL can be selected
    // beside it.
    if (!AnyChoiceSelected(p, n == HxANYHND)) s[HxALL] = ActState::Selected;
    if (n == HxTWC || n == HxANYHND) ToggleThoseWhoCan(s, n, HxTWELVE);
    // An applicable press may still return false, as when ALL is pressed while it is the only
    // selection.
    return p.state != before;
}

bool HexArkClick(HexActivesPanel& p) {
    p.arky = !p.arky;
    return p.arky;
}

uint32_t HexActivesLabelColour(const HexActivesPanel& p) { return ArkyLabelColour(p.arky); }

std::array<bool, 7> HexMarkActives(const HexActivesPanel& p, int16_t activeCode) {
    const ActCodeDigits d = SplitActiveCode(activeCode);
    std::array<int, 7> sex{};
    // Only cells 1..6 are copied, because 7..9 hold couple pairs rather than sexes.
    for (int pos = 1; pos <= 6; ++pos) sex[pos] = p.CoupleKind[pos];
    const QString roleTag = d.R >= 1 && d.R <= 6 ? p.tag[d.R] : QString();
    // A code such as 2001 has R and Q both 0 and therefore marks all six positions.
    return MarkPositions(6, d.R, d.Q, d.R == 0 && d.Q == 0, roleTag, p.tag, sex, false);
}

QString HexMarkMask(const std::array<bool, 7>& marked) {
    QString mask;
    // Position 1 becomes the first character, so marks at 1, 3 and 5 read "101010".
    for (int pos = 1; pos <= 6; ++pos) mask += marked[pos] ? QLatin1Char('1') : QLatin1Char('0');
    return mask;
}

// Lists every selected button, whereas the text from HexGetActCode names only those that were
// coded.
QString HexActivesLabelText(const HexActivesPanel& p) {
    QString text;
    for (int b = 0; b <= HxTWC; ++b)
        if (p.selected(b)) text += p.caption(b) + QLatin1Char(' ');
    return text.trimmed();
}

}  // namespace engine
