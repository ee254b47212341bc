// Tutor: set-up, layout, help labels, the quick-start panel and the speed dial.
#include "tutor/Tutor.h"

#include "engine/Display.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "platform/ui/Keys.h"
#include "shell/database/OptionKeys.h"
#include "tutor/Tutor3D.h"

#include <QWidget>

#include <cmath>

namespace {

const char* const QuickTexts[5] = {
    "1. Select the dance program (e.g. PLUS)  -all calls will be listed.",
    "2. Select a call  -available start formations for this call will be shown       in the 'MOVES' window.",
    "3. Select a formation  -available call variations will be listed, and the        first one will be ready to be "
    "played.",
    "4. Press 'Enter' or use the recorder buttons to play the call.",
    "Note: Hide this window to access additional controls. To deactivate automated help labels, choose "
    "'Options/Help' from the menu.",
};

}  // namespace

Tutor::Tutor() : platform::ui::Form(nullptr, platform::ui::TypeFace::Narrow) {
    setBackColor(0xE0E0E0);
    Highlighted.fill(u'1');
    buildLayout();
    buildStatePanel();
    wire();
    view3d_ = std::make_unique<tutor::Tutor3D>(*this, SFrame, DDDReady);
    view3d_->SetUp();
}

Tutor::~Tutor() = default;

void Tutor::setLabelLook(Label& l, bool selected) { l.setBackColor(selected ? Highlight : White); }

void Tutor::select(Array<Label>& labels, int from, int to, int chosen) {
    for (int i = from; i <= to; ++i) labels(i).setBackColor(i == chosen ? Highlight : White);
}

