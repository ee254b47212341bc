// Recording a move on the editor floor: Record and X start it on the settings' movers, the target
// image is dragged, moved and turned, and the MACRO panel's buttons append one macro each, run at
// once on the floor through the floor's executors; Undo puts back the state before the last
// button; Add > and Update put the recorded text into the move table. The solvers themselves are
// plain functions in call_editor/core/Solvers.
#include "call_editor/tools/CallEditor.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"

#include <algorithm>

using platform::ui::Label;

namespace {

const QString LineBreak = QStringLiteral("\r\n");
// An option label's back colour is its state: onTMacroClick reads the chosen options back through
// IsSelected. Unselected and NeverClicked both count as off; layOutMacro paints the second, and
// onOptClick replaces it with the first once a neighbour in the group is clicked.
constexpr uint32_t Unselected = 0xE7CCCD;
constexpr uint32_t NeverClicked = 0xCFC0C0;

// The index is the label's place in TMacro and the case onTMacroClick switches on, so a changed
// number here needs the same change there. Left and top are positions in the MACRO panel.
struct MacroButton {
    int index;
    const char* caption;
    const char* tip;
    double left;
    double top;
};
// The order of the rows has no effect, since layOutMacro finds the label by index. Index 2, the
// pass thru, is missing here because layOutMacro sets it up for the rectangle alone.
const MacroButton MacroButtons[] = {
    {0, "GO", "MOVE DANCER IN A LINE", 700, 240},
    {1, "GO", "PERFORM 'SWING THRU' MOVEMENT", 700, 540},
    {12, "L", "ROTATE COUNTERCLOCKWISE", 700, 840},
    {13, "R", "ROTATE CLOCKWISE", 1140, 840},
    {14, "CW", "CIRCLE CLOCKWISE", 700, 1440},
    {15, "CCW", "CIRCLE COUNTERCLOCKWISE", 1140, 1440},
    {8, "1/2", "INSERT 4 STEP (1/2 BEAT) PAUSE", 700, 2040},
    {9, "1/1", "INSERT 8 STEP (1 BEAT) PAUSE", 1140, 2040},
    {10, "><", "REDUCE COUPLE SPACING", 2260, 2040},
    {11, "<  >", "INCREASE COUPLE SPACING", 2700, 2040},
    {16, "ZIP", "ZIP DANCER TO TARGET", 2700, 840},
    {3, "L", "SEEK ARC ON LEFTSIDE", 700, 2340},
    {4, "R", "SEEK ARC ON RIGHT SIDE", 1140, 2340},
};

// The target's grid moves: E, NE, N, NW, W, SW, S, SE.
const int MoveSteps[9][2] = {{0, 0}, {100, 0}, {100, -100}, {0, -100}, {-100, -100}, {-100, 0}, {-100, 100}, {0, 100}, {100, 100}};

// Compares with the one selected colour, so painting an option label for another reason would
// change what the next macro records.
bool IsSelected(const Label& l) { return l.BackColor() == CallEditor::Selected; }

}  // namespace

// ---- Panel -------------------------------------------------------------------------------------

