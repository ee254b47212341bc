#include "engine/Sweep.h"

namespace engine {

int32_t SweepMvID(QChar direction, int formID) {
    const int d = direction == u'2' ? 2 : 1;
    return 171000 - d * 1000 + formID;
}

SweepDecision DecideSweep(const QString& rollRecord, const std::vector<bool>& active, int formID) {
    SweepDecision out;
    for (size_t k = 0; k < active.size(); ++k) {
        if (!active[k] || static_cast<qsizetype>(k) >= rollRecord.size()) continue;
        const QChar d = rollRecord[k];
        if (d != u'1' && d != u'2') continue;
        if (out.direction.isNull()) {
            out.direction = d;
        } else if (d != out.direction) {
            out.action = SweepAction::Nothing;
            out.direction = QChar();
            return out;
        }
    }
    if (out.direction.isNull()) return out;   // Beep
    out.action = SweepAction::Call;
    out.mvID = SweepMvID(out.direction, formID);
    return out;
}

int32_t HomeTagNumber(const QString& tag) {
    bool ok = false;
    const long long v = tag.trimmed().toLongLong(&ok);
    if (!ok || v <= 0 || v > INT32_MAX) return 0;
    return static_cast<int32_t>(v);
}

QString HomeCallName(bool prom, int32_t b, const QString& formGroupText, bool twoCoupleMode) {
    if (prom || twoCoupleMode) return QStringLiteral("PROMENADE HOME");
    if (b / 1000 == 901 || formGroupText == QStringLiteral("SQUARE")) return QStringLiteral("HOME");
    return formGroupText + QStringLiteral(" HOME");
}

std::optional<int16_t> HomeBeatsFromText(const QString* beatsText) {
    if (!beatsText || beatsText->isEmpty()) return int16_t(0);
    if (beatsText->size() == 2) {
        bool ok = false;
        const int v = beatsText->trimmed().toInt(&ok);
        return static_cast<int16_t>(ok ? v : 0);
    }
    return std::nullopt;
}

int16_t HexHomeBeats(int32_t b, int16_t previousBeats) {
    const int v = (b / 1000) % 100;   // characters 2..3 of the 6-digit id 9vvFFF
    if (v == 1) return 3;
    if (v >= 2 && v <= 6) return static_cast<int16_t>(24 - 3 * v);
    if (v >= 7 && v <= 11) return static_cast<int16_t>(36 - 3 * v);
    if (v == 12) return 18;
    return previousBeats;
}

}  // namespace engine
