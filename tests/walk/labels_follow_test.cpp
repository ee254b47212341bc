// The call labels are lit as the availability rules light them for the floor and the actives as
// they stand, whatever road the caller took there, on the shipped database, through the controls
// the caller touches: a call named with actives of its own that does not start, a get-out
// refused, actives chosen while a routine plays and the play ended another way than at its end,
// HOME clicked while the COMBI CALL panel is open, a dancing and a waiting call stopped by Clear,
// and the rectangle set up afresh while its centre eight dance as a square. At rest no label shows
// a call running or waiting.
#include "tests/common/CallPanelOf.h"
#include "platform/ui/MessageCode.h"
#include "tests/common/FloorFixture.h"
#include "tests/common/UiInput.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int Yes = 6, No = 7;
// kCombi is an index into WLab, while the other four are indices into CmdLab. The two arrays are
// numbered separately, so these values cannot be swapped between them.
constexpr int kCombi = 3, kCombiOK = 30, kCombiCancel = 22, kClear = 5, kExitAsym = 19;

// The helpers reach the floor through d, which the test clears and sets again for each case. They
// may therefore be called only after openFloor, and a reference to a label must not be kept from
// one case to the next.
class LabelsFollow : public FloorFixture<> {
protected:
    // The label of a caption on the call panel.
    platform::ui::Label& captioned(const char* caption) {
        // The index is tested with exists before the label is touched, and a hidden label of the
        // same caption is passed over, because a caller could not click it. The first visible
        // match wins.
        for (int k = 5; k < console::CallLabelCount; ++k)
            if (Panel(d).CLab.exists(k) && Panel(d).CLab(k).Visible() && Panel(d).CLab(k).Caption() == QLatin1String(caption))
                return Panel(d).CLab(k);
        // ADD_FAILURE marks the test failed but does not stop it, and a reference must still be
        // returned. The walk then goes on with label 5, so later failures in the same case may
        // only follow from this one.
        ADD_FAILURE() << "no label " << caption;
        return Panel(d).CLab(5);
    }
    // A formation picked from the lists by its group's and its own name.
    void pick(const char* group, const char* formation) {
        // Gives the first row whose text, without the blanks around it, equals the name, or -1
        // when there is none. The ASSERT_GE after each lookup keeps -1 from being picked as a row.
        auto row = [](platform::ui::ComboBox& list, const char* name) {
            for (int i = 0; i < list.ListCount(); ++i)
                if (list.List(i).trimmed() == QLatin1String(name)) return i;
            return -1;
        };
        const int g = row(d->FormGroup, group);
        ASSERT_GE(g, 0) << group;
        ASSERT_TRUE(userinput::Pick(d->FormGroup, g));
        settle(300);
        // The formation's row is looked up only after the group's pick has settled, because the
        // rows searched must be those the list holds for that group. Looked up earlier, the index
        // could belong to the list as it stood before.
        const int f = row(d->FormList, formation);
        ASSERT_GE(f, 0) << formation;
        ASSERT_TRUE(userinput::Pick(d->FormList, f));
        settle(300);
    }
    void type(const QString& text) {
        if (QWidget* w = d->parts->keys.Target.widget()) w->setFocus();
        uiinput::Type(d->parts->keys.Target, text + u'\n');
    }
    // The labels as lit now against the rules' answer for this floor and these actives: empty when
    // they agree, else the first label that does not.
    QString litAgainstTheRules() {
        // What is compared of a label. Two labels agree only when all four values are equal, so a
        // right colour with a wrong tag still counts as a difference.
        struct Look {
            bool visible;
            int style;
            uint32_t colour;
            QString tag;
            bool operator==(const Look&) const = default;
        };
        // The looks are copied out before the rules run, because the rules light these same labels
        // in place. The copy starts at label 0 so that before[k] belongs to label k, although the
        // comparison below starts at 5.
        std::vector<Look> before;
        for (int k = 0; k < console::CallLabelCount; ++k) {
            const platform::ui::Label& l = Panel(d).CLab(k);
            before.push_back({l.Visible(), l.BackStyle(), l.BackColor(), l.Tag()});
        }
        // The rules are run for the formation number in the list's tag, then for the actives. This
        // leaves the labels as the rules light them, so a second call straight after would compare
        // the rules with themselves. Look at the labels' own state before calling this.
        d->parts->calls.MarkCalls(static_cast<int16_t>(d->FormList.Tag().toInt()));
        d->parts->calls.CheckActs();
        for (int k = 5; k < console::CallLabelCount; ++k) {
            const platform::ui::Label& l = Panel(d).CLab(k);
            const Look now{l.Visible(), l.BackStyle(), l.BackColor(), l.Tag()};
            // Only the first difference is reported, as visible/style/colour (tag), with the
            // colours in hexadecimal. The look found comes first and the rules' look second.
            if (!(now == before[size_t(k)]))
                return QStringLiteral("label %1 \"%2\" lit %3/%4/%5 (%6), the rules light it %7/%8/%9 (%10)")
                    .arg(k).arg(l.Caption()).arg(before[size_t(k)].visible).arg(before[size_t(k)].style)
                    .arg(before[size_t(k)].colour, 0, 16).arg(before[size_t(k)].tag)
                    .arg(now.visible).arg(now.style).arg(now.colour, 0, 16).arg(now.tag);
        }
        // A null string is also empty, which is how the test reads agreement.
        return {};
    }
};

