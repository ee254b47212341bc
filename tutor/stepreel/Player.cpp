// Player: the window, its lists, loading a module, the step window and the buttons.
#include "tutor/stepreel/Player.h"

#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "platform/db/Connection.h"
#include "platform/db/TableCursor.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/BusyRead.h"
#include "shell/database/Tables.h"
#include "tutor/stepreel/StepReel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

using platform::ui::CommandButton;

// A cursor of its own on the program's database for one query of PlayMods (the SQL is built from
// numbers of this window only).
platform::TableCursor Rows(const QString& sql) {
    platform::TableCursor c(sql);
    // The connection has to be set before Refresh runs the query. Having its own cursor lets a
    // caller walk through the rows while ChData, which is shared, is opened on another record.
    c.setConnection(tables().connection());
    c.Refresh();
    return c;
}

void Button(CommandButton& b, const QString& caption, const QString& tip, double left, double top, double width,
            double height) {
    b.setCaption(caption);
    b.setToolTipText(tip);
    b.Move(left, top, width, height);
}

// Sets a bool for a scope and puts back the value it found instead of false, so nested uses on
// SettingUp or Syncing do not end the outer one early. Copying is forbidden because a second
// destructor would restore once more.
class Flag {
public:
    explicit Flag(bool& f) : f_(f), keep_(f) { f_ = true; }
    ~Flag() { f_ = keep_; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& f_;
    bool keep_;
};

// The same for the program-wide SuppressEvents. It uses -1, not just a nonzero value, because
// onSpeedScrollChange compares with exactly that.
class Suppressed {
public:
    Suppressed() : keep_(SuppressEvents) { SuppressEvents = -1; }
    ~Suppressed() { SuppressEvents = keep_; }
    Suppressed(const Suppressed&) = delete;
    Suppressed& operator=(const Suppressed&) = delete;

private:
    int16_t keep_;
};

}  // namespace

