// The floor window dances the checked sequences where the outside checker puts every dancer: on the
// shipped database, from the squared set, the caller clicks the actives buttons and the call labels
// by their captions, and after each call every dancer (couple, boy or girl, place, facing) stands
// where the checker's picture shows him, and the get-out labels show what the checker says.
#include "tests/common/CallPanelOf.h"
#include "engine/Resolution.h"
#include "floor/FloorParts.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Messenger.h"
#include "tests/common/FloorSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using platform::ui::Label;

// One clicked step: the actives button's caption (empty: none) and the call label's caption.
struct Click {
    const char* actives;
    const char* call;
    const char* variant = nullptr;   // the row of the call's family list picked after its label
};

// A checked sequence: its clicks and, after each, the checker's picture - rows from the back of the
// hall (north, the far wall) to the caller, each row west to east, as "3B>" (couple, boy or girl,
// facing ^ north, > east, V south, < west).
struct Checked {
    const char* name;
    std::vector<Click> clicks;
    std::vector<std::vector<std::string>> pictures;
    // The get-out labels after the last call: AL and HOME green when the checker says the square is
    // in sequence for a circle left, 0 when not checked.
    uint32_t al = 0, home = 0;
};

const Checked kSequences[] = {
    {"heads lead right, circle to a line",
     {{"HD", "LEAD R"}, {"ALL", "CIRC LINE"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"3B> 2G<", "3G> 2B<", "4B> 1G<", "4G> 1B<"}},
     engine::OutGreen,
     engine::OutGreen},
    {"sides lead right, circle to a line",
     {{"SD", "LEAD R"}, {"ALL", "CIRC LINE"}},
     {{"3GV 3BV", "2B^ 2G^", "4GV 4BV", "1B^ 1G^"},
      {"3GV 3BV 2GV 2BV", "4B^ 4G^ 1B^ 1G^"}},
     engine::OutGreen,
     engine::OutGreen},
    {"heads lead right, step to a wave, spin chain thru",
     {{"HD", "LEAD R"}, {"ALL", "STEP WAVE"}, {"ALL", "SPIN CHAIN"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"4B> 1B>", "3G< 2G<", "4G> 1G>", "3B< 2B<"},
      {"3G> 2G>", "3B< 4B<", "2B> 1B>", "4G< 1G<"}}},
    // An A1 and an A2 sequence of twelve calls through the less usual starts of the Advanced calls.
    {"heads lead right, circle to a line, brace thru, double star thru, right roll to a wave, lockit, cycle and wheel, "
     "pass thru, partner tag, step and slide, left roll to a wave, cycle and wheel",
     {{"HD", "LEAD R"}, {"ALL", "CIRC LINE"}, {"ALL", "BRACE TH"}, {"ALL", "DBL STAR"}, {"ALL", "R ROLL"}, {"ALL", "LOCKIT"},
      {"ALL", "CYC WHEEL"}, {"ALL", "PASS THRU"}, {"ALL", "PART TAG"}, {"ALL", "STEP SLD"}, {"ALL", "L ROLL"}, {"ALL", "CYC WHEEL"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"3B> 2G<", "3G> 2B<", "4B> 1G<", "4G> 1B<"},
      {"2B> 3G<", "2G> 3B<", "1B> 4G<", "1G> 4B<"},
      {"3B< 2G>", "3G< 2B>", "4B< 1G>", "4G< 1B>"},
      {"3B>", "2G<", "3G>", "2B<", "4B>", "1G<", "4G>", "1B<"},
      {"2B^ 2GV 3G^ 3BV", "1B^ 1GV 4G^ 4BV"},
      {"2GV 2BV", "3B^ 3G^", "1GV 1BV", "4B^ 4G^"},
      {"3B^ 3G^", "2GV 2BV", "4B^ 4G^", "1GV 1BV"},
      {"3G< 3B>", "2B< 2G>", "4G< 4B>", "1B< 1G>"},
      {"2B< 3G< 3B> 2G>", "4G< 1B< 1G> 4B>"},
      {"3G< 2G<", "2B> 3B>", "1B< 4B<", "4G> 1G>"},
      {"2B> 4G< 3B> 1G<", "3G> 1B< 2G> 4B<"}}},
    {"heads lead right, zig zag, swing and mix, box counter rotate, trail off, swing and mix, mini busy, chain reaction, "
     "split transfer, zag zig, box transfer, split transfer",
     {{"HD", "LEAD R"}, {"ALL", "ZIG ZAG"}, {"ALL", "SWING MIX"}, {"ALL", "BOX CR"}, {"ALL", "TRAIL OFF"}, {"ALL", "SWING MIX"},
      {"ALL", "MINI BUSY"}, {"ALL", "CHAIN RX"}, {"ALL", "SPLIT XFR"}, {"ALL", "ZAG ZIG"}, {"ALL", "BOX XFER"}, {"ALL", "SPLIT XFR"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"4B^ 3GV 1B^ 2GV", "4G^ 3BV 1G^ 2BV"},
      {"2GV 1B^ 3GV 4B^", "2BV 1G^ 3BV 4G^"},
      {"1B< 1G< 4B< 4G<", "2G> 2B> 3G> 3B>"},
      {"2B< 3B<", "2G< 3G<", "1G> 4G>", "1B> 4B>"},
      {"1B> 4B>", "1G> 4G>", "2G< 3G<", "2B< 3B<"},
      {"3G>", "2G> 1B< 4B<", "2B> 3B> 4G<", "1G<"},
      {"1B> 2B>", "1G< 2G<", "4G> 3G>", "4B< 3B<"},
      {"1B^ 1GV", "2B^ 2GV", "4G^ 4BV", "3G^ 3BV"},
      {"1B< 1G<", "2B> 2G>", "4G< 4B<", "3G> 3B>"},
      {"2GV 1G^", "2BV 1B^", "3BV 4B^", "3GV 4G^"},
      {"2G< 2B<", "1G> 1B>", "3B< 3G<", "4B> 4G>"}}},
};