void CallEditor::layOutMacro() {
    AFrame.Move(5200, 45, 3300, 2950);
    TFrame.Move(5200, 3030, 3300, 780);
    CLab.Move(5200, 3830, 2600, 250);
    TLab.Move(7850, 3830, 650, 250);
    CLab.setBorderStyle(1);
    TLab.setBorderStyle(1);
    CmdBut(20).Move(7800, 3180, 620, 315);
    CmdBut(20).setEnabled(false);
    auto place = [](Label& l, const QString& caption, const char* tip, double left, double top, double width) {
        l.setCaption(caption);
        if (tip) l.setToolTipText(QString::fromLatin1(tip));
        l.setAlignment(2);
        l.Move(left, top, width, 240);
    };
    // The second text is the heading's top position, turned into a number below. PAUSE and SPACE
    // share the row at 2040, which is why heading 5 is moved right to 1620.
    const char* heads[][2] = {{"LINE", "240"}, {"HGE", "540"}, {"TURN", "840"}, {"CIRCLE", "1440"}, {"PAUSE", "2040"}, {"SPACE", "2040"}, {"ARC", "2340"}};
    for (int i = 0; i < 7; ++i)
        place(MacHead(i), QString::fromLatin1(heads[i][0]), nullptr, i == 5 ? 1620 : 60, QByteArray(heads[i][1]).toDouble(), 620);
    for (const MacroButton& b : MacroButtons) {
        Label& l = TMacro(b.index);
        place(l, QString::fromLatin1(b.caption), b.tip, b.left, b.top, 420);
        l.setBorderStyle(1);
        l.setBackColor(0xC0C0C0);
    }
    const char* lTips[] = {"SLOW LINE (1/2 SPEED)", "NORMAL LINE", "FAST LINE (DBL. SPEED)"};
    const char* lCaps[] = {"SLOW", "NORM", "FAST"};
    const char* hTips[] = {"EQUALS HINGE", "EQUALS 1/2 SWING THRU", "EQUALS CAST 3/4"};
    const char* hCaps[] = {"1/4", "1/2", "3/4"};
    for (int i = 0; i < 3; ++i) {
        place(LOpt(i), QString::fromLatin1(lCaps[i]), lTips[i], 1200 + i * 680, 240, 640);
        place(HOpt(i), QString::fromLatin1(hCaps[i]), hTips[i], 1200 + i * 680, 540, 640);
    }
    // Options 0 and 1 choose the speed, 2 and 3 the angle. onOptClick relies on this pairing by
    // index, and the turn macro reads options 0 and 2, so the order must stay.
    const char* tTips[] = {"NORMAL TURN", "FAST TURN (DBL. SPEED)", "TURN 90 DEGREES", "TURN 22.5 DEGREES"};
    const char* tCaps[] = {"NORM", "FAST", "1/4", "1/16"};
    for (int i = 0; i < 4; ++i) place(TOpt(i), QString::fromLatin1(tCaps[i]), tTips[i], 60 + i * 800, 1140, 760);
    const char* cTips[] = {"ANGULAR SPEED DEPENDS ON RADIUS", "ANGULAR SPEED IS FIXED", "CIRCLE 90 DEGREES",
                           "CIRCLE 22.5 DEGREES", "CIRCLE AROUND CENTER OF SET", "CENTER ANYWHERE (RED MARKER)"};
    // Three pairs: 0 and 1 for the angular speed, 2 and 3 for the angle, 4 and 5 for the centre.
    // The circle macro reads 0 and 2; the centre reaches it through Marker0 instead.
    const char* cCaps[] = {"VARIABLE", "FIXED", "1/4", "1/16", "CT,", "OFF"};
    const double cLeft[] = {1620, 2450, 60, 860, 1660, 2460};
    const double cTop[] = {1440, 1440, 1740, 1740, 1740, 1740};
    const double cWidth[] = {820, 820, 760, 760, 760, 760};
    for (int i = 0; i < 6; ++i) place(COpt(i), QString::fromLatin1(cCaps[i]), cTips[i], cLeft[i], cTop[i], cWidth[i]);
    const char* rTips[] = {"SEEK ARC GOING FORWARD", "SEEK ARC GOING BACKWARDS", "ANGULAR SPEED DEPENDS ON RADIUS", "ANGULAR SPEED IS FIXED"};
    const char* rCaps[] = {"FWD", "BCK", "VARIABLE", "FIXED"};
    const double rLeft[] = {1620, 2240, 60, 960};
    const double rTop[] = {2340, 2340, 2640, 2640};
    const double rWidth[] = {580, 580, 860, 700};
    for (int i = 0; i < 4; ++i) place(ROpt(i), QString::fromLatin1(rCaps[i]), rTips[i], rLeft[i], rTop[i], rWidth[i]);
    // Paints the whole group as off, so the defaults must be selected after this loop or they
    // would be lost.
    for (Array<Label>* g : {&LOpt, &HOpt, &TOpt, &COpt, &ROpt})
        g->forEach([](int, Label& l) { l.setBorderStyle(1); l.setBackColor(NeverClicked); });
    // One default for LINE, one for HGE and one for each pair of the other groups. The LINE and
    // HGE macros do nothing when no option of theirs is selected.
    for (Label* l : {&LOpt(1), &HOpt(1), &TOpt(0), &TOpt(2), &COpt(0), &COpt(2), &COpt(4), &ROpt(0), &ROpt(2)}) l->setBackColor(Selected);
    const char* turnCaps[] = {"", "CCW", "CW", "CCW", "CW"};
    const char* turnTips[] = {"", "ROTATE TARGET 1/16 LEFT", "ROTATE TARGET 1/16 RIGHT", "ROTATE TARGET 1/4 LEFT", "ROTATE TARGET 1/4 RIGHT"};
    // These labels count from 1; the empty first entries in the tables keep caption, tip and index
    // in step.
    for (int i = 1; i <= 4; ++i) {
        place(TTurnLab(i), QString::fromLatin1(turnCaps[i]), turnTips[i], 60 + (i - 1) * 560, 220, 520);
        TTurnLab(i).setBorderStyle(1);
    }
    if (!rectangle()) {
        const char* moveCaps[] = {"", "E", "NE", "N", "NW", "W", "SW", "S", "SE"};
        const char* moveTips[] = {"", "MOVE TARGET RIGHT", "MOVE TARGET UP AND RIGHT", "MOVE TARGET UP ", "MOVE TARGET UP AND LEFT",
                                  "MOVE TARGET LEFT", "MOVE TARGET DOWN AND LEFT", "MOVE TARGET DOWN", "MOVE TARGET DOWN AND RIGHT"};
        for (int i = 1; i <= 8; ++i) {
            place(TMoveLab(i), QString::fromLatin1(moveCaps[i]), moveTips[i], 60 + (i - 1) * 400, 500, 370);
            TMoveLab(i).setBorderStyle(1);
        }
    }
    // The macro clipboard under the ARC options; its shape frames it while it holds a move.
    const char* copyCaps[] = {"Copy", "Paste", rectangle() ? "App" : "Append"};
    const char* copyTips[] = {"COPY MOVE TO CLIPBOARD", "PASTE FROM CLIPBOARD", "APPEND FROM CLIPBOARD"};
    const double copyLeft[] = {1740, 2200, 2700}, copyWidth[] = {440, 480, 610};
    for (int i = 0; i < 3; ++i) {
        place(CopyLab(i), QString::fromLatin1(copyCaps[i]), copyTips[i], copyLeft[i], 2640, copyWidth[i]);
        CopyLab(i).setBorderStyle(1);
        CopyLab(i).setBackColor(0xC0C0C0);
    }
    CopyShape.Move(1705, 2605, 1620, 310);
    CopyShape.setBorderColor(0x0000FF);
    // The frame's visibility also tells onCopyLabClick whether there is something to paste, so it
    // starts hidden.
    CopyShape.setVisible(false);
    if (rectangle()) {
        place(TMacro(2), QStringLiteral("PT+"), "GENERATE PASS THRU", 1620, 840, 420);
        TMacro(2).setBorderStyle(1);
        TMacro(2).setBackColor(0xC0C0C0);
        place(POpt, QString(), nullptr, 2100, 840, 560);
        POpt.setBorderStyle(1);
        POpt.setBackColor(Unselected);
        // The tag holds the state number that onPOptClick steps on and the pass thru macro reads.
        // It must start as a number, because onPOptClick ignores a tag it cannot read.
        POpt.setTag(QStringLiteral("0"));
    } else {
        POpt.setVisible(false);
    }
    // The circle marker starts hidden at its home position, in step with option 4 of CIRCLE being
    // the default. The reference markers take the following entries of the same table and are
    // shown at once.
    Marker0 = {static_cast<int16_t>(traits.markers[0][0]), static_cast<int16_t>(traits.markers[0][1]), false};
    for (int k = 1; k <= traits.referenceMarkers; ++k)
        RefMarker[k] = {static_cast<int16_t>(traits.markers[k][0]), static_cast<int16_t>(traits.markers[k][1]), true};
}

