/*
 * Converts the state of a square between its forms: eight dancer codes, the orders, rotations and
 * sequences of the two sexes, stored text records, and the label numbers a panel shows. GetRot
 * reduces the dancers to two order strings, from which rotation and sequence follow; SequenceOrder
 * goes the other way, and ReadStateRecord uses both directions to fill one SquareStateValue from
 * either record layout. RecallSettings and the Vorlax functions then work from that value, and the
 * value's valid flag has to be checked first. Most functions are pure; the small wrappers around
 * the lookups pass their results through the shared MessageText and MessageResult registers.
 */
#include "engine/SquareState.h"

#include "engine/RecognitionKeys.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageRegisters.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

// ---- Arrangement labels ------------------------------------------------------------------------
namespace {
// Index 0 is the empty entry handed out for an index outside 1..6. Each tag is a sex pattern, one
// digit per position with 1 for a boy and 2 for a girl, and must match what SexPattern builds
// digit for digit. Labels 1 and 2, 3 and 4, 5 and 6 are each other's patterns with the sexes
// swapped.
const ArrangementLabel kArrLabels[7] = {
    {"", "", "", 0},
    {"NORMAL", "12121212", "NORMAL ARRANGEMENT", 30},
    {"1/2 SASH", "21212121", "BOTH CPLS. HALF SASHAYED", 240},
    {"ARKY 3", "12211221", "CPL.#2  HALF SASHAYED", 450},
    {"ARKY 4", "21122112", "CPL.#1 HALF SASHAYED", 660},
    {"ARKY 1", "11221122", "CPL.#1 BOYS, CPL.#2 GIRLS", 870},
    {"ARKY 2", "22112211", "CPL.#1 GIRLS, CPL.#2 BOYS", 1080},
};

// Accepts only ASCII digits and refuses an empty text, so the toInt calls that follow a successful
// check get plain numbers.
bool IsDigits(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
int DigitAt(const QString& t, int pos) {  // 1-based; -1 when not a digit
    const QString c = Chars(t, pos, 1);
    return IsDigits(c) ? c.toInt() : -1;
}
}  // namespace

const ArrangementLabel& ArrangementLabelAt(int index) {
    return kArrLabels[index >= 1 && index <= 6 ? index : 0];
}

int ArrangementLabelOfPattern(const QString& sexPattern) {
    for (int i = 1; i <= 6; ++i)
        if (sexPattern == QLatin1String(kArrLabels[i].tag)) return i;
    return 0;
}

// Reads arrCode backwards: the result is the place at which the label's digit stands, not the
// digit itself. With "213456", label 1 gives 2. The first match wins, and 0 means the label does
// not occur.
int ArrangementOfLabel(const QString& arrCode, int label) {
    for (int k = 1; k <= 6; ++k)
        if (DigitAt(arrCode, k) == label) return k;
    return 0;
}

QString SexPattern(const SquareDancers& dancers) {
    QString p;
    for (const FloorDancer& d : dancers) p += QString::number(CodeSex(d.code));
    return p;
}

// ---- Rotation and sequence ---------------------------------------------------------------------
int16_t RotationOfOrder(const QString& c) {
    // The in orders are the four cyclic shifts of 1234, the out orders the four shifts of 4321.
    // The other 16 orders of four couples, and a string that is not four long, count as off.
    static const char* in[] = {"1234", "2341", "3412", "4123"};
    static const char* out[] = {"1432", "2143", "3214", "4321"};
    for (const char* t : in)
        if (c == QLatin1String(t)) return RotationIn;
    for (const char* t : out)
        if (c == QLatin1String(t)) return RotationOut;
    return RotationOff;
}

// The sequence is the 1-based place of couple 1 in the order: "3412" gives 3. It is 0 when couple
// 1 is not among the first four characters.
int16_t SequenceOfOrder(const QString& couples) {
    const int i = couples.indexOf(QLatin1Char('1'));
    return static_cast<int16_t>(i >= 0 && i < 4 ? i + 1 : 0);
}

// Walks the positions in order and collects the couple digits of boys and girls separately, so
// "1234" for the boys means they stand in that order around the square whatever girls are between
// them. With other than four dancers of a sex, the order has another length and its rotation
// becomes off.
RotState GetRot(const SquareDancers& dancers) {
    RotState s;
    for (const FloorDancer& d : dancers) {
        const int sex = CodeSex(d.code);
        const QString couple = Chars(d.code, 2, 1);
        if (sex == 1) s.boysOrder += couple;
        else if (sex == 2) s.girlsOrder += couple;
    }
    s.boysRotation = RotationOfOrder(s.boysOrder);
    s.girlsRotation = RotationOfOrder(s.girlsOrder);
    s.boysSequence = SequenceOfOrder(s.boysOrder);
    s.girlsSequence = SequenceOfOrder(s.girlsOrder);
    return s;
}

// The slot after position 8 is position 1, hence the modulo. The final count refuses a floor
// without exactly four boys, which the loop alone could let through, for instance when there are
// no boys at all.
bool PartnersFollowBoys(const SquareDancers& dancers) {
    int boys = 0;
    for (int k = 0; k < 8; ++k) {
        if (CodeSex(dancers[k].code) != 1) continue;
        ++boys;
        const QString& next = dancers[(k + 1) % 8].code;
        if (CodeSex(next) != 2 || CodeCouple(next) != CodeCouple(dancers[k].code)) return false;
    }
    return boys == 4;
}

bool CornersFollowBoys(const SquareDancers& dancers) {
    int boys = 0;
    for (int k = 0; k < 8; ++k) {
        if (CodeSex(dancers[k].code) != 1) continue;
        ++boys;
        const QString& next = dancers[(k + 1) % 8].code;
        // The corner is the girl of the couple numbered one lower, with 1 wrapping to 4: couple 1
        // gives (1 + 2) % 4 + 1 = 4, couple 3 gives 2.
        const int corner = (CodeCouple(dancers[k].code) + 2) % 4 + 1;
        if (CodeSex(next) != 2 || CodeCouple(next) != corner) return false;
    }
    return boys == 4;
}

QString SequenceOrder(int sequence, int rotation) {
    // Indexed by sequence, so this table lists the in orders by the place of couple 1 and differs
    // in order from the one in RotationOfOrder. SequenceOfOrder applied to entry n must give n + 1
    // again.
    static const char* in[] = {"1234", "4123", "3412", "2341"};
    static const char* out[] = {"1432", "2143", "3214", "4321"};
    if (sequence < 1 || sequence > 4) return QString();
    // Any rotation other than RotationIn reads the out table, so an off order cannot be rebuilt
    // from its rotation and sequence.
    return QLatin1String(rotation == RotationIn ? in[sequence - 1] : out[sequence - 1]);
}

QString GetSequence(int boysSequence, int boysRotation, int girlsSequence, int girlsRotation) {
    return SequenceOrder(boysSequence, boysRotation) + SequenceOrder(girlsSequence, girlsRotation);
}

// Boys use the numbers 0 to 2 and girls 3 to 5, so the two sets do not overlap; off is 0 for the
// boys but 5 for the girls.
int BoysRotationLabel(int rotation) { return rotation == RotationIn ? 1 : rotation == RotationOut ? 2 : 0; }
int GirlsRotationLabel(int rotation) { return rotation == RotationIn ? 3 : rotation == RotationOut ? 4 : 5; }

// ---- Partners -----------------------------------------------------------------------------------
namespace {
int OppositePosition(int p) { return p + 4 > 8 ? p - 4 : p + 4; }
}

// Each pair is a two-digit number of positions, 12 meaning positions 1 and 2; 0 or a digit outside
// 1..8 skips the pair. The search finds A, the position beside dancer 11, and B, the position
// beside dancer 12. Unless both are found, the default PartnerState is returned.
PartnerState GetPartner(const SquareDancers& dancers, int couplePair1, int couplePair2) {
    auto id = [&](int pos) { return pos >= 1 && pos <= 8 ? CodeDancerID(dancers[pos - 1].code) : 0; };
    int A = 0, B = 0;
    for (int pair : {couplePair1, couplePair2}) {
        if (pair == 0) continue;
        const int a = pair / 10, b = pair % 10;
        if (a < 1 || a > 8 || b < 1 || b > 8) continue;
        const int ap = OppositePosition(a), bp = OppositePosition(b);
        const int four[4] = {a, b, ap, bp};
        int c = 0, d = 0;
        for (int p : four) {
            if (!c && id(p) == 11) c = p;
            if (!d && id(p) == 12) d = p;
        }
        // Within the four positions, the mate is the other end of the same pair: for pair 12,
        // position 1 goes with 2 and 5 with 6.
        auto mate = [&](int p) { return p == a ? b : p == b ? a : p == ap ? bp : ap; };
        // When dancers 11 and 12 both stand among these four, their partners are taken from
        // outside the group, as the circular neighbours; a distance of 7 joins positions 8 and 1.
        // For pair 12 with dancer 11 at 1 and dancer 12 at 6, A becomes 8 and B becomes 7. This
        // settles both, so the second pair is not looked at.
        if (c && d) {
            for (int g = 1; g <= 8; ++g) {
                if (std::find(std::begin(four), std::end(four), g) != std::end(four)) continue;
                if (std::abs(g - c) == 1 || std::abs(g - c) == 7) A = g;
                if (std::abs(g - d) == 1 || std::abs(g - d) == 7) B = g;
            }
            break;
        }
        // With only one of the two dancers here, only that side is set, and the other pair can
        // still supply the rest.
        if (c) A = mate(c);
        if (d) B = mate(d);
    }
    PartnerState s;
    if (A == 0 || B == 0) return s;
    s.headLabel = static_cast<int16_t>(CodeCouple(dancers[A - 1].code));
    // The side label counts from couple 2: a dancer of couple 2 at B gives 1, couple 3 gives 2,
    // and couple 1 wraps from 0 to 4.
    const int m = CodeCouple(dancers[B - 1].code) - 1;
    s.sideLabel = static_cast<int16_t>(m == 0 ? 4 : m);
    return s;
}

// Renumbers the girls so that the one of oldCouple becomes newCouple and the others keep the given
// rotation around her. Sexes, facings and boys stay as they are, and the work is done on a copy.
// The result is empty for a couple outside 1..4, for a rotation that is off, since no neighbour
// number follows from it, or when no girl has oldCouple.
std::optional<SquareDancers> SwitchPart(const SquareDancers& dancers, int newCouple, int oldCouple,
                                        int girlsRotation) {
    if (oldCouple < 1 || oldCouple > 4 || newCouple < 1 || newCouple > 4) return std::nullopt;
    if (girlsRotation != RotationIn && girlsRotation != RotationOut) return std::nullopt;
    SquareDancers out = dancers;
    auto isGirl = [&](int p) { return CodeSex(out[p - 1].code) == 2; };
    auto setCouple = [&](int p, int couple) {
        out[p - 1].code = MakeDancerCode(2, couple, CodeFacing(out[p - 1].code));
    };
    int first = 0;
    for (int p = 1; p <= 8 && !first; ++p)
        if (isGirl(p) && CodeCouple(out[p - 1].code) == oldCouple) first = p;
    if (!first) return std::nullopt;
    setCouple(first, newCouple);
    const int opp = OppositePosition(first);
    // Opposite girls are two couples apart, so newCouple 1 puts 3 across and newCouple 4 puts 2
    // there.
    const int F = newCouple + 2 > 4 ? newCouple - 2 : newCouple + 2;
    if (isGirl(opp)) setCouple(opp, F);
    // Looks for the next girl in the three positions after the opposite one; she takes the
    // neighbouring number and her own opposite the number two away. With girls at 2, 4, 6 and 8,
    // the one at 2 becoming couple 1 and the rotation in, position 6 gets 3, position 8 gets 4 and
    // position 4 gets 2, which reads 1234 around the square.
    for (int k = 1; k <= 3; ++k) {
        const int p = (opp - 1 + k) % 8 + 1;
        if (!isGirl(p)) continue;
        int next = girlsRotation == RotationIn ? F + 1 : F - 1;
        if (next == 5) next = 1;
        if (next == 0) next = 4;
        setCouple(p, next);
        const int q = OppositePosition(p);
        if (isGirl(q)) setCouple(q, next <= 2 ? next + 2 : next - 2);
        break;
    }
    return out;
}

// ---- Lookups ------------------------------------------------------------------------------------
namespace {
// Parallel to kRotIds: each name begins with the dancer id at the same index, so the two tables
// must be changed together.
const char* kRotNames[8] = {"1113", "2123", "1214", "2224", "1311", "2321", "1412", "2422"};
const char* kRotIds[8] = {"11", "21", "12", "22", "13", "23", "14", "24"};
const char* kTwoCoupleNames[14] = {
    "FACING COUPLES", "BACK/BACK COUPLES", "RH OCEAN WAVE", "LH OCEAN WAVE", "RH 2-FACED LINE",
    "LH 2-FACED LINE", "RH MINI WAVE", "LH MINI WAVE", "RH BOX CIRCULATE", "LH BOX CIRCULATE",
    "RH DIAMOND", "LH DIAMOND", "RH FACING DIAMOND", "LH FACING DIAMOND"};

// The 24 orders of four couples in ascending order, built once on first use. Number 1 is "1234", 2
// is "1243" and 24 is "4321"; entry 0 stays empty. Stored records hold these numbers, so the
// numbering must not change.
const std::array<QString, 25>& Orders() {
    static const std::array<QString, 25> orders = [] {
        std::array<QString, 25> o;
        std::string s = "1234";
        int n = 1;
        // next_permutation reaches all 24 orders only because the string starts sorted; it returns
        // false after the last, which ends the loop.
        do { o[n++] = QString::fromStdString(s); } while (std::next_permutation(s.begin(), s.end()));
        return o;
    }();
    return orders;
}
}  // namespace

QString RotNameOf(const QString& slot) {
    if (slot.size() != 1 || slot[0] < QLatin1Char('1') || slot[0] > QLatin1Char('8')) return QString();
    return QLatin1String(kRotNames[slot.toInt() - 1]);
}

QString RotNumOf(const QString& dancerID) {
    for (int i = 0; i < 8; ++i)
        if (dancerID == QLatin1String(kRotIds[i])) return QString::number(i + 1);
    return QString();
}

QString OrderOfNumber(int number) { return number >= 1 && number <= 24 ? Orders()[number] : QString(); }

int NumberOfOrder(const QString& order) {
    for (int n = 1; n <= 24; ++n)
        if (Orders()[n] == order) return n;
    return 0;
}

QString TwoCoupleFormationName(int type) {
    return type >= 1 && type <= 14 ? QLatin1String(kTwoCoupleNames[type - 1]) : QString();
}

// A slot that is not a single character 1..8 leaves MessageText as it was; GetRotNum, YReadN and
// YWriteN likewise keep the old text when their lookup fails.
void GetRotName(const QString& slot) {
    const QString r = RotNameOf(slot);
    if (!r.isEmpty()) MessageText = r;
}
void GetRotNum(const QString& dancerID) {
    const QString r = RotNumOf(dancerID);
    if (!r.isEmpty()) MessageText = r;
}
void YReadN() {
    const QString r = OrderOfNumber(MessageResult);
    if (!r.isEmpty()) MessageText = r;
}
void YWriteN() {
    const int n = NumberOfOrder(MessageText);
    if (n) MessageText = Digits(n, 2);
}
// Unlike the other register wrappers, this one overwrites MessageText even when the type is
// unknown, leaving it empty.
void ZGetFName(int type) { MessageText = TwoCoupleFormationName(type); }

// ---- Relabelling -------------------------------------------------------------------------------
namespace {
bool HasRev(const QString& rev) { return !rev.trimmed().isEmpty(); }
}

// Starts with the standard captions and places, and without a rev text returns just those.
// Otherwise the digits of arrCode and rev at the same place k belong together: label a takes on
// the caption and place of label r. With a = 2 and r = 1, label 2 reads "NORMAL", moves to the top
// place 30 and becomes normalLabel.
ArrangementPanel ArrRevPanel(const QString& arrCode, const QString& rev) {
    ArrangementPanel p;
    for (int k = 1; k <= 6; ++k) {
        p.caption[k] = QLatin1String(kArrLabels[k].caption);
        p.top[k] = kArrLabels[k].top;
    }
    if (!HasRev(rev)) return p;
    for (int k = 1; k <= 6; ++k) {
        const int a = DigitAt(arrCode, k), r = DigitAt(rev, k);
        if (a < 1 || a > 6 || r < 1 || r > 6) continue;  // a damaged digit relabels nothing
        if (a == r) {
            p.caption[a] = QLatin1String(kArrLabels[a].caption);
            p.top[a] = kArrLabels[a].top;
        } else {
            p.caption[a] = QLatin1String(kArrLabels[r].caption);
            p.top[a] = kArrLabels[r].top;
            if (r == 1) p.normalLabel = a;
        }
    }
    return p;
}

// Searches in the opposite direction to ArrRevPanel: it finds mode in rev and names the label
// whose digit stands at that place in arrCode. If rev has 1 where arrCode has 2, mode 1 gives "1/2
// SASH". A missing or out-of-range digit falls back to the standard caption of mode.
QString ArrRevName(int mode, const QString& arrCode, const QString& rev) {
    if (mode < 1 || mode > 6) return QString();
    if (HasRev(rev)) {
        for (int k = 1; k <= 6; ++k) {
            if (DigitAt(rev, k) == mode) {
                const int a = DigitAt(arrCode, k);
                if (a >= 1 && a <= 6) return QLatin1String(kArrLabels[a].caption);
                break;
            }
        }
    }
    return QLatin1String(kArrLabels[mode].caption);
}

// ---- State records -------------------------------------------------------------------------------
SquareStateValue ReadStateRecord(const QString& rec) {
    SquareStateValue s;
    // Both layouts are read up to position 18, so the length check must come before any indexing.
    // Chars and DigitAt count from 1 while rec[] counts from 0, so rec[16] is position 17.
    if (rec.size() < 18) return s;
    const QChar kind = rec[3];
    // The character at position 4 tells the layouts apart: a mark here, a digit in the layout
    // below, whose first six characters are all digits.
    if (kind == QLatin1Char('.') || kind == QLatin1Char('T') || kind == QLatin1Char('*')) {
        const QString form = Chars(rec, 5, 3), code = Chars(rec, 8, 4), state = Chars(rec, 12, 5);
        if (!IsDigits(form) || !IsDigits(code) || !IsDigits(state)) return s;
        s.formID = static_cast<int16_t>(form.toInt());
        s.arrangementDigit = static_cast<int16_t>(DigitAt(rec, 8));
        s.activeCode = static_cast<int16_t>(code.toInt());
        s.boysRotation = static_cast<int16_t>(DigitAt(rec, 12));
        s.girlsRotation = static_cast<int16_t>(DigitAt(rec, 13));
        s.boysSequence = static_cast<int16_t>(DigitAt(rec, 14));
        s.girlsSequence = static_cast<int16_t>(DigitAt(rec, 15));
        s.flip = static_cast<int16_t>(DigitAt(rec, 16));
        s.pairing = rec[16];
        // Position 18 may hold something other than a digit; the -1 from DigitAt then becomes 0
        // instead of making the record invalid.
        s.arky = static_cast<int16_t>(std::max(0, DigitAt(rec, 18)));
        // This layout stores only rotation and sequence, so the orders are rebuilt from them. A
        // sequence digit outside 1..4 gives an empty order.
        s.boysOrder = SequenceOrder(s.boysSequence, s.boysRotation);
        s.girlsOrder = SequenceOrder(s.girlsSequence, s.girlsRotation);
        s.valid = true;
        return s;
    }
    if (IsDigits(Chars(rec, 1, 6))) {
        // Here the orders are stored as two-digit numbers, which can also express orders that are
        // neither in nor out; rotation and sequence are derived from them.
        const QString boys = OrderOfNumber(Chars(rec, 13, 2).toInt());
        const QString girls = OrderOfNumber(Chars(rec, 15, 2).toInt());
        if (!IsDigits(Chars(rec, 13, 4)) || boys.isEmpty() || girls.isEmpty()) return s;
        s.asymLayout = true;
        s.formID = static_cast<int16_t>(Chars(rec, 4, 3).toInt());
        s.boysOrder = boys;
        s.girlsOrder = girls;
        s.boysRotation = RotationOfOrder(boys);
        s.girlsRotation = RotationOfOrder(girls);
        s.boysSequence = SequenceOfOrder(boys);
        s.girlsSequence = SequenceOfOrder(girls);
        const QChar f = rec[16];
        // The digits 0 to 3 have character codes below 65, so they cannot be mistaken for the
        // combined value handled in the other branch. With such a digit, the arrangement and
        // active code keep their defaults.
        if (f >= QLatin1Char('0') && f <= QLatin1Char('3')) {
            s.flip = static_cast<int16_t>(f.unicode() - '0');  // a list call keeps only the flip
        } else {
            const int v = f.unicode() - 65;  // 64 + flip * 6 + arrangement label (1..6)
            // Leaves with valid still unset although formID and the orders are already filled in,
            // so the fields mean nothing without the flag.
            if (v < 0 || v >= 24) return s;
            s.flip = static_cast<int16_t>(v / 6);
            s.arrangementDigit = static_cast<int16_t>(v % 6 + 2);
            // Puts the arrangement digit in front of the three stored digits to get the four-digit
            // form the other layout stores whole: digit 4 with "025" gives 4025.
            if (IsDigits(Chars(rec, 10, 3)))
                s.activeCode = static_cast<int16_t>(s.arrangementDigit * 1000 + Chars(rec, 10, 3).toInt());
        }
        s.pairing = rec[17];
        s.valid = true;
    }
    return s;
}

std::optional<PanelSettings> RecallSettings(const SquareStateValue& st) {
    if (!st.valid) return std::nullopt;
    PanelSettings p;
    p.formID = st.formID;
    // Digit 2 is label 1, NORMAL, and so on upwards; digits below 2 select no label.
    p.arrangementLabel = static_cast<int16_t>(st.arrangementDigit >= 2 ? st.arrangementDigit - 1 : 0);
    p.boysRotationLabel = static_cast<int16_t>(BoysRotationLabel(st.boysRotation));
    p.girlsRotationLabel = static_cast<int16_t>(GirlsRotationLabel(st.girlsRotation));
    p.boysSequence = st.boysSequence;
    p.girlsSequence = st.girlsSequence;
    p.flip = st.flip;
    return p;
}

// ---- Vorlax ---------------------------------------------------------------------------------------
namespace {
struct VorlaxClass {
    const char* caption;
    uint32_t colour;
    const char* tip;
    const char* codes[4];
};
// The 64 codes cover each combination of two rotations (1 or 2) and two sequences (1..4) exactly
// once, so the first match is the only one. The row order fixes classNumber, and the nth code in a
// row is the one with boys' sequence n.
const VorlaxClass kVorlax[16] = {
    {"#1a", 0xE0F0D0, "ALL W/PT IN SEQU", {"1111", "1122", "1133", "1144"}},
    {"#1b", 0xE0FFFF, "ALL W/PT OUT OF SEQUENCE", {"2211", "2222", "2233", "2244"}},
    {"#2a", 0xE0F0D0, "ALL W/CRN IN SEQU", {"1112", "1123", "1134", "1141"}},
    {"#2b", 0xE0FFFF, "ALL W/CRN OUT OF SEQUENCE", {"2214", "2221", "2232", "2243"}},
    {"#3a", 0xE0F0D0, "ALL W/OPP IN SEQU", {"1113", "1124", "1131", "1142"}},
    {"#3b", 0xE0FFFF, "ALL W/OPP OUT OF SEQUENCE", {"2213", "2224", "2231", "2242"}},
    {"#4a", 0xE0F0D0, "ALL W/RH IN SEQU", {"1114", "1121", "1132", "1143"}},
    {"#4b", 0xE0FFFF, "ALL W/RH OUT OF SEQUENCE", {"2212", "2223", "2234", "2241"}},
    {"#5a", 0xE0FFFF, "LEFT W/PT, RIGHT W/OPP, BS IN SEQU", {"1211", "1224", "1233", "1242"}},
    {"#5b", 0xF0E0FF, "LEFT W/OPP, RIGHT W/PT, BS OUT OF SEQU", {"2113", "2122", "2131", "2144"}},
    {"#6a", 0xE0FFFF, "LEFT W/OPP, RIGHT W/PT, BS IN SEQU", {"1213", "1222", "1231", "1244"}},
    {"#6b", 0xF0E0FF, "LEFT W/PT, RIGHT W/OPP, BS OUT OF SEQU", {"2111", "2124", "2133", "2142"}},
    {"#7a", 0xE0FFFF, "LEFT W/RH, RIGHT W/CRN, BS IN SEQU", {"1212", "1221", "1234", "1243"}},
    {"#7b", 0xF0E0FF, "LEFT W/CRN, RIGHT W/RH, BS OUT OF SEQU", {"2112", "2121", "2134", "2143"}},
    {"#8a", 0xE0FFFF, "LEFT W/CRN, RIGHT W/RH, BS IN SEQU", {"1214", "1223", "1232", "1241"}},
    {"#8b", 0xF0E0FF, "LEFT W/RH, RIGHT W/CRN, BS OUT OF SEQU", {"2114", "2123", "2132", "2141"}},
};
// Row r holds, class by class, the codes of kVorlax with boys' sequence r + 1, so the column order
// must stay the same as the class order there.
const char* kCycles[4][16] = {
    {"1111", "2211", "1112", "2214", "1113", "2213", "1114", "2212", "1211", "2113", "1213", "2111",
     "1212", "2112", "1214", "2114"},
    {"1122", "2222", "1123", "2221", "1124", "2224", "1121", "2223", "1224", "2122", "1222", "2124",
     "1221", "2121", "1223", "2123"},
    {"1133", "2233", "1134", "2232", "1131", "2231", "1132", "2234", "1233", "2131", "1231", "2133",
     "1234", "2134", "1232", "2132"},
    {"1144", "2244", "1141", "2243", "1142", "2242", "1143", "2241", "1242", "2144", "1244", "2142",
     "1243", "2143", "1241", "2141"},
};
constexpr uint32_t kNotApplicable = 0xE8D8D8;

bool VorlaxApplies(const SquareStateValue& s) {
    return s.valid && s.formID == 25 && s.arrangementDigit >= 1 && s.arrangementDigit <= 5;
}
}  // namespace

QString VorlaxCode(const SquareStateValue& s) {
    return QString::number(s.boysRotation) + QString::number(s.girlsRotation) +
           QString::number(s.boysSequence) + QString::number(s.girlsSequence);
}

// The default view is returned when the state does not qualify or its code is not listed.
// Rotations 1 and 1 with sequences 1 and 2 make "1112", which is caption "#2a" and class 3.
VorlaxView VorlaxAnalysis(const SquareStateValue& s) {
    VorlaxView v;
    if (!VorlaxApplies(s)) return v;
    const QString code = VorlaxCode(s);
    for (int c = 0; c < 16; ++c) {
        for (const char* k : kVorlax[c].codes) {
            if (code != QLatin1String(k)) continue;
            v.caption = QLatin1String(kVorlax[c].caption);
            v.tip = QLatin1String(kVorlax[c].tip);
            // Above arrangement digit 2 the class is still named, but its colour is replaced by
            // the neutral one.
            v.colour = s.arrangementDigit > 2 ? kNotApplicable : kVorlax[c].colour;
            v.classNumber = c + 1;
            return v;
        }
    }
    return v;
}

// Steps to the next class while the boys' sequence, the third digit, stays the same: "1111" goes
// to "2211", and the last entry "2114" wraps back to "1111". An unlisted code gives no result.
std::optional<QString> VorlaxNextCode(const QString& code) {
    for (const auto& cycle : kCycles)
        for (int i = 0; i < 16; ++i)
            if (code == QLatin1String(cycle[i])) return QString(QLatin1String(cycle[(i + 1) % 16]));
    return std::nullopt;
}

}  // namespace engine