// Sequences from the less usual starts (left-hand two-faced lines, the tidal wave, the quarter tag,
// diamonds), written as a caller writes them and checked against the checker before they were
// danced here.
const Checked kLessUsualStarts[] = {
    {"heads lead right, circle to a line, wheel around, circulate, veer left",
     {{"HD", "LEAD R"}, {"ALL", "CIRC LINE"}, {"ALL", "WHEEL ARD"}, {"ALL", "CIRC"}, {"ALL", "VEER L"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"3B> 2G<", "3G> 2B<", "4B> 1G<", "4G> 1B<"},
      {"3G< 2B>", "3B< 2G>", "4G< 1B>", "4B< 1G>"},
      {"4B> 1G<", "4G> 1B<", "3B> 2G<", "3G> 2B<"},
      {"4B>", "4G>", "1G<", "1B<", "3B>", "3G>", "2G<", "2B<"}}},
    {"heads lead right, circle to a line, pass thru, box circulate, lead right, circulate, lead left, courtesy turn, "
     "bend the line, touch 1/4, zoom, trade",
     {{"HD", "LEAD R"}, {"ALL", "CIRC LINE"}, {"ALL", "PASS THRU"}, {"ALL", "BOX CIRC"}, {"ALL", "LEAD R"}, {"ALL", "CIRC"},
      {"ALL", "LEAD L"}, {"ALL", "COURTESY"}, {"ALL", "BEND"}, {"ALL", "TOUCH 1/4"}, {"ALL", "ZOOM"}, {"ALL", "TRADE"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"3B> 2G<", "3G> 2B<", "4B> 1G<", "4G> 1B<"},
      {"2G< 3B>", "2B< 3G>", "1G< 4B>", "1B< 4G>"},
      {"2B> 3G<", "2G> 3B<", "1B> 4G<", "1G> 4B<"},
      {"3B^ 3G^", "2GV 2BV", "4B^ 4G^", "1GV 1BV"},
      {"3GV 3BV", "4B^ 4G^", "2GV 2BV", "1B^ 1G^"},
      {"4G< 3B>", "4B< 3G>", "1G< 2B>", "1B< 2G>"},
      {"4B> 3G<", "4G> 3B<", "1B> 2G<", "1G> 2B<"},
      {"4GV 4BV 3GV 3BV", "1B^ 1G^ 2B^ 2G^"},
      {"1B> 1G> 2B> 2G>", "4G< 4B< 3G< 3B<"},
      {"1G> 1B> 2G> 2B>", "4B< 4G< 3B< 3G<"},
      {"4B> 4G> 3B> 3G>", "1G< 1B< 2G< 2B<"}}},
    {"heads lead right, circle to a line, cast off 3/4, crossfire, spread, acey deucey, circulate, circulate, "
     "grand swing thru, trade the wave, hinge, peel off, fan the top",
     {{"HD", "LEAD R"}, {"ALL", "CIRC LINE"}, {"ALL", "CAST 3/4"}, {"ALL", "CROSSFIRE"}, {"ALL", "SPREAD"},
      {"ALL", "ACEY"}, {"ALL", "ALL 8 CIRC"}, {"ALL", "ALL 8 CIRC"}, {"ALL", "GRAND SW THRU"}, {"ALL", "TRADE WAVE"},
      {"ALL", "HINGE"}, {"ALL", "PEEL OFF"}, {"ALL", "FAN TOP"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"3B> 2G<", "3G> 2B<", "4B> 1G<", "4G> 1B<"},
      {"3GV 3BV 2GV 2BV", "4B^ 4G^ 1B^ 1G^"},
      {"2G^ 3B^", "2B^ 3G^", "1GV 4BV", "1BV 4GV"},
      {"2G^ 2B^ 3G^ 3B^", "1BV 1GV 4BV 4GV"},
      {"3BV 3GV 2BV 2GV", "4G^ 4B^ 1G^ 1B^"},
      {"4G^ 4B^ 1G^ 1B^", "3BV 3GV 2BV 2GV"},
      {"1BV 1GV 4BV 4GV", "2G^ 2B^ 3G^ 3B^"},
      {"1B^ 1GV 2G^ 4BV 2B^ 4GV 3G^ 3BV"},
      {"2GV 4B^ 1BV 1G^ 3GV 3B^ 2BV 4G^"},
      {"4B< 1G< 3B< 4G<", "2G> 1B> 3G> 2B>"},
      {"4B> 3B>", "1G> 4G>", "2G< 3G<", "1B< 2B<"},
      {"1B^ 1G^ 2GV 4BV 2B^ 4G^ 3GV 3BV"}}},
    {"heads lead right, circle to a line, left touch 1/4, trade and roll, tag the line face in, touch 1/4, "
     "follow your neighbor",
     {{"HD", "LEAD R"}, {"ALL", "CIRC LINE"}, {"ALL", "L TOUCH 1/4"}, {"ALL", "TRD ROLL"}, {"ALL", "TAG IN"},
      {"ALL", "TOUCH 1/4"}, {"ALL", "FOLLOW"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"3B> 2G<", "3G> 2B<", "4B> 1G<", "4G> 1B<"},
      {"2GV 3B^", "2BV 3G^", "1GV 4B^", "1BV 4G^"},
      {"3B> 2G<", "3G> 2B<", "4B> 1G<", "4G> 1B<"},
      {"4B> 1G<", "4G> 1B<", "3B> 2G<", "3G> 2B<"},
      {"1G^ 4BV", "1B^ 4GV", "2G^ 3BV", "2B^ 3GV"},
      {"1G<", "4B>", "1B<", "4G>", "2G<", "3B>", "2B<", "3G>"}}},
    {"heads lead right, step to a wave, follow your neighbor, spread",
     {{"HD", "LEAD R"}, {"ALL", "STEP WAVE"}, {"ALL", "FOLLOW"}, {"ALL", "SPREAD"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"4B> 1B>", "3G< 2G<", "4G> 1G>", "3B< 2B<"},
      {"3GV 4B^ 2GV 1B^", "3BV 4G^ 2BV 1G^"},
      {"4B^ 3GV 1B^ 2GV", "4G^ 3BV 1G^ 2BV"}}},
    {"sides lead right, veer right, couples circulate, boys run, swing thru, recycle",
     {{"SD", "LEAD R"}, {"ALL", "VEER R"}, {"ALL", "CPL CIRC"}, {"BS", "RUN"}, {"ALL", "SWING THRU"}, {"ALL", "RECYCLE"}},
     {{"3GV 3BV", "2B^ 2G^", "4GV 4BV", "1B^ 1G^"},
      {"3GV 3BV 2B^ 2G^", "4GV 4BV 1B^ 1G^"},
      {"2GV 2BV 1B^ 1G^", "3GV 3BV 4B^ 4G^"},
      {"2B^ 2GV 1G^ 1BV", "3B^ 3GV 4G^ 4BV"},
      {"2G^ 1BV 2B^ 1GV", "3G^ 4BV 3B^ 4GV"},
      {"1BV 2GV", "1G^ 2B^", "4BV 3GV", "4G^ 3B^"}}},
    {"heads lead right, circle to a line, step to a wave, swing thru, spin the top, boys run, bend the line",
     {{"HD", "LEAD R"}, {"ALL", "CIRC LINE"}, {"ALL", "STEP WAVE"}, {"ALL", "SWING THRU"}, {"ALL", "SPIN TOP"},
      {"BS", "RUN"}, {"ALL", "BEND"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"3B> 2G<", "3G> 2B<", "4B> 1G<", "4G> 1B<"},
      {"3B>", "2G<", "3G>", "2B<", "4B>", "1G<", "4G>", "1B<"},
      {"2G>", "2B<", "3B>", "3G<", "1G>", "1B<", "4B>", "4G<"},
      {"3B^ 3GV 2G^ 2BV", "4B^ 4GV 1G^ 1BV"},
      {"3GV 3BV 2B^ 2G^", "4GV 4BV 1B^ 1G^"},
      {"3B> 2G<", "3G> 2B<", "4B> 1G<", "4G> 1B<"}}},
    {"heads pass the ocean, extend, swing thru, boys run, ferris wheel, centers pass thru",
     {{"HD", "PASS OCEAN"}, {"ALL", "EXTEND"}, {"ALL", "SWING THRU"}, {"BS", "RUN"}, {"ALL", "FERRIS"}, {"CT", "PASS THRU"}},
     {{"1B>", "4B> 1G< 2G<", "4G> 3G> 2B<", "3B<"},
      {"4B> 1B>", "1G< 2G<", "4G> 3G>", "3B< 2B<"},
      {"1G> 2G>", "3B< 2B<", "4B> 1B>", "4G< 3G<"},
      {"3B> 2B>", "1G> 2G>", "4G< 3G<", "4B< 1B<"},
      {"4B> 1B> 1G< 2G<", "4G> 3G> 3B< 2B<"},
      {"4B> 1G< 1B> 2G<", "4G> 3B< 3G> 2B<"}}},
    {"heads lead right, pass thru, clover and star thru",
     {{"HD", "LEAD R"}, {"ALL", "PASS THRU"}, {"ALL", "CLV STAR"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"3G< 4B> 2G< 1B>", "3B< 4G> 2B< 1G>"},
      {"3GV 1BV", "2GV 4BV", "2B^ 4G^", "3B^ 1G^"}}},
    {"heads lead right, veer left, trail off",
     {{"HD", "LEAD R"}, {"ALL", "VEER L"}, {"ALL", "TRAIL OFF"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"4B> 1B>", "4G> 1G>", "3G< 2G<", "3B< 2B<"},
      {"1G<", "4G<", "4B<", "1B<", "3B>", "2B>", "2G>", "3G>"}}},
    {"heads lead right, step to a wave, left quarter thru",
     {{"HD", "LEAD R"}, {"ALL", "STEP WAVE"}, {"ALL", "L 1/4 THRU"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"4B> 1B>", "3G< 2G<", "4G> 1G>", "3B< 2B<"},
      {"4B> 1B>", "3GV 2G^ 4GV 1G^", "3B< 2B<"}}},
    {"heads lead right, circle to a line, step to a wave, partner tag",
     {{"HD", "LEAD R"}, {"ALL", "CIRC LINE"}, {"ALL", "STEP WAVE"}, {"ALL", "PART TAG"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"3B> 2G<", "3G> 2B<", "4B> 1G<", "4G> 1B<"},
      {"3B>", "2G<", "3G>", "2B<", "4B>", "1G<", "4G>", "1B<"},
      {"2G^", "3BV", "2B^", "3GV", "1G^", "4BV", "1B^", "4GV"}}},
    {"heads lead right, veer left, centers hinge, diamond circulate, flip the diamond, girls run",
     {{"HD", "LEAD R"}, {"ALL", "VEER L"}, {"CT", "HINGE"}, {"ALL", "DMD CIRC"}, {"ALL", "FLIP DMD"}, {"GS", "RUN"}},
     {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
      {"4B> 1B>", "4G> 1G>", "3G< 2G<", "3B< 2B<"},
      {"4B> 1B>", "3G^ 4GV 2G^ 1GV", "3B< 2B<"},
      {"3G> 2G>", "3B^ 4BV 2B^ 1BV", "4G< 1G<"},
      {"3B> 2B>", "3G< 2G<", "4G> 1G>", "4B< 1B<"},
      {"3G> 2G>", "3B> 2B>", "4B< 1B<", "4G< 1G<"}}},
};

