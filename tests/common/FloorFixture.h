// One fixture for the tests that record, save, load and play routines on the square and on the
// rectangle, and for the split square: a fresh program on a database of its own (a case may delete
// a call from it), the floor set up as start-up leaves it, the fake clock, the scripted message box,
// and the controls the caller touches - the formation lists, the actives and call labels, the
// split pictures, Save and the routines editor, "|<", ">>" and the routine list's lines.
#pragma once

#include "tests/common/CallPanelOf.h"
#include "console/Availability.h"
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "floor/FloorParts.h"
#include "platform/db/TableCursor.h"
#include "platform/ports/FakePorts.h"
#include "platform/ui/MessageCode.h"
#include "routines/PrintFrame.h"
#include "routines/RoutineFormat.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

#include <string>

// The first line of the routine that shows a call, or -1 (a line's record names the call of the
// line after it).
inline int LineOfCall(const QStringList& lines, int callID) {
    for (int i = 1; i + 1 < lines.size(); ++i)
        if (routines::RoutineLineRecord(lines[i]).left(3).toInt() == callID) return i + 1;
    return -1;
}

template <class Base = ::testing::Test>
class FloorFixture : public Base {
public:
    static constexpr int kPlay = 4, kRewind = 6, kReset = 7, kInsertCall = 16, kRemoveStep = 17;
    static constexpr int kAsym = 1;

    // The program opened on the square (1) or the rectangle (2), "ASK TO SAVE" ticked; on the
    // fixture's database or on another one given.
    void openFloor(int16_t floorNumber, const FixtureBase* base = nullptr) {
        const FixtureBase& on = base ? *base : db;
        ASSERT_TRUE(on.ok()) << qPrintable(on.error());
        ASSERT_TRUE(openProgramOn(on));
        resetFloorRegisters(floorNumber);
        MaintenanceMode = 0;
        if (floorNumber == 2) {
            r = &SetUpRectangleFloor();
            d = r;
        } else {
            d = &SetUpSquareFloor();
        }
        SuppressEvents = -1;
        d->SaveCheck.setValue(1);
        SuppressEvents = 0;
    }
    // Every frame drawn onto the floor picture takes this long, as painting a real screen does:
    // the timers that fall due meanwhile run late, in the order a running program meets them.
    void paintTakes(uint32_t ms) {
        d->events.frameDrawn.push_back([this, ms] { fake.clock.Sleep(ms); });
    }
    void TearDown() override {
        forms().reset();
        RoutinePlaying = false;
    }

    void settle(uint32_t ms = 30000) { fake.clock.advance(ms); }
    void choose(int formID) {
        const bool listed = r ? ChooseRectangleFormation(*r, fake.clock, formID) : ChooseSquareFormation(*d, fake.clock, formID);
        if (!listed) FAIL() << "formation " << formID << " not listed";
        settle(r ? 500 : 300);
    }
    // The visible call label of a call: on the square the one the labels were marked with, on the
    // rectangle the one for the formation the floor (or its centre eight) stands in.
    platform::ui::Label* label(int callID) {
        const int formID = r && r->floor.HexCallingMode >= 2 ? r->parts->centre->CTFormID : d->FormList.Tag().toInt();
        for (int k = 0; k < console::CallLabelCount; ++k) {
            if (!Panel(d).CLab.exists(k) || !Panel(d).CLab(k).Visible()) continue;
            const int tag = Panel(d).CLab(k).Tag().toInt();
            if (r ? tag == callID * 1000 + formID : tag / 1000 == callID) return &Panel(d).CLab(k);
        }
        return nullptr;
    }
    // On the square the actives label first (ALL unless told), then the call's label; the
    // animation played to its end. False (and a failure) when the caller could not click it or,
    // on the square with callsMustDance set, when it did nothing.
    bool call(int callID, int actives = 0) {
        if (!r && !userinput::Click(d->ActLab(actives))) {
            ADD_FAILURE() << "actives " << actives << " not offered";
            return false;
        }
        platform::ui::Label* l = label(callID);
        if (!l) {
            ADD_FAILURE() << "no label for call " << callID;
            return false;
        }
        if (r && l->BackColor() != Display::Available) {
            ADD_FAILURE() << "call " << callID << " not callable";
            return false;
        }
        const QStringList lines = routine();
        const engine::SquareDancers at = r ? engine::SquareDancers{} : d->FloorDancers();
        if (!userinput::Click(*l)) return false;
        settle();
        // A recorded routine's call dances: the floor moves or the routine records it.
        if (callsMustDance && !r && routine() == lines && d->FloorDancers() == at) {
            ADD_FAILURE() << "call " << callID << " did nothing";
            return false;
        }
        return true;
    }
    void click(const platform::ui::Label& l) {
        ASSERT_TRUE(userinput::Click(l));
        settle();
    }
    // ASYM (when its frame is not open yet), then the split picture of a kind.
    void splitSquare(int kind) {
        if (!d->parts->asym.YFrame.Visible()) {
            ASSERT_TRUE(userinput::Click(d->WLab(kAsym)));
        }
        ASSERT_TRUE(d->parts->split.ZFrame.Visible());
        ASSERT_TRUE(userinput::Click(d->parts->split.ZLab(kind)));
        settle(300);
    }
    // The part picture: the other part of the split square becomes active.
    void switchPart() {
        ASSERT_TRUE(userinput::Click(d->parts->split.ZLab(4 + d->parts->split.splitKind)));
        settle(300);
    }

