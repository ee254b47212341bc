#include "call_editor/core/MoveTable.h"

#include "shell/Globals.h"

#include <algorithm>

namespace calleditor {

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

const MoveSlot& MoveTable::slot(int s) const {
    static const MoveSlot none;
    return ValidSlot(s) ? slots_[s] : none;
}

MoveSlot* MoveTable::at(int s) { return ValidSlot(s) ? &slots_[s] : nullptr; }

int MoveTable::count() const {
    int n = 0;
    for (int s = 1; s <= Capacity; ++s)
        if (slots_[s].actCode != 0) ++n;
    return n;
}

int MoveTable::firstFree() const {
    for (int s = 1; s <= Capacity; ++s)
        if (slots_[s].actCode == 0) return s;
    return 0;
}

void MoveTable::clear() {
    for (MoveSlot& m : slots_) m = MoveSlot{};
}

int MoveTable::add(const MoveSlot& m) {
    const int s = firstFree();
    if (s == 0 || m.actCode == 0) return 0;
    slots_[s] = m;
    return s;
}

void MoveTable::remove(const QList<int>& gone) {
    QList<MoveSlot> kept;
    for (int s = 1; s <= Capacity; ++s)
        if (slots_[s].actCode != 0 && !gone.contains(s)) kept.append(slots_[s]);
    clear();
    for (int i = 0; i < kept.size(); ++i) slots_[i + 1] = kept[i];
}

QList<int> MoveTable::actSlots(int s) const {
    QList<int> out;
    if (slot(s).actCode == 0) return out;
    const int h = head(s);
    for (int j = 1; j <= Capacity; ++j)
        if (slots_[j].actCode != 0 && head(j) == h) out.append(j);
    return out;
}

QList<int> MoveTable::heads() const {
    QList<int> hs;
    for (int s = 1; s <= Capacity; ++s)
        if (slots_[s].actCode != 0 && !hs.contains(head(s))) hs.append(head(s));
    std::sort(hs.begin(), hs.end(), std::greater<int>());
    return hs;
}

QList<ActLine> MoveTable::lines() const {
    QList<ActLine> out;
    for (int h : heads()) {
        bool first = true;
        for (int s = 1; s <= Capacity; ++s) {
            if (slots_[s].actCode == 0 || head(s) != h) continue;
            if (first) out.append({slots_[s].header, s, false});
            first = false;
            out.append({QStringLiteral("   ") + slots_[s].moveText, s, true});
        }
    }
    return out;
}

void MoveTable::approve(int s, const QString& actString) {
    for (int j : actSlots(s)) slots_[j].actString = actString;
}

void MoveTable::unapprove(int s) { approve(s, QString()); }

void MoveTable::unapproveAll() {
    for (MoveSlot& m : slots_) m.actString.clear();
}

// ---- Reading -----------------------------------------------------------------------------------------------

QString UnreadableDetail(const MoveCodeResult& read) {
    return read.reason.left(1).toUpper() + read.reason.mid(1) + QStringLiteral(" (character %1 of the move code).").arg(read.position);
}

LoadedMoves LoadMoveText(const QString& text, MoveTable& table, const NameSource& names) {
    LoadedMoves r;
    table.clear();
    const bool rect = table.rectangle();
    auto refuse = [&](const QString& message, const QString& code) {
        table.clear();
        r.ok = false;
        r.message = message;
        r.code = code;
        return r;
    };
    const MoveCodeResult read = ReadMoveCode(text, rect ? RectangleCode : SquareCode);
    if (!read.ok) {
        refuse(QStringLiteral("Could not read Call Data!"), QStringLiteral("5361011"));
        r.detail = UnreadableDetail(read);
        return r;
    }
    int n = 0;
    for (const ActBlock& b : read.code.blocks) {
        const bool asym = b.marker == u'#';
        r.asym = asym;
        for (const MovePart& p : b.moves) {
            ++n;
            if (n > MoveTable::Capacity) return refuse(QStringLiteral("Call Data Overload!"), QStringLiteral("5371011"));
            MoveSlot m;
            m.actCode = JoinActCode(b.head.toInt(), p.mover, rect);
            if (m.actCode == 0) return refuse(QStringLiteral("Could not read Call Data!"), QStringLiteral("5361011"));
            m.steps = static_cast<int16_t>(p.steps);
            m.macros = p.macros;
            if (rect) {
                int cut = 0;
                while (cut < m.macros.size() && cut < 10 && m.macros[cut].isDigit()) ++cut;
                if (cut > 0) {
                    m.macros.remove(0, cut);
                    r.repaired = true;
                    r.notes.append(QStringLiteral("Error in move ") + QString::number(n) + CrLf + QStringLiteral("-check entries!"));
                }
            }
            m.actString = b.endString;
            if (names) {
                const ActNames t = names(m.actCode, asym);
                m.header = t.header;
                m.moveText = t.move;
            }
            table.add(m);
        }
    }
    r.ok = true;
    return r;
}

QString WidenMoverCode(const QString& square, const QString& switchBox) {
    bool numeric = switchBox.size() == 6;
    for (QChar c : switchBox) numeric = numeric && c.isDigit();
    if (!numeric) return QString::number(square.toInt()).rightJustified(6, u'0');
    QString out;
    for (QChar c : switchBox) {
        const int d = c.digitValue();
        out += d >= 1 && d <= 4 && d <= square.size() ? square[d - 1] : u'0';
    }
    return out;
}

LoadedMoves LoadSquareMoveText(const QString& text, MoveTable& rect, const QString& switchBox, const NameSource& names) {
    LoadedMoves r;
    rect.clear();
    auto refuse = [&](const QString& message, const QString& code) {
        rect.clear();
        r.message = message;
        r.code = code;
        return r;
    };
    const MoveCodeResult read = ReadMoveCode(text, SquareCode);
    if (!read.ok) {
        refuse(QStringLiteral("Could not read Call Data!"), QStringLiteral("5361011"));
        r.detail = UnreadableDetail(read);
        return r;
    }
    int n = 0;
    for (const ActBlock& b : read.code.blocks) {
        if (b.marker != u'X') return refuse(QStringLiteral("Could not read Call Data!"), QStringLiteral("5361011"));
        for (const MovePart& p : b.moves) {
            if (++n > MoveTable::Capacity) return refuse(QStringLiteral("Call Data Overload!"), QStringLiteral("5371011"));
            MoveSlot m;
            m.actCode = JoinActCode(b.head.toInt(), WidenMoverCode(p.mover, switchBox), true);
            if (m.actCode == 0) return refuse(QStringLiteral("Could not read Call Data!"), QStringLiteral("5361011"));
            m.steps = static_cast<int16_t>(p.steps);
            m.macros = p.macros;
            m.actString = b.endString.left(4);
            if (names) {
                const ActNames t = names(m.actCode, false);
                m.header = t.header;
                m.moveText = t.move;
            }
            rect.add(m);
        }
    }
    r.ok = true;
    return r;
}

// ---- Writing -----------------------------------------------------------------------------------------------

QString UnKomma(QString& text) {
    text.replace(u',', u'.');
    return text;
}

SavedMoves WriteMoveTable(const MoveTable& table, int startFormID, bool asym) {
    SavedMoves w;
    const bool rect = table.rectangle();
    MoveCodeText code;
    code.startFormID = startFormID;
    for (int h : table.heads()) {
        ActBlock b;
        b.marker = asym && !rect ? u'#' : u'X';
        b.head = QString::number(h).rightJustified(4, u'0');
        bool first = true;
        for (int s = 1; s <= MoveTable::Capacity; ++s) {
            const MoveSlot& m = table.slot(s);
            if (m.actCode == 0 || table.head(s) != h) continue;
            if (m.actString.isEmpty()) {
                // Every move of the act must have been played and approved.
                w.unapprovedSlot = table.actSlots(s).value(0);
                return w;
            }
            if (first) b.endString = m.actString;
            first = false;
            QString macros = m.macros;
            b.moves.append(MovePart{MoverCodeOf(m.actCode, rect), m.steps, UnKomma(macros)});
        }
        code.blocks.append(b);
    }
    const WrittenCode written = WriteMoveCode(code, rect ? RectangleCode : SquareCode);
    if (!written.ok) {
        w.reason = written.reason;
        return w;
    }
    w.ok = true;
    w.text = written.text;
    UnKomma(w.text);
    return w;
}

std::optional<QString> PastedCode(const QString& clipboard, int startFormID) {
    if (clipboard.size() < 3 || startFormID < 1 || startFormID > 999) return std::nullopt;
    return QString::number(startFormID).rightJustified(3, u'0') + clipboard.mid(3);
}

// ---- Preview -----------------------------------------------------------------------------------------------

ActParts MoveFind(const MoveTable& table, int s, bool asym) {
    ActParts a;
    const bool rect = table.rectangle();
    const QList<int> slotList = table.actSlots(s);
    const int limit = rect ? 6 : asym ? 8 : 4;
    a.code = QStringLiteral("5331011");
    if (slotList.size() > limit) {
        a.message = (rect ? QStringLiteral("Rectangle Call cannot have more than 6 moves.")
                          : asym ? QStringLiteral("Asymmetric Call cannot have more than 8 moves.")
                                 : QStringLiteral("Normal Call cannot have more than 4 moves.")) +
                    CrLf + CrLf + QStringLiteral("Check list and correct!");
        return a;
    }
    for (int j : slotList) {
        const MoveSlot& m = table.slot(j);
        a.parts.append({m.macros, MoverCodeOf(m.actCode, rect), j});
        a.length = std::max<int>(a.length, m.steps);
    }
    if (a.length > FrameBufferType::LastFrame) {
        a.parts.clear();
        a.message = QStringLiteral("A move of this act lasts %1 steps; the preview can show %2.")
                        .arg(a.length)
                        .arg(FrameBufferType::LastFrame) +
                    CrLf + CrLf + QStringLiteral("Check list and correct!");
        return a;
    }
    a.ok = true;
    return a;
}

}  // namespace calleditor
