#include "call_editor/core/ActCode.h"

#include "engine/FloorEngine.h"
#include "modes/asym/ArrangementTable.h"

namespace calleditor {

namespace {

using S = LabelState;

QList<S> States(int count) { return QList<S>(count, S::Available); }

// "Cleared": a label that is not unavailable becomes available.
void Clear(QList<S>& l, int i) {
    if (i >= 0 && i < l.size() && l[i] != S::Unavailable) l[i] = S::Available;
}
void ClearRange(QList<S>& l, int from, int to) {
    for (int i = from; i <= to; ++i) Clear(l, i);
}
void Select(QList<S>& l, int i) {
    if (i >= 0 && i < l.size()) l[i] = S::Selected;
}
int FirstSelected(const QList<S>& l, int from, int to) {
    for (int i = from; i <= to && i < l.size(); ++i)
        if (l[i] == S::Selected) return i;
    return -1;
}

// The position (1..half) of a dancer digit of a tag; 0 for a character that names none.
int PositionOf(QChar c, int half) {
    if (!c.isDigit()) return 0;
    int d = c.digitValue();
    if (d > half) d -= half;
    return d >= 1 && d <= half ? d : 0;
}

// The dancer numbers of a tag: square one digit each, rectangle two digits each.
QList<int> TagDancers(const QString& tag, bool rectangle) {
    QList<int> out;
    const int w = rectangle ? 2 : 1;
    for (int i = 0; i + w <= tag.size(); i += w) {
        bool ok = false;
        const int d = tag.mid(i, w).toInt(&ok);
        if (ok) out.append(d);
    }
    return out;
}

bool NumericNonZero(const QString& t) {
    bool ok = false;
    const qlonglong v = t.trimmed().toLongLong(&ok);
    return ok && v != 0;
}

QString CaptionAt(const QStringList& l, int i) { return i >= 0 && i < l.size() ? l[i] : QString(); }

}  // namespace

SettingsLabels NewSettings(bool rectangle) {
    SettingsLabels s;
    s.rectangle = rectangle;
    s.arr = States(rectangle ? 9 : 7);
    s.act = States(rectangle ? 16 : 17);
    s.name = States(rectangle ? 11 : 8);
    s.actTag = QStringList(s.act.size());
    s.nameTag = QStringList(s.name.size());
    const QString all = rectangle ? QStringLiteral("123456") : QStringLiteral("1234");
    s.actTag[0] = all;
    s.actTag[14] = all;
    s.nameTag[0] = all;
    s.arr[0] = S::Selected;
    s.act[0] = S::Selected;
    return s;
}

const SettingsCaptions& SquareCaptions() {
    static const SettingsCaptions c{
        {"ALL", "NORMAL", "1/2 SASH", "ARKY 3", "ARKY 4", "ARKY 1", "ARKY 2"},
        {"ALL", "HD", "SD", "CT", "END", "VCT", "VEND", "INF", "OUTF", "BX", "BL", "BS", "GS", "CPL", "8", "TWC", "ANYHND"},
        {"ALL", "Bx 1+3", "Bl 1+3", "Bx 2+4", "Bl 2+4", "CPL.1", "CPL.2", "COUPLED"},
        {"ALL", "#1", "#2", "#3", "#4", "CT", "END", "INF", "OUTF"},
        {0, 1, 2, 3, 4, 5, 6, 7, 8}};
    return c;
}

const SettingsCaptions& RectangleCaptions() {
    static const SettingsCaptions c{
        {"ALL", "N", "1/2", "A I", "A II", "A III", "A IV", "A V", "A VI"},
        {"ALL", "CT8", "OUT4", "CT6", "OUT6", "CT10", "OUT8", "INF", "OUTF", "Bx", "Bl", "BS", "GS", "CPL", "12", "twc"},
        {"ALL", "Bx 1+4", "Bl 1+4", "Bx 2+5", "Bl 2+5", "Bx 3+6", "Bl 3+6", "1", "2", "3", "CPD"},
        {},
        {0, 1, 2, 3, 4, 5, 6, 7, 8}};
    return c;
}

const QStringList& ArrangementTips(bool rectangle) {
    static const QStringList square{"GOOD FOR ALL ARRANGEMENTS", "NORMAL ARRANGEMENT ONLY", "1/2 SASH.  ARRANGEMENT ONLY",
                                    "ARKY 3 ARRANGEMENT ONLY", "ARKY 4 ARRANGEMENT ONLY", "ARKY 1 ARRANGEMENT ONLY",
                                    "ARKY 2 ARRANGEMENT ONLY"};
    static const QStringList rect{"GOOD FOR ALL ARRANGEMENTS", "ALL NORMAL", "ALL 1/2 SASHAY", "CTS 1/2 SASH. ENDS NORMAL",
                                  "CTS NORMAL, ENDS 1/2 SASH", "CTS ARKY 3, ENDS NORMAL", "CTS ARKY 4, ENDS NORMAL",
                                  "CTS ARKY 3, ENDS 1/2 SASH", "CTS ARKY 4, ENDS 1/2 SASH"};
    return rectangle ? rect : square;
}

const QStringList& ActiveTips(bool rectangle) {
    static const QStringList square{"ALL DANCERS ACTIVE", "HEADS ACTIVE", "SIDES ACTIVE", "CENTERS ACTIVE",
                                    "ENDS (OUTSIDES) ACTIVE", "VERY CENTERS ACTIVE", "VERY ENDS ACTIVE", "INFACERS ACTIVE",
                                    "OUTFACERS ACTIVE", "BEAUX ACTIVE", "BELLES ACTIVE", "BOYS ACTIVE", "GIRLS ACTIVE",
                                    "ACTIVE DANCERS AS COUPLES", "ALL 4 CPLS. / ALL 8  (A-2)", "THOSE WHO CAN", "ANY HAND (A)"};
    static const QStringList rect{"ALL DANCERS ACTIVE", "", "", "", "", "", "", "INFACERS ACTIVE", "OUTFACERS ACTIVE",
                                  "BEAUX ACTIVE", "BELLES ACTIVE", "BOYS ACTIVE", "GIRLS ACTIVE",
                                  "ACTIVE DANCERS AS COUPLES", "ALL 6 CPLS.", "THOSE WHO CAN"};
    return rectangle ? rect : square;
}

const QStringList& MoverTips(bool rectangle) {
    static const QStringList square{"MOVE ALL", "MOVE LEFT DANCER IN CPLS. 1 & 3", "MOVE RIGHT DANCER IN CPLS. 1 & 3",
                                    "MOVE LEFT DANCER IN CPLS. 2 & 4", "MOVE RIGHT DANCER IN CPLS. 2 & 4",
                                    "MOVE COUPLES 1 & 3  (IF DEFINED)", "MOVE COUPLES 2 & 4  (IF DEFINED)",
                                    "MOVE SELECTED DANCERS JOINTLY"};
    static const QStringList rect{"MOVE ALL", "", "", "", "", "", "", "", "", "", "MOVE SELECTED DANCERS JOINTLY"};
    return rectangle ? rect : square;
}

// ---- Panel clicks ----------------------------------------------------------------------------------------

void ActClick(SettingsLabels& s, int index, int startFormID) {
    const int last = static_cast<int>(s.act.size()) - 1;   // 16, rectangle 15
    if (index < 0 || index > last) return;
    s.x = S::Available;
    if (s.act[index] == S::Unavailable) return;
    for (int i = 14; i <= last; ++i)
        if (s.act[i] == S::Selected) s.act[i] = S::Available;
    if (index == 0) {
        ClearRange(s.act, 0, last);
        Select(s.act, 0);
    } else if (index <= 12) {
        Clear(s.act, 0);
        const int from = index <= 6 ? 1 : 7, to = index <= 6 ? 6 : 12;
        if (s.act[index] == S::Selected) {
            s.act[index] = S::Available;
        } else {
            ClearRange(s.act, from, to);
            Select(s.act, index);
        }
    } else if (index == 13) {
        if (s.act[13] == S::Selected) {
            s.act[13] = S::Available;
        } else {
            bool refused = false;
            const bool exempt = !s.rectangle && startFormID >= 245 && startFormID <= 248;
            if (!exempt)
                for (int i = 1; i <= 10; ++i) {
                    if (!s.actSel(i)) continue;
                    const int len = static_cast<int>(s.actTag[i].size());
                    if (i == 9 || i == 10 || (s.rectangle ? len < 2 : len != 2)) refused = true;
                }
            if (!refused) Select(s.act, 13);
        }
    } else if (index == 14) {
        ClearRange(s.act, 1, last);
        Select(s.act, 14);
        Clear(s.act, 0);
    }
    bool any = false;
    for (int i = 1; i <= last; ++i)
        if (i != 13 && s.actSel(i)) any = true;
    if (!any) Select(s.act, 0);
    if (index == 15 || (index == 16 && !s.rectangle)) {
        ClearRange(s.act, 5, 12);
        Clear(s.act, 0);
        Clear(s.act, 14);
        Select(s.act, index);
    }
}

void SetNames(SettingsLabels& s) {
    const int half = s.half();
    const int positions = s.rectangle ? 9 : 6;   // labels 0..6 square, 0..9 rectangle become unavailable
    for (int i = 0; i <= positions; ++i) s.name[i] = S::Unavailable;
    const int coupled = s.rectangle ? 10 : 7;
    s.name[coupled] = S::Available;
    QList<bool> allowed(half + 1, false);
    if (s.actSel(0)) {
        for (int k = 1; k <= half; ++k) allowed[k] = true;
        if (s.rectangle) s.name[0] = S::Available;
    } else {
        const int role = FirstSelected(s.act, 1, 6);
        const int type = FirstSelected(s.act, 7, 12);
        if (role > 0) {
            for (QChar c : s.actTag[role])
                if (const int p = PositionOf(c, half)) allowed[p] = true;
            if (type > 0) {
                QList<bool> inType(half + 1, false);
                for (QChar c : s.actTag[type])
                    if (const int p = PositionOf(c, half)) inType[p] = true;
                for (int k = 1; k <= half; ++k) allowed[k] = allowed[k] && inType[k];
            }
        } else if (type > 0) {
            for (QChar c : s.actTag[type])
                if (const int p = PositionOf(c, half)) allowed[p] = true;
        }
    }
    for (int k = 1; k <= half; ++k)
        if (allowed[k]) s.name[k] = S::Available;
    // The couple labels: every position of their dancers allowed.
    const int pairFrom = s.rectangle ? 7 : 5, pairTo = s.rectangle ? 9 : 6;
    for (int i = pairFrom; i <= pairTo; ++i) {
        const QList<int> ds = TagDancers(s.nameTag[i], s.rectangle);
        if (ds.isEmpty()) continue;
        bool ok = true;
        for (int d : ds) {
            const int p = d > half ? d - half : d;
            if (p < 1 || p > half || s.name[p] != S::Available) ok = false;
        }
        if (ok) s.name[i] = S::Available;
    }
    if (s.actSel(14))
        for (int k = 1; k <= half; ++k) s.name[k] = S::Available;
}

bool NameClick(SettingsLabels& s, int index) {
    const int last = static_cast<int>(s.name.size()) - 1;
    if (index < 0 || index > last) return false;
    if (!s.rectangle) {
        if (index != 7) s.x = S::Available;
        if (s.name[index] == S::Selected) {
            s.name[index] = S::Available;
            return true;
        }
        switch (index) {
        case 0: Select(s.name, 0); ClearRange(s.name, 1, 7); break;
        case 1: case 2: case 3: case 4: Select(s.name, index); Clear(s.name, 0); ClearRange(s.name, 5, 7); break;
        case 5: Select(s.name, 5); ClearRange(s.name, 0, 4); ClearRange(s.name, 6, 7); break;
        case 6: Select(s.name, 6); ClearRange(s.name, 0, 5); Clear(s.name, 7); break;
        case 7: {
            QString tag;
            for (int k = 1; k <= 4; ++k)
                if (s.nameSel(k)) tag += QString::number(k);
            if (tag.isEmpty()) {
                if (s.nameSel(5)) tag = s.nameTag[5];
                else if (s.nameSel(6)) tag = s.nameTag[6];
            } else if (s.x == S::Selected) {
                tag = tag.left(1) + QString::number(tag.right(1).toInt() + 4);
            }
            s.nameTag[7] = tag;
            if (tag.size() != 2) return false;
            Select(s.name, 7);
            break;
        }
        }
        return true;
    }
    if (index != 10) s.x = S::Available;
    if (s.name[index] == S::Selected) {
        s.name[index] = S::Available;
        return true;
    }
    if (index == 0) {
        Select(s.name, 0);
        ClearRange(s.name, 1, 10);
    } else if (index <= 6) {
        Select(s.name, index);
        Clear(s.name, 0);
        ClearRange(s.name, 7, 10);
    } else if (index <= 9) {
        s.nameTag[10] = s.nameTag[index];
        ClearRange(s.name, 0, 10);
        Select(s.name, index);
    } else {
        QString tag;
        const int couple = FirstSelected(s.name, 7, 9);
        if (couple > 0) {
            s.nameTag[10] = s.nameTag[couple];
            return true;
        }
        for (int k = 1; k <= 6; ++k)
            if (s.nameSel(k)) tag += QString::number(k).rightJustified(2, u'0');
        if (tag.size() != 4) {
            s.nameTag[10].clear();
            return true;
        }
        if (s.x == S::Selected) tag = tag.left(2) + QString::number(tag.mid(2, 2).toInt() + 6).rightJustified(2, u'0');
        s.nameTag[10] = tag;
        Select(s.name, 10);
    }
    return true;
}

void ChArrLab(SettingsLabels& s, int index) {
    for (S& a : s.arr) a = S::Available;
    Select(s.arr, index);
}

void GetActives(SettingsLabels& s, const FormationGroups& f) {
    const int half = s.half();
    s.x = S::Available;
    const QString all = s.rectangle ? QStringLiteral("123456") : QStringLiteral("1234");
    s.actTag[0] = all;
    const int lastTag = s.rectangle ? 15 : 12;
    for (int i = 1; i <= lastTag; ++i) s.actTag[i].clear();
    if (s.rectangle)
        for (int i = 7; i <= 9; ++i) s.nameTag[i].clear();
    for (int i = 1; i <= 10; ++i) {
        const QString col = i - 1 < f.groups.size() ? f.groups[i - 1].trimmed() : QString();
        s.actTag[i] = col;
        if (!NumericNonZero(col)) {
            s.act[i] = S::Unavailable;
            s.actTag[i].clear();
        } else if (s.act[i] == S::Selected) {
            Clear(s.act, 0);
        } else {
            s.act[i] = S::Available;
        }
    }
    for (int k = 1; k <= half && k - 1 < f.sexes.size(); ++k) s.nameTag[k] = f.sexes[k - 1];
    if (s.rectangle) {
        const QString pairs = f.pairs.value(0).trimmed();
        if (NumericNonZero(pairs))
            for (int i = 0; i < 3; ++i) s.nameTag[7 + i] = pairs.mid(4 * i, 4);
    } else {
        for (int i = 0; i < 2; ++i) {
            const QString p = f.pairs.value(i).trimmed();
            s.nameTag[5 + i] = NumericNonZero(p) ? QString::number(p.toLongLong()) : QString();
        }
    }
    if (s.actSel(13))
        for (int i = 1; i <= 10; ++i)
            if (s.actSel(i) && (s.rectangle ? s.actTag[i].size() < 2 : s.actTag[i].size() != 2)) s.act[13] = S::Available;
    QString boys, girls;
    for (int k = 1; k <= half; ++k) {
        if (s.nameTag[k] == u"1") boys += QString::number(k);
        if (s.nameTag[k] == u"2") girls += QString::number(k);
    }
    s.actTag[11] = boys;
    s.actTag[12] = girls;
    s.actTag[14] = all;
}

// ---- Act codes ---------------------------------------------------------------------------------------------

ActCodeBuild GetActCode(SettingsLabels& s) {
    ActCodeBuild b;
    const int arr = FirstSelected(s.arr, 0, static_cast<int>(s.arr.size()) - 1);
    if (arr < 0) return b;
    int64_t head = (arr + 1) * 1000;
    const int role = FirstSelected(s.act, 1, 6);
    if (role > 0) head += role * 100;
    static const int qualifiers[][2] = {{7, 10}, {8, 20}, {11, 50}, {12, 60}, {9, 70}, {10, 80}, {15, 30}, {16, 40}};
    for (const auto& q : qualifiers) {
        if (s.rectangle && q[0] == 16) continue;
        if (s.actSel(q[0])) {
            head += q[1];
            break;
        }
    }
    if (s.actSel(13)) head += 1;
    else if (s.actSel(14)) head += 2;
    if (head % 1000 == 0) Select(s.act, 0);

    const int half = s.half();
    auto flag = [&](int d) {
        if (d >= 1 && d <= 2 * half) b.moves[d] = true;
    };
    auto opposite = [&](int d) { return d > half ? d - half : d + half; };
    QString mover;
    const bool coupled = s.rectangle ? (s.nameSel(7) || s.nameSel(8) || s.nameSel(9) || s.nameSel(10)) : s.nameSel(7);
    if (coupled) {
        const QString& tag = s.nameTag[s.rectangle ? 10 : 7];
        for (int d : TagDancers(tag, s.rectangle)) flag(d);
        for (int k = 1; k <= half; ++k) mover += b.moves[k] ? u'5' : b.moves[k + half] ? u'6' : u'4';
        b.coupled = true;
        b.pair = tag;
    } else {
        const QList<int> tagLabels = s.rectangle ? QList<int>{0} : QList<int>{0, 5, 6};
        for (int m : tagLabels) {
            if (!s.nameSel(m)) continue;
            for (QChar c : s.nameTag[m]) {
                if (!c.isDigit()) continue;
                const int d = c.digitValue();
                if (d < 1 || d > 2 * half) continue;
                flag(d);
                flag(opposite(d));
            }
        }
        for (int k = 1; k <= half; ++k)
            if (s.nameSel(k)) {
                flag(k);
                flag(k + half);
            }
        for (int k = 1; k <= half; ++k) mover += b.moves[k] ? u'1' : u'0';
    }
    b.code = JoinActCode(static_cast<int>(head), mover, s.rectangle);
    b.ok = b.code != 0;
    return b;
}

ActCodeBuild AsymActCode(const AsymSelection& a) {
    ActCodeBuild b;
    int head = a.allArrangements ? 1000 : 1000 + 10 * a.regMask;
    head += a.group;
    if (head < 1000 || head > 9999) return b;
    int mask = 0;
    if (a.allDancers) {
        mask = 255;
        for (int j = 1; j <= 8; ++j) b.moves[j] = true;
    } else {
        for (int j = 1; j <= 8; ++j)
            if (a.dancers[j]) {
                mask |= 1 << (j - 1);
                b.moves[j] = true;
            }
    }
    b.code = static_cast<int64_t>(head) * 10000 + mask * 10;
    b.ok = true;
    return b;
}

QString FormatActCode(int64_t code, bool rectangle) {
    if (code < 0) return QString();
    return QString::number(code).rightJustified(rectangle ? 10 : 8, u'0');
}

int ActHeadOf(int64_t code, bool rectangle) {
    if (code <= 0) return 0;
    return static_cast<int>(code / (rectangle ? 1000000 : 10000));
}

QString MoverCodeOf(int64_t code, bool rectangle) {
    const int w = rectangle ? 6 : 4;
    if (code <= 0) return QString(w, u'0');
    return QString::number(code % (rectangle ? 1000000 : 10000)).rightJustified(w, u'0');
}

int64_t JoinActCode(int head, const QString& mover, bool rectangle) {
    const int w = rectangle ? 6 : 4;
    if (head < 1000 || head > 9999 || mover.size() != w) return 0;
    for (QChar c : mover)
        if (!c.isDigit()) return 0;
    return static_cast<int64_t>(head) * (rectangle ? 1000000 : 10000) + mover.toLongLong();
}

QString MoverFlags(int mask) {
    const QString m = engine::YMask(mask);
    return m.size() == 8 ? m : QString(8, u'0');
}

// ---- Texts ---------------------------------------------------------------------------------------------------

QString ArrangementShortName(int mask, const SettingsCaptions& c) {
    const asym::Arrangement a = asym::Lookup(mask);
    if (a.region == 1) return QStringLiteral("I-") + QString::number(mask);
    if (a.region == 2) return QStringLiteral("II-") + QString::number(mask);
    if (a.symmetric > 0) {
        const int label = c.arrDigits[a.symmetric];
        const QString caption = CaptionAt(c.arr, label);
        if (label >= 1 && !caption.isEmpty()) return QStringLiteral("0 ") + caption;
    }
    return QStringLiteral("0 ALL");
}

ActNames LoadNames(int64_t code, bool asym, bool rectangle, const SettingsCaptions& c, const QStringList& pairs) {
    ActNames n;
    const int width = rectangle ? 10 : 8;
    if (code <= 0 || QString::number(code).size() > width) return n;
    const QString t = FormatActCode(code, rectangle);
    auto d = [&](int i) { return t[i - 1].digitValue(); };   // digit i, 1-based
    const int half = rectangle ? 6 : 4;
    const QString mover = t.mid(4);

    if (asym && !rectangle) {
        const int mask = t.left(3).toInt() - 100;
        n.header = ArrangementShortName(mask, c) + QStringLiteral(" /") + CaptionAt(c.xLab, d(4)) + QStringLiteral(" active");
        const int moverMask = t.mid(4, 3).toInt();
        if (moverMask == 255) {
            n.move = QStringLiteral("move ALL");
        } else {
            QString m = QStringLiteral("move ");
            const QString flags = MoverFlags(moverMask);
            for (int j = 1; j <= 8; ++j)
                if (flags[j - 1] == u'1') m += QStringLiteral("Dcr.") + QString::number(j) + QStringLiteral(" &");
            n.move = m.chopped(2);
        }
        return n;
    }

    // Header.
    QString arrangement;
    if (d(1) >= 1) {
        const QString cap = CaptionAt(c.arr, d(1) - 1);
        if (!cap.isEmpty()) arrangement = cap + u' ';
    }
    QString g;
    auto item = [&](int label) {
        const QString cap = CaptionAt(c.act, label);
        if (!cap.isEmpty()) g += u' ' + cap + u'/';
    };
    if (d(2) >= 1 && d(2) <= 6) item(d(2));
    switch (d(3)) {
    case 1: case 2: case 5: case 6: item(d(3) + 6); break;
    case 3: item(15); break;
    case 4: if (!rectangle) item(16); break;
    case 7: case 8: item(d(3) + 2); break;
    default: break;
    }
    if (d(4) == 1) {
        if (!g.isEmpty()) g += QStringLiteral(" CPL/");
        else g = QStringLiteral(" ALL CPL/");
    } else if (d(4) == 2) {
        g = rectangle ? QStringLiteral(" 12/") : QStringLiteral(" 8/");
    }
    if (g.isEmpty()) g = QStringLiteral(" ALL /");
    n.header = arrangement + g.chopped(1) + QStringLiteral(" active");

    // Move text.
    int sum = 0;
    for (QChar ch : mover) sum += ch.digitValue();
    const bool coupled = rectangle ? sum >= 7 : mover.toInt() > 4000;
    auto label = [&](int dancer) { return CaptionAt(c.name, dancer > half ? dancer - half : dancer); };
    if (coupled) {
        QList<int> ds;
        for (int k = 1; k <= half; ++k) {
            if (mover[k - 1] == u'5') ds.append(k);
            else if (mover[k - 1] == u'6') ds.append(k + half);
        }
        const int w = rectangle ? 2 : 1;
        QString pair;
        for (int x : ds) pair += QString::number(x).rightJustified(w, u'0');
        QString reversed;
        for (int i = static_cast<int>(ds.size()) - 1; i >= 0; --i) reversed += QString::number(ds[i]).rightJustified(w, u'0');
        for (int i = 0; i < pairs.size(); ++i) {
            if (!pair.isEmpty() && (pairs[i] == pair || pairs[i] == reversed)) {
                n.move = QStringLiteral("move CPL.%1 ").arg(i + 1);
                return n;
            }
        }
        if (ds.isEmpty()) {
            n.move = QStringLiteral("mov");
            return n;
        }
        n.move = QStringLiteral("move ") + label(ds.first()) + QStringLiteral(" &") + label(ds.last()) + QStringLiteral(" &AS CPL. ");
        return n;
    }
    if (mover == QString(half, u'1')) {
        n.move = QStringLiteral("move ALL");
        return n;
    }
    static const char* const squareNames[] = {"BEAUX 1+3", "BELLE 1+3", "BEAUX 2+4", "BELLE 2+4"};
    QString m = QStringLiteral("move ");
    for (int k = 1; k <= half; ++k)
        if (mover[k - 1] == u'1') m += (rectangle ? CaptionAt(c.name, k) : QString::fromLatin1(squareNames[k - 1])) + QStringLiteral(" & ");
    n.move = m.chopped(2);
    return n;
}

ActNames ComposeNames(const SettingsLabels& s, const SettingsCaptions& c) {
    ActNames n;
    QString h;
    const int arr = FirstSelected(s.arr, 0, static_cast<int>(s.arr.size()) - 1);
    if (arr >= 0) h = CaptionAt(c.arr, arr) + u' ';
    for (int i = 0; i < s.act.size(); ++i)
        if (s.actSel(i)) h += u' ' + CaptionAt(c.act, i) + u'/';
    if (!h.isEmpty()) h.chop(1);
    n.header = h + QStringLiteral(" active");

    QString m = QStringLiteral("move ");
    if (!s.rectangle) {
        static const char* const names[] = {nullptr, "BEAUX 1+3", "BELLE 1+3", "BEAUX 2+4", "BELLE 2+4"};
        for (int i = 0; i <= 6; ++i)
            if (s.nameSel(i)) m += (i >= 1 && i <= 4 ? QString::fromLatin1(names[i]) : CaptionAt(c.name, i)) + QStringLiteral(" & ");
        if (s.nameSel(7)) m = m.chopped(2) + CaptionAt(c.name, 7) + QStringLiteral(" & ");
    } else {
        for (int i = 0; i <= 9; ++i)
            if (s.nameSel(i)) m += (i >= 7 ? QStringLiteral("Cpl ") : QString()) + CaptionAt(c.name, i) + QStringLiteral(" & ");
        if (s.nameSel(10)) m = m.chopped(2) + QStringLiteral("cpld & ");
    }
    n.move = m.chopped(2);
    return n;
}

ActNames ComposeAsymNames(const AsymSelection& a, int region, const QString& arrCaption, const QString& bridgeCaption,
                          const SettingsCaptions& c) {
    static const char* const regions[] = {"0", "I", "II"};
    ActNames n;
    QString t = QString::fromLatin1(regions[region >= 0 && region <= 2 ? region : 0]);
    if (!arrCaption.isEmpty()) t += u' ' + arrCaption + u' ';
    if (!bridgeCaption.isEmpty()) t += u'-' + bridgeCaption + u' ';
    else t += u'-' + QString::number(a.regMask);
    t += QStringLiteral(" /") + CaptionAt(c.xLab, a.group) + QStringLiteral(" active");
    n.header = t;
    QString m = QStringLiteral("move ");
    if (a.allDancers) m += QStringLiteral("ALL & ");
    for (int j = 1; j <= 8; ++j)
        if (a.dancers[j]) m += QStringLiteral("Dcr.") + QString::number(j) + QStringLiteral(" & ");
    n.move = m.chopped(2);
    return n;
}

ArrangementLabels ArrRev(const QString& arrCode, const QString& rev) {
    static const char* const captions[] = {"", "NORMAL", "1/2 SASH", "ARKY 3", "ARKY 4", "ARKY 1", "ARKY 2"};
    static const double tops[] = {0, 855, 1125, 1935, 2205, 1395, 1665};
    ArrangementLabels out;
    for (int i = 1; i <= 6; ++i) {
        out.caption[i] = QString::fromLatin1(captions[i]);
        out.top[i] = tops[i];
    }
    if (rev.trimmed().isEmpty()) return out;
    auto digit = [](const QString& t, int i) {
        return i - 1 < t.size() && t[i - 1].isDigit() ? t[i - 1].digitValue() : 0;
    };
    for (int i = 1; i <= 6; ++i) {
        const int a = digit(arrCode, i), r = digit(rev, i);
        if (a < 1 || a > 6 || r < 1 || r > 6) continue;   // names no label
        const int from = a == r ? a : r;
        out.caption[a] = QString::fromLatin1(captions[from]);
        out.top[a] = tops[from];
        if (a != r && r == 1) out.normalLabel = a;
    }
    return out;
}

}  // namespace calleditor
