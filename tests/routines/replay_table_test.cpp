// Every kind of recorded square routine replays to its recorded end. Each row records a routine
// through the controls the caller touches, saves it through the routines editor, resets the floor
// and loads it back; then, as it stands or after one edit ("+" with a call, "-", or APP or INS of a
// stored routine through the floor's library), it is played with ">>" from "|<" and from every
// line. On a split, asymmetric or COMBI line the library stays shut and says why. Each
// play ends on the first closing line with the floor where the routine ends and no message shown.
// A row whose call was deleted after the recording stops on that call's line with the one message
// that names the line and why.
#include "tests/common/CallPanelOf.h"
#include "floor/FloorParts.h"

#include "engine/Display.h"
#include "platform/ui/Units.h"
#include "routines/RoutineFormat.h"
#include "tests/common/FloorFixture.h"
#include "tests/common/UiInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <utility>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << qPrintable(s) << '"'; }

using namespace userinput;

namespace {

constexpr int kStaticSquare = 2, kEightChainThru = 5, kOceanWaves = 31, kFacingLines = 25;
constexpr int kPassThru = 107, kTradeBy = 143, kSwingThru = 173, kRecycle = 179;
constexpr int kForwardAndBack = 51, kBend = 114, kRightAndLeftThru = 127, kPartnerTrade = 175;
constexpr int kSeparateToALine = 570, kSeparateAroundOne = 119;
constexpr int kMan = 0, kCombi = 3, kOK = 30, kManOK = 36;

class SquareFloor : public FloorFixture<> {
public:
    void SetUp() override {
        openFloor(1);
        paintTakes(12);
    }