void Tutor::buildLayout() {
    auto caption = [](Label& l, const char* text, double left, double top, double width, double height = 255) {
        l.setCaption(QString::fromLatin1(text));
        l.setBackStyle(0);
        l.Move(left, top, width, height);
    };
    auto step = [](Label& l, const char* digit, double left, double top) {
        l.setCaption(QString::fromLatin1(digit));
        l.setAlignment(2);
        l.setFontBold(true);
        l.setBackColor(0x404040);
        l.setForeColor(0xFFFFFF);
        l.Move(left, top, 255, 255);
    };

    // Steps 1 and 2: the program and the call.
    CFrame.setCaption(QStringLiteral("CALLS"));
    CFrame.Move(60, 45, 3330, 8520);
    step(StepLab1, "1", 120, 285);
    caption(SelProgLab, "SELECT PROGRAM", 435, 285, 1700);
    CallGroup.setStyle(2);
    CallGroup.Move(120, 585, 1500, 315);
    CallGroup.setToolTipText(QStringLiteral("SELECT DANCE PROGRAM"));
    SOpt(0).setCaption(QStringLiteral("Teaching Order"));
    SOpt(0).Move(1710, 540, 1530, 240);
    SOpt(1).setCaption(QStringLiteral("A-Z"));
    SOpt(1).Move(1710, 780, 1530, 240);
    SOpt(1).setValue(true);
    CallList.Move(120, 1080, 3090, 3900);
    step(StepLab2, "2", 120, 5070);
    caption(SelCallLab, "SELECT CALL", 435, 5070, 1500);
    CmdBut(8).setCaption(QStringLiteral("Open"));
    CmdBut(8).setToolTipText(QStringLiteral("MANUALLY SELECT CALL"));
    CmdBut(8).Move(CFrame.Left() + 2310, CFrame.Top() + 5010, 900, 345);
    LongLab0.Move(120, 5460, 3090, 285);
    LongLab0.setFontBold(true);
    LongLab0.setBackColor(White);
    caption(DefLab, "DEFINITION", 120, 5940, 1200);
    DefLab.setFontBold(true);
    caption(NoteLab, "click to enlarge", 1380, 5940, 1500);
    NoteLab.setForeColor(0x800000);
    HLab(2).Move(CFrame.Left() + 2970, CFrame.Top() + 285, 240, 255);

    NoteBox.Move(270, 6525, 2775, 1680);
    NoteBox.setLocked(true);

    // Steps 3 and 4: the start formation and the variation.
    FFrame.setCaption(QStringLiteral("FORMATIONS"));
    FFrame.Move(3480, 45, 5130, 2475);
    LongLab1.Move(120, 240, 4890, 255);
    LongLab1.setFontBold(true);
    LongLab1.setBackColor(White);
    FormList.Move(120, 540, 2370, 1455);
    step(StepLab3, "3", 120, 2070);
    caption(SelFormLab, "SELECT FORMATION", 435, 2070, 1400);
    CmdBut(9).setCaption(QStringLiteral("Open"));
    CmdBut(9).setToolTipText(QStringLiteral("MANUALLY SELECT FORMATION"));
    CmdBut(9).Move(FFrame.Left() + 1800, FFrame.Top() + 2010, 690, 330);
    caption(AnimLab, "ANIMATIONS", 2610, 540, 1000);
    AnimLab.setFontBold(true);
    // The start formation's name and group take a row of their own beneath the caption.
    StartLab.Move(2610, 810, 2400, 255);
    StartLab.setBackStyle(0);
    MoveList.Move(2610, 1080, 2400, 915);
    step(StepLab4, "4", 2610, 2070);
    caption(SelMoveLab, "SELECT MOVE", 2910, 2070, 1050);
    CmdBut(10).setCaption(QStringLiteral("Open"));
    CmdBut(10).setToolTipText(QStringLiteral("MANUALLY SELECT MOVE"));
    CmdBut(10).Move(FFrame.Left() + 3975, FFrame.Top() + 2010, 480, 330);
    CmdBut(7).setCaption(QStringLiteral("Reset"));
    CmdBut(7).setToolTipText(QStringLiteral("SHOW NORMAL SETUP"));
    CmdBut(7).Move(FFrame.Left() + 4470, FFrame.Top() + 2010, 570, 330);
    HLab(3).Move(FFrame.Left() + 4770, FFrame.Top() + 240, 240, 255);

    // The floor.
    SFrame.Move(3540, 2580, 5000, 5000);
    SFrame.setBackColor(FloorGrey);

    // Step 5: the recorder row, the speed and the roll.
    step(StepLab5, "5", 3540, 7710);
    HLab(1).Move(3540, 8070, 255, 255);
    const struct {
        int index;
        const char* caption;
        const char* tip;
        double left;
    } recorder[] = {
        {1, "|<", "SHOW START POSITION", 3870}, {2, "| |", "STOP", 4290},          {3, "<<", "GO BACKWARDS", 4710},
        {4, ">>", "GO FORWARD", 6930},          {5, "| |", "STOP", 7350},          {6, ">|", "SHOW END POSITION", 7770},
    };
    for (const auto& r : recorder) {
        platform::ui::CommandButton& b = CmdBut(r.index);
        b.setCaption(QString::fromLatin1(r.caption));
        b.setToolTipText(QString::fromLatin1(r.tip));
        b.Move(r.left, 7650, 420, 375);
    }
    CScroll.Move(5160, 7680, 1740, 315);
    CScroll.setMin(0);
    CScroll.setMax(256);
    CScroll.setLargeChange(6);
    caption(SpeedCap, "SPEED", 3870, 8145, 600);
    SpeedCap.setFontBold(true);
    SpeedScroll.Move(4500, 8100, 2040, 285);
    SpeedScroll.setMin(4);
    SpeedScroll.setMax(103);
    SpeedScroll.setLargeChange(5);
    SpeedLab.Move(6600, 8100, 900, 285);
    SpeedLab.setBackStyle(0);
    RCheck.setCaption(QStringLiteral("+ ROLL"));
    RCheck.setToolTipText(QStringLiteral("ACTIVATE (ANYTHING) & ROLL"));
    RCheck.Move(7560, 8100, 990, 285);
    RCheck.setBackColor(Grey);
    RCheck.setEnabled(false);

    for (int i = 0; i <= 3; ++i) {
        HLab(i).setCaption(QStringLiteral("?"));
        HLab(i).setAlignment(2);
        HLab(i).setFontBold(true);
        HLab(i).setBackColor(LightYellow);
        HLab(i).setToolTipText(QStringLiteral("HELP"));
    }

    // The quick-start panel, over the formations frame until it is hidden.
    StartFrame.setCaption(QStringLiteral("QUICK START"));
    StartFrame.setBackColor(LightYellow);
    StartFrame.Move(3285, 45, 5460, 2700);
    for (int i = 0; i < 5; ++i) {
        Label& l = StartInfo(i);
        l.setCaption(QString::fromLatin1(QuickTexts[i]));
        l.setWordWrap(true);
        l.setBackStyle(0);
        l.Move(120, 225 + i * 420, 5220, 405);
    }
    StartInfo(4).setFontItalic(true);
    StartCheck.setCaption(QStringLiteral("Show at Startup"));
    StartCheck.setBackColor(LightYellow);
    StartCheck.Move(120, 2355, 1800, 255);
    CmdBut(12).setCaption(QStringLiteral("Full Help"));
    CmdBut(12).setToolTipText(QStringLiteral("SWITCH TO FULL HELP"));
    CmdBut(11).setCaption(QStringLiteral("Hide"));
    CmdBut(11).setToolTipText(QStringLiteral("HIDE QUICK START"));
    // The panel's buttons live on the window (the button array is the window's); they are placed
    // over the panel's bottom row while it shows.
    StartFrame.setVisible(false);

    XTimer.setInterval(100);
    XTimer.setEnabled(false);
}

