// The square state: placing a formation, rotation and sequence, partners, the lookups and their
// inverses, state records in both layouts, and the Vorlax analysis.
#include "engine/FormationRecord.h"
#include "engine/SquareState.h"
#include "shell/Globals.h"
#include "tests/recognition/Fixtures.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
SquareDancers NormalSquare(const QString& sequence = "12341234", int flip = 0) {
    return PlaceStartFormation(fixtures::StaticSquare(), flip, "12121212", sequence).dancers;
}
// Dancers whose codes carry the given boys' and girls' couple digits in position order.
SquareDancers WithOrders(const QString& boys, const QString& girls) {
    return NormalSquare(boys + girls);
}
}  // namespace

TEST(Placement, FlipTableAndCodes) {
    const FloorDancer d = PlaceByFlip({0, 0, 0}, 1);
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 4400);
    EXPECT_EQ(d.facing, 8);
    EXPECT_EQ(PlaceByFlip({900, 300, 30}, 2), (FloorDancer{3500, 4100, 14, {}}));
    EXPECT_EQ(PlaceByFlip({900, 300, 30}, 3), (FloorDancer{4100, 900, 22, {}}));

    const StartPlacement p = PlaceStartFormation(fixtures::StaticSquare(), 0, "12121212", "12341234");
    const char* codes[8] = {"1100", "2100", "1208", "2208", "1316", "2316", "1424", "2424"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p.dancers[i].code, codes[i]) << i;
    EXPECT_EQ(p.CoupleKind[1], 1);
    EXPECT_EQ(p.CoupleKind[2], 2);
    EXPECT_EQ(p.CoupleKind[3], 1);
    EXPECT_EQ(p.CoupleKind[4], 2);
    EXPECT_EQ(SexPattern(p.dancers), "12121212");
    EXPECT_EQ(ArrangementLabelOfPattern("12211221"), 3);
    EXPECT_EQ(ArrangementLabelOfPattern("11111111"), 0);
    EXPECT_EQ(ArrangementOfLabel("213456", 1), 2);
}

TEST(Placement, EndFormationMatchesInTheFloorsFlipOrTheNext) {
    const FormationRecord lines = fixtures::FacingLines();
    SquareDancers floor = PlaceStartFormation(lines, 1, "12121212", "12341234").dancers;
    // The dancers stand in the end formation turned once more than the floor's flip 0.
    EndFormationMatch m = MatchEndFormation(lines, floor, 0);
    ASSERT_TRUE(m.matched);
    EXPECT_EQ(m.flip, 1);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(m.dancers[k].code, floor[k].code);

    // Slots numbered otherwise: slot k takes the dancer standing on record position k.
    std::swap(floor[0], floor[1]);
    std::swap(floor[4], floor[5]);
    m = MatchEndFormation(lines, floor, 1);
    ASSERT_TRUE(m.matched);
    EXPECT_EQ(m.slotMap[0], 1);
    EXPECT_EQ(m.slotMap[1], 0);
    EXPECT_EQ(m.dancers[0].code, floor[1].code);

    // Dancers that do not stand in the end formation: the settled floor goes back to the places
    // before the call and keeps the formation and flip that belong to them.
    const SquareDancers before = NormalSquare();
    const SquareDancers after = PlaceStartFormation(lines, 3, "12121212", "12341234").dancers;
    const FormationRecord chain = fixtures::EightChainThru();
    EXPECT_FALSE(MatchEndFormation(chain, after, 1).matched);
    const SettledFloor s = SettleEndFormation(&chain, before, 25, 1, after);
    EXPECT_FALSE(s.matched);
    EXPECT_EQ(s.formID, 25);
    EXPECT_EQ(s.flip, 1);
    EXPECT_EQ(s.dancers, before);
    const SettledFloor ok = SettleEndFormation(&lines, before, 25, 2, after);
    EXPECT_TRUE(ok.matched);
    EXPECT_EQ(ok.formID, 11);
    EXPECT_EQ(ok.flip, 3);
    EXPECT_FALSE(SettleEndFormation(nullptr, before, 25, 0, after).matched);
}

TEST(SquareState, RotationAndSequenceFromThePositions) {
    struct Case { const char* boys; int rotation; int sequence; };
    const Case cases[] = {{"1234", 1, 1}, {"2341", 1, 4}, {"4123", 1, 2}, {"1432", 2, 1},
                          {"4321", 2, 4}, {"1324", 0, 1}, {"2143", 2, 2}};
    for (const Case& c : cases) {
        const RotState r = GetRot(WithOrders(c.boys, "1234"));
        EXPECT_EQ(r.boysRotation, c.rotation) << c.boys;
        EXPECT_EQ(r.boysSequence, c.sequence) << c.boys;
        EXPECT_EQ(r.boysOrder, c.boys);
        EXPECT_EQ(r.girlsRotation, 1);
    }
    EXPECT_EQ(GetSequence(4, RotationIn, 1, RotationIn), "23411234");
    EXPECT_EQ(SequenceOrder(1, RotationOff), "1432") << "OFF uses the OUT column";
    EXPECT_TRUE(SequenceOrder(5, RotationIn).isEmpty());
    EXPECT_EQ(GetSequence(0, RotationIn, 2, RotationOut), "2143");
}