    // COMBI: the first call (heads), the second call (sides), OK, and the animation played. The
    // panel stores each call it is given: nothing dances before OK.
    void combine(int firstActives, int first, int secondActives, int second) {
        ASSERT_TRUE(Click(d->WLab(kCombi)));
        for (const auto& [actives, callID] : {std::pair{firstActives, first}, std::pair{secondActives, second}}) {
            ASSERT_TRUE(Click(d->ActLab(0)));
            ASSERT_TRUE(Click(d->ActLab(actives)));
            platform::ui::Label* l = label(callID);
            ASSERT_TRUE(l) << callID;
            ASSERT_TRUE(Click(*l));
            settle(300);
        }
        const QStringList before = routine();
        ASSERT_TRUE(Click(d->CmdLab(kOK)));
        settle();
        ASSERT_EQ(routine().size(), before.size() + 1) << "the combination is recorded";
    }
    // A call of a family label: the actives (ALL unless told), the family's label, then the
    // variant picked in the list that opens beside it.
    void variant(int familyID, int callID, int actives = 0) {
        ASSERT_TRUE(Click(d->ActLab(actives)));
        platform::ui::Label* l = label(familyID);
        ASSERT_TRUE(l) << familyID;
        ASSERT_TRUE(Click(*l));
        ASSERT_TRUE(Panel(d).VList.Visible());
        int row = -1;
        for (int i = 0; i < Panel(d).VList.ListCount(); ++i)
            if (Panel(d).VList.ItemData(i) / 1000 == callID) row = i;
        ASSERT_GE(row, 0) << callID;
        const QStringList before = routine();
        Panel(d).VList.setListIndex(row);   // the caller picks the variant, as in the call walk
        settle();
        ASSERT_EQ(routine().size(), before.size() + 1) << qPrintable(Panel(d).VList.List(row)) << " recorded";
    }
    // The mouse on the floor picture, in picture twips.
    void mouse(QEvent::Type type, double x, double y) {
        QWidget* w = d->SPic.widget();
        ASSERT_TRUE(w);
        const QPointF at(x / platform::ui::Twips::twipsPerPixelX(), y / platform::ui::Twips::twipsPerPixelY());
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::MouseButtons(Qt::NoButton) : Qt::MouseButtons(Qt::LeftButton),
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // MAN, dancers dragged by (dx, dy) floor units, OK with a name and beats, "Use this
    // formation?" answered Yes.
    void manualStep(std::initializer_list<int> which, double dx, double dy, const QString& name) {
        ASSERT_TRUE(Click(d->WLab(kMan)));
        ASSERT_TRUE(d->parts->manual.WFrame(0).Visible());
        const double s = ScaleFactor;
        for (int slot : which) {
            const QPointF from((d->floor.DancerX[slot] + 300) * s, (d->floor.DancerY[slot] + 300) * s);
            mouse(QEvent::MouseButtonPress, from.x(), from.y());
            mouse(QEvent::MouseMove, from.x() + dx * s / 2, from.y() + dy * s / 2);
            mouse(QEvent::MouseMove, from.x() + dx * s, from.y() + dy * s);
            mouse(QEvent::MouseButtonRelease, from.x() + dx * s, from.y() + dy * s);
        }
        d->parts->manual.WNBox.setText(QString());
        uiinput::TypeInto(d->parts->manual.WNBox, name);
        d->parts->manual.WBBox.setText(QString());
        uiinput::TypeInto(d->parts->manual.WBBox, QStringLiteral("4"));
        ASSERT_TRUE(Click(d->CmdLab(kManOK)));
        settle(2000);
        ASSERT_FALSE(ManualModeOn) << "the dancers stand in a known formation";
        messages.shown.clear();   // "Found formation: ... Use this formation?" answered
    }
    // ASYM, region I (an asymmetric arrangement), then a call of the Asymmetric Calling list.
    void asymListCall(const QString& text) {
        if (!d->parts->asym.YFrame.Visible()) {
            ASSERT_TRUE(Click(d->WLab(kAsym)));
        }
        ASSERT_TRUE(Click(d->parts->asym.RLab(1)));
        settle(300);
        int row = -1;
        for (int i = 0; i < d->parts->asym.YList.ListCount(); ++i)
            if (d->parts->asym.YList.List(i) == text) row = i;
        ASSERT_GE(row, 0) << qPrintable(text);
        ASSERT_TRUE(ClickRow(d->parts->asym.YList, row));
        settle();
    }

    // ---- The edits ------------------------------------------------------------------------------
    // "+" on a line, OK, then the inserted call.
    void insertBefore(int line, int callID) {
        ASSERT_TRUE(ClickRow(d->MList, line));
        settle(500);
        ASSERT_TRUE(Click(d->CmdLab(kInsertCall)));
        ASSERT_EQ(InsertLine, line) << "the insert waits for its call";
        call(callID);
        waitReplay();
    }
    // "-" on a line, OK.
    void remove(int line) {
        ASSERT_TRUE(ClickRow(d->MList, line));
        settle(500);
        ASSERT_TRUE(Click(d->CmdLab(kRemoveStep)));
        waitReplay();
    }
    // The line clicked, the library tab, the caller's own routines, the stored routine picked and
    // APP or INS.
    void fromLibrary(int line, const QString& name, int command) {
        ASSERT_TRUE(ClickRow(d->MList, line));
        settle(500);
        ASSERT_TRUE(Click(d->TTab(3)));
        settle(300);
        if (d->parts->routine.MdFrame.Visible()) {
            ASSERT_TRUE(Click(d->CmdLab(2)));   // past the notice
        }
        if (!d->parts->routine.MdOpt(1).Value()) {
            ASSERT_TRUE(Click(d->parts->routine.MdOpt(1)));   // the caller's own routines
        }
        QStringList listed;
        for (int i = 0; i < d->parts->routine.ModList.ListCount(); ++i) listed << d->parts->routine.ModList.List(i);
        int row = -1;
        for (int i = 0; i < listed.size(); ++i)
            if (listed[i].contains(name)) row = i;
        ASSERT_GE(row, 0) << qPrintable(name) << " not listed at line " << line << ":\n" << qPrintable(listed.join(QChar(10)))
                          << "\n" << qPrintable(routine().join(QChar(10)));
        ASSERT_TRUE(ClickRow(d->parts->routine.ModList, row));
        ASSERT_TRUE(d->CmdLab(command).Visible()) << command;
        ASSERT_TRUE(Click(d->CmdLab(command)));
        waitReplay();
    }
};

// ---- The rows -----------------------------------------------------------------------------------

// LibraryRefused: the line clicked and the library tab: where a split, asymmetric or COMBI step is
// on the floor the library stays shut and says why.
enum class EditKind { None, InsertCall, RemoveStep, AppendRoutine, InsertRoutine, LibraryRefused };
constexpr int kLibraryAppend = 12, kLibraryInsert = 13;
// The stored routine the library appends or inserts (two steps), saved with its type before the
// row's routine is recorded: the library lists it where the floor stands as it starts.
enum class Piece { None, FacingLinesZero, EightChainZero, SeparatedLinesZero };
constexpr int kPieceSteps = 2;
struct Edit {
    EditKind kind = EditKind::None;
    int line = 0;
    int callID = 0;   // "+": the inserted call
    Piece piece = Piece::None;   // APP, INS: the routine picked in the library
};
struct SquareRow {
    const char* name;
    std::function<void(SquareFloor&)> record;
    std::vector<Edit> edits;
    int deletedCall = 0;   // deleted from the database after the recording (and the edit)
    const char* deletedName = "";
};
struct SquareCase {
    SquareRow row;
    Edit edit;
};

std::string EditName(const Edit& e);
void PrintTo(const SquareCase& c, std::ostream* os) { *os << c.row.name << EditName(c.edit); }

std::string EditName(const Edit& e) {
    const std::string at = std::to_string(e.line);
    switch (e.kind) {
    case EditKind::None: return "";
    case EditKind::InsertCall: return "_InsertCallAt" + at;
    case EditKind::RemoveStep: return "_RemoveLine" + at;
    case EditKind::AppendRoutine: return "_AppendRoutineAt" + at;
    case EditKind::InsertRoutine: return "_InsertRoutineAt" + at;
    case EditKind::LibraryRefused: return "_LibraryRefusedAt" + at;
    }
    return "";
}

class SquareReplay : public SquareFloor, public ::testing::WithParamInterface<SquareCase> {
public:
    void SetUp() override {
        SquareFloor::SetUp();
        callsMustDance = true;   // every call of a row is part of its routine
    }
};

QString PieceName(Piece p) {
    switch (p) {
    case Piece::FacingLinesZero: return QStringLiteral("Lines zero");
    case Piece::EightChainZero: return QStringLiteral("Boxes zero");
    case Piece::SeparatedLinesZero: return QStringLiteral("Separated lines zero");
    case Piece::None: break;
    }
    return {};
}
// The piece recorded, saved with its type picked in the save panel, and the floor reset.
void RecordPiece(SquareFloor& t, Piece p) {
    constexpr int kZeroType = 2;   // ZERO: the dancers end where they started
    switch (p) {
    case Piece::FacingLinesZero:
        t.choose(kFacingLines);
        t.call(kRightAndLeftThru);
        t.call(kRightAndLeftThru);
        break;
    case Piece::EightChainZero:
        t.choose(kEightChainThru);
        t.call(kRightAndLeftThru);
        t.call(kRightAndLeftThru);
        break;
    case Piece::SeparatedLinesZero:
        // The lines the combination row separates into (their arrangement and sequence as they
        // stand there): the steps before them cropped away.
        t.choose(kStaticSquare);
        t.combine(1, kPassThru, 2, kForwardAndBack);
        t.variant(kSeparateToALine, kSeparateAroundOne);
        t.call(kRightAndLeftThru);
        t.call(kRightAndLeftThru);
        if (::testing::Test::HasFatalFailure()) return;
        t.d->parts->routine.ModFinish();
        ASSERT_TRUE(ClickRow(t.d->MList, 4));
        t.settle(500);
        t.messages.answers = {6};   // Yes: the calls above go
        ASSERT_TRUE(Click(t.d->CmdLab(34)));   // Crop
        t.settle(500);
        ASSERT_EQ(t.routine().size(), 6) << qPrintable(t.routine().join(QChar(10)));
        t.messages.answers = QList<int>(60, 1);
        break;
    case Piece::None: return;
    }
    if (::testing::Test::HasFatalFailure()) return;
    t.d->parts->routine.ModFinish();
    t.save(PieceName(p), kZeroType);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(Click(t.d->CmdLab(SquareFloor::kReset)));
    t.settle(300);
    t.messages.shown.clear();
}

TEST_P(SquareReplay, PlaysToItsEndFromTheStartAndFromEveryLine) {
    const SquareRow& row = GetParam().row;
    const Edit& edit = GetParam().edit;
    RecordPiece(*this, edit.piece);
    if (HasFatalFailure()) return;
    row.record(*this);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(texts().isEmpty()) << "recording: " << qPrintable(texts().join('|'));
    End end = now();
    d->parts->routine.ModFinish();
    const QStringList recorded = routine();
    ASSERT_GE(recorded.size(), 5) << qPrintable(recorded.join('\n'));
    const QString name = QString::fromLatin1(row.name);
    saveResetLoad(name);
    if (HasFatalFailure()) return;
    ASSERT_EQ(routine().size(), recorded.size()) << qPrintable(routine().join('\n'));
    // The loaded routine reads as it was recorded: its arrangement line and the split square's
    // steps ("[" + kind + part + "] ").
    for (int i = 1; i < recorded.size() - 2; ++i)
        if (i == 1 || routines::RoutineLineRecord(recorded[i - 1]).mid(3, 1) == QStringLiteral("Z")) {
            EXPECT_EQ(routines::RoutineLineText(routine()[i]).trimmed(), routines::RoutineLineText(recorded[i]).trimmed())
                << "line " << i << "\n" << qPrintable(recorded.join('\n')) << "\n--\n" << qPrintable(routine().join('\n'));
        }

    QStringList lines = routine();
    if (edit.kind == EditKind::LibraryRefused) {
        ASSERT_TRUE(ClickRow(d->MList, edit.line));
        settle(500);
        const End positioned = now();
        messages.shown.clear();
        ASSERT_TRUE(Click(d->TTab(3)));
        settle(300);
        ASSERT_EQ(messages.shown.size(), 1) << qPrintable(texts().join('|'));
        EXPECT_TRUE(messages.shown[0].text.startsWith("The routine library cannot be opened while")) << qPrintable(texts().join('|'));
        EXPECT_FALSE(d->parts->routine.ModList.Visible()) << "the library stays shut";
        EXPECT_EQ(routine(), lines);
        EXPECT_EQ(now(), positioned) << "the floor stays where the line put it";
        messages.shown.clear();
    } else if (edit.kind != EditKind::None) {
        messages.shown.clear();
        // OK to the edit's question, Yes to the warning about asymmetric calls after it.
        messages.answers = {1, 6, 6, 6};
        switch (edit.kind) {
        case EditKind::InsertCall: insertBefore(edit.line, edit.callID); break;
        case EditKind::RemoveStep: remove(edit.line); break;
        case EditKind::AppendRoutine: fromLibrary(edit.line, PieceName(edit.piece), kLibraryAppend); break;
        case EditKind::InsertRoutine: fromLibrary(edit.line, PieceName(edit.piece), kLibraryInsert); break;
        case EditKind::None:
        case EditKind::LibraryRefused: break;
        }
        if (HasFatalFailure()) return;
        EXPECT_EQ(AppendStep, 0);
        EXPECT_TRUE(texts().filter("Choreo mismatch").isEmpty()) << qPrintable(texts().join('|'));
        EXPECT_EQ(d->MList.BackColor(), 0xFFFFFFu) << "no lines kept unreplayed";
        const QStringList edited = routine();
        // "+" adds a line and "-" takes one; INS adds the piece's steps; APP puts them in place of
        // the selected line and the lines after it.
        const int expected = edit.kind == EditKind::InsertCall      ? lines.size() + 1
                             : edit.kind == EditKind::RemoveStep    ? lines.size() - 1
                             : edit.kind == EditKind::InsertRoutine ? lines.size() + kPieceSteps
                                                                    : edit.line + kPieceSteps + 2;
        ASSERT_EQ(edited.size(), expected) << qPrintable(lines.join('\n')) << "\n--\n" << qPrintable(edited.join('\n'))
                                           << "\n" << qPrintable(texts().join('|'));
        // The special lines before the edit's line are written again as what they are; after a
        // removal the line before it names the step after the removed one, in that step's kind.
        auto kind = [](const QString& line) { return routines::RoutineLineRecord(line).mid(3, 1); };
        auto kinds = [&](const QStringList& l, int upTo) {
            QString k;
            for (int i = 1; i < std::min<int>(l.size(), upTo); ++i) k += kind(l[i]);
            return k;
        };
        if (edit.kind == EditKind::RemoveStep)
            EXPECT_EQ(kinds(edited, edit.line), kinds(lines, edit.line - 1) + kind(lines[edit.line]))
                << qPrintable(edited.join('\n'));
        else
            EXPECT_EQ(kinds(edited, edit.line), kinds(lines, edit.line)) << qPrintable(edited.join('\n'));
        lines = edited;
        // The end the edit recorded: the floor positioned on the first closing line.
        ASSERT_TRUE(ClickRow(d->MList, lines.size() - 2));
        settle(500);
        end = now();
    }
    messages.answers = QList<int>(60, 1);

    const int stopLine = row.deletedCall ? deleteCall(lines, row.deletedCall) : -1;
    if (HasFailure()) return;
    playFromEveryLine(lines, end, stopLine, QString::fromLatin1(row.deletedName));
}

// Ocean waves: swing thru twice, recycle, pass thru, trade by.
void RecordPlain(SquareFloor& t) {
    t.choose(kOceanWaves);
    t.call(kSwingThru);
    t.call(kSwingThru);
    t.call(kRecycle);
    t.call(kPassThru);
    t.call(kTradeBy);
}
// Ocean waves: swing thru twice, part A recycles (and "X" cannot join a box beside a wave), part
// B recycles (the square whole again), pass thru.
void RecordSplit(SquareFloor& t, bool refusedX) {
    t.choose(kOceanWaves);
    t.call(kSwingThru);
    t.call(kSwingThru);
    t.splitSquare(1);
    t.call(kRecycle);
    if (refusedX) {
        const QStringList before = t.routine();
        ASSERT_TRUE(Click(t.d->parts->split.ZCancel));
        t.settle(300);
        ASSERT_EQ(CallingMode, 1) << "a box beside a wave stays split";
        ASSERT_EQ(t.routine(), before) << "the refused X records nothing";
    }
    t.switchPart();
    t.call(kRecycle);
    ASSERT_EQ(CallingMode, 0);
    t.call(kPassThru);
}

// The edits of the plain routine, also the routine whose recycle is deleted.
const std::vector<Edit> kPlainEdits = {
    {EditKind::InsertCall, 3, kSwingThru},
    {EditKind::RemoveStep, 3},
};

const SquareRow kRows[] = {
    {"Plain", RecordPlain, kPlainEdits},
    // An edit before the split moves the dancers: the split is made again from where they stand.
    {"SplitAThenBThenWhole",
     [](SquareFloor& t) { RecordSplit(t, false); },
     {
         {EditKind::InsertCall, 3, kSwingThru},
         {EditKind::RemoveStep, 3},
         {EditKind::LibraryRefused, 4},
         {EditKind::LibraryRefused, 5},
         // After the split steps: they are danced again before the stored routine is joined.
         {EditKind::InsertRoutine, 6, 0, Piece::EightChainZero},
         {EditKind::AppendRoutine, 6, 0, Piece::EightChainZero},
     }},
    {"SplitAThenXRefusedThenB", [](SquareFloor& t) { RecordSplit(t, true); }, {}},
    // The routine's first line is a split line: every edit replays it from the split square it
    // started on, as a click on its first step places it.
    {"SplitFirstThenWhole",
     [](SquareFloor& t) {
         t.choose(kOceanWaves);
         t.splitSquare(1);
         t.call(kRecycle);
         t.switchPart();
         t.call(kRecycle);
         ASSERT_EQ(CallingMode, 0);
         t.call(kPassThru);
         t.call(kTradeBy);
     },
     {
         {EditKind::InsertCall, 4, kRightAndLeftThru},
         {EditKind::RemoveStep, 5},
         {EditKind::InsertRoutine, 4, 0, Piece::EightChainZero},
         {EditKind::AppendRoutine, 4, 0, Piece::EightChainZero},
     }},
    {"SplitAcrossThenAlong",
     [](SquareFloor& t) {
         t.choose(kStaticSquare);
         t.choose(kOceanWaves);
         t.splitSquare(1);
         t.call(kRecycle);
         t.switchPart();
         t.call(kRecycle);
         ASSERT_EQ(CallingMode, 0);
         ASSERT_EQ(t.d->FormList.Tag().toInt(), kEightChainThru);
         t.splitSquare(2);
         t.call(kPassThru);
         t.switchPart();
         t.call(kPassThru);
         ASSERT_EQ(CallingMode, 0) << "the parts joined in the trade by";
         t.call(kTradeBy);
     },
     {}},
    // After COMBI the actives stay the sides, as after any call: the caller picks ALL again.
    {"Combination",
     [](SquareFloor& t) {
         t.choose(kStaticSquare);
         t.combine(1, kPassThru, 2, kForwardAndBack);
         EXPECT_TRUE(t.d->IsSelected(t.d->ActLab(2))) << "the sides stay the actives";
         EXPECT_FALSE(t.d->IsSelected(t.d->ActLab(0)));
         t.variant(kSeparateToALine, kSeparateAroundOne);
         if (::testing::Test::HasFatalFailure()) return;
         t.call(kRightAndLeftThru);
     },
     {
         {EditKind::LibraryRefused, 2},
         // After the COMBI step: it is danced again before the stored routine is joined.
         {EditKind::InsertRoutine, 4, 0, Piece::SeparatedLinesZero},
         {EditKind::AppendRoutine, 4, 0, Piece::SeparatedLinesZero},
     }},
    {"Manual",
     [](SquareFloor& t) {
         t.choose(kFacingLines);
         t.call(kRightAndLeftThru);
         t.call(kRightAndLeftThru);
         t.manualStep({1, 2}, 0, -600, QStringLiteral("HEADS IN"));
         t.call(kRightAndLeftThru);
     },
     {
         {EditKind::InsertCall, 4, kRightAndLeftThru},
         {EditKind::RemoveStep, 3},
         {EditKind::InsertRoutine, 4, 0, Piece::FacingLinesZero},
         {EditKind::AppendRoutine, 4, 0, Piece::FacingLinesZero},
     }},
    {"Asymmetric",
     [](SquareFloor& t) {
         t.choose(kFacingLines);
         t.asymListCall(QStringLiteral("#U-TURN B/G"));
         t.call(kBend);
         t.call(kPassThru);
     },
     {{EditKind::RemoveStep, 4}, {EditKind::LibraryRefused, 2}, {EditKind::LibraryRefused, 3}}},
    {"DeletedCall", RecordPlain, kPlainEdits, kRecycle, "RECYCLE"},
};

std::vector<SquareCase> Cases() {
    std::vector<SquareCase> out;
    for (const SquareRow& row : kRows) {
        out.push_back({row, {}});
        for (const Edit& e : row.edits) out.push_back({row, e});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Rows, SquareReplay, ::testing::ValuesIn(Cases()), [](const ::testing::TestParamInfo<SquareCase>& info) {
    return std::string(info.param.row.name) + EditName(info.param.edit);
});

// A new call with a middle step of a finished routine selected asks before it replaces that step
// and every one after it; No keeps the routine and the floor as they were.
class CutQuestion : public SquareFloor {};
TEST_F(CutQuestion, ANewCallAsksBeforeItDropsTheLaterSteps) {
    choose(kOceanWaves);
    call(kSwingThru);
    call(kRecycle);
    call(kPassThru);
    d->parts->routine.ModFinish();
    const QStringList before = routine();
    ASSERT_TRUE(ClickRow(d->MList, 3));
    settle(500);
    const End positioned = now();
    messages.shown.clear();
    messages.answers = {7};   // No
    call(kSwingThru);
    ASSERT_EQ(messages.shown.size(), 1) << qPrintable(texts().join('|'));
    EXPECT_TRUE(messages.shown[0].text.startsWith("The next call replaces")) << qPrintable(messages.shown[0].text);
    EXPECT_TRUE(messages.shown[0].text.contains("RECYCLE"));
    EXPECT_EQ(routine(), before);
    EXPECT_EQ(now(), positioned) << "nothing danced";
    messages.shown.clear();
    messages.answers = {6};   // Yes
    call(kSwingThru);
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(d->MList.ListCount(), 4) << qPrintable(routine().join('\n'));
    EXPECT_NE(now(), positioned);
}

// A replay that cannot dance a step from the rebuilt floor ("Choreo mismatch"), answered OK: the
// routine keeps every line danced before that step as danced, the line before the step with its
// old record (which names the step), then the old lines not replayed, each once, and turns light
// yellow. INS of a stored routine picked in the library (which lists what fits where the routine
// ends) with the line tapped after; "+" with a call; "-". (APP is offered only where the floor
// stands in the stored routine's start formation: its first step dances.) Every line is checked:
// its text, its record from the line before the step on, the beats of the lines not replayed.
// Before, INS put the stored routine's start line ("NORMAL ARR.") where the line before the
// insertion point had been danced, and that line came again in place of the stored routine's
// last step.
struct MismatchRow {
    const char* name;
    std::vector<int> calls;   // danced from EIGHT CHAIN THRU
    EditKind kind;
    int line;
    int callID = 0;           // "+": the call inserted
};
void PrintTo(const MismatchRow& r, std::ostream* os) { *os << r.name; }
const MismatchRow kMismatchRows[] = {
    // The stored routine starts in boxes; the floor stands in a trade by where it goes in.
    {"InsertBeforeTheLastStep", {kPassThru, kTradeBy}, EditKind::InsertRoutine, 3},
    {"InsertBeforeAMiddleStep", {kPassThru, kTradeBy, kPassThru, kTradeBy}, EditKind::InsertRoutine, 3},
    {"InsertBeforeALaterStep", {kPassThru, kTradeBy, kPassThru, kTradeBy}, EditKind::InsertRoutine, 5},
    // PASS THRU cannot be danced from the back-to-back couples PARTNER TRADE leaves.
    {"CallInserted", {kPassThru, kTradeBy}, EditKind::InsertCall, 2, kPartnerTrade},
    // TRADE BY cannot be danced from the boxes RIGHT AND LEFT THRU leaves.
    {"StepRemoved", {kRightAndLeftThru, kPassThru, kTradeBy}, EditKind::RemoveStep, 3},
};

class KeptAfterMismatch : public SquareFloor, public ::testing::WithParamInterface<MismatchRow> {};

TEST_P(KeptAfterMismatch, EachLineIsDancedOrKeptOnce) {
    const MismatchRow& row = GetParam();
    if (row.kind == EditKind::InsertRoutine) RecordPiece(*this, Piece::EightChainZero);
    if (HasFatalFailure()) return;
    choose(kEightChainThru);
    for (int id : row.calls) ASSERT_TRUE(call(id)) << id;
    d->parts->routine.ModFinish();
    const routines::RoutineLines before = d->parts->routine.RoutineListLines();
    const int n = static_cast<int>(before.size());

    int written = -1;   // the routine's lines when the mismatch is asked
    messages.answer = [&](const QString&, const QString& text) {
        if (text.startsWith(QLatin1String("Choreo mismatch"))) written = d->MList.ListCount();
        return 1;   // OK, to the edit's question and to the mismatch
    };
    routines::RoutineLines piece;
    switch (row.kind) {
    case EditKind::InsertRoutine: {
        ASSERT_TRUE(Click(d->TTab(3)));
        settle(300);
        if (d->parts->routine.MdFrame.Visible()) {
            ASSERT_TRUE(Click(d->CmdLab(2)));   // past the notice
        }
        if (!d->parts->routine.MdOpt(1).Value()) {
            ASSERT_TRUE(Click(d->parts->routine.MdOpt(1)));   // the caller's own routines
        }
        int at = -1;
        for (int i = 0; i < d->parts->routine.ModList.ListCount(); ++i)
            if (d->parts->routine.ModList.List(i).contains(PieceName(Piece::EightChainZero))) at = i;
        ASSERT_GE(at, 0);
        ASSERT_TRUE(ClickRow(d->parts->routine.ModList, at));
        piece = d->parts->routine.PreviewLines;
        ASSERT_EQ(static_cast<int>(piece.size()), kPieceSteps + 4);
        ASSERT_TRUE(ClickRow(d->MList, row.line));
        settle(500);
        ASSERT_TRUE(d->CmdLab(kLibraryInsert).Visible());
        ASSERT_TRUE(Click(d->CmdLab(kLibraryInsert)));
        waitReplay();
        break;
    }
    case EditKind::InsertCall: insertBefore(row.line, row.callID); break;
    case EditKind::RemoveStep: remove(row.line); break;
    default: FAIL();
    }
    if (HasFatalFailure()) return;
    settle();
    ASSERT_GT(written, 2) << "the mismatch asked: " << qPrintable(texts().join('|')) << "\n" << qPrintable(routine().join('\n'));
    EXPECT_EQ(AppendStep, 0);
    EXPECT_EQ(d->MList.BackColor(), 0xE0FFFFu) << "lines kept unreplayed";

    // The routine as rebuilt, line for line; a record given only by its CallID where the floor
    // writes the rest.
    struct Expected {
        QString text, record;
        int beats;
        bool callOnly = false;
    };
    std::vector<Expected> expected;
    auto add = [&](const routines::ListLine& textOf, const routines::ListLine& recordOf) {
        expected.push_back({routines::RoutineLineText(textOf.line), routines::RoutineLineRecord(recordOf.line), textOf.beats});
    };
    auto addRange = [&](const routines::RoutineLines& l, int from, int to) {
        for (int k = from; k <= to && k < static_cast<int>(l.size()); ++k) add(l[k], l[k]);
    };
    const int S = row.line;
    const int pc = static_cast<int>(piece.size());
    const int e = std::min(S, n - 2);
    switch (row.kind) {
    case EditKind::InsertRoutine:
        addRange(before, 0, e - 2);
        add(before[e - 1], piece[1]);
        addRange(piece, 2, pc - 4);
        add(piece[pc - 3], before[e - 1]);
        addRange(before, e, n - 1);
        break;
    case EditKind::InsertCall:
        addRange(before, 0, S - 1);
        expected.back().record = routines::RoutineLineRecord(before[S - 1].line).left(3);   // names the call inserted
        expected.back().callOnly = true;
        expected.push_back({routines::RoutineLineText(d->MList.List(S)), routines::RoutineLineRecord(before[S - 1].line).left(3),
                            d->MList.ItemData(S), true});
        addRange(before, S, n - 1);
        break;
    case EditKind::RemoveStep:
        addRange(before, 0, S - 1);
        expected.back().record = routines::RoutineLineRecord(before[S].line).left(3) + routines::RoutineLineRecord(before[S - 1].line).mid(3);
        addRange(before, S + 1, n - 1);
        break;
    default: break;
    }

    QString want, got;
    for (const Expected& x : expected) want += x.text + x.record + QChar(10);
    const QStringList lines = routine();
    for (const QString& l : lines) got += l + QChar(10);
    const std::string both = "expected:\n" + want.toStdString() + "routine:\n" + got.toStdString();
    ASSERT_EQ(lines.size(), static_cast<int>(expected.size())) << both;
    for (int k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k) + ", the mismatch asked with " + std::to_string(written) + " lines");
        EXPECT_EQ(routines::RoutineLineText(lines[k]).toStdString(), expected[k].text.toStdString()) << both;
        if (k < written - 1) continue;   // danced again: the floor wrote its record
        const QString record = routines::RoutineLineRecord(lines[k]);
        EXPECT_EQ((expected[k].callOnly ? record.left(3) : record).toStdString(), expected[k].record.toStdString()) << both;
        if (k >= written) {
            EXPECT_EQ(d->MList.ItemData(k), expected[k].beats) << both;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, KeptAfterMismatch, ::testing::ValuesIn(kMismatchRows),
                         [](const ::testing::TestParamInfo<MismatchRow>& info) { return std::string(info.param.name); });

}  // namespace
