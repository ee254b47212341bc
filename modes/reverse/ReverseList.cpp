/*
 * Finds which calls can end in a given formation by scanning the block strings of the moves, and
 * turns them into display lines and into candidates for a backwards step. The entry builders pack
 * each hit into a fixed-column text, sort by that text, and the line builders cut the same columns
 * out again, so a change of width must be made on both sides. Sorting comes first because the
 * headings and the dropping of repeats compare neighbours only. The last functions match dancers
 * to outer places, pick the blocks to try and splice the finished step into the routine. Nothing
 * is kept between calls; the functions work on their arguments alone.
 */
#include "modes/reverse/ReverseList.h"
#include "engine/FixedText.h"

#include "engine/HexActives.h"
#include "routines/RoutineFormat.h"

#include <algorithm>

namespace reverse {

namespace {

// The range is tested before any character is read, so a true result also tells the caller that
// all `count` characters exist and may be indexed.
bool Digits(const QString& s, int from, int count) {
    if (from < 0 || from + count > s.size()) return false;
    for (int i = from; i < from + count; ++i)
        if (!s[i].isDigit()) return false;
    return true;
}
// A missing or non-digit character counts as 0, which the callers read as "this part of the head
// names nothing".
int Digit(const QString& s, int i) { return i >= 0 && i < s.size() && s[i].isDigit() ? s[i].digitValue() : 0; }
// Cuts as well as fills: the `true` truncates a longer text, so a long call name can't push the
// later columns out of place.
QString Pad(const QString& s, int width) { return s.leftJustified(width, u' ', true); }
// A count as `width` digits; a negative one (nothing counted) shows as zeros.
QString CountDigits(int v, int width) { return engine::fixed::Digits(std::max(0, v), width); }

// The text sort of a sorted list box: without case, equal texts in their order.
template <class T> void SortByText(std::vector<T>& v) {
    std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
}

}  // namespace

// A block is nine characters: X, four of head, three of ending formation, one of flip. With formID
// 12, "X12000121" matches and gives head "1200" and flip "1". The position of the X is returned
// with each hit, in the order of the string.
std::vector<EndingBlock> BlocksEndingIn(const QString& code, int formID, bool stopAtHash) {
    std::vector<EndingBlock> out;
    int p = 3;   // character 4
    while (p < code.size()) {
        const QChar c = code[p];
        if (c == u'#') {
            // With stopAtHash the blocks behind the first # do not count at all; without it only
            // the # block itself is stepped over and later X blocks still match.
            if (stopAtHash) break;
            p += 9;
            continue;
        }
        if (c != u'X') {
            ++p;
            continue;
        }
        // This check also covers the index p + 8 used below, so a block cut short at the end of
        // the string is never read past its end.
        if (!Digits(code, p + 1, 8)) break;   // head, end and flip of a damaged block: the scan ends
        if (code.mid(p + 5, 3).toInt() == formID) out.push_back({code.mid(p + 1, 4), code[p + 8], p});
        p += 9;
    }
    return out;
}

// ---- The square ------------------------------------------------------------------------------------------

QString ActivesText(const QString& head, const std::function<QString(int)>& actCaption) {
    // Caption numbers follow from the head's digits: the second digit is used as it is, the third
    // is shifted to 7..12 or becomes 15 or 16, and the fourth is raised by 12. Head "1230" gives
    // captions 2 and 15 with a space between.
    auto cap = [&](int i) { return actCaption ? actCaption(i) : QString(); };
    const int d2 = Digit(head, 1), d3 = Digit(head, 2), d4 = Digit(head, 3);
    QString t;
    if (d2 > 0) t = cap(d2);
    switch (d3) {
    case 1: case 2: case 5: case 6: t += u' ' + cap(d3 + 6); break;
    case 7: case 8: t += u' ' + cap(d3 + 2); break;
    case 3: t += u' ' + cap(15); break;
    case 4: t += u' ' + cap(16); break;
    default: break;
    }
    if (d4 > 0) {
        // Only a head with nothing named so far gets "ALL" before caption 13; after a role or
        // qualifier the caption is simply added.
        if (t.isEmpty() && d4 == 1) t = QStringLiteral("ALL ") + cap(13);
        else t += u' ' + cap(d4 + 12);
    }
    t = t.trimmed();
    if (t.isEmpty()) t = QStringLiteral("ALL");
    // Ten characters is the width of the actives column in the entry text.
    return t.left(10);
}

// Works in two passes: the first notes the calls that qualify, the second lists their blocks. Only
// neighbouring repeats are dropped while noting, so the moves of one call must stand together in
// the input.
std::vector<ReverseEntry> SquareReverseEntries(const SquareListInput& in) {
    // The calls with a move whose "X" block ends in F before any asymmetric block.
    std::vector<int> noted;
    for (const MoveRow& m : in.moves)
        if (!BlocksEndingIn(m.code, in.formID, true).empty() && (noted.empty() || noted.back() != m.callID))
            noted.push_back(m.callID);
    std::vector<ReverseEntry> entries;
    for (int callID : noted) {
        const std::optional<CallFacts> call = in.call ? in.call(callID) : std::nullopt;
        if (!call || !in.levelTicked || !in.levelTicked(call->cgroup)) continue;
        for (const MoveRow& m : in.moves) {
            if (m.callID != callID) continue;
            // Once a call has qualified by a block before a #, its blocks behind a # are listed
            // too, hence false here and true in the first pass.
            const std::vector<EndingBlock> blocks = BlocksEndingIn(m.code, in.formID, false);
            if (blocks.empty()) continue;
            const std::optional<FormFacts> start = in.formation ? in.formation(m.formID) : std::nullopt;
            for (const EndingBlock& b : blocks) {
                // Columns from 0: name 20, actives 10, formation group 2, index 2, start formation
                // 3, head 4. An unknown start formation gives zeros for group and index but keeps
                // the entry.
                QString text = Pad(call->name, 20) + Pad(ActivesText(b.head, in.actCaption).trimmed(), 10);
                text += CountDigits(start ? start->fgroup : 0, 2) + CountDigits(start ? start->index : 0, 2) + CountDigits(m.formID, 3) + b.head;
                entries.push_back({text, m.mvID, call->name});
            }
        }
    }
    SortByText(entries);
    return entries;
}

std::vector<RevLine> SquareReverseLines(const std::vector<ReverseEntry>& entries, const SquareLinesInput& in) {
    std::vector<RevLine> lines{{QStringLiteral("CALLS LEADING TO")},
                               {QStringLiteral("   ") + in.formationText + u' ' + in.groupText + QStringLiteral("  ") +
                                in.arrangementCaption + QStringLiteral(" ARR.")},
                               {QStringLiteral("   ")}};
    for (size_t i = 0; i < entries.size(); ++i) {
        const ReverseEntry& e = entries[i];
        // A heading is written when the name changes, before the test for repeats, so each run of
        // one name has its heading once.
        if (i == 0 || e.callName() != entries[i - 1].callName()) lines.push_back({e.callName().trimmed()});
        if (i > 0 && e.text == entries[i - 1].text) continue;
        const std::optional<FormFacts> start = in.formation ? in.formation(e.startFormID()) : std::nullopt;
        // Columns 30 and 31 hold the start formation's group number.
        const std::optional<QString> group = in.groupName ? in.groupName(e.text.mid(30, 2).toInt()) : std::nullopt;
        QString line = QStringLiteral("     ") + e.text.mid(20, 10).trimmed() + QStringLiteral(" from ") +
                       (start ? start->name : QString()) + u' ' + group.value_or(QString());
        const int d1 = Digit(e.head(), 0);
        // The first head digit is one above the arrangement number: a 3 asks for caption 2. For
        // other calls that digit is not shown, so entries differing only in it give the same line.
        if (e.callName().trimmed() == QStringLiteral("1/2 BREED THRU") && d1 >= 2 && in.arrangementCaptionOf)
            line += u' ' + in.arrangementCaptionOf(d1 - 1) + QStringLiteral(" ARR.");
        // The index leads from the line back to its entry; the heading lines are given none.
        lines.push_back({line, static_cast<int>(i)});
    }
    lines.push_back({QStringLiteral("   ")});
    // Goes backwards so that erasing doesn't shift lines still to be compared, and removes the
    // later of two equal lines, keeping the lower entry index. Heads "1200" and "2200" from one
    // formation may merge this way. Stopping at 4 leaves the three opening lines alone; with the
    // closing line there are at least four lines, so size() - 1 can't wrap.
    for (size_t i = lines.size() - 1; i >= 4; --i)
        if (lines[i].text == lines[i - 1].text) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    return lines;
}

// ---- The rectangle -----------------------------------------------------------------------------------------

std::vector<HexEntry> HexReverseEntries(const HexListInput& in) {
    std::vector<HexEntry> entries;
    auto add = [&](const CallFacts& call, int callID, const FormFacts& start, const QString& head, QChar kind,
                   int startID, int32_t mvID) {
        // Columns from 0: name 20, call 3, group 2, index 2, head 4 at 27, kind at 31, start
        // formation 3 at 32, and free text from 35. The free text must stay last, as it has no
        // fixed width.
        QString text = Pad(call.name, 20) + CountDigits(callID, 3) + CountDigits(start.fgroup, 2) + CountDigits(start.index, 2) + head + kind +
                       CountDigits(startID, 3) + start.name + u' ' + start.description;
        entries.push_back({text, mvID, call.name});
    };
    // A call is looked up once for each run of its moves; lacking, or not danced here, it is left out.
    auto callFor = [&](int callID, bool squareMove) -> std::optional<CallFacts> {
        if (callID == 0 || !in.call) return std::nullopt;
        const std::optional<CallFacts> c = in.call(callID);
        if (!c) return std::nullopt;
        // The two tables shut out different calls: for square moves any positive `hex` value
        // excludes the call, for the rectangle's own moves only the value 1.
        if (squareMove ? c->hex > 0 : c->hex == 1) return std::nullopt;
        if (c->cgroup != 1 && c->cgroup != 2 && c->cgroup != 7) return std::nullopt;
        if (!in.levelTicked || !in.levelTicked(c->cgroup)) return std::nullopt;
        return c;
    };
    if (in.callingMode < 3) {
        // No call has the number -1, so the first move triggers a lookup. An empty result is
        // remembered too, and the remaining moves of that run are passed over without asking
        // again.
        int lastCall = -1;
        std::optional<CallFacts> call;
        for (const MoveRow& m : in.hexMoves) {
            if (m.callID == 0) continue;
            if (m.callID != lastCall) {
                lastCall = m.callID;
                call = callFor(m.callID, false);
            }
            if (!call) continue;
            const std::vector<EndingBlock> blocks = BlocksEndingIn(m.code, in.hexFormID, false);
            if (blocks.empty()) continue;
            const FormFacts start = in.hexFormation ? in.hexFormation(m.formID).value_or(FormFacts{}) : FormFacts{};
            for (const EndingBlock& b : blocks) add(*call, m.callID, start, b.head, u'0', m.formID, m.mvID);
        }
    }
    if (in.ctFormID > 0) {
        int lastCall = -1;
        std::optional<CallFacts> call;
        for (const MoveRow& m : in.moves) {
            if (m.callID != lastCall) {
                lastCall = m.callID;
                call = callFor(m.callID, true);
            }
            if (!call) continue;
            // Unlike the rectangle's own moves above, square moves count only with blocks before
            // the first #.
            const std::vector<EndingBlock> blocks = BlocksEndingIn(m.code, in.ctFormID, true);
            for (const EndingBlock& b : blocks) {
                const std::optional<int> rect = in.rectangleStart ? in.rectangleStart(m.formID) : std::nullopt;
                // Kind "2" means the square start has a rectangle formation, whose number and name
                // are then stored; kind "1" keeps the square formation's own. The move number is
                // the square move's in both cases.
                if (rect) {
                    const FormFacts start = in.hexFormation ? in.hexFormation(*rect).value_or(FormFacts{}) : FormFacts{};
                    add(*call, m.callID, start, b.head, u'2', *rect, m.mvID);
                } else {
                    const FormFacts start = in.formation ? in.formation(m.formID).value_or(FormFacts{}) : FormFacts{};
                    add(*call, m.callID, start, b.head, u'1', m.formID, m.mvID);
                }
            }
        }
    }
    SortByText(entries);
    return entries;
}

QString LastLinesText(const QStringList& routineLines) {
    QStringList parts;
    // The size is made signed before 2 is taken off, so a routine of one line or none starts at 0
    // instead of wrapping.
    for (int i = std::max(0, int(routineLines.size()) - 2); i < routineLines.size(); ++i)
        parts << routineLines[i].left(routines::RoutineTextWidth).trimmed();
    return parts.join(u' ');
}

namespace {

// The actives text of a rectangle move (kind "0") from its group's label names.
QString HexActivesText(const QString& head, const QStringList& labels, int startFormID) {
    // The group's fields 3..10 are Lab1..Lab8: role d2 names Lab(d2), qualifier 1 and 2 Lab7 and
    // Lab8. A digit that names no label adds nothing.
    auto lab = [&](int n) { return n >= 1 && n <= labels.size() && n <= 8 ? engine::GetGroupLab(labels[n - 1], startFormID) : QString(); };
    const int d2 = Digit(head, 1), d3 = Digit(head, 2), d4 = Digit(head, 3);
    QString t;
    if (d2 > 0) {
        const QString r = lab(d2);
        if (!r.isEmpty()) t += r + u' ';
    }
    switch (d3) {
    case 1: case 2: {
        const QString q = lab(d3 + 6);
        if (!q.isEmpty()) t += q + u' ';
        break;
    }
    case 3: t += QStringLiteral("TWC "); break;
    case 5: t += QStringLiteral("BS "); break;
    case 6: t += QStringLiteral("GS "); break;
    case 7: t += QStringLiteral("BX "); break;
    case 8: t += QStringLiteral("BL "); break;
    default: break;
    }
    // A 1 adds to what is there, while a 2 throws the role and qualifier away and replaces the
    // whole text.
    if (d4 == 1) t = t.isEmpty() ? QStringLiteral("ALL CPL ") : t + QStringLiteral("CPL ");
    else if (d4 == 2) t = QStringLiteral("ALL 12 ");
    if (t.isEmpty()) t = QStringLiteral("ALL");
    return t;
}

// Uses the same caption numbers as ActivesText, but keeps a space before every part, doesn't cut
// to ten characters and stays empty when the head names nobody.
QString SquareActivesParts(const QString& head, const std::function<QString(int)>& actCaption) {
    auto cap = [&](int i) { return actCaption ? actCaption(i) : QString(); };
    const int d2 = Digit(head, 1), d3 = Digit(head, 2), d4 = Digit(head, 3);
    QString t;
    if (d2 > 0) t += u' ' + cap(d2);
    switch (d3) {
    case 1: case 2: case 5: case 6: t += u' ' + cap(d3 + 6); break;
    case 7: case 8: t += u' ' + cap(d3 + 2); break;
    case 3: t += u' ' + cap(15); break;
    case 4: t += u' ' + cap(16); break;
    default: break;
    }
    if (d4 > 0) {
        if (t.isEmpty() && d4 == 1) t += QStringLiteral(" ALL ") + cap(13);
        else t += u' ' + cap(d4 + 12);
    }
    return t;
}

}  // namespace

QStringList HexReverseLines(const std::vector<HexEntry>& entries, const HexListInput& in) {
    QStringList out{QStringLiteral("CALLS LEADING TO"), QStringLiteral("   ") + in.lastLines, QStringLiteral("   ")};
    std::vector<QString> held;   // the call's lines, padded to 80, + kind + head
    // Writes out one call's lines sorted, in three groups told apart by their indent: text from
    // column 3 (kind 0), from column 6 (kind 2), then from column 9 (kind 1). A plain sort would
    // put the deepest indent first, since blanks sort before letters; the three passes turn that
    // round.
    auto moveHeld = [&] {
        std::stable_sort(held.begin(), held.end(),
                         [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        auto blank = [](const QString& s, int from, int count) { return s.mid(from, count).trimmed().isEmpty(); };
        for (const QString& l : held)
            if (!blank(l, 3, 3)) out << l;
        for (const QString& l : held)
            if (blank(l, 0, 6) && !blank(l, 6, 3)) out << l;
        for (const QString& l : held)
            if (blank(l, 0, 9)) out << l;
        held.clear();
    };
    QString lastCall;
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString& item = entries[i].text;
        const QString callID = item.mid(20, 3);
        // Compares the call number and not the name, so two calls alike in their first 20
        // characters still get separate headings.
        if (i == 0 || callID != lastCall) {
            if (i > 0) moveHeld();
            out << (entries[i].name.isEmpty() ? item.left(20) : entries[i].name).trimmed();
            lastCall = callID;
        }
        const QString head = item.mid(27, 4);
        const QChar kind = item.size() > 31 ? item[31] : u'0';
        const QString X = item.mid(35);
        const int d1 = Digit(head, 0);
        // Such a move gives no line, but the heading above has already been written, so a call may
        // stand there with nothing below it.
        if (kind == u'0' && Digit(head, 1) == 1) continue;
        QString line;
        if (kind == u'0') {
            const QStringList labels = in.groupLabels ? in.groupLabels(item.mid(23, 2).toInt()) : QStringList();
            line = HexActivesText(head, labels, item.mid(32, 3).toInt()) + QStringLiteral(" from ") + X;
            if (d1 != 1 && in.hexArrangementCaption) line += u' ' + in.hexArrangementCaption(d1 - 1) + QStringLiteral(" ARR.");
        } else {
            QString t = SquareActivesParts(head, in.actCaption);
            const QString arr = d1 != 1 && in.squareArrangementCaption
                                    ? u' ' + in.squareArrangementCaption(d1 - 1) + QStringLiteral(" ARR.")
                                    : QString();
            if (kind == u'1') line = QStringLiteral("      CT8 ") + t + QStringLiteral(" from CT8 ") + X + arr;
            else line = QStringLiteral("   CT8 ") + t + arr + QStringLiteral(" from ") + X;
        }
        // Kind and head go behind column 80 and take part in the sort, which settles the order of
        // lines with equal wording. They stay in the lines handed back.
        held.push_back(Pad(QStringLiteral("   ") + line, 80) + kind + head);
    }
    // The loop writes a call's lines only when the next call begins, so the last call needs this.
    if (!entries.empty()) moveHeld();
    out << QStringLiteral("   ");
    return out;
}

// Looks for a dancer on each of the four outer places, first as given and then with the places
// turned a quarter. The result is the first letter of each dancer's code in the order of the
// fields. Place and facing must agree exactly, and one missing dancer fails the pass. A field
// without ten leading digits ends the search at once.
std::optional<QString> RevCheck(const std::array<QString, 4>& outerFields, const std::array<Cell, 4>& cells) {
    for (int pass = 0; pass < 2; ++pass) {
        QString sexes;
        for (const QString& f : outerFields) {
            if (!Digits(f, 0, 10)) return std::nullopt;
            const int L = f.mid(0, 4).toInt(), T = f.mid(4, 4).toInt(), F = f.mid(8, 2).toInt();
            int x = L, y = T, facing = F;
            if (pass == 1) {
                // A quarter turn about the point 3200, 3200, with facings counted in 32nds of a
                // circle. A field with 1600, 3200 and facing 28 becomes 3200, 4800 and facing 4
                // (36 less 32).
                x = T;
                y = 6400 - L;
                facing = F + 8;
                if (facing >= 32) facing -= 32;
            }
            for (const Cell& c : cells)
                if (c.x == x && c.y == y && c.facing == facing && !c.code.isEmpty()) {
                    sexes += c.code[0];
                    break;
                }
        }
        if (sexes.size() == 4) return sexes;
    }
    return std::nullopt;
}

// ---- Candidates ------------------------------------------------------------------------------------------

bool ArrangementBound(const QString& head, int callID) { return Digit(head, 0) > 1 && callID != 236; }

// Gives the blocks to try in the order of the string. The chosen head must match in full, except
// with ARKY or a bound arrangement, where its first digit is ignored and other arrangements come
// in as well. Blocks behind a # are included, but here a damaged # block ends the scan too.
std::vector<Candidate> Candidates(const QString& code, const QString& head, int callID, bool arky, int endFormID) {
    std::vector<Candidate> out;
    const bool bound = ArrangementBound(head, callID);
    int p = 3;
    while (p < code.size()) {
        const QChar c = code[p];
        if (c != u'X' && c != u'#') {
            ++p;
            continue;
        }
        if (!Digits(code, p + 1, 8)) break;
        if (c == u'X' && code.mid(p + 5, 3).toInt() == endFormID) {
            const QString h = code.mid(p + 1, 4);
            const bool same3 = h.mid(1) == head.mid(1);
            // Taken from the block's own head, not the chosen one: first digit 4 gives arrangement
            // 3, digits 0 to 2 give 1, and 8 or 9 are held at 6.
            const int arr = std::clamp(Digit(h, 0) - 1, 1, 6);
            if (arky ? same3 : (bound ? same3 : h == head))
                out.push_back({h, arky || bound ? arr : 1, code[p + 8] == u'1'});
        }
        p += 9;
    }
    return out;
}

// ---- The routine after a reverse step ----------------------------------------------------------------------

std::optional<routines::RoutineLines> RoutineAfterReverse(const routines::RoutineLines& old, int selected,
                                                          const ReverseStep& step) {
    const int n = static_cast<int>(old.size());
    if (selected < 1 || selected >= n) return std::nullopt;
    const bool onlyOpening = n == 2;
    routines::RoutineLines out;
    out.push_back({routines::MakeRoutineLine(step.formationText, QString()).left(routines::RoutineTextWidth), 0});
    out.push_back({routines::MakeRoutineLine(step.arrangementText, step.startRecord), 0});
    // The step ends where the first kept line begins, so it takes over the record of the line
    // before that one. With just the two opening lines nothing follows, and the step gets no
    // record.
    const QString record = onlyOpening ? QString() : routines::RecordOfLine(old, selected - 1);
    QString line2 = routines::MakeRoutineLine(step.stepText, record);
    if (record.isEmpty()) line2 = line2.left(routines::RoutineTextWidth);
    out.push_back({line2, step.beats});
    if (!onlyOpening)
        for (int i = selected; i < n; ++i) out.push_back(old[static_cast<size_t>(i)]);
    if (static_cast<int>(out.size()) > routines::MaxRoutineLines) return std::nullopt;
    return out;
}

}  // namespace reverse