    QStringList routine() const {
        QStringList out;
        for (int i = 0; i < d->MList.ListCount(); ++i) out << d->MList.List(i);
        return out;
    }
    // Every question answered with `answer` (6 Yes, 7 No) where it offers it, else with its first
    // button; a message that closes itself is left to close.
    void answerWith(int answer) {
        messages.answer = [answer](const QString& code, const QString&) {
            const MessageCodeParts p = MessageCodeParts::parse(code);
            if (p.selfClosing) return 0;
            if ((answer == 6 && (p.buttons & MessageCodeParts::Yes)) || (answer == 7 && (p.buttons & MessageCodeParts::No)))
                return answer;
            return 1;
        };
    }
    QStringList texts() const {
        QStringList out;
        for (const ShownMessage& m : messages.shown) out << m.text;
        return out;
    }

    // Where the floor stands: the dancers, the formation and the calling mode; on the rectangle its
    // twelve dancers and the state record it would write.
    struct End {
        engine::SquareDancers square{};
        engine::HexDancers hex{};
        QString state;
        int formID = 0;
        int16_t mode = 0;
        bool operator==(const End&) const = default;
    };
    End now() const {
        if (r) {
            r->parts->routine.SetMod(0, 0);
            return {{}, r->HexFloorDancers(), MessageText.mid(3), 0, 0};
        }
        return {d->FloorDancers(), {}, QString(), d->FormList.Tag().toInt(), CallingMode};
    }
    void expectEnd(const End& played, const End& end) const {
        EXPECT_EQ(played.formID, end.formID);
        EXPECT_EQ(played.mode, end.mode);
        EXPECT_EQ(played.state.toStdString(), end.state.toStdString());
        EXPECT_EQ(played.square, end.square);
        EXPECT_EQ(played.hex, end.hex);
    }

    // The routine on the floor saved under a name through Save and the routines editor; a type
    // code (ZERO 2, CONVERSION 4, ...) picked in the save panel when given.
    void save(const QString& name, int type = -1) {
        PrintFrame& e = forms().printFrame();
        e.LoadForm();
        ASSERT_TRUE(userinput::Click(d->CmdLab(1)));
        ASSERT_TRUE(e.SFrame.Visible());
        e.NTxt.setText(name);
        if (type >= 0) {
            ASSERT_TRUE(userinput::PickData(e.MGroup(1), type)) << "type " << type << " not offered";
        }
        if (r) e.onCmdButClick(1);
        else ASSERT_TRUE(userinput::Click(e.CmdBut(1)));
        ASSERT_FALSE(d->SShape.Visible()) << "saved";
        messages.shown.clear();
    }
    // The stored routine loaded again on a floor that was reset (the square: its row picked in the
    // routines editor and LOAD; the rectangle: from LINES FACING OUT).
    void load(const QString& name) {
        PrintFrame& e = forms().printFrame();
        if (r) {
            platform::TableCursor c{QStringLiteral("SELECT * FROM HexModules WHERE Name = '%1';").arg(name)};
            c.setConnection(forms().logo().connection());
            ASSERT_TRUE(c.Refresh());
            ASSERT_FALSE(c.isEOF());
            choose(230);
            r->parts->routine.LoadMod(static_cast<int16_t>(c.field("ModID").toInt()), 0, 0);
            settle(500);
            return;
        }
        ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
        settle(300);
        int row = -1;
        for (int i = 0; i < e.ModList.ListCount(); ++i)
            if (e.ModList.List(i).contains(name)) row = i;
        ASSERT_GE(row, 0) << qPrintable(name);
        ASSERT_TRUE(userinput::ClickRow(e.ModList, row));
        settle(300);
        ASSERT_TRUE(userinput::Click(e.CmdLab(1)));   // LOAD
        settle(500);
    }
    void saveResetLoad(const QString& name) {
        save(name);
        if (::testing::Test::HasFatalFailure()) return;
        load(name);
    }