void CallEditor::onPOptClick() {
    // The turn after the pass thru, one state a click: none, SLT, L/SLT, IN, OUT, R, L.
    struct State { const char* caption; const char* tip; };
    static const State States[] = {{"", ""}, {"SLT", "BOYS/R, GS/L"}, {"L/SLT", "BOYS/L, GS/R"}, {"IN", "FACE IN"},
                                   {"OUT", "FACE OUT"}, {"R", "FACE RIGHT"}, {"L", "FACE LEFT"}};
    bool number = false;
    const int now = POpt.Tag().toInt(&number);
    // A tag that is no number, or lies outside the seven states, leaves the label as it is, so the
    // table below is not read out of range.
    if (!number || now < 0 || now > 6) return;
    // Wraps from the last state to none: tag 6 gives 7 % 7 = 0, with an empty caption and the
    // unselected colour.
    const int next = (now + 1) % 7;
    POpt.setTag(QString::number(next));
    POpt.setCaption(QString::fromLatin1(States[next].caption));
    POpt.setToolTipText(QString::fromLatin1(States[next].tip));
    POpt.setBackColor(next == 0 ? Unselected : Selected);
}

void CallEditor::wireMacro() {
    TMacro.on(&Label::onClick, [this](int i) { onTMacroClick(static_cast<int16_t>(i)); });
    LOpt.on(&Label::onClick, [this](int i) { onOptClick(LOpt, static_cast<int16_t>(i)); });
    HOpt.on(&Label::onClick, [this](int i) { onOptClick(HOpt, static_cast<int16_t>(i)); });
    TOpt.on(&Label::onClick, [this](int i) { onOptClick(TOpt, static_cast<int16_t>(i)); });
    COpt.on(&Label::onClick, [this](int i) { onOptClick(COpt, static_cast<int16_t>(i)); });
    ROpt.on(&Label::onClick, [this](int i) { onOptClick(ROpt, static_cast<int16_t>(i)); });
    POpt.onClick = [this] { onPOptClick(); };
    CopyLab.on(&Label::onClick, [this](int i) { onCopyLabClick(static_cast<int16_t>(i)); });
    TTurnLab.on(&Label::onClick, [this](int i) {
        // Amounts in 1/32 of a circle, the unit of TTurn: 2 is 22.5 degrees and 8 is 90. Positive
        // turns go counterclockwise, so label 1 turns by 2 and label 4 by -8.
        static const int16_t turns[] = {0, 2, -2, 8, -8};
        if (i >= 1 && i <= 4) TTurn(turns[i]);
    });
    TMoveLab.on(&Label::onClick, [this](int i) { TMove(static_cast<int16_t>(i)); });
    macros.turnTarget = [this](int amount) { TTurn(static_cast<int16_t>(amount)); };
    SFrame.onMouseDown = [this](int button, int, double x, double y) { if (button == 1) onFloorMouseDown(x, y); };
    SFrame.onMouseUp = [this](int button, int, double x, double y) { if (button == 1) onFloorMouseUp(x, y); };
    // A double click on the floor turns the target 1/16 counterclockwise, wherever the pointer is,
    // as long as the target is shown.
    SFrame.onDblClick = [this] { if (TShell.visible) TTurn(2); };
}

void CallEditor::onOptClick(Array<Label>& group, int16_t index) {
    if (!group.exists(index)) return;
    // LINE and HGE options are one group; TURN and CIRCLE options go in pairs.
    const bool pairs = &group == &TOpt || &group == &COpt || &group == &ROpt;
    // Integer division finds the pair: a click on 3 clears 2 and 3, since both give 1, and leaves
    // 0 and 1 alone. Without pairs the whole group is cleared. The clicked label is coloured
    // afterwards, as the loop clears it too.
    group.forEach([&](int i, Label& l) {
        if (!pairs || i / 2 == index / 2) l.setBackColor(Unselected);
    });
    group(index).setBackColor(Selected);
    // Option 4 puts the marker back home and hides it; option 5 shows it where it stands, ready to
    // be dragged. The circle macro passes both position and visibility to SolveCircle.
    if (&group == &COpt && index == 4) {
        Marker0 = {static_cast<int16_t>(traits.markers[0][0]), static_cast<int16_t>(traits.markers[0][1]), false};
        drawFloor();
    } else if (&group == &COpt && index == 5) {
        Marker0.visible = true;
        drawFloor();
    }
}

