/*
 * Turns two picked calls into dancer assignments, record characters and list text, and matches the
 * dancers to a formation once the combination is danced. Recording goes through RecordedCallText
 * and CombiRecordTail, and loading through ReadCombiRecord and LoadedCombiLine, so the character
 * positions in the writer and the readers must change together. FindEndFormation supplies the
 * target that GlideFrames divides into frames. No state is kept here: database and window answers
 * come in through lookups, and an empty lookup yields a fallback.
 */
#include "modes/combination/CombiRules.h"
#include "engine/FixedText.h"

#include "engine/EngineMath.h"
#include "routines/RoutineFormat.h"

#include <cmath>
#include <cstdlib>

namespace combination {

namespace {

using engine::fixed::Chars;
// Positions count from 1, as in the record layout, and a position outside the text gives a null
// character that matches no letter or digit.
QChar At(const QString& text, int pos) { return pos >= 1 && pos <= text.size() ? text[pos - 1] : QChar(); }
bool AreDigits(const QString& text, int from, int count) {
    const QString s = Chars(text, from, count);
    // A field running past the end of the text comes back short and fails here instead of being
    // read as a smaller number.
    if (s.size() != count) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}
// A field with a non-digit reads as 0, which the callers take as no call, no limit or no
// formation.
int Number(const QString& text, int from, int count) { return AreDigits(text, from, count) ? Chars(text, from, count).toInt() : 0; }
// Keeps the width fixed so that later fields do not shift: 7 at width 3 gives "007", and a longer
// number loses its leading digits.
QString Digits(int v, int width) { return QString::number(v).rightJustified(width, u'0').right(width); }
bool IsPlainKind(QChar k) { return k == u'.' || k == u'*' || k == u'T'; }

// Whether position p (1..8) is one of a group's positions 1..4 or the opposite of one.
bool InGroup(const QString& digits, int p) {
    // Digits name one half of the square and the other half follows by adding 4: "2" admits
    // dancers 2 and 6. An empty group admits nobody.
    for (QChar c : digits) {
        if (!c.isDigit()) continue;
        const int d = c.digitValue();
        if (d < 1) continue;
        if (d == p || d + 4 == p || d - 4 == p) return true;
    }
    return false;
}

// The beats of a Calls row's beats text for a start formation and active code.
int BeatsOfText(const QString& beatsText, int formID, int activeCode, const CombiLookup& lookup) {
    if (beatsText.trimmed().isEmpty()) return 0;
    // One or two characters are a plain count; longer text is a rule that depends on the start
    // formation and active code, so the lookup has to work it out.
    if (beatsText.size() <= 2) return beatsText.trimmed().toInt();
    return lookup.beatsFor ? lookup.beatsFor(beatsText, formID, activeCode) : 0;
}

struct CallPart {
    QString text;
    int beats = 0;
};

// One call of a loaded combination line: its call id, start formation, three actives digits, the
// active code the beats rule reads, limit group and fraction digit.
CallPart LoadedCall(int callID, int formID, const QString& digits, int activeCode, int limit, QChar fraction,
                    const CombiLookup& lookup) {
    QString name, beatsText;
    if (callID >= 991 && callID <= 997) {
        // Ids 991 to 997 are the generic turns 1 to 7, so 993 asks for turn 3. Their beats are
        // fixed here because they have no Calls row to read.
        name = lookup.turnName ? lookup.turnName(callID - 990) : QString();
        beatsText = callID == 991 ? QStringLiteral("04") : QStringLiteral("02");
    } else if (callID >= 1 && callID <= 904) {
        if (const auto c = lookup.call ? lookup.call(callID) : std::nullopt) {
            name = c->shortName;
            beatsText = c->beats;
        }
        // Replaces the name alone; the beats still come from the row found above.
        if (callID > 900) name = QStringLiteral("HOME");
    }
    QString actives = lookup.activesCaption ? lookup.activesCaption(digits) : QStringLiteral("ALL");
    // The limit replaces "ALL", is dropped when it equals the actives, and otherwise follows in
    // brackets: "HD" limited to "CT" reads "HD(CT)".
    if (limit > 0) {
        const QString caption = lookup.actCaption ? lookup.actCaption(limit) : QString();
        if (actives == QStringLiteral("ALL")) actives = caption + u' ';
        else if (actives != caption) actives += u'(' + caption + u')';
    }
    CallPart part;
    part.text = actives;
    // A character that is no digit counts as fraction 0, which leaves the call's name out and cuts
    // the beats to 0.
    const int f = fraction.isDigit() ? fraction.digitValue() : 0;
    if (f == 6 || f == 3 || f == 2 || f == 4) part.text += FractionCaption(f) + name;
    part.beats = LoadedCutBeats(BeatsOfText(beatsText, formID, activeCode, lookup), f);
    return part;
}

// The difference is taken round the circle of 32 steps, so facings 1 and 31 are 2 apart, not 30.
int FacingStepOff(int dancer, int record) { return engine::WrapFacing(dancer - record); }
// Offsets 29 to 31 are 3 to 1 steps the other way round, hence the two ranges.
bool FacingClose(int off) { return off <= 3 || off >= 29; }

}  // namespace

// ---- Fractions ------------------------------------------------------------------------------------

QString FractionCaption(int fraction) {
    switch (fraction) {
    case 6: return QStringLiteral(" ");
    case 3: return QStringLiteral(" 1/2 ");
    case 2: return QStringLiteral(" 1/3 ");
    case 4: return QStringLiteral(" 2/3 ");
    default: return {};
    }
}

int NextFraction(int fraction) {
    switch (fraction) {
    case 6: return 3;
    case 3: return 2;
    case 2: return 4;
    case 4: return 6;
    default: return 3;
    }
}

int CutFrames(int frames, int fraction) { return frames <= 0 ? 0 : frames * fraction / 6; }

// Differs from LoadedCutBeats on fractions of a beat: 7 beats cut to one half give 3.5, recorded
// as 3 but shown as 4 after loading.
int RecordedCutBeats(int beats, int fraction) { return static_cast<int>(std::trunc(fraction * beats / 6.0)); }

int LoadedCutBeats(int beats, int fraction) { return static_cast<int>(engine::RoundEven(fraction * beats / 6.0)); }

// ---- Limit groups ---------------------------------------------------------------------------------

int NextLimit(int limit, const std::function<bool(int)>& offered) {
    // One step of the cycle. A number outside 0 to 12 falls back to none.
    auto step = [](int n) {
        if (n == 0) return 11;
        if (n == 12) return 1;
        if (n == 10) return 0;
        if (n < 0 || n > 12) return 0;
        return n + 1;
    };
    int n = limit;
    // None is accepted without asking, so the search ends there when no group is offered, and an
    // empty callback behaves as if nothing were offered.
    for (int i = 0; i < 13; ++i) {   // at most once round the cycle
        n = step(n);
        if (n == 0 || (offered && offered(n))) return n;
    }
    return 0;
}

// ---- Who dances which call -----------------------------------------------------------------------

QString CombiAssignment(const Slot& first, const Slot& second) {
    QString out(8, u'0');
    // A mask shorter than eight characters, such as that of an empty slot, counts its absent
    // dancers as not active.
    auto has = [](const QString& mask, int p) { return p <= mask.size() && mask[p - 1] == u'1'; };
    for (int p = 1; p <= 8; ++p) {
        // With a limit on the first call, everybody outside the narrowed group stands still. Mask
        // "11001100" limited to digits "1" gives "13331333"; without the limit it gives
        // "11001100".
        if (has(first.mask, p)) {
            if (first.limit == 0 || InGroup(first.limitDigits, p)) out[p - 1] = u'1';
            else out[p - 1] = u'3';
        } else if (first.limit != 0) {
            out[p - 1] = u'3';
        }
    }
    if (!out.contains(u'1')) return {};
    // The second call may take dancers marked "0" or "3", but not "1". Mask "00110011" without a
    // limit turns "13331333" into "13221322".
    if (second.filled()) {
        for (int p = 1; p <= 8; ++p) {
            if (!has(second.mask, p)) continue;
            if (second.limit != 0 && !InGroup(second.limitDigits, p)) continue;
            if (out[p - 1] == u'1') return {};   // claimed by both calls
            out[p - 1] = u'2';
        }
        // Runs after the claims, so only dancers that neither call took are made to stand still.
        if (second.limit != 0) out.replace(u'0', u'3');
    }
    return out;
}

// ---- The routine line ---------------------------------------------------------------------------

QString RecordedCallText(const QString& activesText, int limit, const QString& limitCaption, int fraction,
                         const QString& shortName) {
    QString text = activesText;
    // Comparisons ignore surrounding blanks, but the actives text goes into the line with its
    // blanks kept.
    if (limit > 0) {
        if (activesText.trimmed() == QStringLiteral("ALL")) text = limitCaption + u' ';
        else if (activesText.trimmed() != limitCaption) text = activesText + u'(' + limitCaption + u')';
    }
    return text + FractionCaption(fraction) + shortName;
}

QString CombiRecordTail(int limit1, int callID2, const QString& recordCode2, int limit2, int fraction1, int fraction2,
                        int variant1, int variant2) {
    // The widths add up to 16 characters. Limit 3, second call 125, code "1120", no second limit,
    // fractions 6 and 3, variants 0 and 1 give "C031251120006301".
    return QStringLiteral("C") + Digits(limit1, 2) + Digits(callID2, 3) + recordCode2.leftJustified(4, u'0').left(4) +
           Digits(limit2, 2) + Digits(fraction1, 1) + Digits(fraction2, 1) + Digits(variant1, 1) + Digits(variant2, 1);
}

CombiFields ReadCombiRecord(const QString& r) {
    CombiFields f;
    if (r.size() < 34 || At(r, 19) != u'C' || !IsPlainKind(At(r, 4))) return f;
    // Checking the digits first means that a 0 read below is a stored 0 and not the fallback of
    // Number.
    if (!AreDigits(r, 1, 3) || !AreDigits(r, 5, 3) || !AreDigits(r, 8, 4) || !AreDigits(r, 20, 15)) return f;
    f.callID1 = Number(r, 1, 3);
    f.formID = Number(r, 5, 3);
    f.code1 = Chars(r, 8, 4);
    f.limit1 = Number(r, 20, 2);
    f.callID2 = Number(r, 22, 3);
    f.code2 = Chars(r, 25, 4);
    f.limit2 = Number(r, 29, 2);
    f.fraction1 = Number(r, 31, 1);
    f.fraction2 = Number(r, 32, 1);
    f.variant1 = Number(r, 33, 1);
    f.variant2 = Number(r, 34, 1);
    // Two digits could hold up to 99, while the groups end at 12. The other fields stay filled
    // even when this fails, so callers must test valid.
    f.valid = f.limit1 <= 12 && f.limit2 <= 12;
    return f;
}

CombiLine LoadedCombiLine(const QString& r, const CombiLookup& lookup) {
    // The kind letter at character 4 moves the fields behind it: a plain record has its formation
    // at 5-7, another one at 4-6, and the actives digits shift as well.
    const bool plain = IsPlainKind(At(r, 4));
    const int formID = plain ? Number(r, 5, 3) : Number(r, 4, 3);
    const QString digits1 = plain ? Chars(r, 9, 3) : Chars(r, 10, 3);
    const CallPart first =
        LoadedCall(Number(r, 1, 3), formID, digits1, Number(r, 8, 4), Number(r, 20, 2), At(r, 31), lookup);
    QString text = first.text;
    int beats = first.beats;
    const int callID2 = Number(r, 22, 3);
    if (callID2 > 0) {   // a first call danced alone shows no " /", as it was recorded
        const CallPart second =
            LoadedCall(callID2, formID, Chars(r, 26, 3), Number(r, 25, 4), Number(r, 29, 2), At(r, 32), lookup);
        text += QStringLiteral(" /") + second.text;
        // Both calls are danced at the same time, so the line lasts as long as the longer one.
        beats = std::max(beats, second.beats);
    }
    return {text.left(routines::RoutineTextWidth).leftJustified(routines::RoutineTextWidth, u' '), beats};
}

QString NextRecordOf(const QString& rest) {
    if (rest.isEmpty()) return {};
    const QChar prefix = rest[0];
    const QString record = rest.mid(1);
    // The kind is judged from the record's own characters and must then agree with the prefix: "Z"
    // goes with an asymmetric record, "M" with the others.
    routines::RecordKind kind = routines::KindOfRecord(record, false);
    if (prefix == u'Z') {
        if (kind != routines::RecordKind::AsymRecord) return {};
    } else if (prefix != u'M' || kind == routines::RecordKind::AsymRecord) {
        return {};
    }
    const int length = routines::RecordLength(kind);
    if (length == 0 || record.size() < length) return {};
    return record.left(length);
}

// ---- The end formation ------------------------------------------------------------------------------

EndSearch FindEndFormation(const engine::SquareDancers& dancers, const std::vector<engine::FormationRecord>& rows) {
    struct Attempt {
        bool turned;
        int tolerance, radius;
    };
    static constexpr std::array<Attempt, 6> attempts{
        {{false, 0, 0}, {true, 0, 0}, {false, 600, 300}, {true, 600, 300}, {false, 1200, 600}, {true, 1200, 600}}};
    // The sum of facings does not depend on which dancer stands where, so it rules out rows
    // cheaply before places are compared. Opposite deviations can cancel out, so each facing is
    // still checked below.
    int dancerFacings = 0;
    for (const engine::FloorDancer& d : dancers) dancerFacings += d.facing;
    for (int a = 0; a < 6; ++a) {
        const Attempt& at = attempts[a];
        for (const engine::FormationRecord& row : rows) {
            if (row.dancerCount() != 8) continue;
            std::array<engine::FloorDancer, 9> pos{};
            int rowFacings = 0;
            for (int k = 1; k <= 8; ++k) {
                const engine::RecordDancer r = row.dancer(k);
                // A quarter turn takes left 1000, top 600 to x 600, y 3400, and adds 8 of the 32
                // facing steps.
                pos[k] = at.turned ? engine::FloorDancer{r.top, static_cast<int16_t>(4400 - r.left),
                                                         engine::WrapFacing(r.facing + 8), {}}
                                   : engine::FloorDancer{r.left, r.top, r.facing, {}};
                rowFacings += pos[k].facing;
            }
            if (a < 4 && rowFacings != dancerFacings) continue;
            std::array<bool, 9> used{};
            EndSearch s;
            bool placedAll = true;
            // Only dancers 1 to 4 are searched for; dancers 5 to 8 are given the opposite places
            // without a look at where they stand.
            for (int d = 1; d <= 4 && placedAll; ++d) {
                const engine::FloorDancer& me = dancers[d - 1];
                int taken = 0;
                // The reach grows by 150 units, so a nearer place wins over a farther one. With
                // radius 0 the single pass demands the exact spot.
                for (int r = 0; r <= at.radius && !taken; r += 150) {
                    for (int p = 1; p <= 8 && !taken; ++p) {
                        if (used[p]) continue;
                        const int off = FacingStepOff(me.facing, pos[p].facing);
                        const int dx = std::abs(me.x - pos[p].x), dy = std::abs(me.y - pos[p].y);
                        if (!FacingClose(off) || dx > r || dy > r) continue;
                        if (r > 0 && dx + dy > at.tolerance) continue;
                        taken = p;
                        if (off != 0) s.facingOff = true;
                    }
                }
                if (!taken) {
                    placedAll = false;
                    break;
                }
                // Places 1-4 and 5-8 are opposite pairs, 3 with 7 for instance. Both are marked
                // used so that no later dancer can take either.
                const int opposite = taken > 4 ? taken - 4 : taken + 4;
                used[taken] = used[opposite] = true;
                s.target[d - 1] = pos[taken];
                s.target[d + 3] = pos[opposite];
            }
            if (!placedAll) continue;
            s.found = true;
            s.formID = row.FormID;
            s.attempt = a + 1;
            s.orientation = at.turned ? 1 : 0;
            return s;
        }
    }
    return {};
}

std::array<engine::SquareDancers, 5> GlideFrames(const engine::SquareDancers& from, const engine::SquareDancers& to) {
    std::array<engine::SquareDancers, 5> frames;
    frames[0] = from;
    for (int k = 0; k < 8; ++k) {
        // Truncated steps leave a remainder for the last frame: a distance of 10 moves 2, 4, 6 and
        // then lands on 10.
        const int sx = static_cast<int>(std::trunc((to[k].x - from[k].x) / 4.0));
        const int sy = static_cast<int>(std::trunc((to[k].y - from[k].y) / 4.0));
        for (int i = 1; i <= 3; ++i) {
            frames[i][k] = from[k];
            frames[i][k].x = static_cast<int16_t>(from[k].x + i * sx);
            frames[i][k].y = static_cast<int16_t>(from[k].y + i * sy);
        }
        frames[4][k] = to[k];
    }
    return frames;
}

}  // namespace combination
