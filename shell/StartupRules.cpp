#include "shell/StartupRules.h"

#include "platform/ui/Placement.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace startup {

QString programVersionText() {
    return QString::number(ProgramVersionMajor) + "." +
           QString::number(RequiredDatabaseVersion % 100).rightJustified(2, '0');
}

QString versionLabel() { return "Version " + programVersionText(); }

// ---- Speed dial ------------------------------------------------------------------------------

int speedFromPosition(int v) {
    int bpm;
    if (v < 18) bpm = 5 * v + 10;
    else if (v <= 68) bpm = v + 82;
    else if (v <= 83) bpm = 10 * v - 530;
    else bpm = 30 * v - 2190;
    return std::clamp(bpm, SpeedMin, SpeedMax);
}

int positionFromSpeed(int& b) {
    b = std::clamp(b, SpeedMin, SpeedMax);
    if (b < 100) return std::max(DialMin, int(std::floor(b / 5.0 - 2)));
    if (b <= 150) return b - 82;
    if (b <= 300) return int(std::floor((b - 150) / 10.0)) + 68;
    return std::min(DialMax, int(std::floor((b - 300) / 30.0)) + 83);
}

int speedCap(double l) {
    if (l >= 5) return int(std::floor(12000.0 / l * 4.0 / 5.0));
    return 1000;
}

std::optional<double> floorCorrection(int currentFloor, int viewMode, const std::array<double, 4>& corr) {
    if (currentFloor == 1) return viewMode != 0 ? corr[0] : corr[1];
    if (currentFloor == 2) return viewMode != 0 ? corr[2] : corr[3];
    return std::nullopt;
}

QString speedDialText(int bpm, const std::array<double, 4>& corr) {
    QString text = QString::number(std::clamp(bpm, 0, 999)).rightJustified(3, '0');
    for (double c : corr) {
        const double whole = std::min(999.0, std::floor(std::fabs(c)));
        text += (c >= 0 ? "+" : "-") + QString::number(int(whole)).rightJustified(3, '0');
    }
    return text;
}

