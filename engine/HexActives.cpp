#include "engine/HexActives.h"

#include "engine/RecognitionKeys.h"
#include "shell/Globals.h"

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

void GetGroupLabToRegisters() { MessageText = GetGroupLab(MessageText, MessageResult); }

HexActivesPanel::HexActivesPanel() {
    state.fill(ActState::Available);
    state[HxALL] = ActState::Selected;
    tag[HxALL] = QStringLiteral("123456");
}

QString HexActivesPanel::caption(int b) const {
    if (b >= HxGroup1 && b <= HxGroup8) return groupCaption[b];
    return HexActCaption(b);
}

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
    for (int b = 1; b <= HxGS; ++b) p.tag[b].clear();
    FillGroupButtons(p.state, p.tag, r.Groups);
    if (p.selected(HxBS) || p.selected(HxGS)) p.state[HxALL] = ActState::Available;
    for (int k = 1; k <= 6; ++k) p.CoupleKind[k] = sexes[k - 1];
    const std::array<int32_t, 3> pairs = HexCouplePairs(r.Pairs);
    for (int i = 0; i < 3; ++i) p.CoupleKind[7 + i] = pairs[i];
    for (int b = 1; b <= 10; ++b)
        if (p.selected(b) && p.tag[b].size() != 2 && p.state[HxCPL] != ActState::NotApplicable)
            p.state[HxCPL] = ActState::Available;
    for (int pos = 1; pos <= 6; ++pos) {
        if (p.CoupleKind[pos] == 1) p.tag[HxBS] += QString::number(pos);
        if (p.CoupleKind[pos] == 2) p.tag[HxGS] += QString::number(pos);
    }
}

QString HexActivesLabelText(const HexActivesPanel& p) {
    QString text;
    for (int b = 0; b <= HxTWC; ++b)
        if (p.selected(b)) text += p.caption(b) + QLatin1Char(' ');
    return text.trimmed();
}

}  // namespace engine