// Reverses the switch of frames and buttons made by InitMove. The recorded texts stay in CLab and
// TLab until InitMove clears them for the next recording.
void CallEditor::endRecording() {
    TShell.visible = false;
    SShape.visible = false;
    BShape.visible = false;
    AFrame.setVisible(false);
    TFrame.setVisible(false);
    CLab.setVisible(false);
    TLab.setVisible(false);
    CmdBut(20).setVisible(false);
    CFrame.setVisible(true);
    for (int i : {1, 2, 4, 21}) CmdBut(i).setVisible(true);   // the CALL frame's buttons
}

// ---- Starting a recording -----------------------------------------------------------------------

void CallEditor::InitMove(int16_t partner) {
    CLab.setCaption(QString());
    TLab.setCaption(QString());
    // GetActCode reports an incomplete selection through CancelFlag, so the flag is cleared first;
    // a value left from an earlier call would look like a refusal.
    CancelFlag = 0;
    GetActCode();
    if (CancelFlag != 0) {
        askMessage(QStringLiteral("The selection in 'SETTINGS' is not complete!"), QStringLiteral("5251011"));
        return;
    }
    const int dancers = traits.geo.dancers;
    const bool coupled = Shell[0].visible;   // the act code named a couple: its centre is shown
    CoupledRecording = coupled ? -1 : 0;
    if (!coupled) {
        ActiveFlags.fill(0);
        int k = 0;
        // Counting down leaves k at the lowest bordered dancer, who becomes the recorded one,
        // while the flags are set for every bordered dancer.
        for (int j = dancers; j >= 1; --j)
            if (Shell[j].border) {
                ActiveFlags[j] = -1;
                k = j;
            }
        // Without a bordered dancer RecordedDancer would keep its earlier value. RecordClick
        // guards against this by asking for a mover before it calls InitMove.
        if (k > 0) {
            if (partner == -1) {
                // With partner -1 the dancer half the set away is recorded instead. For eight
                // dancers, 3 becomes 7, and 7 becomes 3 because 7 + 4 is past 8.
                const int half = dancers / 2;
                k = k + half > dancers ? k - half : k + half;
            }
            RecordedDancer = static_cast<int16_t>(k);
            SShape = {Shell[k].x, Shell[k].y, true};
            TShell.x = Shell[k].x;
            TShell.y = Shell[k].y;
        }
    } else {
        // Dancer 0 stands for the couple's centre, so the code that follows can use
        // Shell[RecordedDancer] for single and coupled moves alike.
        RecordedDancer = 0;
        TShell.x = Shell[0].x;
        TShell.y = Shell[0].y;
    }
    // Kept for the whole recording: onTMacroClick copies these flags back into ActiveFlags before
    // it runs a macro, so the same dancers move whatever has changed ActiveFlags in between.
    RecordFlags = ActiveFlags;
    if (RecordedDancer < 0 || RecordedDancer > dancers) {
        drawFloor();
        return;
    }
    const int f = Shell[RecordedDancer].facing();
    // The tag joins the picture set, 70, with a two-digit facing: facing 5 gives 7005. TTurn and
    // the macros split it again by its first two digits.
    TShell.tag = QString::number(7000 + f);
    if (CallEditor::TargetImage::HasPicture(7000 + f)) TShell.picture = static_cast<int16_t>(7000 + f);
    TShell.visible = true;
    CFrame.setVisible(false);
    for (int i : {1, 2, 4, 21}) CmdBut(i).setVisible(false);
    AFrame.setVisible(true);
    TFrame.setVisible(true);
    CLab.setVisible(true);
    TLab.setVisible(true);
    CmdBut(20).setVisible(true);
    // There is no snapshot of this recording yet; the first macro button takes one and enables
    // Undo.
    CmdBut(20).setEnabled(false);
    drawFloor();
}

// "Record" and "X": a recording needs a mover. Without one it would move nobody and the MACRO
// buttons would do nothing, so the caller is told what the SETTINGS lack instead.
void CallEditor::RecordClick(int16_t partner) {
    // Runs GetActCode ahead of InitMove to learn who would move. When the selection itself is
    // incomplete, CancelFlag is not 0 and the call goes on to InitMove, which gives that message,
    // so the user sees one message and not two.
    CancelFlag = 0;
    GetActCode();
    bool mover = Shell[0].visible;   // a coupled move names its couple
    for (int k = 1; k <= traits.geo.dancers; ++k) mover = mover || Shell[k].border;
    if (CancelFlag == 0 && !mover) {
        const int last = rectangle() ? 10 : 7;
        askMessage(QStringLiteral("The selection in 'SETTINGS' is not complete!") + QStringLiteral("\r\n\r\n") +
                       QStringLiteral("-choose the dancers who move: a label of the movers' column (") + NameLab(0).Caption() +
                       QStringLiteral(", ") + NameLab(1).Caption() + QStringLiteral(" ... ") + NameLab(last).Caption() + QStringLiteral(")"),
                   QStringLiteral("5251011"));
        return;
    }
    InitMove(partner);
}

// ---- The target ---------------------------------------------------------------------------------

