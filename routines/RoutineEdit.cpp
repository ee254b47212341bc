#include "routines/RoutineEdit.h"
#include "engine/FixedText.h"
#include "routines/ManualReplay.h"

#include "engine/EngineMath.h"
#include "routines/RoutineFormat.h"

#include <algorithm>

namespace routines {

namespace {

QChar At(const QString& text, int pos) { return pos >= 1 && pos <= text.size() ? text[pos - 1] : QChar(u' '); }
using engine::fixed::Num;
bool IsPlainKind(QChar k) { return k == u'.' || k == u'*' || k == u'T'; }
bool ExchangesRoles(QChar c) { return c == u'2' || c == u'4' || c == u'6' || c == u'8'; }
int Mod4(int v) { return ((v % 4) + 4) % 4; }

// An added line that the replay plays as something else than a plain step.
bool NotPlainStep(const QString& record) {
    if (record.isEmpty()) return false;
    const QChar k = At(record, 4);
    if (k == u'Z') return true;
    return record.size() == 18 && k != u'.' && k != u'*';
}

}  // namespace

std::optional<int> RecordFlip(const QString& record) {
    if (record.size() < 18 || !IsPlainKind(At(record, 4))) return std::nullopt;
    const QChar c = At(record, 16);
    if (!c.isDigit() || c.digitValue() > 3) return std::nullopt;
    return c.digitValue();
}

QString PlainRecordActiveCode(const QString& record) {
    QString code = record.mid(7, 4);
    if (ExchangesRoles(At(record, 17)) && code.size() >= 2) {
        if (code[1] == u'1') code[1] = u'2';
        else if (code[1] == u'2') code[1] = u'1';
    }
    return code;
}

bool CanInsertBefore(const QString& recordBefore) {
    return recordBefore.size() == 18 && (At(recordBefore, 4) == u'.' || At(recordBefore, 4) == u'*');
}

// ---- Crop and remove -----------------------------------------------------------------------------

bool CropLines(RoutineLines& lines, int S, const RoutineLookup& lookup) {
    const int count = static_cast<int>(lines.size());
    if (S < 3 || S > count - 3) return false;
    const QString R = RecordOfLine(lines, S - 1);
    if (R.isEmpty()) return false;
    lines.erase(lines.begin() + 2, lines.begin() + S);   // lines 2 .. S - 1; line S becomes line 2

    const QChar k = At(R, 4);
    int formID = 0;
    int arrangement = -1;        // an arrangement label index (plain records)
    std::optional<int> rr;       // an asymmetric arrangement value or mask
    bool manual = false;
    if (IsPlainKind(k)) {
        formID = Num(R, 5, 3);
        arrangement = Num(R, 8, 1) - 1;
    } else if (k == u'Z') {
        const int mode = Num(R, 5, 1);
        // The active part's arrangement as it is: a label 1..6 or a mask.
        if (mode == 1 || mode == 3) {
            formID = Num(R, 17, 3);
            rr = Num(R, 21, 3);
        } else if (mode == 2) {
            formID = Num(R, 37, 3);
            rr = Num(R, 41, 3);
        }
    } else if (k == u'W') {
        manual = true;
    } else if (R.size() == 18) {
        formID = Num(R, 4, 3);
        rr = Num(R, 7, 3) - 100;
    }

    const std::optional<FormationInfo> fm =
        formID != 0 && lookup.formation ? lookup.formation(formID) : std::nullopt;
    const QString name = fm ? fm->name : QStringLiteral("UNKNOWN FORMATION");
    QString arrText;
    if (manual) {
        arrText = QStringLiteral("MANUAL");
    } else if (fm) {
        if (rr) {
            arrText = AsymArrangementText(*rr, *fm, lookup);
        } else if (arrangement >= 1 && arrangement <= 6 && lookup.arrangementCaption) {
            const QString caption = lookup.arrangementCaption(*fm, arrangement);
            if (!caption.trimmed().isEmpty()) arrText = QStringLiteral("   ") + caption + QStringLiteral("  ARR.");
        }
    }
    if (arrText.trimmed().isEmpty()) arrText = QStringLiteral("  UNKNOWN ARR.");
    lines[0] = {MakeRoutineLine(name, QString(18, u' ')), 0};
    lines[1] = {MakeRoutineLine(arrText, R), 0};
    return true;
}

QString RecordAfterRemoval(const QString& before, const QString& removed) {
    const QChar kind = At(removed, 4);
    if (kind == u'Z') return removed;   // the split is made again from where the dancers stand
    const bool plainBefore = before.size() == 18 && IsPlainKind(At(before, 4));
    if (IsPlainKind(kind) && removed.size() > 18 && plainBefore)
        return removed.left(3) + before.mid(3) + removed.mid(18);   // a COMBI line keeps its second call
    if (kind.isDigit() && removed.size() == 18) return removed;   // an asymmetric layout's own record
    return removed.left(3) + before.mid(3);
}

bool RemoveStepLines(RoutineLines& lines, int S) {
    const int count = static_cast<int>(lines.size());
    if (S < 3 || S > count - 3) return false;
    const QString before = RecordOfLine(lines, S - 1);
    const QString removed = RecordOfLine(lines, S);
    if (before.size() < 3 || removed.size() < 3) return false;
    lines[S - 1].line = ReplaceLineRecord(lines[S - 1].line, RecordAfterRemoval(before, removed));
    lines.erase(lines.begin() + S);
    return true;
}

// ---- The replay ----------------------------------------------------------------------------------

int StepOffset(const ReplayPlan& plan, int i) {
    if (plan.g > 0 && i >= plan.p) return plan.g;
    if (plan.f > 0 && i >= plan.j) return plan.f;
    return 0;
}

ReplayWork BuildReplay(const ReplayInput& in) {
    ReplayWork out;
    const RoutineLines& floor = in.floorLines;
    const int n = static_cast<int>(floor.size());
    const bool stored = in.kind == ReplayKind::Append || in.kind == ReplayKind::Insert;
    const bool removal = in.kind == ReplayKind::AfterRemoval;
    int e = 0;
    std::optional<int> t;
    if (stored) {
        if (n <= 4) return out;
        // A stored routine without a step adds nothing: the floor's routine is not cut for it.
        if (in.source.size() < 5) return out;
        e = std::min(in.line, n - 2);   // a closing line: the routine's end
        if (e < 2) return out;
        t = RecordFlip(RecordOfLine(floor, e - 1));
    } else {
        e = in.line + 1;
        if (e < 2 || e - 1 >= n || in.source.empty()) return out;
        t = RecordFlip(in.stateRecord);
    }
    const int sourceCount = static_cast<int>(in.source.size());

    // The flip offsets: the source's start against the floor at the insertion point. A stored
    // routine starts on its line 1; the steps kept after an inserted call start on the kept line
    // before them, whose record holds the state their first step started from.
    const std::optional<int> u = RecordFlip(RecordOfLine(in.source, in.kind == ReplayKind::AfterInsert ? 0 : 1));
    if (t && u) {
        const int d = *t - *u;
        // The steps kept after an inserted call are danced from where that call left the dancers,
        // however it turned them: the floor's orientation is not turned under them.
        if ((d == 1 || d == 3 || d == -1 || d == -3) && in.kind != ReplayKind::AfterInsert) out.plan.q = e;
        out.plan.f = Mod4(d);
    }
    if (in.kind == ReplayKind::Insert && t) {
        if (const std::optional<int> v = RecordFlip(RecordOfLine(in.source, sourceCount - 3))) out.plan.g = Mod4(*v - *t);
    }

    RoutineLines& work = out.work;
    work.assign(floor.begin(), floor.begin() + (e - 1));
    out.plan.j = e - 1;
    if (removal) {
        work.push_back(floor[e - 1]);
        work.push_back(in.source[0]);
        out.plan.j = e;
    } else if (in.kind == ReplayKind::AfterInsert) {
        const QString callAfter = RecordOfLine(in.source, 0).left(3);
        work.push_back({MakeRoutineLine(RoutineLineText(floor[e - 1].line), callAfter + in.stateRecord.mid(3)),
                        floor[e - 1].beats});
    }
    // Work line k becomes line k of the rebuilt routine: its text is the step the line before it
    // dances, its record names the step it dances itself. Where the stored routine joins the
    // floor's lines, the floor's line before the insertion point keeps its text and takes the
    // stored routine's start record (the stored routine's start line is no step of the rebuilt
    // routine); after an insert, the stored routine's last step takes that floor line's record,
    // which names the step the routine went before. A line kept unreplayed after a failed step
    // reads as the step it holds.
    int added = 0;
    for (int k = 1; k <= sourceCount - 4; ++k) {
        if (k == 1 && stored && e - 1 >= 2)
            work.push_back({ReplaceLineRecord(floor[e - 1].line, RecordOfLine(in.source, 1)), floor[e - 1].beats});
        else
            work.push_back(in.source[k]);
        if (NotPlainStep(RecordOfLine(in.source, k))) out.asymmetric = true;
        ++added;
    }
    if (in.kind == ReplayKind::Insert) {
        for (int k = e - 1; k <= n - 3; ++k) {
            if (k == e - 1)
                work.push_back({ReplaceLineRecord(in.source[sourceCount - 3].line, RecordOfLine(floor, k)), in.source[sourceCount - 3].beats});
            else
                work.push_back(floor[k]);
            if (NotPlainStep(RecordOfLine(floor, k))) out.asymmetric = true;
        }
        out.tail.assign(floor.begin() + (n - 2), floor.end());
    } else {
        for (int k = std::max(1, sourceCount - 3); k < sourceCount; ++k) out.tail.push_back(in.source[k]);
    }
    out.plan.p = out.plan.j + (removal ? 1 : 0) + added;
    out.tooLong = static_cast<int>(work.size()) > MaxRoutineLines;
    out.ok = true;
    return out;
}

ReplayStep ReplayStepOf(const QString& record, const QString& nextRecord) {
    ReplayStep s;
    if (record.trimmed().isEmpty()) return s;   // Finish
    const QChar k = At(record, 4);
    if (k == u'W') {
        s.action = StepAction::Manual;   // the dancers placed where the step left them
        return s;
    }
    if ((k == u'.' || k == u'*') && At(nextRecord, 4) == u'W') {
        // The step is the manual one after it: the line keeps the state the floor stands in.
        s.action = StepAction::Manual;
        return s;
    }
    s.callID = Num(record, 1, 3);
    if (s.callID == 0) return s;   // the end state
    if (k.isDigit() && record.size() == 18) {
        // A step from an asymmetric layout: CallID and formation in characters 1-6, a call of
        // the Asymmetric Calling list marked "#" at character 11.
        s.formID = Num(record, 4, 3);
        s.moveID = s.callID * 1000 + s.formID;
        if (s.callID < 900) s.action = StepAction::Asymmetric;
        else if (s.callID >= 991 && s.callID <= 997) {
            s.action = StepAction::Asymmetric;
            s.turn = s.callID - 990;
        } else s.action = StepAction::Unplayable;
        return s;
    }
    if (k != u'.' && k != u'*') {
        // Split-square and 2-couple steps belong to the modes that write them.
        s.action = StepAction::Unplayable;
        return s;
    }
    s.formID = Num(record, 5, 3);
    s.moveID = s.callID * 1000 + s.formID;
    s.activeCode = PlainRecordActiveCode(record);
    s.arky = At(record, 18) == u'1';
    if (!ExchangesRoles(At(record, 17))) s.pairing = (At(record, 17) == u'G' || At(record, 17) == u'T') ? 1 : 0;
    if (record.size() > 18) {
        s.action = At(record, 19) == u'C' && s.callID < 900 ? StepAction::Combination : StepAction::Unplayable;
        return s;
    }
    if (s.callID >= 901 && s.callID <= 913) s.action = StepAction::Home;
    else if (s.callID >= 991 && s.callID <= 997) {
        s.action = StepAction::Turn;
        s.turn = s.callID - 990;
    } else if (s.callID < 900) s.action = StepAction::Call;
    else s.action = StepAction::Unplayable;   // 900, 914..990 name nothing to dance; 998, 999 rejoin a split square
    return s;
}

RoutineLines KeepUnreplayed(const RoutineLines& written, const RoutineLines& work, const RoutineLines& tail) {
    const size_t k = written.empty() ? 0 : written.size() - 1;
    RoutineLines out(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(k));
    if (k < work.size()) out.insert(out.end(), work.begin() + static_cast<std::ptrdiff_t>(k), work.end());
    else if (!written.empty()) out.push_back(written.back());
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

QString TurnedManualPlaces(const QString& record, int quarterTurns) {
    const int q = ((quarterTurns % 4) + 4) % 4;
    if (q == 0 || record.size() < 29) return {};
    QString out;
    for (int i = 1; i <= 4; ++i) {
        bool okX = false, okY = false, okF = false;
        const int x = record.mid(6 * i - 1, 2).toInt(&okX);
        const int y = record.mid(6 * i + 1, 2).toInt(&okY);
        const int f = record.mid(6 * i + 3, 2).toInt(&okF);
        if (!okX || !okY || !okF || x < 0 || y < 0 || f < 0 || f > 31) return {};
        const engine::Place p = engine::TurnPlace(
            {static_cast<int16_t>(x * 100), static_cast<int16_t>(y * 100), static_cast<int16_t>(f)}, q, 4400);
        if (p.x < 0 || p.y < 0 || p.x > 9900 || p.y > 9900) return {};
        for (int v : {p.x / 100, p.y / 100, static_cast<int>(p.facing)}) out += QString::number(v).rightJustified(2, u'0');
    }
    return out;
}

}  // namespace routines