QChar Arrow(int facing) {
    switch (facing) {
    case 0: return u'^';
    case 8: return u'<';
    case 16: return u'V';
    case 24: return u'>';
    default: return u'?';
    }
}

class CheckedOnTheFloor : public ShippedDatabaseTest {
protected:
    void SetUp() override {
        ShippedDatabaseTest::SetUp();
        resetFloorRegisters(1);
        d = &SetUpSquareFloor();
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2));   // STATIC SQUARE
    }
    void TearDown() override { forms().reset(); }

    // The tab that shows call label k's panel.
    void showPanelOf(int k) {
        if (k >= 5 && k <= 150) uiinput::Click(Panel(d).SLab(1));
        else if (k >= 151 && k <= 200) uiinput::Click(Panel(d).SLab(2));
        else if (k > 200) uiinput::Click(Panel(d).SLab(3));
    }
    int callLabel(const QString& caption) {
        for (int k = 0; k < console::CallLabelCount; ++k)
            if (Panel(d).CLab.exists(k) && Panel(d).CLab(k).Caption() == caption) return k;
        return -1;
    }
    int activesButton(const QString& caption) {
        for (int b = 0; b < 40; ++b)
            if (d->ActLab.exists(b) && d->ActLab(b).Caption() == caption) return b;
        return -1;
    }

    // The dancers as the checker draws them: rows of equal y from north to south, each west to east.
    std::vector<std::string> picture() {
        std::map<int, std::map<int, QString>> rows;
        for (int k = 1; k <= 8; ++k) {
            const QString& code = d->floor.DancerCodes[k];
            const QString who = code.mid(1, 1) + (code.left(1) == u'1' ? u'B' : u'G') + Arrow(code.mid(2, 2).toInt());
            rows[d->floor.DancerY[k]][d->floor.DancerX[k]] = who;
        }
        std::vector<std::string> out;
        for (const auto& [y, row] : rows) {
            QStringList line;
            for (const auto& [x, who] : row) line << who;
            out.push_back(line.join(u' ').toStdString());
        }
        return out;
    }

    // Clicks the sequence's actives buttons and call labels from the squared set and compares the
    // floor with the checker's picture after every call.
    void clickThrough(const Checked& s) {
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2)) << s.name;
        // A group chosen in the last sequence stays chosen on the new square while it still names
        // dancers there (the girls of a GS RUN do): a caller starts the next sequence with ALL.
        const int all = activesButton(QStringLiteral("ALL"));
        ASSERT_GE(all, 0) << s.name;
        uiinput::Click(d->ActLab(all));
        for (size_t i = 0; i < s.clicks.size(); ++i) {
            const Click& c = s.clicks[i];
            const int b = activesButton(QString::fromLatin1(c.actives));
            ASSERT_GE(b, 0) << s.name << ": no actives button " << c.actives;
            uiinput::Click(d->ActLab(b));
            fake.clock.advance(500);
            const int k = callLabel(QString::fromLatin1(c.call));
            ASSERT_GE(k, 0) << s.name << ": no call label " << c.call;
            showPanelOf(k);
            uiinput::Click(Panel(d).CLab(k));
            if (c.variant) {
                int row = -1;
                for (int v = 0; v < Panel(d).VList.ListCount(); ++v)
                    if (Panel(d).VList.List(v) == QLatin1String(c.variant)) row = v;
                ASSERT_GE(row, 0) << s.name << ": " << c.variant << " not offered";
                Panel(d).VList.setListIndex(row);
            }
            ASSERT_EQ(d->floor.FloorState, 1) << s.name << ": " << c.actives << " " << c.call << " not danced";
            fake.clock.advance(30000);
            ASSERT_EQ(d->floor.FloorState, 0) << s.name;
            EXPECT_EQ(picture(), s.pictures[i]) << s.name << ", after " << (c.variant ? c.variant : c.call);
        }
        if (s.al) {
            EXPECT_EQ(Panel(d).CLab(1).BackColor(), s.al) << s.name << ": AL";
        }
        if (s.home) {
            EXPECT_EQ(d->HomeLab.BackColor(), s.home) << s.name << ": HOME";
        }
    }

    platform::FakePorts fake;
    MessageScript messages{QList<int>(16, 1)};
    Display* d = nullptr;
};