void Tutor::wire() {
    CallGroup.onClick = [this] { onCallGroupClick(); };
    SOpt.on(&platform::ui::OptionButton::onClick, [this](int i) { onSOptClick(i); });
    CallList.onClick = [this] { onCallListClick(); };
    CallList.onDblClick = [this] { onCallListDblClick(); };
    FormList.onClick = [this] { onFormListClick(); };
    FormList.onDblClick = [this] { onFormListDblClick(); };
    MoveList.onClick = [this] { onMoveListClick(); };
    MoveList.onDblClick = [this] { onMoveListDblClick(); };
    // A pick with the mouse ends with the focus where the pick sends it, once the button is up:
    // the toolkit gives the pressed list the focus, and a click on the line already chosen is no
    // new choice, so without this Enter would go to the list instead of playing the call.
    for (platform::ui::ListBox* list : {&CallList, &FormList, &MoveList})
        list->onMouseUp = [this](int button, int, double, double) {
            if (button == platform::ui::Button::Left) FocusAfterPick();
        };
    CmdBut.on(&platform::ui::CommandButton::onClick, [this](int i) { onCmdButClick(i); });
    // Enter presses the button that has the focus (">>" after a variation is opened).
    CmdBut.on(&platform::ui::CommandButton::onKeyDown, [this](int i, int& key, int) {
        if (key != 13) return;
        key = 0;
        onCmdButClick(i);
    });
    NoteLab.onClick = [this] { onNoteLabClick(); };
    HLab.on(&Label::onClick, [this](int i) { onHLabClick(i); });
    SpeedScroll.onChange = [this] { onSpeedScrollChange(); };
    SpeedScroll.onScroll = [this] { onSpeedScrollChange(); };
    CScroll.onChange = [this] { onCScrollChange(); };
    CScroll.onScroll = [this] { onCScrollChange(); };
    RCheck.onClick = [this] { onRCheckClick(); };
    StartCheck.onClick = [this] { onStartCheckClick(); };
    StartFrame.onMouseDown = [this](int button, int, double, double) { onStartFrameMouseDown(button); };
    StartFrame.onMouseUp = [this](int, int, double x, double y) { onStartFrameMouseUp(x, y); };
    XTimer.onTimer = [this] { onXTimerTimer(); };
    SFrame.onMouseDown = [this](int, int, double x, double y) {
        // A click on a dancer's picture acts on its highlight group.
        for (int k = 1; k <= 8; ++k) {
            const Shell& s = Shells[static_cast<size_t>(k)];
            if (s.visible && x >= s.x && x < s.x + 600 && y >= s.y && y < s.y + 600) {
                onNLabClick(DancerIDs[static_cast<size_t>(k)]);
                return;
            }
        }
    };
}

// ---- Set-up ------------------------------------------------------------------------------------------

