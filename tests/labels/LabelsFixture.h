// A small database for the call labels on the square floor: the formations of the floor window's
// fixture (25 STATIC SQUARE with its get-outs proper in arrangement 1, 12 HEADS IN, 30 BOX) plus
// 40 BACK TO BACK (the static square facing out), and calls whose moves were checked with
// movecheck:
//   label 0  190 SQUARE    no move
//   label 1  168 AL        25 -> 25, everybody (act head 1000)
//   label 2   40 SW        no move
//   label 3  171 SWPR      no move
//   label 4   10 GET-OUTS  family: 11 VAR A (everybody, callable), 12 VAR B (heads only)
//   label 5   20 HDS FWD   25 -> 12 for the heads (1100): not for ALL, a near miss
//   label 6   21 TURN BK   25 -> 25, everybody
//   label 7   22 NOTHING   no move
//   label 151 30 PLUS BK   a PLUS call, 25 -> 25, everybody
//   901..904 HOME from 25 (everybody half way round, back to 25)
#pragma once

#include "tests/common/CallPanelOf.h"
#include "tests/display/DisplayFixture.h"

#include "shell/Logo.h"
#include "shell/MainFrame.h"

namespace labelstest {

using namespace displaytest;

inline QString Formations() {
    QStringList header{"FormID"};
    for (int i = 1; i <= 8; ++i) header << QStringLiteral("Dancer%1").arg(i);
    header << "ActHD" << "ActSD" << "ActCPL1" << "ActCPL2" << "Name" << "FGroup" << "Index" << "Asym" << "ArrCode"
           << "Key1" << "Key2" << "OutAL" << "OutSW" << "OutSWPR" << "OutHOME";
    auto row = [](int id, const char* name, int group, int index, std::array<Spot, 4> first, const QString& outs) {
        QString r = FormationRow(id, name, group, index, first, "12", "34", "12", "34");
        r.chop(1);
        return r + u'\t' + outs + u'\n';
    };
    return header.join(u'\t') + u'\n' +
           row(25, "STATIC SQUARE", 1, 1, {{{1900, 3400, 0}, {2500, 3400, 0}, {3400, 2500, 8}, {3400, 1900, 8}}},
               "1\t1\t1\t1") +
           row(40, "BACK TO BACK", 1, 2, {{{1900, 3400, 16}, {2500, 3400, 16}, {3400, 2500, 24}, {3400, 1900, 24}}},
               "0\t0\t0\t0") +
           row(12, "HEADS IN", 2, 1, {{{1900, 2800, 0}, {2500, 2800, 0}, {3400, 2500, 8}, {3400, 1900, 8}}},
               "0\t0\t0\t0") +
           row(30, "BOX", 2, 2, {{{1600, 2800, 0}, {2200, 2800, 0}, {2800, 2200, 8}, {2800, 1600, 8}}}, "0\t0\t0\t0");
}

inline QString Moves() {
    QString out = QStringLiteral("MvID\tCallID\tFormID\tMove\n");
    auto add = [&](int call, const QString& move) {
        out += QStringLiteral("%1\t%2\t25\t").arg(call * 1000 + 25).arg(call) + move + u'\n';
    };
    add(168, AllTurnBack25);
    add(11, AllTurnBack25);
    add(12, HeadsForward);
    add(20, HeadsForward);
    add(21, AllTurnBack25);
    add(30, AllTurnBack25);
    for (int h = 901; h <= 904; ++h) add(h, AllTurnBack25);
    return out;
}

inline QString Calls() {
    return QStringLiteral("CallID\tCGroup\tIndex\tName\tShort\tBeats\tGen\tVar\tHex\n"
                          "190\t1\t1\tSQUARE THE SET\tSQUARE\t08\t0\t0\t0\n"
                          "168\t1\t2\tALLEMANDE LEFT\tAL\t08\t0\t0\t0\n"
                          "40\t1\t3\tSWING\tSW\t08\t0\t0\t0\n"
                          "171\t1\t4\tSWING AND PROMENADE\tSWPR\t16\t0\t0\t0\n"
                          "10\t1\t5\tSPECIAL GET-OUTS\tGET-OUTS\t00\t0\t-1\t0\n"
                          "11\t1\t6\tVARIANT A\tVAR A\t08\t0\t10\t0\n"
                          "12\t1\t7\tVARIANT B\tVAR B\t04\t0\t10\t0\n"
                          "20\t1\t8\tHEADS FORWARD\tHDS FWD\t04\t0\t0\t0\n"
                          "21\t1\t9\tALL TURN BACK\tTURN BK\t08\t0\t0\t0\n"
                          "22\t1\t10\tNOTHING HERE\tNOTHING\t04\t0\t0\t0\n"
                          "30\t2\t1\tPLUS TURN BACK\tPLUS BK\t08\t0\t0\t0\n"
                          "901\t9\t1\tHOME\tHOME\t04\t0\t0\t0\n"
                          "902\t9\t2\tHOME\tHOME 2\t04\t0\t0\t0\n"
                          "903\t9\t3\tHOME\tHOME 3\t04\t0\t0\t0\n"
                          "904\t9\t4\tHOME\tHOME 4\t04\t0\t0\t0\n");
}

class LabelsTest : public DisplayTest {
protected:
    QMap<QString, QString> tables() const override {
        return {{"Formations", Formations()}, {"FormGroups", Groups()}, {"Moves", Moves()}, {"Calls", Calls()}};
    }
    void SetUp() override {
        DisplayTest::SetUp();
        if (HasFatalFailure()) return;
        chooseFormation(25);
    }

    // The stored Value of an Options row.
    static QVariant Option(int id) {
        auto& opt = forms().logo().OptData;
        opt.setRecordSource("Options");
        opt.Refresh();
        opt.FindFirst(QStringLiteral("OptID = %1").arg(id));
        return opt.NoMatch() ? QVariant() : opt.field("Value");
    }

    int kIndex(const QString& text) const {
        for (int i = 0; i < Panel(d).KList.ListCount(); ++i)
            if (Panel(d).KList.List(i) == text) return i;
        return -1;
    }
};

}  // namespace labelstest
