#include "formation_editor/MoveTransfer.h"

#include "call_editor/core/MoveCode.h"
#include "engine/MoveCheck.h"

namespace formeditor {

QString RetargetedMove(const QString& source, int target) {
    return QStringLiteral("%1").arg(target, 3, 10, QLatin1Char('0')) + source.mid(3);
}

std::optional<QString> FilterActs(const QString& text, const QString& digits) {
    const QString keep = digits.trimmed();
    if (keep.isEmpty()) return text;
    QString t = text;
    int i = 0;
    while (i < t.size()) {
        if (t.at(i) != u'X') {
            ++i;
            continue;
        }
        const QChar second = i + 2 < t.size() ? t.at(i + 2) : QChar();
        if (!second.isNull() && keep.contains(second)) {
            ++i;
            continue;
        }
        const qsizetype next = t.indexOf(u'X', i + 1);
        t.remove(i, (next < 0 ? t.size() : next) - i);
    }
    if (t.size() < 5) return std::nullopt;
    return t;
}

std::optional<QString> SwitchedMover(const QString& mover, const QString& switchText, int width) {
    if (switchText.size() != 6) return std::nullopt;
    QString out;
    for (const QChar c : switchText) {
        if (!c.isDigit()) return std::nullopt;
        const int d = c.digitValue();
        if (d > width || d > mover.size()) return std::nullopt;
        out += d < 1 ? QChar(u'0') : mover.at(d - 1);
    }
    return out;
}

std::optional<QString> SwitchedActives(const QString& text, const QString& switchText) {
    QString t = text;
    for (qsizetype y = t.indexOf(u'Y', 3); y >= 0; y = t.indexOf(u'Y', y + 1)) {
        if (y + 7 > t.size()) return std::nullopt;
        const std::optional<QString> code = SwitchedMover(t.mid(y + 1, 6), switchText, 6);
        if (!code) return std::nullopt;
        t.replace(y + 1, 6, *code);
    }
    return t;
}

QList<QPair<int, int>> MaskedParts(const QString& text, const QString& mask) {
    QList<QPair<int, int>> parts;
    for (qsizetype y = text.indexOf(u'Y', 3); y >= 0; y = text.indexOf(u'Y', y + 1)) {
        const QString code = text.mid(y + 1, 6);
        bool hit = false;
        for (int k = 0; k < code.size() && k < mask.size(); ++k) hit |= code.at(k) == u'1' && mask.at(k) == u'1';
        const qsizetype z = text.indexOf(u'Z', y + 1);
        if (hit && z > y) parts.append({static_cast<int>(y), static_cast<int>(z - y + 1)});
    }
    return parts;
}

std::optional<QString> WidenedToRectangle(const QString& text, const QString& switchText) {
    calleditor::MoveCodeResult read = calleditor::ReadMoveCode(text, calleditor::SquareCode);
    if (!read.ok) return std::nullopt;
    bool numeric = false;
    const bool switching = switchText.size() == 6 && switchText.toInt(&numeric) > 0 && numeric;
    for (calleditor::ActBlock& b : read.code.blocks) {
        b.endString = b.endString.left(4);
        for (calleditor::MovePart& p : b.moves) {
            if (!switching) {
                p.mover = QStringLiteral("00") + p.mover;
                continue;
            }
            QString code;
            for (const QChar c : switchText) {
                const int d = c.digitValue();
                code += d >= 1 && d <= 4 && d <= p.mover.size() ? p.mover.at(d - 1) : QChar(u'0');
            }
            p.mover = code;
        }
    }
    const calleditor::WrittenCode written = calleditor::WriteMoveCode(read.code, calleditor::RectangleCode);
    if (!written.ok) return std::nullopt;
    return written.text;
}

namespace {

const char* movesTable(bool rectangle) { return rectangle ? "HexMoves" : "Moves"; }

std::optional<QString> moveText(platform::Connection& conn, bool rectangle, int32_t mvID) {
    platform::Statement st(conn, QStringLiteral("SELECT Move FROM ") + QLatin1String(movesTable(rectangle)) + QStringLiteral(" WHERE MvID = ?;"));
    st.bind(1, mvID);
    if (!st.step()) return std::nullopt;
    return st.columnText(0);
}

bool reachesItsEnds(const platform::ConnectionPtr& conn, bool rectangle, const QString& text, int target) {
    const engine::MoveCheckReport r = engine::CheckMoveCode(conn, rectangle, text, static_cast<int16_t>(target));
    return r.ok && !r.blocks.isEmpty() && r.allMatch();
}

// True when the target move already holds one of the source's acts (same marker and act head):
// appending it would store that act twice. A code that cannot be read counts as shared.
bool holdsAnActOf(const QString& present, const QString& source, bool rectangle) {
    const calleditor::MoveCodeLayout& layout = rectangle ? calleditor::RectangleCode : calleditor::SquareCode;
    const calleditor::MoveCodeResult target = calleditor::ReadMoveCode(present, layout);
    const calleditor::MoveCodeResult added = calleditor::ReadMoveCode(source, layout);
    if (!target.ok || !added.ok) return true;
    for (const calleditor::ActBlock& a : added.code.blocks)
        for (const calleditor::ActBlock& b : target.code.blocks)
            if (a.marker == b.marker && a.head == b.head) return true;
    return false;
}

}  // namespace

TransferResult CopyMoves(const platform::ConnectionPtr& conn, bool rectangle, const TransferRequest& request) {
    TransferResult result;
    struct Write {
        int32_t mvID;
        int callID;
        QString text;
        bool append;
    };
    QList<Write> writes;
    for (const int32_t source : request.sources) {
        const int callID = source / 1000;
        if (callID == 0) continue;
        if (source % 1000 == request.target && !request.squareSource) {
            result.sameStart = true;
            return result;
        }
        const std::optional<QString> text = moveText(*conn, rectangle && !request.squareSource, source);
        if (!text) continue;
        const std::optional<QString> filtered = request.appendToExisting ? FilterActs(*text, request.filter) : text;
        if (!filtered) {
            result.filteredOut.append(source);
            continue;
        }
        const int32_t newID = callID * 1000 + request.target;
        const std::optional<QString> present = moveText(*conn, rectangle, newID);
        QString stored;
        if (present && (!request.appendToExisting || holdsAnActOf(*present, *filtered, rectangle))) {
            result.existing.append(newID);
            continue;
        }
        stored = present ? *present + filtered->mid(3) : RetargetedMove(*filtered, request.target);
        if (request.modify) {
            const std::optional<QString> modified = request.modify(stored);
            if (!modified) {
                result.unmodified.append(newID);
                continue;
            }
            stored = *modified;
        }
        if (!reachesItsEnds(conn, rectangle, stored, request.target)) {
            result.unreached.append(newID);
            continue;
        }
        writes.append({newID, callID, stored, present.has_value()});
    }
    const bool ok = platform::inTransaction(*conn, [&] {
        for (const Write& w : writes) {
            const QString table = QLatin1String(movesTable(rectangle));
            platform::Statement st(*conn, w.append ? QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Move = ? WHERE MvID = ?;")
                                                   : QStringLiteral("INSERT INTO ") + table +
                                                         QStringLiteral(" (Move, MvID, CallID, FormID) VALUES (?, ?, ?, ?);"));
            st.bind(1, w.text);
            st.bind(2, w.mvID);
            if (!w.append) {
                st.bind(3, w.callID);
                st.bind(4, static_cast<int>(w.mvID % 1000));
            }
            if (!st.exec()) return false;
        }
        return true;
    });
    if (!ok) {
        result.failed = true;
        return result;
    }
    for (const Write& w : writes) (w.append ? result.appended : result.stored).append(w.mvID);
    return result;
}

}  // namespace formeditor