TEST(SquareState, SequenceAndRotationAreInverse) {
    for (int bRot : {1, 2})
        for (int gRot : {1, 2})
            for (int bs = 1; bs <= 4; ++bs)
                for (int gs = 1; gs <= 4; ++gs) {
                    const RotState r = GetRot(NormalSquare(GetSequence(bs, bRot, gs, gRot)));
                    EXPECT_EQ(r.boysRotation, bRot);
                    EXPECT_EQ(r.girlsRotation, gRot);
                    EXPECT_EQ(r.boysSequence, bs);
                    EXPECT_EQ(r.girlsSequence, gs);
                    EXPECT_EQ(GetSequence(r.boysSequence, r.boysRotation, r.girlsSequence, r.girlsRotation),
                              GetSequence(bs, bRot, gs, gRot));
                }
}

TEST(SquareState, LookupsAndTheirInverses) {
    for (int slot = 1; slot <= 8; ++slot) {
        const QString pair = RotNameOf(QString::number(slot));
        ASSERT_EQ(pair.size(), 4);
        EXPECT_EQ(RotNumOf(pair.left(2)), QString::number(slot));
        // The second id is the opposite dancer: same sex, couple + 2.
        EXPECT_EQ(pair[0], pair[2]);
        EXPECT_EQ((pair.mid(1, 1).toInt() + 1) % 4 + 1, pair.mid(3, 1).toInt());
    }
    for (int n = 1; n <= 24; ++n) EXPECT_EQ(NumberOfOrder(OrderOfNumber(n)), n);
    EXPECT_EQ(OrderOfNumber(1), "1234");
    EXPECT_EQ(OrderOfNumber(6), "1432");
    EXPECT_EQ(OrderOfNumber(7), "2134");
    EXPECT_EQ(NumberOfOrder("1123"), 0);

    MessageText = "1324";
    YWriteN();
    EXPECT_EQ(MessageText, "03");
    MessageResult = 24;
    YReadN();
    EXPECT_EQ(MessageText, "4321");
    MessageResult = 25;
    YReadN();
    EXPECT_EQ(MessageText, "4321") << "outside the table: unchanged";
    MessageText = "keep";
    GetRotName("9");
    EXPECT_EQ(MessageText, "keep");
    GetRotName("3");
    EXPECT_EQ(MessageText, "1214");
    GetRotNum("24");
    EXPECT_EQ(MessageText, "8");
    ZGetFName(3);
    EXPECT_EQ(MessageText, "RH OCEAN WAVE");
    ZGetFName(15);
    EXPECT_TRUE(MessageText.isEmpty());
}

TEST(SquareState, PartnersAndSwitchingThem) {
    const SquareDancers square = NormalSquare();
    PartnerState p = GetPartner(square, 12, 34);
    EXPECT_EQ(p.headLabel, 1);
    EXPECT_EQ(p.sideLabel, 1);
    EXPECT_EQ(GetPartner(square, 0, 0).headLabel, 0) << "no couple pairs: nothing selected";

    // Heads with their partners, RH clicked: girl 1 becomes 2, her opposite 4, the rest follow IN.
    auto rh = SwitchPart(square, 2, 1, RotationIn);
    ASSERT_TRUE(rh);
    EXPECT_EQ((*rh)[1].code, "2200");
    EXPECT_EQ((*rh)[5].code, "2416");
    EXPECT_EQ(GetRot(*rh).girlsRotation, RotationIn);
    p = GetPartner(*rh, 12, 34);
    EXPECT_EQ(p.headLabel, 2);
    EXPECT_EQ(p.sideLabel, 2);

    // Side boys with corners (boy 2 with a girl of couple 1).
    auto corner = SwitchPart(square, 4, 1, RotationIn);
    ASSERT_TRUE(corner);
    p = GetPartner(*corner, 12, 34);
    EXPECT_EQ(p.headLabel, 4);
    EXPECT_EQ(p.sideLabel, 4);

    EXPECT_FALSE(SwitchPart(square, 2, 0, RotationIn)) << "no relation shown: click ignored";
    EXPECT_FALSE(SwitchPart(square, 2, 1, RotationOff)) << "no rotation to renumber by";
}