    // "|<" (from = 1) or a click on a line of the routine list.
    void startFrom(int from) {
        if (from == 1) {
            ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
        } else {
            if (r) d->MList.setListIndex(-1);
            ASSERT_TRUE(userinput::ClickRow(d->MList, from));
        }
        settle(500);
    }
    // ">>" from the selected line, played until the floor stops.
    void play() {
        ASSERT_TRUE(userinput::Click(d->CmdLab(kPlay)));
        for (int i = 0; i < 200 && (RoutinePlaying || d->floor.FloorState > 0); ++i) settle(5000);
        settle(5000);
    }
    // The routine played with ">>" from "|<" and from every step line. Each play ends on the first
    // closing line where `end` stands, with no message; with a call deleted (stopLine > 0) a play
    // from that line or before it stops on it with one message that names the line and the call.
    // (A table that paints as slowly as a screen, paintTakes, plays as a running program does.)
    void playFromEveryLine(const QStringList& lines, const End& end, int stopLine = -1, const QString& deletedName = {}) {
        for (int from = 1; from <= lines.size() - 3; ++from) {
            SCOPED_TRACE(from == 1 ? std::string("from |<") : "from line " + std::to_string(from));
            messages.shown.clear();
            startFrom(from);
            play();
            EXPECT_FALSE(RoutinePlaying) << "stalled on line " << d->MList.ListIndex();
            RoutinePlaying = false;
            EXPECT_EQ(routine(), lines) << "playing records nothing";
            if (stopLine > 0 && from <= stopLine) {
                EXPECT_TRUE(d->CmdLab(kPlay).Visible()) << "\">>\" offered again";
                ASSERT_EQ(messages.shown.size(), 1) << qPrintable(texts().join('|'));
                EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Line %1 of the routine cannot be danced").arg(stopLine)))
                    << qPrintable(texts().join('|'));
                EXPECT_TRUE(messages.shown[0].text.contains(deletedName)) << qPrintable(texts().join('|'));
                EXPECT_EQ(d->MList.ListIndex(), stopLine) << "the line that could not be danced stays selected";
                continue;
            }
            EXPECT_TRUE(texts().isEmpty()) << qPrintable(texts().join('|'));
            EXPECT_EQ(d->MList.ListIndex(), lines.size() - 2) << "ends on the first closing line";
            expectEnd(now(), end);
        }
    }
    // A call deleted from the database (the floor at rest); the line that shows it first.
    int deleteCall(const QStringList& lines, int callID) {
        EXPECT_LE(d->floor.FloorState, 0);
        EXPECT_TRUE(forms().logo().connection()->execScript(QStringLiteral("DELETE FROM Moves WHERE CallID = %1;").arg(callID)));
        const int line = LineOfCall(lines, callID);
        EXPECT_GE(line, 2) << qPrintable(lines.join('\n'));
        return line;
    }
    // An insert's or a removal's or a library join's replay run to its end.
    void waitReplay() {
        for (int i = 0; i < 120 && (AppendStep > 0 || InsertLine > 0 || d->AppTimer.running()); ++i) settle(1000);
        settle(1000);
    }

    bool callsMustDance = false;   // call() fails a call that neither moves the floor nor records a line
    FixtureBase db;
    platform::FakePorts fake;
    MessageScript messages{QList<int>(60, 1)};
    Display* d = nullptr;
    HexDisp* r = nullptr;   // the rectangle floor, when the rectangle is open
};