TEST_F(CheckedOnTheFloor, EveryDancerStandsWhereTheCheckerPutsHim) {
    for (const Checked& s : kSequences) clickThrough(s);
}

TEST_F(CheckedOnTheFloor, SequencesFromTheLessUsualStartsDanceThrough) {
    for (const Checked& s : kLessUsualStarts) clickThrough(s);
}

// The same sequences typed as a caller types them into the floor window, in small letters as the
// keyboard gives them: the actives shortcut and Enter, then the call's short name and Enter; the
// keys go wherever the window's focus is, as the window system delivers them.
TEST_F(CheckedOnTheFloor, TypedCallsPutEveryDancerWhereTheCheckerPutsHim) {
    const std::map<std::string, QString> shortcut{{"HD", "h"}, {"SD", "s"}, {"ALL", "a"}};
    for (const Checked& s : kSequences) {
        ASSERT_TRUE(ChooseSquareFormation(*d, fake.clock, 2)) << s.name;
        // A group chosen in the last sequence stays chosen on the new square while it still names
        // dancers there (the girls of a GS RUN do): a caller starts the next sequence with ALL.
        const int all = activesButton(QStringLiteral("ALL"));
        ASSERT_GE(all, 0) << s.name;
        uiinput::Click(d->ActLab(all));
        for (size_t i = 0; i < s.clicks.size(); ++i) {
            const Click& c = s.clicks[i];
            uiinput::Type(d->parts->keys.Target, shortcut.at(c.actives) + u'\n');
            fake.clock.advance(500);
            EXPECT_EQ(d->ActLab(activesButton(QString::fromLatin1(c.actives))).BackColor(), 0xFFC4F0u)
                << s.name << ": " << c.actives << " typed is not selected";
            uiinput::Type(d->parts->keys.Target, QString::fromLatin1(c.call).toLower());
            EXPECT_EQ(d->KLab(1).Caption(), QString::fromLatin1(c.call)) << s.name;
            uiinput::Type(d->parts->keys.Target, QStringLiteral("\n"));
            ASSERT_EQ(d->floor.FloorState, 1) << s.name << ": " << c.actives << " " << c.call << " typed, not danced";
            fake.clock.advance(30000);
            ASSERT_EQ(d->floor.FloorState, 0) << s.name;
            EXPECT_EQ(picture(), s.pictures[i]) << s.name << ", after " << c.call << " typed";
            EXPECT_TRUE(d->KLab(1).Caption().isEmpty()) << s.name << ": Enter leaves the typing box empty";
        }
    }
}

}  // namespace