TEST(SquareState, ArrangementRelabelling) {
    ArrangementPanel same = ArrRevPanel("123456", "123456");
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(same.caption[k], QLatin1String(ArrangementLabelAt(k).caption));
        EXPECT_EQ(same.top[k], ArrangementLabelAt(k).top);
    }
    EXPECT_EQ(same.normalLabel, 1);
    const ArrangementPanel swapped = ArrRevPanel("123456", "213456");
    EXPECT_EQ(swapped.caption[1], "1/2 SASH");
    EXPECT_EQ(swapped.caption[2], "NORMAL");
    EXPECT_EQ(swapped.top[2], 30);
    EXPECT_EQ(swapped.normalLabel, 2);
    EXPECT_EQ(ArrRevName(1, "123456", "213456"), "1/2 SASH");
    EXPECT_EQ(ArrRevName(3, "123456", ""), "ARKY 3");
    EXPECT_TRUE(ArrRevName(7, "123456", "").isEmpty());
}

TEST(StateRecords, BothLayoutsAreReadAsWritten) {
    // PlainRecord: FormID 25, NORMAL (digit 2), both IN, sequences 2, flip 0.
    SquareStateValue plain = ReadStateRecord("000.025200011220F0");
    ASSERT_TRUE(plain.valid);
    EXPECT_FALSE(plain.asymLayout);
    EXPECT_EQ(plain.formID, 25);
    EXPECT_EQ(plain.arrangementDigit, 2);
    EXPECT_EQ(plain.activeCode, 2000);
    EXPECT_EQ(VorlaxCode(plain), "1122");

    // A boys' rotation OFF is written in the asymmetric layout: "000" + FormID, order numbers
    // 03 ("1324") and 01, letter 64 + flip 1 * 6 + label 1 = 'G'.
    const SquareStateValue off = ReadStateRecord("0000252000000301GF");
    ASSERT_TRUE(off.valid);
    EXPECT_TRUE(off.asymLayout);
    EXPECT_EQ(off.formID, 25) << "not the characters 5-7 of the plain layout";
    EXPECT_EQ(off.boysRotation, RotationOff);
    EXPECT_EQ(off.boysOrder, "1324");
    EXPECT_EQ(off.girlsRotation, RotationIn);
    EXPECT_EQ(off.flip, 1);
    EXPECT_EQ(off.arrangementDigit, 2);

    // Recalling a memory slot sets the OFF rotation labels, never the other sex's label.
    const auto girlsOff = RecallSettings(ReadStateRecord("0000252000000103GF"));
    ASSERT_TRUE(girlsOff);
    EXPECT_EQ(girlsOff->girlsRotationLabel, 5);
    EXPECT_EQ(girlsOff->boysRotationLabel, 1);
    const auto fromPlain = RecallSettings(plain);
    ASSERT_TRUE(fromPlain);
    EXPECT_EQ(fromPlain->arrangementLabel, 1);
    EXPECT_EQ(fromPlain->girlsRotationLabel, 3);
    EXPECT_EQ(fromPlain->boysSequence, 2);

    EXPECT_FALSE(ReadStateRecord("000.02").valid) << "a short record";
    EXPECT_FALSE(ReadStateRecord("000.0x5200011220F0").valid);
    EXPECT_FALSE(RecallSettings(ReadStateRecord("")));
}

TEST(Vorlax, AnalysisOfTheReferenceFormation) {
    struct Case { const char* record; const char* caption; uint32_t colour; const char* tip; };
    const Case cases[] = {
        {"000.025200011220F0", "#1a", 0xE0F0D0, "ALL W/PT IN SEQU"},
        {"000.025300011220F0", "#1a", 0xE8D8D8, "ALL W/PT IN SEQU"},     // 1/2 SASH: grey
        {"000.025200021140F0", "#8b", 0xF0E0FF, "LEFT W/RH, RIGHT W/CRN, BS OUT OF SEQU"},
        {"000.025600011220F0", "", 0xE8D8D8, ""},                        // ARKY 1
        {"000.011200011220F0", "", 0xE8D8D8, ""},                        // another formation
        {"0000252000000301GF", "", 0xE8D8D8, ""},                        // a rotation OFF
    };
    for (const Case& c : cases) {
        const VorlaxView v = VorlaxAnalysis(ReadStateRecord(c.record));
        EXPECT_EQ(v.caption, QString(c.caption)) << c.record;
        EXPECT_EQ(v.colour, c.colour) << c.record;
        EXPECT_EQ(v.tip, QString(c.tip)) << c.record;
    }
    EXPECT_EQ(VorlaxNextCode("2114"), QString("1111"));
    EXPECT_EQ(VorlaxNextCode("1111"), QString("2211"));
    EXPECT_EQ(VorlaxNextCode("2123"), QString("1122"));
    EXPECT_FALSE(VorlaxNextCode("0111"));
    // Each cycle passes through the classes 1..16 in turn.
    QString code = "1133";
    for (int cls = 1; cls <= 16; ++cls) {
        SquareStateValue s = ReadStateRecord("000.0252000" + code + "0F0");
        EXPECT_EQ(VorlaxAnalysis(s).classNumber, cls) << qPrintable(code);
        code = *VorlaxNextCode(code);
    }
    EXPECT_EQ(code, "1133");
}