void CallEditor::TTurn(int16_t amount) {
    int f = TShell.facing() + amount;
    // The remainder of a negative number is negative in C++, hence the added 32: facing 1 turned
    // by -2 gives -1, then 31. The result stays within 0 to 31.
    f = ((f % 32) + 32) % 32;
    // Keeps the picture set and replaces the facing: tag 7001 with the new facing 31 becomes 7031.
    // If that picture does not exist the old one stays on screen, but the tag still takes the new
    // facing.
    const int index = TShell.tag.left(2).toInt() * 100 + f;
    if (TargetImage::HasPicture(index)) TShell.picture = static_cast<int16_t>(index);
    TShell.tag = QString::number(index);
    drawFloor();
}

void CallEditor::TMove(int16_t direction) {
    if (direction < 1 || direction > 8) return;
    // The target is 600 wide and high and is placed by its upper left corner, so this is the last
    // corner that keeps it within the floor. The two axes are clamped apart: a diagonal step at an
    // edge still moves along that edge.
    const int last = static_cast<int>(traits.floorSpan) - 600;
    TShell.x = static_cast<int16_t>(std::clamp(TShell.x + MoveSteps[direction][0], 0, last));
    TShell.y = static_cast<int16_t>(std::clamp(TShell.y + MoveSteps[direction][1], 0, last));
    drawFloor();
}

void CallEditor::onFloorMouseDown(double x, double y) {
    // The frame is 5000 units wide whatever the floor's span, so pointer positions are scaled to
    // floor units before they are compared with images.
    const double scale = traits.floorSpan / 5000.0;
    const int fx = static_cast<int>(std::lround(x * scale)), fy = static_cast<int>(std::lround(y * scale));
    // The first hit wins, because a set DragItem turns later calls away; the order of the calls
    // below is therefore the order of the layers. DragItem is -1 for the target, 1 for Marker0, k
    // + 1 for reference marker k and 0 for nothing.
    auto grab = [&](int16_t item, int left, int top, int size) {
        if (DragItem != 0 || fx < left || fx >= left + size || fy < top || fy >= top + size) return;
        DragItem = item;
        // Remembers where within the image it was grabbed, so that the drop places the image by
        // its corner and it does not jump to the pointer.
        DragOffsetX = static_cast<int16_t>(fx - left);
        DragOffsetY = static_cast<int16_t>(fy - top);
    };
    // The marks lie over the target: the topmost under the pointer is grabbed.
    DragItem = 0;
    for (int k = traits.referenceMarkers; k >= 1; --k)
        if (RefMarker[k].visible) grab(static_cast<int16_t>(k + 1), RefMarker[k].x, RefMarker[k].y, 100);
    if (Marker0.visible) grab(1, Marker0.x, Marker0.y, 100);
    if (TShell.visible) grab(-1, TShell.x, TShell.y, 600);
}

void CallEditor::onFloorMouseUp(double x, double y) {
    if (DragItem == 0) return;
    const double scale = traits.floorSpan / 5000.0;
    DropTShell(x * scale, y * scale);
}

void CallEditor::DropTShell(double x, double y) {
    const int span = static_cast<int>(traits.floorSpan);
    // Rounds down to the grid of 100, also below zero, where a cast would round towards zero. A
    // drop at 1234 with an offset of 56 gives 1178, then 1100.
    auto down = [](double v) { return static_cast<int>(std::floor(v / 100.0)) * 100; };
    if (DragItem == -1) {
        TShell.x = static_cast<int16_t>(std::clamp(down(x - DragOffsetX), 0, span - 600));
        TShell.y = static_cast<int16_t>(std::clamp(down(y - DragOffsetY), 0, span - 600));
    } else if (DragItem >= 1 && DragItem <= traits.referenceMarkers + 1) {
        // A marker's centre lies on the grid: its corner 50 before a grid point, within the floor.
        FloorMark& m = DragItem == 1 ? Marker0 : RefMarker[DragItem - 1];
        // A drop at 1234 with an offset of 20 gives 1214, then 1200, then the corner 1250 and so
        // the centre 1300. The upper limit of span - 200 keeps the centre at most at span - 100.
        m.x = static_cast<int16_t>(std::clamp(down(x - DragOffsetX), 0, span - 200) + 50);
        m.y = static_cast<int16_t>(std::clamp(down(y - DragOffsetY), 0, span - 200) + 50);
    }
    DragItem = 0;
    drawFloor();
}

// ---- Undo ---------------------------------------------------------------------------------------

void CallEditor::Undo(int16_t mode) {
    // Mode 0 takes the snapshot, another mode restores it. There is one level: a new snapshot
    // replaces the last, and the button's enabled state tells whether one is waiting.
    if (mode == 0) {
        UndoSnapshot = {Shell, TShell, SShape, CLab.Caption(), TLab.Caption(), CoupleHalfDistance};
        calleditor::UnKomma(UndoSnapshot.macros);
        CmdBut(20).setEnabled(true);
        return;
    }
    if (!CmdBut(20).Enabled()) return;
    // Includes entry 0, the couple's centre. Position and code go back, while borders and
    // visibility stay as they are now.
    for (int k = 0; k <= traits.geo.dancers; ++k) {
        Shell[k].x = UndoSnapshot.images[k].x;
        Shell[k].y = UndoSnapshot.images[k].y;
        Shell[k].code = UndoSnapshot.images[k].code;
    }
    // The target returns to where it stood when the macro button was pressed, so a dragged target
    // is ready for another try. Whether it is shown is a matter of the recording and not of the
    // macro, and is kept.
    const bool shown = TShell.visible;
    TShell = UndoSnapshot.target;
    TShell.visible = shown;
    SShape.x = UndoSnapshot.sShape.x;
    SShape.y = UndoSnapshot.sShape.y;
    CLab.setCaption(UndoSnapshot.macros);
    TLab.setCaption(UndoSnapshot.steps);
    CoupleHalfDistance = UndoSnapshot.halfDistance;
    // The snapshot is used up: a second Undo stops at the check above until another macro button
    // is pressed.
    CmdBut(20).setEnabled(false);
    drawFloor();
}