// A sequence that ends with the girls chosen, then one that starts with the heads: the next
// square starts from ALL, not from the head girls.
TEST_F(CheckedOnTheFloor, ASequenceAfterOneEndingWithGirlsRunStartsFromEverybody) {
    clickThrough(kLessUsualStarts[std::size(kLessUsualStarts) - 1]);
    clickThrough(kLessUsualStarts[0]);
}

namespace {

// Lines facing out and the trade by reached by different roads, each square checked against the
// checker, with the look of the AL label there.
struct AllemandeRoad {
    Checked checked;
    int formID;     // 30 LINES FACING OUT, 37 TRADE BY
    uint32_t al;    // the AL label once the caller has pressed ALL
};

const AllemandeRoad kAllemandeRoads[] = {
    // The checker resolves these with "left allemande": each boy stands in a couple with his corner
    // (the trade by's centre couples face their corners across the middle).
    {{"heads square thru 4, left square thru 4",
      {{"HD", "SQ THRU", "SQ THRU 4"}, {"ALL", "L SQ THRU", "L SQ THRU 4"}},
      {{"4B> 3G< 3B> 2G<", "4G> 1B< 1G> 2B<"},
       {"4B^ 3G^ 3B^ 2G^", "4GV 1BV 1GV 2BV"}}},
     30, engine::OutGreen},
    {{"sides square thru 4, left square thru 4",
      {{"SD", "SQ THRU", "SQ THRU 4"}, {"ALL", "L SQ THRU", "L SQ THRU 4"}},
      {{"3GV 3BV", "4B^ 2G^", "4GV 2BV", "1B^ 1G^"},
       {"3G< 3B>", "4B< 2G>", "4G< 2B>", "1B< 1G>"}}},
     30, engine::OutGreen},
    {{"heads square thru 4, star thru, courtesy turn",
      {{"HD", "SQ THRU", "SQ THRU 4"}, {"ALL", "STAR THRU"}, {"ALL", "COURTESY"}},
      {{"4B> 3G< 3B> 2G<", "4G> 1B< 1G> 2B<"},
       {"3GV 4BV 2GV 3BV", "1B^ 4G^ 2B^ 1G^"},
       {"4B^ 3G^ 3B^ 2G^", "4GV 1BV 1GV 2BV"}}},
     30, engine::OutGreen},
    {{"sides square thru 4, touch 1/4, boys run",
      {{"SD", "SQ THRU", "SQ THRU 4"}, {"ALL", "TOUCH 1/4"}, {"BS", "RUN"}},
      {{"3GV 3BV", "4B^ 2G^", "4GV 2BV", "1B^ 1G^"},
       {"4B> 2G>", "3G< 3B<", "1B> 1G>", "4G< 2B<"},
       {"3G< 3B>", "4B< 2G>", "4G< 2B>", "1B< 1G>"}}},
     30, engine::OutGreen},
    {{"heads lead right, circle to a line, square thru 4",
      {{"HD", "LEAD R"}, {"ALL", "CIRC LINE"}, {"ALL", "SQ THRU", "SQ THRU 4"}},
      {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
       {"3B> 2G<", "3G> 2B<", "4B> 1G<", "4G> 1B<"},
       {"3B^ 2G^", "3GV 2BV", "4B^ 1G^", "4GV 1BV"}}},
     37, engine::OutGreen},
    {{"sides lead right, circle to a line, star thru, square thru 3",
      {{"SD", "LEAD R"}, {"ALL", "CIRC LINE"}, {"ALL", "STAR THRU"}, {"ALL", "SQ THRU", "SQ THRU 3"}},
      {{"3GV 3BV", "2B^ 2G^", "4GV 4BV", "1B^ 1G^"},
       {"3GV 3BV 2GV 2BV", "4B^ 4G^ 1B^ 1G^"},
       {"4B> 4G< 1B> 1G<", "3G> 3B< 2G> 2B<"},
       {"3G< 3B> 2G< 2B>", "4B< 4G> 1B< 1G>"}}},
     37, engine::OutGreen},
    {{"sides lead right, circle to a line, dixie style to a wave, chain down the line, star thru",
      {{"SD", "LEAD R"}, {"ALL", "CIRC LINE"}, {"ALL", "DIXIE WAVE"}, {"ALL", "CHAIN LINE"}, {"ALL", "STAR THRU"}},
      {{"3GV 3BV", "2B^ 2G^", "4GV 4BV", "1B^ 1G^"},
       {"3GV 3BV 2GV 2BV", "4B^ 4G^ 1B^ 1G^"},
       {"4G< 1G<", "3B> 2B>", "4B< 1B<", "3G> 2G>"},
       {"4BV 4GV 1BV 1GV", "3G^ 3B^ 2G^ 2B^"},
       {"3G< 3B> 2G< 2B>", "4B< 4G> 1B< 1G>"}}},
     37, engine::OutGreen},
    // The couples half sashayed (the checker: "right and left grand"): no allemande left.
    {{"heads lead right, circle to a line, turn thru",
      {{"HD", "LEAD R"}, {"ALL", "CIRC LINE"}, {"ALL", "TURN THRU"}},
      {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
       {"3B> 2G<", "3G> 2B<", "4B> 1G<", "4G> 1B<"},
       {"3B< 2G>", "3G< 2B>", "4B< 1G>", "4G< 1B>"}}},
     30, engine::OutWhite},
    {{"sides square thru 4, turn thru",
      {{"SD", "SQ THRU", "SQ THRU 4"}, {"ALL", "TURN THRU"}},
      {{"3GV 3BV", "4B^ 2G^", "4GV 2BV", "1B^ 1G^"},
       {"3G^ 3B^", "4BV 2GV", "4G^ 2B^", "1BV 1GV"}}},
     37, engine::OutWhite},
    // Each boy in a couple with his partner (the checker: "trade by, left allemande", or nothing).
    {{"heads square thru 2, partner trade",
      {{"HD", "SQ THRU", "SQ THRU 2"}, {"ALL", "PT TRADE"}},
      {{"4B> 1G< 1B> 2G<", "4G> 3B< 3G> 2B<"},
       {"4G< 3B> 3G< 2B>", "4B< 1G> 1B< 2G>"}}},
     37, engine::OutYellow},
    {{"sides lead right, circle to a line, partner trade",
      {{"SD", "LEAD R"}, {"ALL", "CIRC LINE"}, {"ALL", "PT TRADE"}},
      {{"3GV 3BV", "2B^ 2G^", "4GV 4BV", "1B^ 1G^"},
       {"3GV 3BV 2GV 2BV", "4B^ 4G^ 1B^ 1G^"},
       {"3B^ 3G^ 2B^ 2G^", "4GV 4BV 1GV 1BV"}}},
     30, engine::OutYellow},
    // The boys out of sequence: no resolve.
    {{"heads lead right, circle to a line, pass thru",
      {{"HD", "LEAD R"}, {"ALL", "CIRC LINE"}, {"ALL", "PASS THRU"}},
      {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
       {"3B> 2G<", "3G> 2B<", "4B> 1G<", "4G> 1B<"},
       {"2G< 3B>", "2B< 3G>", "1G< 4B>", "1B< 4G>"}}},
     30, engine::OutRed},
    {{"heads lead right, pass thru",
      {{"HD", "LEAD R"}, {"ALL", "PASS THRU"}},
      {{"4B> 3G< 1B> 2G<", "4G> 3B< 1G> 2B<"},
       {"3G< 4B> 2G< 1B>", "3B< 4G> 2B< 1G>"}}},
     37, engine::OutRed},
};

}  // namespace

