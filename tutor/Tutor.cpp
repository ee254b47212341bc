// Tutor: the window over its parts - their making, their ports and events wired in one place,
// the command buttons routed to the part that owns each, the help labels, the quick-start panel.
#include "tutor/Tutor.h"

#include "engine/Display.h"
#include "platform/db/BusyWatch.h"
#include "shell/Globals.h"
#include "shell/database/OptionKeys.h"
#include "shell/database/Tables.h"
#include "tutor/Tutor3D.h"

#include <QWidget>

#include <algorithm>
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

// The parts' ports answered by their neighbours in the window and by the program around it.
class Tutor::Ports : public tutor::LessonsPort,
                     public tutor::StatePort,
                     public tutor::StagePort,
                     public tutor::PlayerPort {
public:
    explicit Ports(Tutor& t) : t_(t) {}

    // ---- Lessons ----
    void saveOption(int16_t optID, int value) override { t_.host().saveOption(optID, value); }
    void resetFloor() override {
        t_.state.ResetLabels();
        t_.stage.showAll();
        t_.player.halt();
    }
    void formationRead() override {
        t_.state.ArrRev();
        t_.state.ChArrLab(t_.state.NormalArrangement);
    }
    void formationOpened() override {
        t_.state.Normalize();
        t_.state.MarkShells();
        t_.player.PlayState = 0;
    }
    int activeCode() override { return t_.state.ActiveCode; }
    void setActiveCode(int code) override { t_.state.ActiveCode = code; }
    void variationChosen(int formID) override {
        t_.state.ShowActives();
        t_.state.ShowState(formID);
    }
    void prepare(int32_t mvID) override { t_.player.prepare(mvID); }
    void nothingToPlay() override { t_.player.forget(); }
    bool readyToPlay() override { return t_.player.PlayState == 1; }
    void showAllDancers() override { t_.stage.showAll(); }
    void command(int index) override { t_.onCmdButClick(index); }

    // ---- State panel ----
    int startFormation() override { return t_.lessons.FormListTag; }
    void startNamed(const QString& name) override { t_.lessons.StartLab.setCaption(name); }
    void arrangementChosen() override { t_.lessons.LoadMoves(-1); }
    void startChanged() override { t_.lessons.StartChanged(); }

    // ---- Floor ----
    bool hasMainFrame() override { return t_.host().hasMainFrame(); }
    void show3D(const QString& records) override { t_.host().show3D(records); }

    // ---- Player ----
    const std::array<int16_t, 7>& coupleKind() override { return t_.state.CoupleKind; }
    int32_t chosenMove() override { return t_.lessons.chosenMove(); }
    void playedOut() override { t_.lessons.MoveList.SetFocus(); }
    Display* squareFloor() override { return t_.host().squareFloor(); }

private:
    Tutor& t_;
};

Tutor::Tutor()
    : platform::ui::Form(nullptr, platform::ui::TypeFace::Narrow),
      ports_(std::make_unique<Ports>(*this)),
      lessons(*this, CmdBut, *ports_),
      state(*this, stage, *ports_),
      stage(*this, *ports_),
      player(*this, CmdBut, stage, *ports_) {
    setBackColor(0xE0E0E0);
    buildLayout();
    wire();
    view3d_ = std::make_unique<tutor::Tutor3D>(*this, stage.SFrame, DDDReady);
    view3d_->SetUp();
}

Tutor::~Tutor() = default;

void Tutor::buildLayout() {
    lessons.layOut(HLab);
    stage.layOut();
    player.layOut(HLab(1));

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

    state.layOut(CmdBut(0), HLab(0));
}

// The parts' controls, and the events between the parts, wired in one place.
void Tutor::wire() {
    lessons.wire();
    player.wire();
    // A click on a dancer's picture on the floor acts on its highlight group.
    stage.dancerClicked.push_back([this](int dancerID) { state.onNLabClick(dancerID); });

    CmdBut.on(&platform::ui::CommandButton::onClick, [this](int i) { onCmdButClick(i); });
    // Enter presses the button that has the focus (">>" after a variation is opened).
    CmdBut.on(&platform::ui::CommandButton::onKeyDown, [this](int i, int& key, int) {
        if (key != 13) return;
        key = 0;
        onCmdButClick(i);
    });
    HLab.on(&Label::onClick, [this](int i) { onHLabClick(i); });
    StartCheck.onClick = [this] { onStartCheckClick(); };
    StartFrame.onMouseDown = [this](int button, int, double, double) { onStartFrameMouseDown(button); };
    StartFrame.onMouseUp = [this](int, int, double x, double y) { onStartFrameMouseUp(x, y); };
}

// ---- Set-up ------------------------------------------------------------------------------------------

void Tutor::LoadForm() {
    if (FormsLoaded.size() >= 3) FormsLoaded[2] = u'1';
    hide();
    SuppressEvents = 0;
    stage.showAll();
    lessons.ListCGroups();
    Move(0, 0, 12000, 9000);
    stage.SFrame.Move(3540, 2580, 5000, 5000);
    player.XTimer.setInterval(100);

    // The speed dial follows the square's, which is the master.
    host().followSpeedDial([this](int position) { SpeedScroll.setValue(position); },
                           [this](const QString& caption, platform::ui::OleColor colour) {
                               player.SpeedLab.setCaption(caption);
                               player.SpeedLab.setForeColor(colour);
                           });
    if (Display* square = host().squareFloor()) {
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        SpeedScroll.setValue(square->SpeedScroll.Value());
        SuppressEvents = keep;
        player.SpeedLab.setCaption(square->SpeedLab.Caption());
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
        if (lessons.SOpt(*order).Value()) lessons.onSOptClick(*order);
        else lessons.SOpt(*order).setValue(true);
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

// ---- Command buttons -----------------------------------------------------------------------------------

void Tutor::onCmdButClick(int index) {
    if (index >= 1 && index <= 6 && lessons.selectedLineIsHeader()) return;
    switch (index) {
    case 0:
        // The set turned a quarter is set up again from the database: it is held before the
        // flip changes, as the state labels hold it (another program's lock refuses the click
        // with everything as it was, and the action says why once).
        if (const platform::ConnectionPtr& conn = tables().connection();
            conn && !platform::HoldForAction(*conn, QStringLiteral("Formations")))
            break;
        state.FlipClick((state.Flip + 1) % 4);
        state.ShowState(lessons.FormListTag);
        lessons.StartChanged();
        break;
    case 1: case 2: case 3: case 4: case 5: case 6:
        player.command(index);
        break;
    case 7: case 8: case 9: case 10:
        lessons.command(index);
        break;
    case 11:
        StartFrame.setVisible(false);
        placeStartButtons();
        // With a variation ready, Enter plays it.
        if (player.PlayState != 0) CmdBut(4).SetFocus();
        break;
    case 12: {
        // The contents are read first: under another program's lock the start panel stays as it
        // was (the action says why once).
        host().showHelpContents();
        if (const platform::ConnectionPtr& conn = tables().connection(); conn && platform::BusyMet(*conn)) break;
        StartFrame.setVisible(false);
        placeStartButtons();
        break;
    }
    default: break;
    }
}

// ---- Help, quick start -------------------------------------------------------------------------------------

void Tutor::onHLabClick(int index) {
    static const int16_t topics[4] = {430, 410, 400, 400};
    if (index < 0 || index > 3) return;
    host().showHelp(topics[index]);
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

// ---- 3D ------------------------------------------------------------------------------------------------------

void Tutor::DDDInitialize() { view3d().DDDInitialize(); }

void Tutor::DDDDisplay() { view3d().DDDDisplay(); }