// ---- MACRO buttons ------------------------------------------------------------------------------

void CallEditor::appendMacro(const QString& code, int steps) {
    CLab.setCaption(CLab.Caption() + code);
    // The empty text of a new recording reads as 0, so the first macro needs no special case:
    // empty plus 8 gives 8.
    TLab.setCaption(QString::number(TLab.Caption().toInt() + steps));
}

void CallEditor::solverFailed(const QString& text, const QString& code) {
    BShape.visible = false;
    askMessage(text, code);
    // Undo does nothing while its button is disabled, so it is enabled here first. The state
    // restored is the one onTMacroClick saved at the start of the click, which takes back
    // everything the click has done so far.
    CmdBut(20).setEnabled(true);
    Undo(-1);
}

// Compares the corners exactly, without tolerance, and leaves out the facing; the arc macro, which
// needs the facing as well, checks it itself.
bool CallEditor::onTarget() const {
    const calleditor::EditorImage& d = Shell[RecordedDancer];
    return d.x == TShell.x && d.y == TShell.y;
}

void CallEditor::onTMacroClick(int16_t index) {
    if (Replaying || !TShell.visible || RecordedDancer < 0 || RecordedDancer > traits.geo.dancers) return;
    // The selection may have changed since the recording began, so the mover is looked for again:
    // among the YShape marks for an asymmetric call, otherwise among the selected name labels.
    bool mover = false;
    if (AsymCall == -1) {
        for (int j = 1; j <= 8; ++j) mover = mover || asym.YShape(j).Visible();
    } else {
        const int last = rectangle() ? 10 : 6;
        for (int i = 0; i <= last && i < NameLab.Count(); ++i) mover = mover || IsSelected(NameLab(i));
    }
    if (!mover) return;
    // The snapshot comes after the checks above, so a click that is turned away there keeps the
    // earlier Undo, and before anything on the floor changes.
    Undo(0);
    ActiveFlags = RecordFlags;
    // A reference, so after runLive it shows the dancer's new position and facing; from and to are
    // values and keep the state before the run.
    calleditor::EditorImage& d = Shell[RecordedDancer];
    const calleditor::FloorPoint from = centreOf(d.x, d.y);
    const calleditor::FloorPoint to = centreOf(TShell.x, TShell.y);
    auto selected = [](Array<Label>& g, int count) {
        for (int i = 0; i < count; ++i)
            if (g.exists(i) && IsSelected(g(i))) return i;
        return -1;
    };
    // A solved macro: within the move's 999 steps, run on the floor, checked where it must reach
    // the target; the target takes the dancer's facing afterwards when asked.
    auto record = [&](const calleditor::SolvedMacro& m, bool mustReach, bool targetFollows) {
        if (!m.ok()) {
            solverFailed(m.refusalText, m.refusalCode);
            return false;
        }
        // Checked before the run, since the solver already knows the number of steps. 990 recorded
        // steps and a macro of 12 would make 1002 and are refused; 9 more, making 999, still fit.
        if (TLab.Caption().toInt() + m.steps > 999) {
            solverFailed(QStringLiteral("A move cannot take more than 999 steps!"), QStringLiteral("5291011"));
            return false;
        }
        QString text = m.code;
        runLive(text);
        BShape.visible = false;
        // A macro that has to reach the target must also take time: one of zero steps is refused
        // even if the dancer already stands there.
        if (mustReach && (!onTarget() || m.steps == 0)) {
            solverFailed(m.refusalText.isEmpty() ? QStringLiteral("Cannot find resolution for this move!") : m.refusalText,
                         m.code.startsWith(u'I') ? QStringLiteral("5221011") : QStringLiteral("5211011"));
            return false;
        }
        if (targetFollows) {
            // Keeps the target's picture set and takes the dancer's facing: tag 7004 and a dancer
            // facing 12 give 7012. The next macro then starts with dancer and target aligned.
            const int index = TShell.tag.left(2).toInt() * 100 + d.facing();
            if (TargetImage::HasPicture(index)) TShell.picture = static_cast<int16_t>(index);
            TShell.tag = QString::number(index);
        }
        appendMacro(text, m.steps);
        return true;
    };
    // For macros whose text is complete without a solver. The last three digits are the steps, so
    // T+8008 takes 8 and P004 takes 4.
    auto fixed = [&](const QString& code) {
        const int steps = code.right(3).toInt();
        if (TLab.Caption().toInt() + steps > 999) {
            solverFailed(QStringLiteral("A move cannot take more than 999 steps!"), QStringLiteral("5291011"));
            return;
        }
        QString text = code;
        // A pause moves nobody, so it is not run on the floor; it just adds its text and steps.
        if (!code.startsWith(u'P')) runLive(text);
        appendMacro(text, steps);
    };
    switch (index) {
    case 0: {
        const int speed = selected(LOpt, 3);
        if (speed >= 0) record(calleditor::SolveLine(from, d.facing(), to, speed), true, true);
        break;
    }
    case 16:
        record(calleditor::SolveZip(from, d.facing(), to, TShell.facing()), true, true);
        break;
    case 1: {
        const int q = selected(HOpt, 3);
        if (q < 0) break;
        // The options count from 0 and the solver's argument from 1, so 1/4, 1/2 and 3/4 are
        // passed as 1, 2 and 3.
        const calleditor::SolvedMacro m = calleditor::SolveHinge(from, d.facing(), to, q + 1);
        // Shows the mark midway between dancer and target while the hinge runs: centres at 1300
        // and 1700 give 1500, less 50 for the corner. record hides it again, and solverFailed does
        // so on a refusal.
        if (m.ok()) BShape = {static_cast<int16_t>((from.x + to.x) / 2 - 50), static_cast<int16_t>((from.y + to.y) / 2 - 50), true};
        record(m, false, true);
        break;
    }
    case 14:
    case 15: {
        // Builds the option text: 0 for variable or 1 for fixed speed, the direction, then 8 for a
        // quarter or 2 for a sixteenth. CW with the default options gives C0+8. Note the sign:
        // plus is clockwise here, but counterclockwise in the turn macro below.
        QString opts = QStringLiteral("C");
        opts += IsSelected(COpt(0)) ? u'0' : u'1';
        opts += index == 14 ? u'+' : u'-';
        opts += IsSelected(COpt(2)) ? u'8' : u'2';
        // A circle is set by its centre and angle, not by the target, so the end position is not
        // checked and the target keeps its facing.
        record(calleditor::SolveCircle(from, d.facing(), {Marker0.x + 50, Marker0.y + 50}, Marker0.visible, opts), false, false);
        break;
    }
    case 3:
    case 4: {
        // Direction, side and speed make up the options: the L button with the default options
        // gives FLV. Forward is the fallback when neither direction is selected.
        QString opts = IsSelected(ROpt(1)) && !IsSelected(ROpt(0)) ? QStringLiteral("B") : QStringLiteral("F");
        opts += index == 3 ? u'L' : u'R';
        opts += IsSelected(ROpt(2)) ? u'V' : u'X';
        calleditor::FloorPoint p;
        // This macro does not go through record, because its number of steps is known only after
        // it has run.
        const calleditor::SolvedMacro m = calleditor::SolveArc(from, d.facing(), to, TShell.facing(), opts, &p);
        if (!m.ok()) {
            solverFailed(m.refusalText, m.refusalCode);
            break;
        }
        BShape = {static_cast<int16_t>(p.x - 50), static_cast<int16_t>(p.y - 50), true};
        QString text = m.code;
        // The run leaves the number of steps in MessageText. It is cleared first so that an old
        // text cannot pass for the count; an empty one reads as 0 and is refused below.
        MessageText.clear();
        runLive(text);
        BShape.visible = false;
        const int steps = MessageText.toInt();
        if (!onTarget() || d.facing() != TShell.facing() || steps <= 0 || steps > 999) {
            solverFailed(QStringLiteral("Cannot find resolution for this move!"), QStringLiteral("5201011"));
            break;
        }
        if (TLab.Caption().toInt() + steps > 999) {
            solverFailed(QStringLiteral("A move cannot take more than 999 steps!"), QStringLiteral("5291011"));
            break;
        }
        // The count is added to the solver's text as three digits, 24 as 024, since the run had to
        // find it out.
        appendMacro(m.code + QString::number(steps).rightJustified(3, u'0'), steps);
        break;
    }
    case 2: {   // rectangle: the facing pairs among the movers pass thru
        if (!rectangle()) break;
        // Entries start out empty, so dancers who are hidden or have no code stay empty in what
        // the solver gets.
        calleditor::PassThruFloor floor{};
        for (int j = 1; j <= traits.geo.dancers; ++j)
            if (Shell[j].visible && !Shell[j].code.isEmpty()) floor[j] = {centreOf(Shell[j].x, Shell[j].y), Shell[j].facing()};
        const QString movers = CodeLab.Caption().mid(4, 6);
        const calleditor::PassThruPlan plan = calleditor::SolvePassThru(floor, movers + movers, RecordedDancer, static_cast<int16_t>(POpt.Tag().toInt()));
        if (!plan.ok()) {
            solverFailed(plan.refusalText, plan.refusalCode);
            break;
        }
        // Each line walks onto its target; a line that fails has put back the state before the
        // pass thru, and the rest is not walked.
        bool walked = true;
        for (int l = 0; l < 3 && walked; ++l) {
            // The plan gives centres, while the target is placed by its corner, 300 before the
            // centre. It has to be moved before record runs, because record compares the dancer
            // with it.
            TShell.x = static_cast<int16_t>(plan.targets[l].x - 300);
            TShell.y = static_cast<int16_t>(plan.targets[l].y - 300);
            walked = record(plan.lines[l], true, true);
        }
        // The turn chosen on POpt follows the lines and must not be added after a failed one,
        // whose text and moves have been taken back.
        if (walked && !plan.turn.isEmpty()) fixed(plan.turn);
        break;
    }
    case 8: fixed(QStringLiteral("P004")); break;
    case 9: fixed(QStringLiteral("P008")); break;
    case 10:
    case 11:
        // Spacing has a meaning for a couple alone, so single recordings ignore these buttons. The
        // executor refuses a change by setting CancelFlag to -1, and the macro is then left out of
        // the text.
        if (CoupledRecording == -1) {
            QString code = index == 10 ? QStringLiteral("S-001") : QStringLiteral("S+001");
            CancelFlag = 0;
            runLive(code);
            if (CancelFlag != -1) appendMacro(code, 1);
        }
        break;
    case 12:
    case 13: {
        // A quarter turn takes 8 steps, or 4 when fast; a sixteenth takes 2, or 1. The L button
        // with the defaults gives T+8008, and R with 1/16 and FAST gives T-2001.
        const bool norm = IsSelected(TOpt(0)), quarter = IsSelected(TOpt(2));
        const QString sign = index == 12 ? QStringLiteral("+") : QStringLiteral("-");
        fixed(QStringLiteral("T") + sign + (quarter ? QStringLiteral("8") : QStringLiteral("2")) +
              (quarter ? (norm ? QStringLiteral("008") : QStringLiteral("004")) : (norm ? QStringLiteral("002") : QStringLiteral("001"))));
        break;
    }
    default: break;
    }
    // The start mark follows the recorded dancer after the macro; after a failure Undo has already
    // put the dancer back, so the mark returns with it.
    SShape.x = Shell[RecordedDancer].x;
    SShape.y = Shell[RecordedDancer].y;
    drawFloor();
}

