// A small database for the square floor window: two formation groups, three formations and a few
// calls whose moves were checked with movecheck, and the test case that opens the program on it
// with the fake clock installed.
//
//   25 STATIC SQUARE   couples facing in on the four sides (group 1)
//   12 HEADS IN        the heads one step forward (group 2)
//   30 BOX             group 2, a formation whose group has no call here
//   call 5 HEADS FORWARD  25 -> 12 for the heads (act head 1100)
//   call 6 ALL TURN BACK  everybody half way round the floor: 25 -> 25 and 12 -> 12, flip + 2
//   call 7 WRONG WAY      names formation 12 but moves only the head boys: never matches its end
#pragma once

#include "tests/common/CallPanelOf.h"
#include "engine/Display.h"
#include "engine/FormationRecord.h"
#include "engine/RecognitionKeys.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Messenger.h"
#include "shell/database/BaseBuilder.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace displaytest {

inline QString Field(int x, int y, int f) {
    return QString::number(x).rightJustified(4, u'0') + QString::number(y).rightJustified(4, u'0') +
           QString::number(f).rightJustified(2, u'0');
}

struct Spot {
    int x, y, f;
};

inline QString FormationRow(int id, const char* name, int group, int index, std::array<Spot, 4> first,
                            const QString& hd, const QString& sd, const QString& cpl1, const QString& cpl2) {
    QStringList fields;
    for (const Spot& s : first) fields << Field(s.x, s.y, s.f);
    for (const Spot& s : first) fields << Field(4400 - s.x, 4400 - s.y, (s.f + 16) % 32);
    const engine::FormationKeys keys = engine::RecordKeys(fields, 4);
    QStringList row{QString::number(id)};
    row << fields << hd << sd << cpl1 << cpl2 << QString::fromLatin1(name) << QString::number(group)
        << QString::number(index) << "0" << "123456" << keys.key1 << keys.key2;
    return row.join(u'\t') + u'\n';
}

inline QString Formations() {
    QStringList header{"FormID"};
    for (int i = 1; i <= 8; ++i) header << QStringLiteral("Dancer%1").arg(i);
    header << "ActHD" << "ActSD" << "ActCPL1" << "ActCPL2" << "Name" << "FGroup" << "Index" << "Asym" << "ArrCode"
           << "Key1" << "Key2";
    return header.join(u'\t') + u'\n' +
           FormationRow(25, "STATIC SQUARE", 1, 1, {{{1900, 3400, 0}, {2500, 3400, 0}, {3400, 2500, 8}, {3400, 1900, 8}}},
                        "12", "34", "12", "34") +
           FormationRow(12, "HEADS IN", 2, 1, {{{1900, 2800, 0}, {2500, 2800, 0}, {3400, 2500, 8}, {3400, 1900, 8}}},
                        "12", "34", "12", "34") +
           FormationRow(30, "BOX", 2, 2, {{{1600, 2800, 0}, {2200, 2800, 0}, {2800, 2200, 8}, {2800, 1600, 8}}},
                        "12", "34", "12", "34");
}

inline QString Block(const QString& head, int end, int flip, const QString& mask, int steps, const QString& macros) {
    return u'X' + head + QString::number(end).rightJustified(3, u'0') + QString::number(flip) + u'0' + u'Y' + mask +
           QString::number(steps).rightJustified(3, u'0') + macros + u'Z';
}

inline const QString HeadsForward = "025" + Block("1100", 12, 0, "1100", 12, "L06000     012");
inline const QString AllTurnBack25 = "025" + Block("1000", 25, 2, "1111", 16, "C16016");
inline const QString AllTurnBack12 = "012" + Block("1000", 12, 2, "1111", 16, "C16016");
inline const QString WrongWay = "025" + Block("1000", 12, 0, "1000", 12, "L06000     012");

inline QString Moves() {
    return QStringLiteral("MvID\tCallID\tFormID\tMove\n") + "5025\t5\t25\t" + HeadsForward + "\n" + "6025\t6\t25\t" +
           AllTurnBack25 + "\n" + "6012\t6\t12\t" + AllTurnBack12 + "\n" + "7025\t7\t25\t" + WrongWay + "\n";
}

inline QString Calls() {
    return QStringLiteral("CallID\tCGroup\tIndex\tName\tShort\tBeats\tGen\tVar\tHex\n"
                          "5\t1\t5\tHEADS FORWARD\tHDS FWD\t04\t0\t0\t0\n"
                          "6\t1\t6\tALL TURN BACK\tTURN BK\t08\t0\t0\t0\n"
                          "7\t1\t7\tWRONG WAY\tWRONG\t04\t0\t0\t0\n");
}

inline QString Groups() {
    return QStringLiteral("FGroup\tName\tIndex\tCTText\n1\tSQUARED SET\t1\t\n2\tLINES AND BOXES\t2\t\n");
}

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_unique<FixtureBase>(tables());
        ASSERT_TRUE(base->ok()) << qPrintable(base->error());
        startFloor();
    }
    // The fixture database's tables; a fixture with other rows names its own.
    virtual QMap<QString, QString> tables() const {
        return {{"Formations", Formations()}, {"FormGroups", Groups()}, {"Moves", Moves()}, {"Calls", Calls()}};
    }
    // Opens the program on the fixture database with the registers at their start values and
    // sets the square floor up.
    void startFloor() {
        ASSERT_TRUE(openProgramOn(*base));
        resetFloorRegisters(1);
        d = &SetUpSquareFloor();
    }
    void TearDown() override { forms().reset(); }

    // Runs the timers for a while (animations, end-of-call and next-call timers).
    void settle(uint32_t ms = 20000) { fake.clock.advance(ms); }

    // The call label that offers the move now, null when none does.
    platform::ui::Label* callLabel(int32_t mvID) {
        for (int k = 0; k < 337; ++k)
            if (Panel(d).CLab.exists(k) && Panel(d).CLab(k).Tag().toInt() == mvID) return &Panel(d).CLab(k);
        return nullptr;
    }
    QStringList routineLines() const {
        QStringList out;
        for (int i = 0; i < d->MList.ListCount(); ++i) out << d->MList.List(i);
        return out;
    }
    void chooseFormation(int formID) {
        if (!ChooseSquareFormation(*d, fake.clock, formID)) FAIL() << "formation " << formID << " not listed";
    }

    platform::FakePorts fake;
    MessageScript messages{QList<int>{1, 1, 1, 1, 1, 1, 1, 1}};
    std::unique_ptr<FixtureBase> base;
    Display* d = nullptr;
};

}  // namespace displaytest
