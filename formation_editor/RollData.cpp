#include "formation_editor/RollData.h"

#include <QList>
#include <QPair>

namespace formeditor {

std::optional<RollEntry> ReadRollCode(const QString& value, const QString& head) {
    if (head.size() != 4) return std::nullopt;
    const int at = static_cast<int>(value.indexOf(QLatin1Char('X') + head));
    if (at < 0) return std::nullopt;
    const int after = at + 5;
    RollEntry e;
    if (after >= value.size() || value.at(after) == u'X') return e;   // a short code
    if (after + 8 > value.size()) return std::nullopt;                // cut short
    for (int i = 0; i < 4; ++i) {
        const QChar c = value.at(after + i);
        if (c < u'0' || c > u'2') return std::nullopt;
        e.turns[i] = e.turns[i + 4] = c.unicode() - u'0';
    }
    bool ok = false;
    e.endFormID = value.mid(after + 4, 3).toInt(&ok);
    if (!ok) return std::nullopt;
    const QChar o = value.at(after + 7);
    if (o != u'0' && o != u'1') return std::nullopt;
    e.quarterTurned = o == u'1';
    e.marked = true;
    return e;
}

QString CleanedRoll(const QString& value) {
    if (value.isEmpty() || value == QStringLiteral("X")) return value;
    int counter = 0;
    for (const QChar c : value) {
        counter = c == u'X' ? 0 : counter + 1;
        if (counter > 5) return value;
    }
    return QStringLiteral("X");
}

RollPanelLabels RollPanelAfterRoll(const QString& marks, const std::array<int16_t, 8>& startIDs,
                                   const std::optional<std::array<int16_t, 8>>& endIDs) {
    RollPanelLabels out;
    std::array<QChar, 4> mark{};
    for (int i = 0; i < 4; ++i) {
        mark[i] = i < marks.size() && (marks[i] == u'1' || marks[i] == u'2') ? marks[i] : QChar(u'0');
        out.tags[i] = QString(mark[i]) + QString::number(startIDs[i]).rightJustified(2, u'0');
    }
    if (!endIDs) return out;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 8; ++j) {
            if ((*endIDs)[j] != startIDs[i]) continue;
            out.captions[j % 4] = mark[i] == u'1' ? QStringLiteral("L") : mark[i] == u'2' ? QStringLiteral("R") : QString();
            break;
        }
    }
    return out;
}

std::optional<int> CleanRollData(platform::Connection& conn) {
    int changed = 0;
    const bool ok = platform::inTransaction(conn, [&] {
        QList<QPair<qint64, QString>> rows;
        {
            platform::Statement st(conn, QStringLiteral("SELECT MvID, Roll FROM Moves WHERE Roll IS NOT NULL AND Roll <> '' AND Roll <> 'X';"));
            if (!st.ok()) return false;
            while (st.step()) rows.append({st.columnInt64(0), st.columnText(1)});
            if (!st.done()) return false;   // a read refused part way: nothing is cleaned
        }
        for (const auto& [mvID, roll] : rows) {
            const QString cleaned = CleanedRoll(roll);
            if (cleaned == roll) continue;
            platform::Statement up(conn, QStringLiteral("UPDATE Moves SET Roll = ? WHERE MvID = ?;"));
            up.bind(1, cleaned);
            up.bind(2, mvID);
            if (!up.exec()) return false;
            ++changed;
        }
        return true;
    });
    if (!ok) return std::nullopt;
    return changed;
}

}  // namespace formeditor