// ---- Macro clipboard ----------------------------------------------------------------------------

void CallEditor::takeMacroClipboard(const QString& steps, const QString& macros) {
    // The clipboard lives in the tags of the first two labels: steps in 0, macros in 1. Copying an
    // empty recording empties it and hides the frame.
    CopyLab(0).setTag(steps);
    CopyLab(1).setTag(macros);
    CopyShape.setVisible(!steps.isEmpty() && !macros.isEmpty());
}

void CallEditor::onCopyLabClick(int16_t index) {
    if (index == 0) {
        // Copy: the recording's texts; the square's Copy fills a loaded rectangle editor's too.
        takeMacroClipboard(TLab.Caption(), CLab.Caption());
        // The position counts from 1 and the string from 0. The listeners are called from the
        // square editor alone, so a copy made in the rectangle editor stays there.
        const int hex = RectangleEditorTraits.formsLoadedPosition - 1;
        if (!rectangle() && FormsLoaded.size() > hex && FormsLoaded[hex] == u'1')
            for (const auto& listener : events.macroCopied) listener(TLab.Caption(), CLab.Caption());
        return;
    }
    if (!CopyShape.Visible()) return;
    // Paste replaces text and steps together, as they must match. Neither Paste nor Append runs
    // the macros, so the images on the floor stay where they are.
    if (index == 1) {
        TLab.setCaption(CopyLab(0).Tag());
        CLab.setCaption(CopyLab(1).Tag());
    } else if (index == 2) {
        const int steps = TLab.Caption().toInt() + CopyLab(0).Tag().toInt();
        // A move takes at most 999 steps: a longer one could not be written into the move code.
        if (steps > 999) {
            askMessage(QStringLiteral("A move cannot take more than 999 steps!"), QStringLiteral("5291011"));
            return;
        }
        TLab.setCaption(QString::number(steps));
        CLab.setCaption(CLab.Caption() + CopyLab(1).Tag());
    }
}