double leadingNumber(const QString& text) {
    static const QRegularExpression number(R"(^\s*([+-]?\d*\.?\d+(?:[eE][+-]?\d+)?|[+-]?\d+\.?))");
    const auto m = number.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

SpeedDialSetting parseSpeedDial(const QString& text) {
    SpeedDialSetting s;
    if (text.size() <= 16) return s;
    s.calibrated = true;
    for (int k = 0; k < 4; ++k) s.corr[k] = leadingNumber(text.mid(3 + 4 * k, 4));
    s.bpm = int(leadingNumber(text.left(3)));
    return s;
}

// ---- The location file -----------------------------------------------------------------------

std::optional<QByteArray> encodeBaseLocRecord(const QString& path) {
    const QByteArray bytes = path.trimmed().toUtf8();
    if (bytes.isEmpty() || bytes.size() > BaseLocRecordLength) return std::nullopt;
    if (bytes.contains('\0') || bytes.contains('\n') || bytes.contains('\r')) return std::nullopt;
    return bytes + QByteArray(BaseLocRecordLength - bytes.size(), ' ');
}

QString decodeBaseLocRecord(const QByteArray& record) {
    if (record.size() != BaseLocRecordLength) return {};
    for (char c : record)
        if (static_cast<unsigned char>(c) < 0x20) return {};  // binary junk: not a path
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(record);
    if (utf8.hasError()) return {};
    return text.trimmed();
}

// ---- Failure reports -------------------------------------------------------------------------

QString reportText(const QString& caseText, const QString& programFolder, const QString& databasePath,
                   bool programVersion, std::optional<int> databaseVersion, bool withDatabase,
                   const QString& reason) {
    QString text = caseText;
    if (!reason.isEmpty()) text += "\r\n\r\nReason: " + reason;
    text += "\r\n\r\nProgram: " + programFolder;
    if (programVersion) text += " Version " + QString::number(RequiredDatabaseVersion);
    if (withDatabase) {
        text += "\r\n\r\nDatabase: " + databasePath;
        if (databaseVersion) text += " Version " + QString::number(*databaseVersion);
    }
    return text;
}

// ---- Options applied at start ----------------------------------------------------------------

std::array<bool, 12> callModeTicks(int value) {
    std::array<bool, 12> ticked{};
    int rest = value;
    for (int k = 11; k >= 2; --k) {
        const int weight = 1 << (k - 1);
        if (rest >= weight) {
            ticked[k] = true;
            rest -= weight;
        }
    }
    if (rest >= 1) ticked[1] = true;
    return ticked;
}

void applyOptionRow(StartOptions& o, int optId, const QVariant& value, const QVariant& text) {
    const int v = value.isNull() ? 0 : int(std::lround(value.toDouble()));
    switch (optId) {
    case 11: o.wide = v != 0; break;
    case 12: o.smart = v != 0; break;
    case 14: o.has14 = true; break;
    case 15: o.colourTab = v > 1 ? v : 1; break;
    case 16:
        o.has16 = true;
        o.speed = parseSpeedDial(text.isNull() ? QString() : text.toString());
        if (!o.speed.calibrated) o.viewMode = 1;
        if (!value.isNull() && v < 3) o.viewMode = v;
        break;
    case 21: o.voiceCommands = v != 0; break;
    case 23: o.searchAZ = v != 0; break;
    case 25: o.quickStartShow = v != 0; break;
    case 26: o.startFloor = v == 2 ? 5 : 1; break;
    case 27: o.floorAZ = v != 0; break;
    case 28: o.saveCheck = v != 0; break;
    case 29:
        if (!text.isNull()) o.topBarOffset = leadingNumber(text.toString());
        break;
    case 30:
        o.hasCallMode = true;
        o.callMode = callModeTicks(v);
        break;
    case 31: o.startMode = v; break;
    default: break;
    }
}

// ---- Window placement -------------------------------------------------------------------------

Placement keepOnScreen(double left, double top, double w, double h, double sw, double sh) {
    if (left < 200) left = 200;
    if (left > sw - w - 200) left = sw - w - 200;
    if (top < 200) top = 200;
    if (top > sh - h - 200) top = sh - h - 200;
    return {left, top};
}

bool offPrimaryScreen(double left, double top, double w, double h, double sw, double sh) {
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(w) || !std::isfinite(h)) return true;
    return left < -std::floor(w * 0.25) || left > sw - std::floor(w * 0.75) ||
           top < -std::floor(h * 0.25) || top > sh - std::floor(h * 0.75);
}

StatusPosition readStatusText(const QString& status) {
    StatusPosition p;
    if (status.size() >= 17 && !status.startsWith('Z') && status.at(16) == 'C') {
        p.leftPx = int(leadingNumber(status.mid(17, 5)));
        p.topPx = int(leadingNumber(status.mid(22, 5)));
        p.hasPosition = p.leftPx != 0 || p.topPx != 0;
    }
    // Without a place the window is centred: the start-up's own place lies beyond the screen.
    p.centre = !p.hasPosition;
    return p;
}

QRect placeOnScreens(const QRect& frame, const QList<QRect>& screens) {
    if (screens.isEmpty()) return frame;
    qint64 bestArea = 0;
    const QRect best = platform::ui::screenHolding(frame, screens, &bestArea);
    QRect r = frame;
    if (bestArea == 0) r.moveCenter(best.center());
    if (r.right() > best.right()) r.moveRight(best.right());
    if (r.bottom() > best.bottom()) r.moveBottom(best.bottom());
    if (r.left() < best.left()) r.moveLeft(best.left());
    if (r.top() < best.top()) r.moveTop(best.top());
    return r;
}

std::optional<int> topBarInput(const QString& text) {
    static const QRegularExpression whole(R"(^\s*\d{1,3}\s*$)");
    if (!whole.match(text).hasMatch()) return std::nullopt;
    const int v = text.trimmed().toInt();
    if (v > 450) return std::nullopt;
    return v;
}

}  // namespace startup
