#include "formation_editor/Statistics.h"

#include "formation_editor/SearchQueries.h"

namespace formeditor {

int RollsProgrammed(const QString& roll) {
    if (roll.size() <= 1) return 0;
    int rolls = 0;
    for (int i = 0; i < roll.size(); ++i)
        if (roll.at(i) == u'X' && i + 5 < roll.size() && roll.at(i + 5) != u'X')
            ++rolls;
    return rolls;
}

Statistics CountStatistics(platform::Connection& conn) {
    Statistics s;
    {
        platform::Statement st(conn, QStringLiteral("SELECT FormID FROM Formations;"));
        while (st.step()) {
            const qint64 id = st.columnInt64(0);
            if (id < 361) ++s.squareFormations;
            else ++s.customFormations;
        }
    }
    {
        platform::Statement st(conn, QStringLiteral("SELECT COUNT(*) FROM HexForms;"));
        if (st.step()) s.rectangleFormations = st.columnInt64(0);
    }
    {
        platform::Statement st(conn, QStringLiteral("SELECT CallID, CGroup, Hex FROM Calls WHERE Var > -1 AND (Hex < 2 OR Hex = 2);"));
        while (st.step()) {
            if (st.columnInt64(0) <= 0) continue;
            if (st.columnInt64(2) == 2) ++s.rectangleCalls;
            else if (st.columnInt64(1) == 8) ++s.customCalls;
            else ++s.generalCalls;
        }
    }
    {
        platform::Statement st(conn, QStringLiteral("SELECT MvID, CallID, FormID, Move, Roll FROM Moves;"));
        while (st.step()) {
            const qint64 mvID = st.columnInt64(0), callID = st.columnInt64(1), formID = st.columnInt64(2);
            for (int end : ActEndIDs(st.columnText(3))) {
                ++s.squareAnimations;
                if ((end == 0 || end == 999) && mvID != 428005) ++s.withoutEnd;
                if ((callID < 601 || callID > 900) && (formID > 360 || end > 360)) ++s.programToCustom;
            }
            s.rolls += RollsProgrammed(st.columnText(4));
        }
    }
    {
        platform::Statement st(conn, QStringLiteral("SELECT Move FROM HexMoves;"));
        while (st.step())
            for (int end : ActEndIDs(st.columnText(0))) {
                ++s.rectangleAnimations;
                if (end == 0 || end == 999) ++s.withoutEnd;
            }
    }
    {
        platform::Statement st(conn, QStringLiteral("SELECT ModID FROM Modules;"));
        while (st.step()) {
            const qint64 id = st.columnInt64(0);
            if (id < 0) ++s.sampleRoutines;
            else if (id > 0) ++s.customRoutines;
        }
    }
    for (auto [table, counter] : {std::pair{"HexModules", &s.rectangleRoutines}, std::pair{"PlayMods", &s.choreoRoutines}}) {
        platform::Statement st(conn, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table) + QLatin1Char(';'));
        if (st.step()) *counter = st.columnInt64(0);
    }
    return s;
}

QString ThreeDigits(qint64 n) { return QString::number(n).rightJustified(3, u'0'); }

QString FiveDigitsGrouped(qint64 n) {
    const QString digits = QString::number(n).rightJustified(5, u'0');
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

QStringList StatisticsLines(const Statistics& s, bool maintenance) {
    QStringList l;
    l << QStringLiteral("STATISTICS") << QStringLiteral(" ");
    l << ThreeDigits(s.squareFormations) + QStringLiteral("  Square Formations")
      << ThreeDigits(s.rectangleFormations) + QStringLiteral("  RECTANGLE Formations")
      << ThreeDigits(s.customFormations) + QStringLiteral("  Custom Formations") << QStringLiteral(" ");
    l << ThreeDigits(s.generalCalls) + QStringLiteral("  General Calls") << ThreeDigits(s.rectangleCalls) + QStringLiteral("  Rectangle Calls")
      << ThreeDigits(s.customCalls) + QStringLiteral("  Custom Calls") << QStringLiteral(" ");
    l << ThreeDigits(s.sampleRoutines) + QStringLiteral("  Sample Routines") << ThreeDigits(s.customRoutines) + QStringLiteral("  Custom Routines")
      << ThreeDigits(s.rectangleRoutines) + QStringLiteral("  Rectangle Routines")
      << ThreeDigits(s.choreoRoutines) + QStringLiteral("  Choreo Routines") << QStringLiteral(" ");
    l << FiveDigitsGrouped(s.squareAnimations) + QStringLiteral("  Square Animations")
      << FiveDigitsGrouped(s.rectangleAnimations) + QStringLiteral("  Rectangle Animations")
      << FiveDigitsGrouped(s.rolls) + QStringLiteral("  Rolls programmed") << QStringLiteral(" ");
    if (s.programToCustom > 0)
        l << QString::number(s.programToCustom) + QStringLiteral("  Program Animations from/to Custom") << QStringLiteral("    Formations")
          << QStringLiteral(" ");
    if (s.withoutEnd > 0 && maintenance)
        l << QString::number(s.withoutEnd) + QStringLiteral("  Calls without End Formation (Split Mode)") << QStringLiteral(" ");
    return l;
}

}  // namespace formeditor