// Lines facing out and the trade by where the checker resolves the square with "left allemande":
// the AL label is green, and AL clicked turns each boy once round with his corner by the left and
// leaves everybody where he stood, facing as he did, the label still green. In those formations'
// other arrangements the label is not green.
TEST_F(CheckedOnTheFloor, AllemandeLeftFromLinesFacingOutAndTheTradeByIsGreenWhereItResolves) {
    int danced = 0;
    for (const AllemandeRoad& r : kAllemandeRoads) {
        const Checked& s = r.checked;
        clickThrough(s);
        ASSERT_EQ(d->FormList.Tag().toInt(), r.formID) << s.name;
        uiinput::Click(d->ActLab(activesButton(QStringLiteral("ALL"))));
        EXPECT_EQ(Panel(d).CLab(1).BackColor(), r.al) << s.name << ": AL";
        if (r.al != engine::OutGreen) continue;
        const std::vector<std::string> before = picture();
        uiinput::Click(Panel(d).CLab(1));
        ASSERT_EQ(d->floor.FloorState, 1) << s.name << ": AL not danced";
        fake.clock.advance(30000);
        ASSERT_EQ(d->floor.FloorState, 0) << s.name;
        EXPECT_EQ(picture(), before) << s.name << ", after AL";
        EXPECT_EQ(d->FormList.Tag().toInt(), r.formID) << s.name << ", after AL";
        EXPECT_EQ(Panel(d).CLab(1).BackColor(), engine::OutGreen) << s.name << ": AL after AL";
        ++danced;
    }
    EXPECT_EQ(danced, 7);
}