// ---- Into the move table ------------------------------------------------------------------------

void CallEditor::AddMove() {
    if (CLab.Caption().isEmpty()) return;
    const int slot = MoveTable.firstFree();
    // Slots count from 1; 0 means the table is full.
    if (slot == 0) {
        askMessage(QStringLiteral("Sorry, cannot list more than 112 moves."), QStringLiteral("5031011"));
        return;
    }
    QString text = CLab.Caption();
    calleditor::UnKomma(text);
    calleditor::MoveSlot m;
    m.macros = text;
    m.steps = static_cast<int16_t>(TLab.Caption().toInt());
    // The act code comes from the current settings, and the header and move text are derived from
    // it so that the three agree.
    m.actCode = CodeLab.Caption().toLongLong();
    const calleditor::ActNames names = NamesOf(m.actCode, AsymCall == -1);
    m.header = names.header;
    m.moveText = names.move;
    UpdateActs(static_cast<int16_t>(MoveTable.add(m)));
}

void CallEditor::UpdateMove() {
    const int i = ActList.ListIndex();
    // The first two rows, and rows without the two leading spaces, are not moves. For a move the
    // row's item data holds its slot number in the table.
    if (i < 2 || !ActList.List(i).startsWith(QStringLiteral("  "))) return;
    const int s = ActList.ItemData(i);
    calleditor::MoveSlot* slot = MoveTable.at(s);
    // An empty recording would wipe the move's animation: nothing to update it with.
    if (!slot || CLab.Caption().isEmpty()) return;
    if (askMessage(QStringLiteral("Do you want to update move ") + LineBreak + LineBreak + slot->header + QStringLiteral(" ") + slot->moveText +
                       QStringLiteral(" ?"),
                   QStringLiteral("5342123")) != 6)
        return;
    QString text = CLab.Caption();
    calleditor::UnKomma(text);
    // The slot is changed in place: macros and steps are replaced, while act code, header and move
    // text stay, so the row in the list needs no new text.
    slot->macros = text;
    slot->steps = static_cast<int16_t>(TLab.Caption().toInt());
    CallEditorUnsaved = -1;
}
