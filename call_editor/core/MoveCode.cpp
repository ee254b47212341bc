#include "call_editor/core/MoveCode.h"

#include "engine/MacroRunner.h"

namespace calleditor {

namespace {

bool Digits(const QString& t, int from, int count) {
    if (from < 0 || count < 0 || from + count > t.size()) return false;
    for (int i = from; i < from + count; ++i)
        if (t[i] < u'0' || t[i] > u'9') return false;
    return true;
}

bool AllDigitsText(const QString& t, int width) { return t.size() == width && Digits(t, 0, width); }

MoveCodeResult Refuse(const QString& reason, int index) {
    MoveCodeResult r;
    r.reason = reason;
    r.position = index + 1;
    return r;
}

}  // namespace

int ActBlock::endFormID() const {
    if (!Digits(endString, 0, 3)) return 0;
    return endString.left(3).toInt();
}

int ActBlock::rotation() const {
    if (!Digits(endString, 3, 1)) return 0;
    return endString[3].unicode() - u'0';
}

bool MacroTextStorable(const QString& macros) {
    for (QChar c : macros)
        if (c == u'X' || c == u'#' || c == u'Y' || c == u'Z') return false;
    return true;
}

std::optional<MacroFault> FindMacroFault(const QString& macros, bool rectangle) {
    qsizetype p = 0;
    // The rectangle editor cuts up to ten digits in front of the first macro when it reads a move
    // (and says so); they are the only characters allowed there.
    if (rectangle)
        while (p < macros.size() && p < 10 && macros[p].isDigit()) ++p;
    if (p == macros.size()) return MacroFault{QStringLiteral("a move has no macros"), static_cast<int>(p)};
    while (p < macros.size()) {
        const int w = engine::MacroWidth(macros, p);
        if (w == 0)
            return MacroFault{QStringLiteral("\"%1\" is no macro letter").arg(macros[p]), static_cast<int>(p)};
        if (p + w > macros.size())
            return MacroFault{QStringLiteral("the macro \"%1\" is cut short").arg(macros.mid(p)), static_cast<int>(p)};
        p += w;
    }
    return std::nullopt;
}

int32_t MakeMvID(int callID, int formID) {
    if (callID <= 0 || formID <= 0 || formID > 999 || callID > 2147482) return 0;
    return static_cast<int32_t>(callID) * 1000 + formID;
}

int SplitCallID(int32_t mvID) { return mvID > 0 ? mvID / 1000 : 0; }
int SplitFormID(int32_t mvID) { return mvID > 0 ? mvID % 1000 : 0; }

MoveCodeResult ReadMoveCode(const QString& t, const MoveCodeLayout& layout) {
    if (!Digits(t, 0, 3)) return Refuse(QStringLiteral("the start formation is not three digits"), 0);
    MoveCodeResult result;
    result.code.startFormID = t.left(3).toInt();
    // 000 names no formation; the writer refuses it too.
    if (result.code.startFormID < 1) return Refuse(QStringLiteral("the start formation 000 is not a formation id"), 0);
    int p = 3;
    const int n = static_cast<int>(t.size());
    while (p < n) {
        const QChar m = t[p];
        if (m != u'X' && !(m == u'#' && !layout.rectangle))
            return Refuse(QStringLiteral("an act block does not begin here"), p);
        ActBlock block;
        block.marker = m;
        if (!Digits(t, p + 1, 4)) return Refuse(QStringLiteral("the act head is not four digits"), p + 1);
        block.head = t.mid(p + 1, 4);
        if (!Digits(t, p + 5, layout.endWidth))
            return Refuse(QStringLiteral("the end formation field is not %1 digits").arg(layout.endWidth), p + 5);
        block.endString = t.mid(p + 5, layout.endWidth);
        const int blockAt = p;
        p += 5 + layout.endWidth;
        if (p >= n || t[p] == u'X' || t[p] == u'#') return Refuse(QStringLiteral("an act block has no moves"), blockAt);
        if (t[p] != u'Y') return Refuse(QStringLiteral("the act block's first move does not begin with \"Y\""), p);
        while (p < n && t[p] == u'Y') {
            MovePart part;
            if (!Digits(t, p + 1, layout.moverWidth))
                return Refuse(QStringLiteral("the mover code is not %1 digits").arg(layout.moverWidth), p + 1);
            part.mover = t.mid(p + 1, layout.moverWidth);
            const int stepsAt = p + 1 + layout.moverWidth;
            if (!Digits(t, stepsAt, 3)) return Refuse(QStringLiteral("the step count is not three digits"), stepsAt);
            part.steps = t.mid(stepsAt, 3).toInt();
            const int macroAt = stepsAt + 3;
            int z = macroAt;
            while (z < n && t[z] != u'Z') {
                if (t[z] == u'X' || t[z] == u'#' || t[z] == u'Y')
                    return Refuse(QStringLiteral("a move is not closed by \"Z\""), z);
                ++z;
            }
            if (z >= n) return Refuse(QStringLiteral("a move is not closed by \"Z\""), n - 1);
            part.macros = t.mid(macroAt, z - macroAt);
            if (const auto fault = FindMacroFault(part.macros, layout.rectangle)) return Refuse(fault->reason, macroAt + fault->index);
            block.moves.append(part);
            p = z + 1;
        }
        result.code.blocks.append(block);
    }
    result.ok = true;
    return result;
}

WrittenCode WriteMoveCode(const MoveCodeText& code, const MoveCodeLayout& layout) {
    WrittenCode w;
    if (code.startFormID < 1 || code.startFormID > 999) {
        w.reason = QStringLiteral("the start formation %1 is not a formation id").arg(code.startFormID);
        return w;
    }
    QString out = QString::number(code.startFormID).rightJustified(3, u'0');
    for (const ActBlock& b : code.blocks) {
        if (b.marker != u'X' && !(b.marker == u'#' && !layout.rectangle)) {
            w.reason = QStringLiteral("an act block has the marker \"%1\"").arg(b.marker);
            return w;
        }
        if (!AllDigitsText(b.head, 4)) {
            w.reason = QStringLiteral("the act head \"%1\" is not four digits").arg(b.head);
            return w;
        }
        if (!AllDigitsText(b.endString, layout.endWidth)) {
            w.reason = QStringLiteral("the end formation field \"%1\" is not %2 digits").arg(b.endString).arg(layout.endWidth);
            return w;
        }
        if (b.moves.isEmpty()) {
            w.reason = QStringLiteral("an act block has no moves");
            return w;
        }
        out += b.marker + b.head + b.endString;
        for (const MovePart& m : b.moves) {
            if (!AllDigitsText(m.mover, layout.moverWidth)) {
                w.reason = QStringLiteral("the mover code \"%1\" is not %2 digits").arg(m.mover).arg(layout.moverWidth);
                return w;
            }
            if (m.steps < 0 || m.steps > 999) {
                w.reason = QStringLiteral("a move of %1 steps is longer than a move may be (999 steps)").arg(m.steps);
                return w;
            }
            if (!MacroTextStorable(m.macros)) {
                w.reason = QStringLiteral("the macro text \"%1\" holds one of the letters X, #, Y, Z").arg(m.macros);
                return w;
            }
            if (const auto fault = FindMacroFault(m.macros, layout.rectangle)) {
                w.reason = QStringLiteral("the macro text \"%1\": %2").arg(m.macros, fault->reason);
                return w;
            }
            out += u'Y' + m.mover + QString::number(m.steps).rightJustified(3, u'0') + m.macros + u'Z';
        }
    }
    w.ok = true;
    w.text = out;
    return w;
}

}  // namespace calleditor
