/*
 * Builds the square's list of routine lines, from a stored code with BuildRoutineLines or step by
 * step with PlaceStep, JoinRepeatPart and CloseRoutine. A line's record describes the line after
 * it, so adding a step writes its text on a new line and its record on the line before. A routine
 * counts as closed when its second to last line has no record; CloseRoutine brings this about with
 * two closing lines and then merges repeated calls. Names, captions and beats come through the
 * callbacks of RoutineLookup, and those called here are tested first because they may be unset.
 */
#include "routines/RoutineList.h"
#include "engine/FixedText.h"

#include "engine/SquareState.h"
#include "routines/RoutineFormat.h"

#include <array>

namespace routines {

namespace {

using engine::fixed::Chars;
QChar At(const QString& text, int pos) { return pos >= 1 && pos <= text.size() ? text[pos - 1] : QChar(u' '); }
using engine::fixed::Num;
QString Blanks(int n) { return QString(n, u' '); }
// The blanks take the place of a record: the line has the length of one that carries a record, yet
// RoutineLineRecord reads it as empty.
QString Padded(const QString& text, int blanks) { return MakeRoutineLine(text, Blanks(blanks)); }
// A combination record passes this test as well, so it has to be sorted out beforehand.
bool IsPlainKind(QChar k) { return k == u'.' || k == u'*' || k == u'T'; }

std::optional<FormationInfo> FormationOf(const RoutineLookup& lookup, int formID) {
    // An unset callback gives the same answer as an unknown formation, so callers have one case to
    // handle.
    return lookup.formation ? lookup.formation(formID) : std::nullopt;
}
QString GroupOf(const RoutineLookup& lookup, const std::optional<FormationInfo>& fm) {
    if (!fm || !lookup.groupName) return {};
    return lookup.groupName(fm->fgroup).value_or(QString());
}
QString Caption(const RoutineLookup& lookup, const FormationInfo& fm, int index) {
    return lookup.arrangementCaption ? lookup.arrangementCaption(fm, index) : QString();
}
QString Act(const RoutineLookup& lookup, int index) { return lookup.actCaption ? lookup.actCaption(index) : QString(); }


// A call around the ring (CIRCLE LEFT AROUND and its like) is its lead call, then its part call
// repeated. The lead keeps a line of its own from every formation, also from the ring where it is
// itself one part: one call clicked reads alike wherever it starts ("ALL CIRCLE LEFT AROUND", then
// "CIRCLE LEFT 7/8"), and the run of parts after it becomes one counted call.
struct RepeatLead {
    int lead, part;
    const char* table;   // entry j (3 digits) stands for j executions of the part call
};
// Entry 1 of a table is the part call itself, so a single part keeps its number. Three parts of
// call 1 read entry 3, "328".
constexpr std::array<RepeatLead, 3> kRepeatLeads{{{497, 1, "001161328327504505506507"},
                                                  {498, 2, "002162330329508509510511"},
                                                  {499, 8, "008007009172500501502503"}}};

// Records with "*" or "T", and longer ones such as combinations, do not take part in the merging
// of repeats.
bool IsPlain18(const QString& record) { return record.size() == 18 && At(record, 4) == u'.'; }

}  // namespace

// The actives caption of three active digits (role, qualifier, couple).
QString ActivesCaption(const QString& digits, bool exchanged, bool twoCouple, const RoutineLookup& lookup) {
    // The digits are taken apart one by one and a 0 adds nothing: "102" gives caption 1 and
    // caption 14, "002" gives "ALL " and caption 14, and "000" ends as plain "ALL".
    const int r = Num(digits, 1, 1), q = Num(digits, 2, 1), c = Num(digits, 3, 1);
    QString t;
    if (r == 1) t = Act(lookup, exchanged ? 2 : 1);
    else if (r == 2) t = Act(lookup, exchanged ? 1 : 2);
    else if (r >= 3 && r <= 6) t = Act(lookup, r);
    // The qualifiers do not follow the caption numbers in one run: 1, 2, 5 and 6 go to 7, 8, 11
    // and 12, 7 and 8 go to 9 and 10, and 3 and 4 to 15 and 16.
    if (q == 1 || q == 2 || q == 5 || q == 6) t += u' ' + Act(lookup, q + 6);
    else if (q == 7 || q == 8) t += u' ' + Act(lookup, q + 2);
    else if (q == 3) t += u' ' + Act(lookup, 15);
    else if (q == 4) t += u' ' + Act(lookup, 16);
    if (c > 0) t = t.trimmed().isEmpty() ? QStringLiteral("ALL ") + Act(lookup, c + 12) : t + u' ' + Act(lookup, c + 12);
    t = t.trimmed();
    if (t.isEmpty()) t = QStringLiteral("ALL");
    if (twoCouple && t == QStringLiteral("ALL 4")) t = QStringLiteral("ALL");
    return t;
}

combination::CombiLookup CombiLookupOf(const RoutineLookup& lookup) {
    // Two of the callbacks hold a reference to `lookup`, so the result must not outlive it. The
    // other three are copied.
    combination::CombiLookup c;
    if (lookup.call)
        c.call = [&lookup](int callID) -> std::optional<combination::CombiCall> {
            const std::optional<CallInfo> info = lookup.call(callID);
            if (!info) return std::nullopt;
            return combination::CombiCall{info->shortName, info->beats};
        };
    c.turnName = lookup.turnName;
    c.actCaption = lookup.actCaption;
    c.beatsFor = lookup.beatsFor;
    c.activesCaption = [&lookup](const QString& digits) { return ActivesCaption(digits, false, false, lookup); };
    return c;
}

// The arrangement line of an asymmetric record: RR up to 9 names an arrangement label, a larger
// RR is a boy-girl mask - its symmetric arrangement where it has one, else its region.
QString AsymArrangementText(int rr, const FormationInfo& fm, const RoutineLookup& lookup) {
    if (rr <= 9) return QStringLiteral("   ") + Caption(lookup, fm, rr) + QStringLiteral("  ARR.");
    // Mask 102 gives arrangement 3. If fm.arrCode were "132", the digit 3 would stand second and
    // caption 2 would be asked for.
    const int k = SymmetricArrangementOfMask(rr);
    if (k > 0) {
        const int position = fm.arrCode.indexOf(QChar(u'0' + k)) + 1;
        return QStringLiteral("   ") + Caption(lookup, fm, position) + QStringLiteral("  ARR.");
    }
    return QStringLiteral("   ") + (lookup.regionName ? lookup.regionName(rr) : QString());
}

QString RecordOfLine(const RoutineLines& lines, int index) {
    // Callers compute indexes such as count - 2 without checking them; an index outside the list
    // reads as "no record".
    if (index < 0 || index >= static_cast<int>(lines.size())) return {};
    return RoutineLineRecord(lines[index].line);
}

bool RoutineIsClosed(const RoutineLines& lines) {
    const int count = static_cast<int>(lines.size());
    return count < 2 || RecordOfLine(lines, count - 2).isEmpty();
}

QString RecordedStepText(const QString& activesText, QString& lastActivesText, const QString& callName) {
    // lastActivesText is the caller's memory between steps and changes with the caption. Caption
    // and name are joined as they stand, so a blank between them has to come with one of the two.
    if (activesText != lastActivesText) {
        lastActivesText = activesText;
        return activesText + callName;
    }
    return QStringLiteral("   ") + callName;
}

Placement PlaceStep(RoutineLines& lines, int selected, QString text, const QString& record, int32_t beats,
                    bool twoCoupleMode, int maxLines) {
    if (selected == 0 || selected == 1) return Placement::NotRecorded;
    int count = static_cast<int>(lines.size());
    int at = count;
    const bool closed = count > 4 && RecordOfLine(lines, count - 2).isEmpty();
    // A closed list: the step replaces the selected line and all after it; never keep the first
    // closing line above a new step.
    if (closed) at = (selected >= 2 && selected < count - 2) ? selected : count - 2;
    // A full list takes no further step: line 0 (the start) is never dropped to make room.
    if (at + 1 > maxLines) return Placement::Full;
    if (closed) {
        lines.erase(lines.begin() + at, lines.end());
        count = at;
    }
    if (at >= 1 && Chars(text, 6, 3) == QStringLiteral("CHK") && Chars(lines[at - 1].line, 6, 3) == QStringLiteral("CHK"))
        return Placement::RepeatedCheck;
    // Six characters are dropped, the blank after "ALL 4" included.
    if (twoCoupleMode && text.startsWith(QStringLiteral("ALL 4"))) text = text.mid(6);
    lines.push_back({MakeRoutineLine(text, {}), beats});
    const int n = static_cast<int>(lines.size());
    // The new line is last and has no record yet; its record goes on the line above. After a cut
    // this replaces what that line said about the step now removed.
    if (n >= 2) lines[n - 2].line = ReplaceLineRecord(lines[n - 2].line, record);
    return Placement::Recorded;
}

int SymmetricArrangementOfMask(int mask) {
    // Seen as eight binary digits the masks form pairs of opposites: 85 is 01010101 and 170 is
    // 10101010. The same holds for 102 and 153 and for 51 and 204.
    switch (mask) {
    case 85: return 1;
    case 170: return 2;
    case 102: return 3;
    case 153: return 4;
    case 51: return 5;
    case 204: return 6;
    default: return 0;
    }
}

std::pair<QString, QString> ClosingLines(const QString& state, const RoutineLookup& lookup, bool loaded) {
    const QChar k = At(state, 4);
    if (k == u'W')
        return {Padded(QStringLiteral("TO UNKNOWN"), 50), Padded(QStringLiteral("   MANUAL FORMATION"), loaded ? 50 : 18)};
    // Split records name no single formation at the places read below, so they leave before the
    // lookup.
    if (k == u'Z' || k == u'P') return {Padded(QStringLiteral("[SPLIT FORMATION]"), 18), Padded(QStringLiteral("[  ]"), 18)};
    const bool asym = k.isDigit();
    const bool twoCouple = k == u'T';
    // The formation starts at character 4 in an asymmetric arrangement record, whose kind mark is
    // the number's own first digit, and at character 5 otherwise.
    const std::optional<FormationInfo> fm = FormationOf(lookup, asym ? Num(state, 4, 3) : Num(state, 5, 3));
    // An unknown formation does not stop the closing: the empty info gives lines without names.
    const FormationInfo info = fm.value_or(FormationInfo{});
    QString first = QStringLiteral("TO");
    if (!twoCouple)
        first += u' ' + info.name + u' ' + (loaded ? info.description : GroupOf(lookup, fm));
    QString second;
    if (twoCouple) {
        second = QStringLiteral("   ") + engine::TwoCoupleFormationName(info.ctName.trimmed().toInt());
    } else if (asym) {
        // The arrangement is stored with 100 added: "103" means label 3, and "185" means mask 85.
        second = AsymArrangementText(Num(state, 7, 3) - 100, info, lookup);
    } else {
        // Character 8 counts from 1, the callbacks' index from 0.
        const int index = Num(state, 8, 1) - 1;
        const QString name = loaded ? (lookup.arrangementName ? lookup.arrangementName(info, index) : QString())
                                    : Caption(lookup, info, index);
        second = QStringLiteral("   ") + name + QStringLiteral(" ARR.");
    }
    // The blanks behind both texts are what makes RoutineIsClosed see the routine as closed.
    return {Padded(first, 18), Padded(second, 18)};
}

// The walk goes on at the line that now carries the record after the collapsed run, so a lead
// right after a run is looked at too; the run's emptied lines go at once.
int CollapseRepeats(RoutineLines& lines, const RoutineLookup& lookup) {
    int collapsed = 0;
    int d = 1;
    while (d <= static_cast<int>(lines.size()) - 3) {
        // Worked out anew on each round, because a merged run shortens the list. This line carries
        // the end state.
        const int last = static_cast<int>(lines.size()) - 3;
        const QString r = RecordOfLine(lines, d);
        const RepeatLead* lead = nullptr;
        // The record on line d names the call shown on line d + 1, so a lead found here has its
        // text one line further down.
        if (IsPlain18(r))
            for (const RepeatLead& l : kRepeatLeads)
                if (Num(r, 1, 3) == l.lead) lead = &l;
        if (!lead) {
            ++d;
            continue;
        }
        // The parts after the lead line, up to seven (the eighth starts a line of its own).
        int step = 0;
        // Records are counted, not texts. A state record has call number 000, matches no part call
        // and so ends the run.
        for (int j = d + 1; j <= last && step < 7; ++j) {
            const QString rj = RecordOfLine(lines, j);
            if (!IsPlain18(rj) || Num(rj, 1, 3) != lead->part) break;
            ++step;
        }
        if (step < 1) {
            ++d;
            continue;
        }
        const int e = d + 1;
        const QString counted = QString::fromLatin1(lead->table).mid(step * 3 - 3, 3);
        lines[e].line = ReplaceLineRecord(lines[e].line, counted + RecordOfLine(lines, e).mid(3));
        const std::optional<CallInfo> call = lookup.call ? lookup.call(counted.toInt()) : std::nullopt;
        // The line keeps the actives it was written with ("ALL " after an undo), as a part joined
        // while the routine was open keeps them: closing changes no step the caller reads.
        const bool all = RoutineLineText(lines[e + 1].line).startsWith(QStringLiteral("ALL "));
        const QString text = call ? (all ? QStringLiteral("ALL ") : QStringLiteral("   ")) + call->name
                                  : RoutineLineText(lines[e + 1].line);
        lines[e + 1].line = MakeRoutineLine(text, RecordOfLine(lines, e + step));
        // Takes the beats of the first part for all the parts of the run.
        lines[e + 1].beats = step * lines[e + 1].beats;
        // Removes the lines of the second and later parts, 4 and 5 in the example. With one part
        // the range is empty.
        lines.erase(lines.begin() + e + 2, lines.begin() + e + step + 1);
        ++collapsed;
        d = e + 1;
    }
    return collapsed;
}

bool JoinRepeatPart(RoutineLines& lines, const QString& record, int32_t beats, const RoutineLookup& lookup) {
    const int n = static_cast<int>(lines.size());
    if (n < 4 || RoutineIsClosed(lines) || !IsPlain18(record) || !RecordOfLine(lines, n - 1).isEmpty()) return false;
    const QString before = RecordOfLine(lines, n - 2);   // the call the last line dances
    if (!IsPlain18(before)) return false;
    const int part = Num(record, 1, 3), danced = Num(before, 1, 3);
    const QString lead = RecordOfLine(lines, n - 3);   // the line before the lead's names the lead
    for (const RepeatLead& l : kRepeatLeads) {
        if (l.part != part || !IsPlain18(lead) || Num(lead, 1, 3) != l.lead) continue;
        // The parts danced so far on the last line: a counted call of the table stands for as
        // many parts as its place. The lead's own line is never joined: the first part after it
        // starts the line of the parts.
        int count = 0;
        const QString table = QString::fromLatin1(l.table);
        // Looks at seven of the eight entries, so that a next entry exists. A line that already
        // stands for eight parts is not found and takes no more.
        for (int k = 0; k < 7 && count == 0; ++k)
            if (table.mid(k * 3, 3).toInt() == danced) count = k + 1;
        if (count == 0) return false;
        // count is the number of parts danced and also the 0-based place of the next entry. After
        // lead 498, a line with call 2 becomes call 162, and one more part makes it 330.
        const QString counted = table.mid(count * 3, 3);
        const std::optional<CallInfo> call = lookup.call ? lookup.call(counted.toInt()) : std::nullopt;
        if (!call) return false;
        const QString was = RoutineLineText(lines[n - 1].line);
        const bool all = was.startsWith(QStringLiteral("ALL "));
        // The line keeps the state it started from; of the new record just the call number has
        // been used.
        lines[n - 2].line = ReplaceLineRecord(lines[n - 2].line, counted + before.mid(3));
        lines[n - 1].line = MakeRoutineLine((all ? QStringLiteral("ALL ") : QStringLiteral("   ")) + call->name, {});
        lines[n - 1].beats += beats;
        return true;
    }
    return false;
}

bool CloseRoutine(RoutineLines& lines, const QString& stateRecord, const RoutineLookup& lookup) {
    if (RoutineIsClosed(lines)) return false;
    const auto [first, second] = ClosingLines(stateRecord, lookup, false);
    lines.push_back({first, 0});
    lines.push_back({second, 0});
    // Counted after both closing lines are added, so this is the line that was last before. Its
    // record place was still free and takes the end state.
    const int lastStep = static_cast<int>(lines.size()) - 3;
    lines[lastStep].line = ReplaceLineRecord(lines[lastStep].line, stateRecord);
    // Must follow the two steps above: the merge takes the last two lines for closing lines, and
    // moves the end state up when the routine ends in a run.
    CollapseRepeats(lines, lookup);
    for (int i = static_cast<int>(lines.size()) - 3; i >= 2; --i)
        if (lines[i].line.left(RoutineTextWidth).trimmed().isEmpty()) lines.erase(lines.begin() + i);
    return true;
}

QString ClipboardText(const QStringList& listLines, bool routineList, bool wholeLines) {
    if (listLines.size() < 3) return {};
    QString text;
    // The record is cut off before the trim; otherwise the blanks between a short text and its
    // record would stay in the copy.
    for (const QString& l : listLines)
        text += (routineList && !wholeLines ? l.left(RoutineTextWidth) : l).trimmed() + QStringLiteral("\r\n");
    return text;
}

LoadedRoutine BuildRoutineLines(const QString& code, const RoutineLookup& lookup) {
    LoadedRoutine out;
    const RoutineCodeReading reading = ReadRoutineCode(code, false);
    if (!reading.ok) {
        out.message = QStringLiteral("Could not load Routine!\r\n\r\nThe stored routine is damaged: ") + reading.error +
                      QStringLiteral(" (character %1)").arg(reading.errorPosition);
        out.messageCode = QStringLiteral("3171011");
        return out;
    }
    // The limit counts the start record too, so both numbers in the message are one lower than the
    // values compared.
    if (reading.records.size() > MaxRoutineSteps(false)) {
        out.message = QStringLiteral("Could not load Routine!\r\n\r\nIt has %1 steps; a routine holds at most %2.")
                          .arg(reading.records.size() - 1)   // the steps after the start line
                          .arg(MaxRoutineSteps(false) - 1);
        out.messageCode = QStringLiteral("3171011");
        return out;
    }
    const QStringList& rec = reading.records;
    const QString& first = rec.first();
    // An unreadable start gives 0, which then goes through the lookup like any other number.
    out.startFormID = RoutineStartFormID(first, false);
    const std::optional<FormationInfo> start = FormationOf(lookup, out.startFormID);
    if (!start) {
        out.message = QStringLiteral("Could not find Start Formation!");
        out.messageCode = QStringLiteral("3181011");
        return out;
    }
    out.twoCouple = At(first, 4) == u'T';
    out.lines.push_back({Padded(out.twoCouple ? QStringLiteral("2-COUPLE MODE")
                                              : FitRoutineText(start->name + u' ' + start->description),
                                18),
                         0});

    // Line 1: the arrangement, with the first record.
    QString arrangement;
    const QChar k1 = At(first, 4);
    if (out.twoCouple) {
        arrangement = QStringLiteral("   ") + engine::TwoCoupleFormationName(start->ctName.trimmed().toInt());
    } else if (IsPlainKind(k1)) {
        arrangement = QStringLiteral("   ") + Caption(lookup, *start, Num(first, 8, 1) - 1) + QStringLiteral("  ARR.");
    } else {
        int rr = Num(first, 7, 3) - 100;
        // A split record keeps the active part's arrangement as it is: a label 1..6 or a mask.
        if (k1 == u'Z') {
            // Mode 2 keeps its active part at characters 41 to 43, the other modes at 21 to 23. No
            // 100 is taken off here.
            rr = At(first, 5) == u'2' ? Num(first, 41, 3) : Num(first, 21, 3);
        }
        arrangement = AsymArrangementText(rr, *start, lookup);
    }
    out.lines.push_back({MakeRoutineLine(arrangement, first), 0});
    if (rec.size() == 1) {
        out.ok = true;
        return out;   // no step: the routine is not closed
    }

    QString lastActives;
    // The record handed in is the one after the step's own, so that each line carries the
    // description of the line that follows.
    auto add = [&](const QString& text, const QString& record, int beats) {
        out.lines.push_back({MakeRoutineLine(text, record), beats});
        out.beatTotal += beats;
    };
    // The last record is the end state and makes no step line. Four records give three step lines
    // and, with two lines before and two after them, a list of seven.
    for (int i = 0; i + 1 < rec.size(); ++i) {
        const QString& r = rec[i];
        const QString& next = rec[i + 1];
        const QChar k = At(r, 4);
        // The state before a manual step, or a manual step: the manual step itself, or the
        // formation recognised after it.
        if (Chars(r, 1, 3) == QStringLiteral("000") || k == u'W') {
            lastActives.clear();
            // The text and beats of a manual step come from its own record, which is also the
            // record its line carries.
            if (At(next, 4) == u'W') {
                add(QStringLiteral("MN ") + Chars(next, 30, 18).trimmed(), next, Num(next, 49, 2));
                continue;
            }
            const std::optional<FormationInfo> fm = FormationOf(lookup, Num(next, 5, 3));
            const std::optional<QString> group = fm && lookup.groupName ? lookup.groupName(fm->fgroup) : std::nullopt;
            // The lines built so far are kept and the result still counts as loaded; complete =
            // false tells the caller that the rest is missing.
            if (!fm || !group) {
                out.ok = true;
                out.complete = false;
                return out;   // the walk ends here, without closing lines
            }
            add(QStringLiteral("  TO ") + fm->name + u' ' + *group, next, 0);
            continue;
        }
        // Has to come before the plain kinds, since a combination has the same mark at character 4
        // and differs at character 19.
        if (KindOfRecord(r, false) == RecordKind::CombiRecord) {
            const combination::CombiLine c = combination::LoadedCombiLine(r, CombiLookupOf(lookup));
            lastActives.clear();   // the line after a combination repeats its actives
            add(c.text, next, c.beats);
            continue;
        }
        int formID = 0;
        QString digits;
        bool hasDigits = true;
        bool exchanged = false;
        QString caption;
        // Passed to beatsFor for records that are not plain; a plain record replaces it with
        // characters 8 to 11.
        int activeCode = 2000;
        const int zMode = k == u'Z' ? Num(r, 5, 1) : 0;
        const int callID = Num(r, 1, 3);
        if (IsPlainKind(k)) {
            formID = Num(r, 5, 3);
            digits = Chars(r, 9, 3);
            activeCode = Num(r, 8, 4);
            const QChar c17 = At(r, 17);
            // An even digit here swaps the leading 1 and 2 of the actives, so "100" is read as
            // "200". activeCode was taken before and keeps the record's own digits.
            if (c17 == u'2' || c17 == u'4' || c17 == u'6' || c17 == u'8') {
                if (digits.startsWith(u'1')) digits[0] = u'2';
                else if (digits.startsWith(u'2')) digits[0] = u'1';
            }
            exchanged = c17 == u'H' || c17 == u'T';
        } else if (k == u'P') {
            formID = At(r, 5) == u'9' ? Num(r, 21, 3) : Num(r, 12, 3);
            digits = Chars(r, 7, 3);
        } else if (k == u'Z') {
            // The places match those in RoutineStartFormID, except that here mode 4 also reads
            // characters 17 to 19.
            formID = zMode == 2 ? Num(r, 37, 3) : Num(r, 17, 3);
            if (zMode == 4) {
                hasDigits = false;
                const std::optional<CallInfo> c = lookup.call ? lookup.call(Num(r, 14, 3)) : std::nullopt;
                // Mode 4 names two calls: this one from characters 14 to 16 comes before the
                // slash, the one from characters 1 to 3 after it.
                caption = (c ? c->shortName : QString()) + QStringLiteral(" / ");
            } else {
                const std::optional<CallInfo> c = lookup.call ? lookup.call(callID) : std::nullopt;
                // Such a call shows the caption of a region instead of the actives, so no digits
                // are read for it.
                if (callID <= 990 && c && c->gen == 2) {
                    hasDigits = false;
                    caption = lookup.regionCaption ? lookup.regionCaption(Num(r, 16, 1)) : QString();
                } else {
                    digits = Chars(r, 10, 3);
                }
            }
        } else {
            formID = Num(r, 4, 3);
            if (At(r, 11) == u'#') {
                hasDigits = false;
                caption = lookup.regionCaption ? lookup.regionCaption(Num(r, 10, 1)) : QString();
            } else {
                digits = Chars(r, 10, 3);
            }
        }

        // Name and beats.
        QString name, beatsText;
        if (callID >= 991 && callID <= 997) {
            // Calls 991 to 997 are turns and use turn names 1 to 7. 991 takes four beats, the
            // others two.
            name = lookup.turnName ? lookup.turnName(callID - 990) : QString();
            beatsText = callID == 991 ? QStringLiteral("04") : QStringLiteral("02");
        } else if (callID == 998 || callID == 999) {
            // lastActives stays as it is, so a check between two steps with the same actives does
            // not make the second one repeat them.
            add(QStringLiteral("CHK. FORMATION"), next, 0);
            continue;
        } else {
            const std::optional<CallInfo> c = lookup.call ? lookup.call(callID) : std::nullopt;
            if (c) {
                beatsText = c->beats;
                name = zMode == 4 ? c->shortName : c->name;
            }
            // Turns and checks were handled above, so this covers 901 to 990. It replaces the name
            // and leaves the beats found by the lookup.
            if (callID > 900) {
                if (lookup.formGroupText == QStringLiteral("SQUARE") || callID == 901) name = QStringLiteral("HOME");
                else if (out.twoCouple) name = QStringLiteral("PROMENADE HOME");
                else name = lookup.formGroupText + QStringLiteral(" HOME");
            }
        }
        int beats = 0;
        if (beatsText.trimmed().isEmpty()) beats = 0;
        else if (beatsText.size() <= 2) beats = Num(beatsText, 1, 2);
        else if (lookup.beatsFor) beats = lookup.beatsFor(beatsText, formID, activeCode);

        // The line's text.
        if (k == u'Z') lastActives.clear();
        QString text;
        if (hasDigits) {
            const QString actives = ActivesCaption(digits, exchanged, out.twoCouple, lookup);
            // lastActives is empty after a manual step, a combination or a change to a split step,
            // which makes the next caption appear in full.
            if (actives != lastActives) {
                text = actives + u' ' + name;
                lastActives = actives;
            } else {
                text = QStringLiteral("   ") + name;
            }
        } else {
            lastActives.clear();
            text = caption + u' ' + name;
        }
        if (k == u'Z') {
            // Three characters go, so the blank before the name stays: "ALL name" becomes " name".
            if (zMode != 3 && text.startsWith(QStringLiteral("ALL"))) text = text.mid(3);
            if (zMode == 1 || zMode == 2) {
                if (At(r, 8) == u'B') text = QStringLiteral("BS.") + text;
                else if (At(r, 8) == u'G') text = QStringLiteral("GS.") + text;
                // The tag is put in front last, so that "ALL" could be found at the start of the
                // text. Mode 1 with "1" at character 6 gives "[1A] ".
                text = u'[' + QString(At(r, 6)) + (zMode == 1 ? QStringLiteral("A] ") : QStringLiteral("B] ")) + text;
            } else {
                text = u'[' + QString(At(r, 6)) + QStringLiteral("M] ") + text;
            }
        }
        add(text, next, beats);
    }
    // The end state was placed on the last step line by the final round of the loop; here it is
    // read once more for the closing texts, in their fuller wording for loaded routines.
    const auto [a, b] = ClosingLines(rec.last(), lookup, true);
    out.lines.push_back({a, 0});
    out.lines.push_back({b, 0});
    out.ok = true;
    return out;
}

}  // namespace routines