// One road and the floor it starts on. The walks are built before a floor is open, but they
// capture the fixture and read d and r only when run, so they see the floor opened for their own
// case.
struct Case {
    const char* road;
    int16_t floorNumber;
    // What the caller does from the floor as Reset leaves it; it may add what must hold after.
    std::function<void()> walk;
};

}  // namespace

// Each case gets fresh forms, a Reset and its walk. Then the floor must be at rest, no label may
// look running or waiting, and the labels must agree with the rules. The cases share one test
// body, so a fatal failure in one keeps the later ones from running.
TEST_F(LabelsFollow, TheLabelsAreLitAsTheRulesLightThemWhateverRoadLedThere) {
    const Case cases[] = {
        {"a near miss typed with a routine line selected, answered No to cutting the routine", 1,
         [this] {
             answerWith(Yes);
             ASSERT_TRUE(userinput::Click(d->ActLab(0)));
             ASSERT_TRUE(userinput::Click(captioned("1/2 SASHAY")));
             settle();
             ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
             settle();
             ASSERT_TRUE(userinput::Click(d->ActLab(13)));   // CPL: ROLLAWAY is for ALL
             const int16_t code = d->floor.ActiveCode;
             const QStringList lines = routine();
             answerWith(No);
             // Emptied here so that the check below counts only messages raised by the typed call,
             // not those from building and rewinding the routine.
             messages.shown.clear();
             type(QStringLiteral("rollaway"));
             settle();
             EXPECT_FALSE(messages.shown.empty()) << "the caller was asked whether the routine may be cut";
             EXPECT_EQ(routine(), lines) << "the routine is kept";
             EXPECT_EQ(d->floor.ActiveCode, code) << "the actives the caller chose stay chosen";
             EXPECT_EQ(d->ActLab(13).BackColor(), Display::Selected);
         }},
        {"a near miss typed and danced", 1,
         [this] {
             ASSERT_TRUE(userinput::Click(d->ActLab(13)));
             const int lines = d->MList.ListCount();
             type(QStringLiteral("rollaway"));
             settle();
             // Exactly one more line than before the call was typed.
             EXPECT_EQ(d->MList.ListCount(), lines + 1) << "the call danced with the actives it needs";
         }},
        {"a get-out refused", 1,
         [this] {
             ASSERT_TRUE(userinput::Click(d->ActLab(14)));   // 8
             pick("BOXES", "DOUBLE PASS THRU");
             ASSERT_TRUE(userinput::Click(d->ArrLab(6)));
             settle();
             const int16_t code = d->floor.ActiveCode;
             const int lines = d->MList.ListCount();
             ASSERT_TRUE(userinput::Click(d->HomeLab));
             settle();
             // An unchanged line count is taken as the refusal. If HOME is danced instead, the
             // actives are not checked here, and only the checks after the walk apply.
             if (d->MList.ListCount() == lines) {
                 EXPECT_EQ(d->floor.ActiveCode, code) << "a refused get-out changes no actives";
             }
         }},
        {"actives chosen while a routine plays, the play undone", 1,
         [this] {
             answerWith(Yes);
             ASSERT_TRUE(userinput::Click(d->ActLab(0)));
             ASSERT_TRUE(userinput::Click(captioned("1/2 SASHAY")));
             settle();
             ASSERT_TRUE(userinput::Click(captioned("1/2 SASHAY")));
             settle();
             ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
             settle();
             ASSERT_TRUE(userinput::Click(d->CmdLab(kPlay)));
             // There is no settle between Play, this click and the undo: waiting would give the
             // play time to reach its end, and the road needs the actives chosen before that.
             ASSERT_TRUE(userinput::Click(d->ActLab(12)));   // GS
             ASSERT_TRUE(userinput::Click(d->parts->routine.UndoMod));
             settle();
         }},
        {"HOME clicked while the COMBI CALL panel is open, the panel cancelled", 1,
         [this] {
             ASSERT_TRUE(userinput::Click(d->ActLab(12)));   // GS
             settle(300);
             const int16_t code = d->floor.ActiveCode;
             const QStringList lines = routine();
             const QString home = d->HomeLab.Tag();
             ASSERT_TRUE(userinput::Click(d->WLab(kCombi)));
             ASSERT_TRUE(CombiPanelOpen);
             ASSERT_TRUE(userinput::Click(d->HomeLab));
             settle();
             EXPECT_EQ(d->floor.ActiveCode, code) << "a get-out is no part of a combination: the actives stay";
             EXPECT_EQ(d->HomeLab.Tag(), home) << "HOME stays offered";
             EXPECT_EQ(routine(), lines);
             ASSERT_TRUE(userinput::Click(d->CmdLab(kCombiCancel)));
             EXPECT_FALSE(CombiPanelOpen);
         }},
        {"a combination's line clicked in the routine, the panel it opens cancelled", 1,
         [this] {
             answerWith(Yes);
             ASSERT_TRUE(userinput::Click(d->WLab(kCombi)));
             ASSERT_TRUE(userinput::Click(d->ActLab(2)));   // SD
             ASSERT_TRUE(userinput::Click(captioned("FWD BACK")));
             ASSERT_TRUE(userinput::Click(d->CmdLab(kCombiOK)));
             settle();
             ASSERT_EQ(d->MList.ListCount(), 3);
             // The combination was called with SD, so the actives differ from its own when its
             // line is clicked.
             ASSERT_TRUE(userinput::Click(d->ActLab(0)));   // ALL
             ASSERT_TRUE(userinput::ClickRow(d->MList, 2));
             settle();
             ASSERT_TRUE(CombiPanelOpen) << "the line's calls are in the panel again";
             ASSERT_TRUE(userinput::Click(d->CmdLab(kCombiCancel)));
             EXPECT_FALSE(CombiPanelOpen);
         }},
        {"a part of a split square called home, the routine rewound to its start, ASYM exited", 1,
         [this] {
             answerWith(Yes);
             pick("CIRCLES AND PROMENADES", "PROMENADE");
             ASSERT_TRUE(userinput::Click(d->WLab(kAsym)));
             ASSERT_TRUE(userinput::Click(d->ActLab(2)));   // SD
             ASSERT_TRUE(d->parts->split.ZFrame.Visible());
             ASSERT_TRUE(userinput::Click(d->parts->split.ZLab(4)));
             settle(300);
             ASSERT_EQ(CallingMode, 1) << "part A of the split square called";
             ASSERT_TRUE(userinput::Click(d->HomeLab));
             settle();
             ASSERT_TRUE(userinput::Click(d->CmdLab(kRewind)));
             settle();
             ASSERT_TRUE(userinput::Click(d->CmdLab(kExitAsym)));
             settle();
             EXPECT_EQ(AsymWindowOpen, 0);
         }},
        {"a call waiting for the dancing one, both stopped by Clear", 1,
         [this] {
             answerWith(Yes);
             ASSERT_TRUE(userinput::Click(captioned("DO PASO")));
             // A limited wait, not a full settle: the first call must still be dancing when the
             // second is clicked, or nothing would wait. The next line checks this.
             settle(500);
             ASSERT_GT(d->floor.FloorState, 0);
             ASSERT_TRUE(userinput::Click(captioned("RLG")));
             ASSERT_NE(d->QueuedCall.MvID, 0) << "the second call waits";
             ASSERT_TRUE(userinput::Click(d->CmdLab(kClear)));
             EXPECT_EQ(d->QueuedCall.MvID, 0);
         }},
        {"a call waiting for the floor drawn again by Clear, stopped by Clear", 1,
         [this] {
             ASSERT_TRUE(userinput::Click(d->CmdLab(kClear)));   // no routine yet: the floor is drawn again
             ASSERT_GT(d->floor.FloorState, 0);
             ASSERT_TRUE(userinput::Click(captioned("DO PASO")));
             ASSERT_NE(d->QueuedCall.MvID, 0) << "the call waits";
             ASSERT_TRUE(userinput::Click(d->CmdLab(kClear)));
         }},
        {"the rectangle set up afresh by a sequence label while its centre eight dance as a square", 2,
         [this] {
             choose(225);
             ASSERT_TRUE(userinput::Click(r->HxActLab(1)));   // CT8
             // Confirms the mode is on before the sequence label is clicked. Otherwise the hidden
             // frame checked below would prove nothing.
             ASSERT_EQ(r->floor.HexCallingMode, 2);
             ASSERT_TRUE(userinput::Click(r->BLab(4)));
             settle();
             EXPECT_FALSE(r->CTFrame.Visible()) << "the centre eight's controls go with their mode";
             EXPECT_TRUE(r->FormList.Enabled());
             // Read after the set-up has settled, so that the change checked below comes from the
             // typed letter and not from the set-up.
             const int16_t code = r->floor.ActiveCode;
             type(QStringLiteral("h"));
             settle();
             EXPECT_NE(r->floor.ActiveCode, code) << "HD of the rectangle chosen";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        forms().reset();
        // This flag stands outside the forms, so resetting them cannot be relied on to clear it.
        // The pointers are cleared too, since they referred to the forms of the previous case.
        RoutinePlaying = false;
        d = nullptr;
        r = nullptr;
        openFloor(c.floorNumber);
        // Set again for each case, because a walk may leave another answer behind, as the first
        // one does with No.
        answerWith(Yes);
        ASSERT_TRUE(userinput::Click(d->CmdLab(kReset)));
        settle();
        c.walk();
        // A failed ASSERT leaves only the lambda or helper it stands in, so the loop has to ask
        // whether one failed. ADD_FAILURE and EXPECT failures are not fatal and do not stop it
        // here.
        if (HasFatalFailure()) return;
        settle();
        ASSERT_LE(d->floor.FloorState, 0);
        // At rest no label shows a call running or waiting.
        for (int k = 0; k < console::CallLabelCount; ++k) {
            const platform::ui::Label& l = Panel(d).CLab(k);
            EXPECT_NE(l.BackColor(), console::ColourRunning) << "label " << k << " " << qPrintable(l.Caption());
            EXPECT_NE(l.BackColor(), Display::Queue) << "label " << k << " " << qPrintable(l.Caption());
        }
        // Comes after the colour checks because it relights the labels, which could wipe out a
        // running or waiting colour left behind. Those checks also cover labels 0 to 4, which this
        // comparison skips.
        const QString why = litAgainstTheRules();
        EXPECT_TRUE(why.isEmpty()) << qPrintable(why);
    }
}