Player::Player() : platform::ui::Form(nullptr) {
    setCaption(QStringLiteral("PLAYER"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The handlers are attached after the layout is done, so setting values and ranges in build()
    // cannot run them on a half-built window.
    build();
    wire();
}

Player::~Player() = default;

// ---- Layout ----------------------------------------------------------------------------------------

void Player::build() {
    Move(Left(), Top(), 10455, 7950);
    // Fixes the window at the size just given. The two panels share its width: 5160 on the left
    // and 5295 on the right make 10455.
    setFixedSize(size());
    CFrame.Move(0, 0, 5160, 7560);
    CFrame.setBackColor(Highlight);
    CFrame.setBorderStyle(0);
    MFrame.Move(5160, 0, 5295, 7560);
    MFrame.setBackColor(RightColour);
    MFrame.setBorderStyle(0);

    // Left panel: the buttons along the top, the volume description, the three lists.
    struct B {
        int index;
        const char* caption;
        const char* tip;
        double left, width;
    };
    // The entries stand in their order on the screen; the first number is the button's index,
    // which is what onPButClick switches on.
    const B top[] = {{8, "Open...", "CLICK TO SELECT MODULES", 60, 900},   {11, "<", "PREVIOUS MODULE", 1000, 420},
                     {10, ">", "NEXT MODULE", 1460, 420},                  {9, "Show", "SHOW DANCE FLOOR", 1920, 720},
                     {6, "Stand Alone", "USE PLAYER ALONE", 3060, 1260},   {0, "X", "CLOSE PLAYER", 4680, 420}};
    for (const B& b : top) {
        Button(PBut(b.index), b.caption, b.tip, b.left, 90, b.width, 375);
        platform::ui::PutIn(PBut(b.index), CFrame);
    }
    DCheck.setCaption("3D");
    DCheck.setToolTipText("SHOW IN 3D");
    DCheck.Move(60, 540, 700, 255);
    DCheck.setBackColor(Highlight);
    RCheck.setCaption("Rec");
    RCheck.setToolTipText("SHOW 6-COUPLE (RECTANGLE) MODULES");
    RCheck.Move(800, 540, 800, 255);
    RCheck.setBackColor(Highlight);
    VBox.Move(60, 840, 4995, 660);
    VBox.setLocked(true);
    CList.Move(60, 1560, 4995, 1150);
    CList.setToolTipText("CLICK TO SELECT COLLECTION");
    VHead.setCaption("Select Volume");
    VHead.Move(60, 2760, 2000, 240);
    VHead.setBackStyle(0);
    VList.Move(60, 3000, 4995, 1500);
    VList.setToolTipText("CLICK TO SELECT VOLUME");
    MHead.setCaption("Select Routine");
    MHead.Move(60, 4560, 2000, 240);
    MHead.setBackStyle(0);
    MList.Move(60, 4800, 4995, 1755);
    // The picture covers exactly the three lists: it starts at CList's top, 1560, and ends at
    // 6555, where MList ends (4800 + 1755). ShowPic switches between the two.
    SPic.Move(60, 1560, 4995, 4995);
    SPic.setBackColor(0xFFFFFF);
    SPic.setVisible(false);
    // The 3D view: fixed in size; it paints the square floor's figures or the rectangle's (the
    // rectangle's brought nearer), and from the touch floor the square's.
    view3d.traits.serving = [] { return CurrentFloor == 1 || CurrentFloor == 2 || CurrentFloor == 5; };
    view3d.traits.lists = [this] { return Rectangle() ? 12 : 8; };
    view3d.traits.near = [this] { return Rectangle(); };
    view3d.traits.tiltSwapped = true;
    view3d.traits.scaled = false;
    view3d.traits.clickSteps = false;
    // The same place and size as SPic, so that one can stand in for the other.
    view3d.traits.size = 4995;
    view3d.SetUpView(60, 1560);

    // Right panel: names, the header note, nine step boxes with their scroll bar, the buttons.
    MNBox.Move(60, 90, 4320, 540);
    MNBox.setLocked(true);
    TxtLab.setCaption("click here to view original text");
    TxtLab.Move(60, 660, 4320, 240);
    TxtLab.setForeColor(0xC00000);
    TxtLab.setBackStyle(0);
    TxtLab.setFontUnderline(true);
    TxtLab.setVisible(false);
    // Box 0 is the wide header note and has no number label; boxes 1 and up hold the steps, so the
    // loop includes stepreel::Boxes itself.
    for (int i = 0; i <= stepreel::Boxes; ++i) {
        StepBox& b = MBox(i);
        b.setLocked(true);
        b.setBackColor(0xFFFFFF);
        b.setFontSize(8);
        if (i == 0) {
            b.Move(60, 930, 4875, 900);
            b.setToolTipText("PLEASE NOTE: THE LIST BELOW REFLECTS ANIMATION COMMANDS AND MAY BE DIFFERENT FROM "
                             "WHAT YOU WOULD ACTUALLY CALL");
            continue;
        }
        // Boxes are 500 apart: box 1 starts at 1860 and box 9 at 5860, ending at 6310, just above
        // the buttons at 6390. The scroll bar's height of 4450 ends at the same line.
        b.Move(420, 1860 + (i - 1) * 500, 4515, 450);
        NLab(i).Move(60, 1920 + (i - 1) * 500, 330, 330);
        NLab(i).setBackStyle(0);
        NLab(i).setAlignment(1);
        b.setVisible(false);
    }
    MScroll.Move(4980, 1860, 255, 9 * 500 - 50);
    // The bar's value is the number of the current step, counted from 1. The range 1 to 1 stands
    // until a module is loaded.
    MScroll.setMin(1);
    MScroll.setMax(1);
    MScroll.setLargeChange(9);
    EShape.setBorderColor(0xFF8080);
    EShape.setBorderWidth(3);
    EShape.setFillStyle(1);
    EShape.setVisible(false);
    const B play[] = {{1, "|<", "TO START", 60, 700},  {2, "<", "STEP BACK", 820, 700}, {3, ">", "STEP FORWARD", 1580, 700},
                      {4, ">>", "PLAY MODULE", 2340, 700}, {5, "||", "STOP", 3100, 700}};
    for (const B& b : play) {
        // These buttons are not put into a frame, so their places count from the window's edge:
        // 5160 is added for the right panel, and "|<" lands at 5220.
        Button(PBut(b.index), b.caption, b.tip, 5160 + b.left, 6390, b.width, 420);
    }
    SpeedHead.setCaption("Speed");
    SpeedHead.Move(60, 6960, 600, 255);
    SpeedHead.setBackStyle(0);
    SpeedScroll.Move(700, 6960, 2400, 255);
    // A first range only: ShowForm takes over the limits, value and caption of the square floor's
    // speed bar.
    SpeedScroll.setMin(4);
    SpeedScroll.setMax(103);
    SpeedScroll.setLargeChange(5);
    SpeedLab.Move(3180, 6960, 1000, 255);
    SpeedLab.setBackStyle(0);
    HLab(0).setCaption("Help");
    HLab(0).setToolTipText("HELP");
    // The tag is the number that the label's click handler passes to showHelp.
    HLab(0).setTag("800");
    HLab(0).Move(4500, 90, 700, 255);
    HLab(0).setForeColor(0xC00000);
    HLab(0).setBackStyle(0);
    EditBut.setCaption("Edit");
    EditBut.Move(4380, 6390, 800, 375);
    SaveBut.setCaption("Save");
    // Save lies exactly on top of Edit, so the two must not be visible together; the editing
    // methods show one as they hide the other.
    SaveBut.Move(4380, 6390, 800, 375);
    AutoCheck.setCaption("Auto");
    AutoCheck.Move(4380, 6960, 800, 255);
    AutoCheck.setBackColor(RightColour);
    for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{&EditBut, &SaveBut, &AutoCheck})
        c->setVisible(false);

    // The closing panel.
    EFrame.Move(2700, 2400, 5000, 2900);
    EFrame.setBackColor(0xF0F0F0);
    ETitle.setCaption("CLOSING STEPREEL");
    ETitle.Move(120, 120, 4760, 300);
    ETitle.setFontBold(true);
    ETitle.setAlignment(2);
    ETitle.setBackStyle(0);
    EBox.Move(120, 480, 4760, 1100);
    EBox.setLocked(true);
    EBox.setText("Click here to see the full Velquorin program. \r\nYou can return by selecting 'Stepreel' from the "
                 "menu.\r\n");
    EOr.setCaption("Or:");
    EOr.Move(120, 1700, 600, 300);
    EOr.setBackStyle(0);
    Button(EBut(0), "Close", "", 900, 2100, 1500, 450);
    Button(EBut(1), "Cancel", "", 2600, 2100, 1500, 450);
    platform::ui::PutIn(EBut(0), EFrame);
    platform::ui::PutIn(EBut(1), EFrame);
    // While this panel is visible, the handlers of the lists, the step boxes, the scroll bar and
    // the player buttons return at once, so the panel has to be answered first.
    EFrame.setVisible(false);

    // The original text of a module.
    TxtFrame.Move(5160, 0, 5295, 7305);
    TxtFrame.setBackColor(0xF0F0F0);
    TxtNote.setCaption("Please note: The animated routine list reflects \nanimation commands in Velquorin and may \n"
                       "deviate from what you would actually call in a \ndance.\nThe original text of this routine is "
                       "shown below");
    TxtNote.Move(120, 90, 5000, 1300);
    TxtNote.setBackStyle(0);
    TxtBox.Move(120, 1440, 5000, 4900);
    TxtBox.setLocked(true);
    TxtHint.setCaption("You can still use the controls to play the module");
    TxtHint.Move(120, 6400, 5000, 255);
    TxtHint.setBackStyle(0);
    Button(EBut(2), "Close", "RETURN TO MODULE LIST", 120, 6750, 1200, 400);
    platform::ui::PutIn(EBut(2), TxtFrame);
    Button(ShiftBut, "<", "RETURN TO MODULE LIST", 1440, 6750, 500, 400);
    Button(TxtSaveBut, "Save", "RETURN TO MODULE LIST", 2040, 6750, 1000, 400);
    ShiftBut.setVisible(false);
    TxtSaveBut.setVisible(false);
    TxtFrame.setVisible(false);

    PTimer.setInterval(500);
    // The timer stays off until a routine ends during automatic play; see the routineEnded
    // callback in ShowForm.
    PTimer.setEnabled(false);
}

void Player::wire() {
    CList.onClick = [this] { onCListClick(); };
    VList.onClick = [this] { onVListClick(); };
    MList.onClick = [this] { onMListClick(); };
    MScroll.onChange = [this] { onMScrollChange(); };
    PBut.on(&CommandButton::onClick, [this](int i) { onPButClick(int16_t(i)); });
    EBut.on(&CommandButton::onClick, [this](int i) { onEButClick(int16_t(i)); });
    EBox.onClick = [this] { onEBoxClick(); };
    MBox.on(&platform::ui::TextBox::onClick, [this](int i) { onMBoxClick(int16_t(i)); });
    MBox.on(&platform::ui::TextBox::onChange, [this](int i) { onMBoxChange(int16_t(i)); });
    MBox.on(&platform::ui::TextBox::onKeyPress, [this](int i, int& key) {
        // Enter on a step box makes that step the current one. The key is set to 0 so the box does
        // not handle it as well; while editing, it passes through as typed text.
        if (key == 13 && !Editing) {
            key = 0;
            if (i >= 1 && MBox(i).Tag().toInt() >= 1) MScroll.setValue(MBox(i).Tag().toInt());
        }
    });
    MBox.on(&platform::ui::TextBox::onMouseMove, [this](int, int, int, double, double) {
        // In stand-alone mode the lists may lie over the floor; moving the mouse across the steps
        // brings the floor's picture back.
        if (StartMode == 3) ShowPic(1);
    });
    DCheck.onClick = [this] { onDCheckClick(); };
    RCheck.onClick = [this] { onRCheckClick(); };
    SpeedScroll.onChange = [this] { onSpeedScrollChange(); };
    TxtLab.onClick = [this] { onTxtLabClick(); };
    EditBut.onClick = [this] { onEditButClick(); };
    SaveBut.onClick = [this] { onSaveButClick(); };
    AutoCheck.onClick = [this] { onAutoCheckClick(); };
    ShiftBut.onClick = [this] { onShiftButClick(); };
    TxtSaveBut.onClick = [this] { onTxtSaveButClick(); };
    PTimer.onTimer = [this] { onPTimerTimer(); };
    HLab.on(&Label::onClick, [this](int i) {
        host().showHelp(int16_t(HLab(i).Tag().toInt()));
    });
    // The window is never unloaded while the program runs: its close box closes the player the way
    // "X" does. When the program ends, it goes with the other windows.
    onQueryUnload = [this](int& cancel) {
        // At the end of the program the close goes through uncancelled; otherwise it is turned
        // into PClose.
        if (host().processEnded() || host().endTimerRunning()) return;
        cancel = 1;
        PClose();
    };
}

Display& Player::PlayingFloor() {
    if (Rectangle()) return host().rectangleFloor();
    return host().squareFloor();
}

// A module chosen while a call dances on the floor (a step of the shown one, or the caller's) would
// replace the floor's routine under the dancing call: the choice is refused where the caller sees
// it, as the floor's own routine commands are then, and the lists show the shown module chosen
// again. Chosen once the call has ended, the module is loaded.
bool Player::RefusedWhileDancing() {
    Display& floor = PlayingFloor();
    if (floor.floor.FloorState <= 0) return false;
    floor.RefuseWhileBusy();
    // MFrame's tag holds the key of the module shown, and an empty tag means none, which becomes
    // -1.
    const int key = MFrame.Tag().isEmpty() ? -1 : MFrame.Tag().toInt();
    // A negative number skips the search, so row stays -1 and the list ends up with nothing
    // selected.
    const auto choose = [](platform::ui::ListBox& list, int data) {
        int row = -1;
        for (int i = 0; i < list.ListCount() && data >= 0; ++i)
            if (list.ItemData(i) == data) row = i;
        list.setListIndex(row);
    };
    // The list handlers return while SettingUp is set, so restoring the old choice does not load
    // the module again or come back into this method.
    Flag quiet(SettingUp);
    if (key >= 0) {
        // A module key contains the other two: with 302007, dividing by 100000 gives collection 3
        // and dividing by 1000 gives 302, the number VShow stores for volume 2 of collection 3.
        choose(CList, key / 100000);
        choose(VList, key / 1000);   // CNum * 100 + VNum
    }
    choose(MList, key);
    return true;
}

// ---- Showing -------------------------------------------------------------------------------------------

void Player::ShowForm(int16_t CNum, int16_t mode, int16_t hex) {
    host().hideQuickStart();
    {
        // Ticking the boxes here must not run their handlers: onRCheckClick would switch the floor
        // and call ShowForm again.
        Suppressed quiet;
        RCheck.setValue(hex == 1 ? 1 : 0);
        // The tick runs the other way round from ViewMode: mode 0 is the 3D view.
        DCheck.setValue(ViewMode == 0 ? 1 : 0);
    }
    // What the floors tell the player: the line they play, the end of a routine, a drawn frame.
    auto follow = [this](Display& floor) {
        floor.companions.playerSync = [this](int16_t line) { MSync(line); };
        floor.companions.routineEnded = [this] {
            if (MaintenanceMode && AutoPlay) PTimer.setEnabled(true);
        };
        floor.companions.playerFrame = [this, &floor] {
            // Frames are copied only in stand-alone mode and only from the floor the player is
            // using; the other floor carries this callback too but must not paint over the
            // picture.
            if (StartMode == 3 && &floor == &PlayingFloor()) SPic.PaintPicture(floor.SPic.Image(), 0, 0, 4995, 4995);
        };
    };
    follow(host().squareFloor());
    if (host().hasRectangleFloor()) follow(host().rectangleFloor());
    host().placeMessages([this]() -> std::optional<QPointF> {
        if (StartMode < 2 || !isVisible()) return std::nullopt;
        return QPointF(Left(), Top());
    });
    // Padded with zeros to eleven places, so the reads and the write at place 9 below are in
    // range.
    if (FormsLoaded.size() < 11) FormsLoaded = FormsLoaded.leftJustified(11, u'0');
    // Place 9 records that the player has been shown before. The speed callback and the first
    // position of the window are set up on the first showing only.
    const bool first = FormsLoaded.at(9) != u'1';
    if (first) {
        host().followSpeedDial(
            [this](int position) {
                // The new value came from the speed dial itself, so it must not be sent back
                // through onSpeedScrollChange.
                Suppressed quiet;
                SpeedScroll.setValue(position);
            },
            [this](const QString& caption, platform::ui::OleColor) { SpeedLab.setCaption(caption); });
    }

    // PClose hides this bar when it shows the closing panel, so it is made visible again here.
    MScroll.setVisible(true);
    AutoCheck.setVisible(MaintenanceMode != 0);
    SPic.Move(60, 1560, 4995, 4995);
    // Mode 0 means "as before": an open player keeps its mode, and a closed one, whose StartMode
    // is 0, opens in mode 2 beside the main window.
    if (mode == 0) mode = std::max<int16_t>(StartMode, 2);
    if (mode == 3) {
        if (first && QGuiApplication::primaryScreen()) {
            const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
            move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
        }
    } else if (first) {
        Move(host().mainFrameLeft() + 3500, host().mainFrameTop() + 750);
    }
    setMode(mode);
    // Comes after setMode and fills the lists from the top down, ending with the module on the
    // floor.
    CShow(CNum);
    {
        Suppressed quiet;
        const Display& square = host().squareFloor();
        SpeedScroll.setMin(square.SpeedScroll.Min());
        SpeedScroll.setMax(square.SpeedScroll.Max());
        SpeedScroll.setValue(square.SpeedScroll.Value());
        SpeedLab.setCaption(square.SpeedLab.Caption());
    }
    show();
    raise();
    FormsLoaded[9] = u'1';
    // Opens on the lists, in stand-alone mode too; the floor's picture appears once something is
    // played or asked for.
    ShowPic(0);
    MList.SetFocus();
}

// Mode 3 is stand alone: the main window is moved off the screen and "Show" is offered. Other
// values mean mode 2, with the main window back and the lists uncovered. PlayerMode is kept equal
// to StartMode here.
void Player::setMode(int16_t mode) {
    if (mode == 3) {
        StartMode = 3;
        PBut(9).setVisible(true);
        PBut(6).setCaption("w/Velquorin");
        PBut(6).setToolTipText("USE WITH VELQUORIN");
        park(true);
    } else {
        StartMode = 2;
        park(false);
        PBut(9).setVisible(false);
        PBut(6).setCaption("Stand Alone");
        PBut(6).setToolTipText("USE PLAYER ALONE");
        ShowPic(0);
    }
    PlayerMode = StartMode;
}

// A change between stand alone and beside the main window: the floor's 3D view goes with it.
void Player::switchMode(int16_t mode) {
    setMode(mode);
    host().animate3D();
}

void Player::park(bool out) {
    if (out) {
        // The place is noted only on the first parking. A second call while parked would otherwise
        // record -50000 as the position to return to.
        if (!ParkedFrom) ParkedFrom = host().mainFrameLeft();
        host().moveMainFrame(-50000, host().mainFrameTop());
    } else if (ParkedFrom) {
        // Without a noted place nothing is moved, so park(false) may be called at any time.
        host().moveMainFrame(*ParkedFrom, host().mainFrameTop());
        ParkedFrom.reset();
    }
}

// ---- Lists ----------------------------------------------------------------------------------------------

void Player::selectList(platform::ui::ListBox& list, int index) {
    // An index outside the list is ignored, and the selection stays as it was.
    if (index < 0 || index >= list.ListCount()) return;
    if (list.ListIndex() == index) {
        // The same entry again: its click runs as if chosen anew.
        if (list.onClick) list.onClick();
        return;
    }
    list.setListIndex(index);
}

// Fills the collection list and starts a chain: selecting a collection runs onCListClick and
// VShow, which select a volume; that runs onVListClick and MShow, which select a module; and that
// ends in ShowMod. SettingUp is raised only while the lists are cleared, because the selection at
// the end has to be heard.
void Player::CShow(int16_t CNum) {
    {
        Flag quiet(SettingUp);
        CList.Clear();
        VList.Clear();
        MList.Clear();
        VBox.setText(QString());
        MNBox.setText(QString());
    }
    // Collection rows have VNum 0. Numbers below 30 belong to the square floor and 30 to 49 to the
    // rectangle, so one table serves both.
    platform::TableCursor c = Rows(Rectangle() ? QStringLiteral("SELECT * FROM PlayMods WHERE CNum > 29 AND CNum < 50 AND VNum = 0 ORDER BY ModID;")
                                               : QStringLiteral("SELECT * FROM PlayMods WHERE CNum < 30 AND VNum = 0 ORDER BY ModID;"));
    int chosen = 0;
    for (; !c.isEOF(); c.MoveNext()) {
        CList.AddItem(c.text("Name"));
        CList.setItemData(CList.NewIndex(), c.field("CNum").toInt());
        if (c.field("CNum").toInt() == CNum) chosen = CList.NewIndex();
    }
    if (CList.ListCount() == 0) {
        MClear();
        return;
    }
    selectList(CList, chosen);
}

void Player::onCListClick() {
    if (SettingUp || EFrame.Visible() || CList.ListIndex() < 0) return;
    // Asked before anything is cleared, so a refused choice leaves the volumes and modules as they
    // were.
    if (RefusedWhileDancing()) return;
    VShow(int16_t(CList.ItemData(CList.ListIndex())), 1);
}

void Player::VShow(int16_t CNum, int16_t VNum) {
    {
        Flag quiet(SettingUp);
        VList.Clear();
        MList.Clear();
        MNBox.setText(QString());
    }
    platform::TableCursor c =
        Rows(QStringLiteral("SELECT * FROM PlayMods WHERE CNum = %1 AND VNum > 0 AND MNum = 0 ORDER BY ModID;").arg(CNum));
    int chosen = 0;
    QString description;
    for (; !c.isEOF(); c.MoveNext()) {
        const int v = c.field("VNum").toInt();
        VList.AddItem(c.text("Name"));
        // Collection and volume are packed into one number: collection 3 and volume 2 give 302.
        // This works while volume numbers stay below 100.
        VList.setItemData(VList.NewIndex(), CNum * 100 + v);
        if (v == VNum) {
            chosen = VList.NewIndex();
            description = c.text("MText");
            VolumeName = c.text("Name");
        }
    }
    VBox.setText(description);
    if (VList.ListCount() == 0) {
        MClear();
        return;
    }
    selectList(VList, chosen);
}

void Player::onVListClick() {
    if (SettingUp || EFrame.Visible() || VList.ListIndex() < 0) return;
    if (RefusedWhileDancing()) return;
    const int data = VList.ItemData(VList.ListIndex());
    // Unpacks the pair again: 302 / 100 is collection 3, and 302 - 300 is volume 2.
    const int c = data / 100;
    MShow(int16_t(c), int16_t(data - c * 100), 1);
}

void Player::MShow(int16_t CNum, int16_t VNum, int16_t MNum) {
    {
        Flag quiet(SettingUp);
        MList.Clear();
        MNBox.setText(QString());
    }
    Tables& logo = tables();
    // Module number 0 is the volume's own row; its MText is the description and its Name goes over
    // the module names.
    logo.ChOpen(stepreel::ModKey(CNum, VNum, 0));
    if (CancelFlag) {
        // The failure is dealt with here by leaving the module list empty. The flag is
        // program-wide and would otherwise look like a cancel to the next code that tests it.
        CancelFlag = 0;
        return;
    }
    VBox.setText(logo.ChData.text("MText"));
    VolumeName = logo.ChData.text("Name");
    MNBox.setText(VolumeName + "\r\n");
    const QString sql =
        QStringLiteral("SELECT * FROM PlayMods WHERE CNum = %1 AND VNum = %2 AND MNum > 0 ORDER BY ModID;").arg(CNum).arg(VNum);
    platform::TableCursor c = Rows(sql);
    int chosen = 0;
    bool wrongKeys = false;
    for (; !c.isEOF(); c.MoveNext()) {
        const int m = c.field("MNum").toInt();
        // The list stores the key worked out from the three numbers, not the one in the row, so a
        // later lookup does not depend on a wrong stored key.
        const int key = stepreel::ModKey(CNum, VNum, m);
        wrongKeys = wrongKeys || c.field("ModID").toInt() != key;
        MList.AddItem(c.text("Name"));
        MList.setItemData(MList.NewIndex(), key);
        if (m == MNum) chosen = MList.NewIndex();
    }
    // Rows whose stored key is not the computed one are corrected, only those, all at once.
    const platform::ConnectionPtr& conn = logo.connection();
    if (wrongKeys && conn && !conn->readOnly()) {
        platform::inTransaction(*conn, [&] {
            // The loop that filled the list has left the cursor at the end, so it starts over. The
            // first failed write stops the loop and reports false to inTransaction.
            for (c.MoveFirst(); !c.isEOF(); c.MoveNext()) {
                const int key = stepreel::ModKey(CNum, VNum, c.field("MNum").toInt());
                if (c.field("ModID").toInt() == key) continue;
                if (!c.Edit() || !c.setField("ModID", key) || !c.Update()) return false;
            }
            return true;
        });
    }
    if (MList.ListCount() == 0) {
        MClear();
        return;
    }
    // Selecting comes after the correction, since it runs ShowMod, which opens the record by the
    // computed key.
    selectList(MList, chosen);
}

void Player::onMListClick() {
    if (SettingUp || EFrame.Visible() || MList.ListIndex() < 0) return;
    if (RefusedWhileDancing()) return;
    ShowMod(MList.ItemData(MList.ListIndex()));
    // Loading may have moved the focus; with it back on the list, the arrow keys go on through the
    // modules.
    MList.SetFocus();
}

// ---- A module -------------------------------------------------------------------------------------------

void Player::ShowMod(int32_t ModID) {
    // The tag is emptied first, so that an early return below does not leave the previous module
    // marked as shown.
    MFrame.setTag(QString());
    TxtFrame.setVisible(false);
    TxtLab.setVisible(false);
    Tables& logo = tables();
    logo.ChOpen(ModID);
    if (CancelFlag) {
        CancelFlag = 0;
        return;
    }
    const QString code = logo.ChData.text("Code");
    const QString name = logo.ChData.text("Name");
    const QString texts = logo.ChData.text("MText");
    // A record without code has nothing to dance: the boxes, the highlight and the floor are
    // cleared.
    if (code.isEmpty()) {
        MClear();
        return;
    }
    // A routine the caller recorded on the floor and has not saved goes only when the caller says
    // so (as ASK TO SAVE asks everywhere else); "No" keeps it and loads nothing: no module is
    // shown chosen (a click on it asks again), the volume's description stays.
    Display& floor = PlayingFloor();
    host().checkRoutine(floor);
    if (CancelFlag) {
        CancelFlag = 0;
        MFrame.setTag(QString());
        for (int i = 0; i <= stepreel::Boxes; ++i) {
            MBox(i).setText(QString());
            MBox(i).setBackColor(0xFFFFFF);
        }
        EShape.setVisible(false);
        MNBox.setText(VolumeName + "\r\n");
        {
            Flag quiet(SettingUp);
            MList.setListIndex(-1);
        }
        return;
    }
    TxtLab.setVisible(!logo.ChData.text("FullText").isEmpty());
    if (MaintenanceMode) {
        // Loading ends an edit that was still open, before the boxes receive the texts of another
        // module.
        setEditStyle(false);
        SaveBut.setVisible(false);
        EditBut.setVisible(true);
    }
    MBox(0).setText(QString());
    for (int i = 1; i <= stepreel::Boxes; ++i) {
        NLab(i).setCaption(QString());
        MBox(i).setText(QString());
        MBox(i).setBackColor(0xFFFFFF);
        MBox(i).setVisible(false);
        NLab(i).setVisible(true);
    }
    // loadRoutine is given no text as an argument; the code is placed in MessageText beforehand.
    // The floor's list is emptied first as well, because its length afterwards gives the number of
    // steps.
    MessageText = code;
    MFrame.setTag(QString::number(ModID));
    floor.MList.Clear();
    host().loadRoutine(floor, 0, 2, 0);
    CancelFlag = 0;
    floor.ModNameLab.setCaption(QStringLiteral("CHOREO ROUTINE"));
    const int steps = stepreel::StepsOf(floor.MList.ListCount());
    MNBox.setText(VolumeName + "\r\n" + name);
    // Entry 0 is the header note and entry n the text of step n, so a module with 12 steps needs
    // 13 entries. The missing ones are filled with empty strings below.
    StepTexts = stepreel::ReadStepTexts(texts);
    while (StepTexts.size() < steps + 1) StepTexts << QString();
    MBox(0).setText(StepTexts.value(0));
    // Shows the first page only: 12 steps fill the nine boxes, and 4 steps fill four and leave the
    // others hidden. The tag tells the click and edit handlers which step a box stands for.
    for (int i = 1; i <= std::min(stepreel::Boxes, steps); ++i) {
        NLab(i).setCaption(QString::number(i));
        MBox(i).setText(StepTexts.value(i));
        MBox(i).setTag(QString::number(i));
        MBox(i).setVisible(true);
    }
    MBox(0).setVisible(true);
    if (steps >= 1) MBox(1).setBackColor(Highlight);
    {
        // onMScrollChange is kept quiet here, which is why the first box was highlighted by hand
        // above. The maximum stays at least 1 even if the module has no steps.
        Flag quiet(SettingUp);
        MScroll.setMax(std::max(1, steps));
        MScroll.setValue(1);
    }
    // Comes last because SetShape looks at the tag, the scroll range and which boxes are visible.
    SetShape();
}

// The nine boxes as a window onto the module's steps, the highlight on the step at the scroll
// bar's value; the floor goes to that step unless the floor itself moved the bar.
void Player::onMScrollChange() {
    if (SettingUp || EFrame.Visible()) return;
    const int v = MScroll.Value(), n = MScroll.Max();
    for (int i = 1; i <= stepreel::Boxes; ++i) MBox(i).setBackColor(0xFFFFFF);
    const stepreel::StepWindow w = stepreel::StepWindowAt(v, n);
    {
        Suppressed quiet;
        Flag setting(SettingUp);
        for (int i = 1; i <= stepreel::Boxes; ++i) {
            const int step = w.firstStep + i - 1;
            // With nine steps or fewer, box i always stands for step i and keeps its text; only
            // longer modules have the texts and numbers rewritten as the window moves.
            if (n > stepreel::Boxes) {
                MBox(i).setText(StepTexts.value(step));
                NLab(i).setCaption(QString::number(step));
            }
            if (step <= n) MBox(i).setTag(QString::number(step));
        }
        if (w.highlightBox >= 1 && w.highlightBox <= stepreel::Boxes) MBox(w.highlightBox).setBackColor(Highlight);
    }
    // Syncing means the floor has already moved, or is being moved by a command, so setting its
    // list again would disturb it.
    if (!Syncing && !moduleKey().isEmpty()) {
        Display& floor = PlayingFloor();
        // Step v is row v + 1 of the floor's list, so step 1 selects row 2. A row past the end is
        // not selected.
        if (v + 1 < floor.MList.ListCount()) floor.MList.setListIndex(v + 1);
    }
    SetShape();
    if (n > stepreel::Boxes) MBox(0).setVisible(w.headerShown);
}

// Draws a frame round the box that StepWindowAt names as the end marker. It is hidden first, so no
// old frame remains when there is no module or the box is not visible.
void Player::SetShape() {
    EShape.setVisible(false);
    const int v = MScroll.Value(), n = MScroll.Max();
    if (moduleKey().isEmpty()) return;
    const int box = stepreel::StepWindowAt(v, n).endMarkerBox;
    if (box >= 1 && box <= stepreel::Boxes && MBox(box).Visible()) {
        const platform::ui::TextBox& b = MBox(box);
        // The frame stands 60 outside the box on each side: box 1 at 420, 1860 with size 4515 by
        // 450 gets a frame at 360, 1800 of 4635 by 570.
        EShape.Move(b.Left() - 60, b.Top() - 60, b.Width() + 120, b.Height() + 120);
        EShape.setVisible(true);
    }
}

// Called by a floor with the line it is playing. The scroll bar follows under Syncing, so
// onMScrollChange moves the highlight but does not send the step back to the floor.
void Player::MSync(int16_t step) {
    {
        Flag sync(Syncing);
        MScroll.setValue(step);
    }
    if (isVisible()) setFocus();
}

void Player::onMBoxClick(int16_t index) {
    if (index < 1 || Editing || EFrame.Visible()) return;
    // The highlighted box is already the current step, and a box without a tag stands for none;
    // neither moves the bar.
    if (MBox(index).BackColor() == Highlight || MBox(index).Tag().isEmpty()) return;
    MScroll.setValue(MBox(index).Tag().toInt());
}

// The playing floor over the lists: its 3D view in view mode 3D, else its picture.
void Player::ShowPic(int16_t mode) {
    const bool in3D = mode == 1 && ViewMode == 0;
    if (mode == 1) {
        if (QWidget* w = SPic.widget()) w->raise();   // over the lists; the 3D view takes its place
    }
    // In mode 1 exactly one of the two is shown, the 3D view for ViewMode 0 and the picture
    // otherwise; in mode 0 both are hidden and the lists lie open.
    view3d.Show3D(in3D);
    SPic.setVisible(mode == 1 && !in3D);
}

// Empties the player when there is no module to show, and sends commands 5 and 7 to the floor.
// With the tag gone, the methods that ask for the module key do nothing.
void Player::MClear() {
    MFrame.setTag(QString());
    VBox.setText(QString());
    for (int i = 0; i <= stepreel::Boxes; ++i) {
        MBox(i).setText(QString());
        MBox(i).setBackColor(0xFFFFFF);
    }
    EShape.setVisible(false);
    Display& floor = PlayingFloor();
    host().floorCommand(floor, 5);
    host().floorCommand(floor, 7);
}

// ---- Buttons ---------------------------------------------------------------------------------------------

void Player::floorCommand(int16_t index) { host().floorCommand(PlayingFloor(), index); }

void Player::onPButClick(int16_t index) {
    if (EFrame.Visible()) return;
    // In stand-alone mode the floor is inside this window, so the playing buttons first bring it
    // over the lists.
    if (StartMode == 3 && index >= 1 && index <= 5) ShowPic(1);
    const int v = MScroll.Value();
    switch (index) {
    case 0: PClose(); break;
    case 1: MScroll.setValue(1); break;
    case 2:
        if (v > MScroll.Min()) {
            // The floor dances the step itself through the command. The bar is then moved under
            // Syncing, so the floor is not also set to the new step; without that it would move
            // twice.
            floorCommand(23);
            Flag sync(Syncing);
            MScroll.setValue(v - 1);
        }
        break;
    case 3:
        if (v < MScroll.Max()) {
            floorCommand(3);
            Flag sync(Syncing);
            MScroll.setValue(v + 1);
        }
        break;
    case 4:
        if (v < MScroll.Max()) floorCommand(4);
        break;
    case 5: host().stopRoutine(PlayingFloor()); break;
    case 6: switchMode(StartMode == 3 ? 2 : 3); break;
    case 8: ShowPic(0); break;
    case 9:
        if (StartMode == 3) ShowPic(1);
        break;
    case 10:
        if (RefusedWhileDancing()) return;
        // Save is visible only during an edit, so typed texts are stored before the next module
        // replaces them.
        if (MaintenanceMode && SaveBut.Visible()) onSaveButClick();
        nextModule();
        break;
    case 11:
        if (RefusedWhileDancing()) return;
        // Goes back within the shown volume and stops at its first module; unlike nextModule, it
        // does not cross into another volume.
        if (MList.ListIndex() > 0) MList.setListIndex(MList.ListIndex() - 1);
        break;
    default: break;
    }
}

// Passes the place in the three lists to stepreel::NextModule and selects what it names. Selecting
// a volume or collection loads its first module through the click handlers, and selectList runs
// the click even when the entry is already current, as with a single collection.
void Player::nextModule() {
    stepreel::ListPlace at;
    at.collection = CList.ListIndex();
    at.collections = CList.ListCount();
    at.volume = VList.ListIndex();
    at.volumes = VList.ListCount();
    at.module = MList.ListIndex();
    at.modules = MList.ListCount();
    switch (stepreel::NextModule(at)) {
    case stepreel::Next::Module: selectList(MList, at.module + 1); break;
    case stepreel::Next::Volume: selectList(VList, at.volume + 1); break;
    case stepreel::Next::Collection: selectList(CList, at.collection + 1); break;
    case stepreel::Next::FirstCollection: selectList(CList, 0); break;
    }
}

// ---- Closing ---------------------------------------------------------------------------------------------

void Player::PClose() {
    // Stand alone, closing is only asked about: the panel comes up and the mode stays 3 until one
    // of its buttons or its text is clicked.
    if (StartMode == 3) {
        MScroll.setVisible(false);
        EFrame.Move((Width() - EFrame.Width()) / 2, (Height() - EFrame.Height()) / 2);
        EFrame.setVisible(true);
        if (QWidget* w = EFrame.widget()) w->raise();
        EBut(0).SetFocus();
        return;
    }
    StartMode = 0;
    PlayerMode = 0;
    // Automatic play is ended along with the window, so a routine that finishes later does not
    // start the timer again.
    AutoPlay = false;
    PTimer.setEnabled(false);
    hide();
}

void Player::onEButClick(int16_t index) {
    switch (index) {
    case 0: {
        // Close ends the program the normal way: the main window back in its place first, so that
        // the shut-down questions show over it and it keeps its place for the next start.
        EFrame.setVisible(false);
        MScroll.setVisible(true);
        park(false);
        host().closeMainFrame();
        // If the program is not ending after the close request, the main window goes off the
        // screen again and the player carries on stand alone.
        if (!host().endTimerRunning() && StartMode == 3) park(true);   // the caller said no
        break;
    }
    case 1:
        EFrame.setVisible(false);
        MScroll.setVisible(true);
        break;
    case 2: TxtFrame.setVisible(false); break;
    default: break;
    }
}

void Player::onEBoxClick() {
    if (!EFrame.Visible()) return;
    EFrame.setVisible(false);
    MScroll.setVisible(true);
    // Leaving mode 3 first is what lets PClose hide the window instead of bringing up the closing
    // panel again.
    setMode(2);
    PClose();
    park(false);
    host().animate3D();   // the main window's floor shows its own 3D view again
}

// ---- Speed, 3D, Rec -----------------------------------------------------------------------------------

void Player::onSpeedScrollChange() {
    if (SuppressEvents == -1) return;
    // The square floor's bar is the one that takes the speed, whichever floor is playing. Its
    // answer comes back through the callback set in ShowForm, which is silenced there, so the two
    // bars do not chase each other.
    host().squareFloor().SpeedScroll.setValue(SpeedScroll.Value());
}

void Player::onDCheckClick() {
    if (SuppressEvents) return;
    // A tick stands for view 0, no tick for view 1.
    host().setView(DCheck.Value() == 1 ? 0 : 1, 0);
    // Beside the main window the floor shows there, in the chosen view.
    if (StartMode == 3) ShowPic(1);
}

void Player::onRCheckClick() {
    if (SuppressEvents) return;
    // The other floor's collections are read: under another program's lock the tick goes back.
    if (!HoldForAction(QStringLiteral("PlayMods"))) {
        Suppressed quiet;
        RCheck.setValue(RCheck.Value() == 1 ? 0 : 1);
        return;
    }
    const int16_t hex = int16_t(RCheck.Value());
    host().showFloor(hex != 0);
    // A floor opened for the first time stores its size (a write ends the hold) before it reads
    // its lists: held again for the collections, or another program's lock leaves the player on
    // the floor it showed, its tick and lists as they were (the action says why once).
    if (ReadRefused() || !HoldForAction(QStringLiteral("PlayMods"))) {
        {
            Suppressed quiet;
            RCheck.setValue(hex != 0 ? 0 : 1);
        }
        // The earlier floor is shown again, matching the tick that was just put back.
        host().showFloor(hex == 0);
        return;
    }
    // Mode 0 keeps the player's present mode. Collection 1 does not exist among the rectangle's
    // numbers 30 to 49, and then CShow takes the first in the list.
    ShowForm(1, 0, hex);
}

// ---- Original text, maintenance -----------------------------------------------------------------------

void Player::onTxtLabClick() {
    if (moduleKey().isEmpty()) return;
    Tables& logo = tables();
    logo.ChOpen(moduleKey().toInt());
    if (CancelFlag) {
        CancelFlag = 0;
        return;
    }
    const QString full = logo.ChData.text("FullText");
    if (full.isEmpty()) return;
    TxtBox.setText(full);
    // Put back over the right panel at each opening, because onShiftButClick may have moved it to
    // the left.
    TxtFrame.Move(MFrame.Left(), MFrame.Top(), MFrame.Width(), 7305);
    TxtBox.setLocked(!MaintenanceMode);
    ShiftBut.setVisible(MaintenanceMode != 0);
    TxtSaveBut.setVisible(MaintenanceMode != 0);
    TxtFrame.setVisible(true);
    if (QWidget* w = TxtFrame.widget()) w->raise();
}

void Player::onShiftButClick() {
    // Moves the text over the left panel, so the step boxes on the right can be seen beside it
    // while it is being worked on.
    TxtFrame.setLeft(CFrame.Left());
    TxtBox.setLocked(false);
}

void Player::onTxtSaveButClick() {
    if (moduleKey().isEmpty()) return;
    // The module's row is held before anything is written: a save another program's lock refuses
    // keeps the text in its box to be saved again (the action says once why).
    if (!HoldForAction(QStringLiteral("PlayMods"))) return;
    const int32_t key = moduleKey().toInt();
    Tables& logo = tables();
    logo.ChOpen(key);
    if (CancelFlag) {
        CancelFlag = 0;
        return;
    }
    if (logo.ChData.Edit()) {
        // The edited text is stored in MText, the field the step boxes are read from; FullText
        // stays as it is. The panel closes only after a successful Update, so a failed one leaves
        // the text in its box.
        logo.ChData.setField("MText", TxtBox.Text());
        if (logo.ChData.Update()) {
            TxtFrame.setVisible(false);
            showStoredTexts(TxtBox.Text());
        }
    }
}

// The module shown again after its step texts were written: the boxes show the texts as stored
// (`mtext`, what was just written), the steps and the floor as they were. Nothing is read again,
// so that another program's lock taken after the write cannot leave a saved module half shown.
void Player::showStoredTexts(const QString& mtext) {
    StepTexts = stepreel::ReadStepTexts(mtext);
    while (StepTexts.size() < MScroll.Max() + 1) StepTexts << QString();
    // Keeps the scroll handler quiet while the visible boxes receive their texts by the step
    // number in their tags.
    Flag quiet(SettingUp);
    MBox(0).setText(StepTexts.value(0));
    for (int i = 1; i <= stepreel::Boxes; ++i)
        if (MBox(i).Visible() && !MBox(i).Tag().isEmpty()) MBox(i).setText(StepTexts.value(MBox(i).Tag().toInt()));
}

void Player::setEditStyle(bool edit) {
    // Editing also turns off the jump to a step by click or Enter, and it is what lets
    // onMBoxChange take over typed text.
    Editing = edit;
    for (int i = 0; i <= stepreel::Boxes; ++i) {
        MBox(i).setLocked(!edit);
        MBox(i).setBorderStyle(edit ? 1 : 0);
    }
}

void Player::onEditButClick() {
    if (!MaintenanceMode || moduleKey().isEmpty()) return;
    setEditStyle(true);
    SaveBut.setVisible(true);
    EditBut.setVisible(false);
}

void Player::onMBoxChange(int16_t index) {
    if (!Editing) return;
    // The tag gives the step and not the box: after scrolling, box 1 may stand for step 4, and the
    // text must go to entry 4.
    const int at = index == 0 ? 0 : MBox(index).Tag().toInt();
    if (at < 0) return;
    while (StepTexts.size() <= at) StepTexts << QString();
    StepTexts[at] = MBox(index).Text().trimmed();
}

// Every step keeps its place: an empty step text is written as an empty block.
void Player::onSaveButClick() {
    if (!MaintenanceMode || moduleKey().isEmpty()) return;
    // As the original text's Save: a refused save leaves the boxes open with what was typed.
    if (!HoldForAction(QStringLiteral("PlayMods"))) return;
    const int32_t key = moduleKey().toInt();
    const int n = MScroll.Max();
    // Takes the header and n steps, so 12 steps give 13 blocks. Surplus entries are cut off and
    // missing ones added empty, which keeps the blocks in line with the steps.
    QStringList blocks = StepTexts.mid(0, n + 1);
    while (blocks.size() < n + 1) blocks << QString();
    Tables& logo = tables();
    logo.ChOpen(key);
    const QString mtext = stepreel::WriteStepTexts(blocks);
    bool saved = false;
    if (CancelFlag) {
        CancelFlag = 0;
    } else if (logo.ChData.Edit()) {
        logo.ChData.setField("MText", mtext);
        saved = logo.ChData.Update();
    }
    // Editing ends whether or not the record was written. After a success the boxes take the text
    // just stored; otherwise ShowMod reads the module again and shows what the table holds.
    setEditStyle(false);
    SaveBut.setVisible(false);
    EditBut.setVisible(true);
    if (saved) showStoredTexts(mtext);
    else ShowMod(key);
}

void Player::onAutoCheckClick() {
    if (AutoCheck.Value() == 1) {
        AutoPlay = true;
        // Starts playing at once. From here the end of a routine arms the timer, and AutoStep 0
        // makes its first tick move on to the next module.
        AutoStep = 0;
        onPButClick(4);
    } else {
        PTimer.setEnabled(false);
        AutoPlay = false;
    }
}

void Player::onPTimerTimer() {
    // Works in two ticks per module: the first loads the next module and leaves the timer running
    // with AutoStep -1; the second, one interval later, plays it, sets AutoStep to 0 and stops the
    // timer until that routine ends.
    if (AutoStep == 0) {
        nextModule();
        AutoStep = -1;
        return;
    }
    if (MScroll.Value() < MScroll.Max()) floorCommand(4);
    AutoStep = 0;
    PTimer.setEnabled(false);
}