void Tutor::LoadForm() {
    if (FormsLoaded.size() >= 3) FormsLoaded[2] = u'1';
    hide();
    SuppressEvents = 0;
    for (int k = 1; k <= 8; ++k) Shells[static_cast<size_t>(k)].visible = true;
    ListCGroups();
    Move(0, 0, 12000, 9000);
    SFrame.Move(3540, 2580, 5000, 5000);
    XTimer.setInterval(100);

    // The speed dial follows the square's, which is the master.
    host().followSpeedDial([this](int position) { SpeedScroll.setValue(position); },
                           [this](const QString& caption, platform::ui::OleColor colour) {
                               SpeedLab.setCaption(caption);
                               SpeedLab.setForeColor(colour);
                           });
    if (Display* square = host().squareFloor()) {
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        SpeedScroll.setValue(square->SpeedScroll.Value());
        SuppressEvents = keep;
        SpeedLab.setCaption(square->SpeedLab.Caption());
    }

    auto& opt = tables().OptData;
    opt.setRecordSource(QStringLiteral("Options"));
    opt.Refresh();
    opt.FindFirst(QStringLiteral("OptID = 25"));
    if (!opt.NoMatch()) {
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        StartCheck.setValue(opt.field(QStringLiteral("Value")).toInt() == 1 ? 1 : 0);
        SuppressEvents = keep;
        if (StartCheck.Value() == 1) {
            StartFrame.Move(3285, 45);
            StartFrame.setVisible(true);
            StartFrame.ZOrder(0);
            CmdBut(12).setVisible(true);
            CmdBut(11).setVisible(true);
        }
    }
    std::optional<int> order, speed;
    opt.Refresh();
    for (bool more = !opt.isEOF(); more; more = opt.MoveNext() && !opt.isEOF()) {
        const int id = opt.field(QStringLiteral("OptID")).toInt();
        if (id == OptTutorOrder) order = opt.field(QStringLiteral("Value")).toInt();
        if (id == OptTutorSpeed) speed = opt.field(QStringLiteral("Value")).toInt();
    }
    if (order && (*order == 0 || *order == 1)) {
        if (SOpt(*order).Value()) onSOptClick(*order);
        else SOpt(*order).setValue(true);
    }
    if (speed && *speed >= SpeedScroll.Min() && *speed <= SpeedScroll.Max()) SpeedScroll.setValue(*speed);
    placeStartButtons();
}

void Tutor::placeStartButtons() {
    const bool on = StartFrame.Visible();
    CmdBut(12).Move(StartFrame.Left() + 2280, StartFrame.Top() + 2310, 1380, 330);
    CmdBut(11).Move(StartFrame.Left() + 3780, StartFrame.Top() + 2310, 1380, 330);
    CmdBut(12).setVisible(on);
    CmdBut(11).setVisible(on);
    if (on) {
        CmdBut(12).ZOrder(0);
        CmdBut(11).ZOrder(0);
    }
}

void Tutor::ShowQuickStart() {
    StartFrame.Move(3285, 45);
    StartFrame.setVisible(true);
    StartFrame.ZOrder(0);
    placeStartButtons();
}

// ---- Help, definition box, speed, quick start ----------------------------------------------------------

void Tutor::onHLabClick(int index) {
    static const int16_t topics[4] = {430, 410, 400, 400};
    if (index < 0 || index > 3) return;
    host().showHelp(topics[index]);
}

void Tutor::onNoteLabClick() {
    NoteBox.Move(NoteBox.Left(), NoteBox.Top(), NoteBox.Width() < 3000 ? 5250 : 2775, NoteBox.Height());
    NoteBox.ZOrder(0);
    CallList.SetFocus();
}

void Tutor::onSpeedScrollChange() {
    if (SuppressEvents) return;
    Display* square = host().squareFloor();
    if (!square) return;
    // The square's dial is the master: it sets the speed and moves every dial back in step.
    square->SpeedScroll.setValue(SpeedScroll.Value());
}

void Tutor::onStartCheckClick() {
    if (SuppressEvents) return;
    const int v = StartCheck.Value() == 1 ? 1 : 0;
    host().saveOption(OptQuickStart, v);
    host().quickStartChosen(v);
}

void Tutor::onStartFrameMouseDown(int button) {
    if (QWidget* w = StartFrame.widget()) w->setCursor(Qt::SizeAllCursor);
    if (button == 1) DragMarker = 999;
}

void Tutor::onStartFrameMouseUp(double x, double y) {
    if (QWidget* w = StartFrame.widget()) w->unsetCursor();
    if (DragMarker == 999) {
        StartFrame.Move(std::max(0.0, std::nearbyint(StartFrame.Left() + x)),
                        std::max(0.0, std::nearbyint(StartFrame.Top() + y)));
        placeStartButtons();
    }
    DragMarker = 0;
}
