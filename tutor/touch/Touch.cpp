// Touch: set-up, forwarding to the square floor and the copy back (Synchronize).
#include "tutor/touch/Touch.h"

#include "engine/Display.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "shell/database/BusyRead.h"
#include "platform/db/TableCursor.h"

#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <cmath>

namespace {

using platform::ui::Label;

// Raises the touch floor's sync flag for one scope and lowers it on every way out.
class SyncScope {
public:
    explicit SyncScope(int16_t& flag) : flag_(flag) { flag_ = -1; }
    ~SyncScope() { flag_ = 0; }
    SyncScope(const SyncScope&) = delete;
    SyncScope& operator=(const SyncScope&) = delete;

private:
    int16_t& flag_;
};

void Big(Label& l, const QString& caption, double left, double top, double width, double height,
         uint32_t back = 0xFFFFFF, double points = 9) {
    l.setCaption(caption);
    l.Move(left, top, width, height);
    l.setBackColor(back);
    l.setBorderStyle(1);
    l.setAlignment(2);
    l.setFontSize(points);
    l.setFontBold(true);
}

// Copies the look of a square floor label (colour, and caption when asked).
void CopyLook(Label& to, const Label& from, bool caption = false) {
    to.setBackColor(from.BackColor());
    if (caption) to.setCaption(from.Caption());
}

template <class List>
void CopyItems(List& to, const List& from) {
    to.Clear();
    for (int i = 0; i < from.ListCount(); ++i) {
        to.AddItem(from.List(i));
        to.setItemData(to.NewIndex(), from.ItemData(i));
    }
}

int Scaled(double twips) { return static_cast<int>(twips * ScaleFactor); }

struct Reference {
    const char* text;
    int code;   // 0: no control shows this command
};
// The command reference list: each entry names a command that can also be spoken; the code
// names the control that does it (below 100 a command label, 100.. a voice tab, 200/201 the
// routine list, -1 closes the list).
const Reference kReference[] = {
    {"                 -CLOSE-", -1}, {"BUTTON COMMANDS", 0}, {"Reset Square", 7}, {"Undo Call", 8},
    {"Restore Module", 18}, {"Next Call", 20}, {"Run Module", 4}, {"Stop Module", 50}, {"Go To Start", 6},
    {"Run Call", 3}, {"Run Back", 23}, {"Save Module", 1}, {"Clear Module", 5}, {"Crop Module", 34},
    {"Copy Module", 21}, {"Insert Call", 16}, {"Remove Call", 17}, {"SCROLL MODULE LIST", 0}, {"One Down", 200},
    {"One Up", 201}, {"RESPOND TO MESSAGES", 0}, {"Okay", 0}, {"Yes", 0}, {"No", 0}, {"Cancel", 0},
    {"VOICE STACK COMMANDS", 0}, {"Stop Listening", 102}, {"Start Listening", 102}, {"Take Calls", 100},
    {"Stack Calls", 100}, {"Clear Stack", 101}, {"Clear Command", 104},
};

}  // namespace

Touch::Touch(Display& square) : platform::ui::Form(nullptr), d_(square) {
    setCaption(QStringLiteral("VELQUORIN -TOUCHSCREEN"));
    setBackColor(0xC8D0D4);
}

Touch::~Touch() = default;

// ---- Set-up ----------------------------------------------------------------------------------------

void Touch::onFormLoad() {
    if (built_) return;
    built_ = true;
    const double keep = ScaleFactor;
    ScaleFactor = 1;
    if (FormsLoaded.size() < 11) FormsLoaded = FormsLoaded.leftJustified(11, u'0');
    FormsLoaded[10] = u'1';
    build();
    wire();
    onTTabClick(1);
    onTTabClick(5);
    const platform::ui::ListBox& actives = host().activesList();
    for (int i = 0; i < actives.ListCount(); ++i) {
        ActList.AddItem(actives.List(i));
        ActList.setItemData(ActList.NewIndex(), actives.ItemData(i));
    }
    // What the square floor writes here while the touch floor is current.
    d_.companions.touchSync = [this](int16_t mode) { Synchronize(mode); };
    host().showCallListIn([this](const std::vector<console::ListRow>& rows) { ShowCallList(rows); });
    d_.companions.touchGetOuts = [this](const engine::TouchLabels& labels) { ShowGetOuts(labels); };
    d_.companions.touchFrame = [this] { ShowFrame(); };
    host().followSpeedDial([this](int) { Synchronize(6); },
                           [this](const QString& caption, platform::ui::OleColor colour) {
                               SpeedLab.setCaption(caption);
                               SpeedLab.setForeColor(colour);
                           });
    host().keepLayout();
    ScaleFactor = keep;
    if (ScaleFactor > 1) host().growLayout();
}

void Touch::build() {
    // The options panel (folded: FULL, the fold tab and the help label).
    OFrame.Move(90, 90, 3075, 540);
    OFrame.setBackColor(0xE0E0E0);
    Big(TouchLab, "FULL", 60, 120, 900, 330, 0xC0FFC0, 10);
    TouchLab.setToolTipText("RETURN TO THE FULL SQUARE FLOOR");
    Big(TTab(4), ">", 1020, 120, 420, 330, 0xF0F0F0, 10);
    TTab(4).setToolTipText("SHOW THE OPTIONS");
    platform::ui::PutIn(TTab(4), OFrame);
    // The fold tab keeps its place when the panel opens: never under the formation panel.
    Big(TTab(5), "<", 1020, 120, 420, 330, 0xF0F0F0, 10);
    TTab(5).setToolTipText("HIDE THE OPTIONS");
    platform::ui::PutIn(TTab(5), OFrame);
    Big(HelpLab(0), "?", 1500, 120, 330, 330, 0xFFFFFF, 10);
    HelpLab(0).setTag("110");
    HelpLab(0).setToolTipText("SHOW HELP");
    platform::ui::PutIn(HelpLab(0), OFrame);
    Big(VoiceStart, "VOICE", 1890, 120, 1050, 330, 0xE0E0E0, 9);
    VoiceStart.setToolTipText("START THE VOICE LINK");
    static const char* views[8] = {"NORM", "1", "2", "3", "4", "5", "REST", "R"};
    const double vw[8] = {700, 380, 380, 380, 380, 380, 700, 380};
    double x = 60;
    for (int i = 0; i < 8; ++i) {
        Big(VLab(i), views[i], x, 570, vw[i], 360);
        x += vw[i] + 30;
    }
    Big(ColTab, "COL", 60, 990, 700, 360, 0xF0F0F0);
    ColTab.setToolTipText("DANCER COLOURS");
    BWCheck.setCaption("B/W");
    BWCheck.Move(820, 1030, 700, 300);
    GRCheck.setCaption("DISGUISE");
    GRCheck.Move(1560, 1030, 1200, 300);
    static const char* scales[4] = {"100", "125", "150", "175"};
    for (int i = 0; i < 4; ++i) Big(SclLab(i), scales[i], 2820 + i * 530, 990, 500, 360);
    Big(DDDLab(0), "3D", 4500, 570, 420, 360, 0xF0F0F0);
    DDDLab(0).setToolTipText("SHOW IN 3D");
    Big(DDDLab(1), "2D", 4500, 570, 420, 360, 0xF0F0F0);
    DDDLab(1).setToolTipText("SHOW AS CHECKERS");
    // Each level box as wide as its caption needs (a box of its own width for "EXTRA").
    static const struct {
        int level;
        const char* caption;
        double width;
    } levels[6] = {{1, "MS", 660}, {2, "PLUS", 780}, {3, "A1", 640}, {4, "A2", 640}, {7, "EXTRA", 1000}, {8, "CUST", 820}};
    x = 60;
    for (const auto& level : levels) {
        RCheck(level.level).setCaption(level.caption);
        RCheck(level.level).Move(x, 1470, level.width, 300);
        x += level.width + 30;
    }

    // The formation panel.
    FFrame.Move(3240, 90, 5160, 540);
    FFrame.setBackColor(0xE0E0E0);
    FormGroup.Move(60, 120, 1800, 330);
    FormList.Move(1920, 120, 2200, 330);
    // Lists to pick from, as on the square: a tap opens the list, and no edit field can pick an
    // entry by its text (Enter there chose a formation nobody picked) or show it scrolled.
    for (platform::ui::ComboBox* c : {&FormGroup, &FormList}) {
        c->setStyle(2);
        c->setFontSize(9);
    }
    Big(TTab(0), "v", 4180, 120, 420, 330, 0xF0F0F0, 10);
    TTab(0).setToolTipText("SHOW THE FORMATION PANEL");
    platform::ui::PutIn(TTab(0), FFrame);
    Big(TTab(1), "^", 4180, 120, 420, 330, 0xF0F0F0, 10);
    TTab(1).setToolTipText("HIDE THE FORMATION PANEL");
    platform::ui::PutIn(TTab(1), FFrame);
    Big(HelpLab(1), "?", 4660, 120, 420, 330, 0xFFFFFF, 10);
    HelpLab(1).setTag("130");
    HelpLab(1).setToolTipText("SHOW HELP");
    platform::ui::PutIn(HelpLab(1), FFrame);
    const double row = 370, top = 540, h = 330;
    static const char* arr[7] = {"", "NORMAL", "1/2 SASH", "ARKY 3", "ARKY 4", "ARKY 1", "ARKY 2"};
    for (int n = 1; n <= 6; ++n) Big(ArrLab(n), arr[n], 60 + (n - 1) * 840, top, 800, h, 0xFFFFFF, 8);
    static const char* rot[6] = {"OFF", "IN", "OUT", "IN", "OUT", "OFF"};
    for (int n = 0; n < 6; ++n) Big(RotLab(n), rot[n], 60 + n * 840, top + row, 800, h, 0xFFFFFF, 8);
    for (int n = 1; n <= 4; ++n) {
        Big(BLab(n), QString::number(n), 60 + (n - 1) * 600, top + 2 * row, 560, h);
        Big(GLab(n), QString::number(n), 2580 + (n - 1) * 600, top + 2 * row, 560, h);
    }
    static const char* part[4] = {"PART", "RH", "OPP", "CORN"};
    for (int n = 1; n <= 4; ++n) {
        Big(AHLab(n), part[n - 1], 60 + (n - 1) * 600, top + 3 * row, 560, h, 0xFFFFFF, 8);
        Big(ASLab(n), part[n - 1], 2580 + (n - 1) * 600, top + 3 * row, 560, h, 0xFFFFFF, 8);
    }
    for (int n = 0; n < 4; ++n) Big(FlipLab(n), QString::number(n), 60 + n * 600, top + 4 * row, 560, h);
    Big(MemLab(0), "MEM", 2580, top + 4 * row, 700, h, 0xF0F0F0, 8);
    for (int n = 1; n <= 4; ++n) Big(MemLab(n), QString::number(n), 3320 + (n - 1) * 440, top + 4 * row, 400, h);
    Big(VorlaxNmeLab, "Vorlax", 60, top + 5 * row, 900, h, 0xF0F0F0, 8);
    Big(VorlaxLab, "", 1000, top + 5 * row, 900, h);
    Big(CmdLab(0), "Flip", 2040, top + 5 * row, 900, h, 0xFFFFFF, 8);
    Big(CmdLab(15), "Rnd1", 3000, top + 5 * row, 900, h, 0xFFFFFF, 8);
    Big(CmdLab(33), "Rnd2", 3960, top + 5 * row, 900, h, 0xFFFFFF, 8);
    for (int i : {0, 15, 33}) platform::ui::PutIn(CmdLab(i), FFrame);

    // The routine panel.
    MFrame.Move(90, 720, 3075, 6700);
    MFrame.setBackColor(0xCFB070);
    Big(BeatLab, "0", 60, 180, 500, 360, 0xFFFFFF, 9);
    BeatLab.setToolTipText("BEATS");
    Big(CmdLab(9), "ROUT", 600, 180, 700, 360, 0xFFFFFF, 8);
    Big(CmdLab(16), "+", 1340, 180, 400, 360, 0xFFFFFF, 10);
    Big(CmdLab(17), "-", 1780, 180, 400, 360, 0xFFFFFF, 10);
    Big(UndoMod, "UNDO", 2190, 180, 460, 360, 0xFFFFFF, 7);
    UndoMod.setToolTipText("UNDO THE LAST CHANGE OF THE ROUTINE");
    Big(TTab(2), "<", 2660, 180, 360, 360, 0xF0F0F0, 10);
    TTab(2).setToolTipText("NARROW ROUTINE PANEL");
    Big(TTab(3), ">", 2660, 180, 360, 360, 0xF0F0F0, 10);
    TTab(3).setToolTipText("ROUTINE LIBRARY");
    for (int i : {9, 16, 17}) platform::ui::PutIn(CmdLab(i), MFrame);
    for (int i : {2, 3}) platform::ui::PutIn(TTab(i), MFrame);
    TTab(2).setVisible(false);
    MList.Move(60, 630, 2955, 5790);
    MList.setFontSize(9);
    MList.setWholeColumns(60);   // as the square floor's routine list
    // The library beside the routine (shown when the panel is wide).
    MdOpt(0).setCaption("Samples");
    MdOpt(0).Move(3120, 180, 1200, 300);
    MdOpt(1).setCaption("Custom");
    MdOpt(1).Move(4380, 180, 1200, 300);
    ModList.Move(3120, 540, 2955, 3300);
    static const char* filters[5] = {"", "", "Zero", "Conv", "Getout"};
    for (int i = 2; i <= 4; ++i) {
        MdCheck(i).setCaption(filters[i]);
        MdCheck(i).Move(3120 + (i - 2) * 900, 3900, 880, 300);
    }
    SwapCheck.setCaption("Swap");
    SwapCheck.Move(3120, 4260, 900, 300);
    Big(CmdLab(11), "LOAD", 4080, 4260, 600, 330, 0xFFFFFF, 8);
    Big(CmdLab(12), "APP", 4740, 4260, 600, 330, 0xFFFFFF, 8);
    Big(CmdLab(13), "INS", 5400, 4260, 600, 330, 0xFFFFFF, 8);
    for (int i : {11, 12, 13}) platform::ui::PutIn(CmdLab(i), MFrame);
    PList.Move(3120, 4680, 2955, 1740);
    MdFrame.Move(3120, 540, 2955, 3300);
    MdFrame.setBackColor(0xFFFFFF);
    MdText.Move(60, 120, 2835, 2500);
    MdText.setWordWrap(true);
    MdText.setCaption("The sample routines of the library were written for Velquorin. "
                      "Pick one to load it, append it or insert it into your routine.");
    Big(CmdLab(2), "Continue", 900, 2700, 1200, 400, 0xC0FFC0, 9);
    platform::ui::PutIn(CmdLab(2), MdFrame);
    for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
             &MdOpt(0), &MdOpt(1), &ModList, &MdCheck(2), &MdCheck(3), &MdCheck(4), &SwapCheck, &CmdLab(11),
             &CmdLab(12), &CmdLab(13), &PList, &MdFrame})
        c->setVisible(false);
    VoiceFrame.Move(150, 120, 2800, 1600);
    static const char* tabs[5] = {"ACTIVE", "CL", "", "X", "REM"};
    static const double tabLeft[5] = {60, 800, 1280, 1760, 2240}, tabWidth[5] = {700, 440, 440, 440, 500};
    for (int i = 0; i < 5; ++i) Big(VoiceTab(i), tabs[i], tabLeft[i], 120, tabWidth[i], 330, 0xFFFFFF, 7);
    WaitList.Move(60, 540, 2680, 1000);
    VoiceFrame.setVisible(false);

    // The command panel under the floor picture.
    M1Frame.Move(3240, 6420, 5160, 1000);
    M1Frame.setBackColor(0xCFB070);
    Big(ModNameLab, "", 60, 60, 3600, 330, 0xFFFFFF, 8);
    SaveCheck.Move(3720, 60, 300, 330);
    SaveCheck.setToolTipText("ASK BEFORE A ROUTINE IS REPLACED");
    SShape.Move(4080, 100, 250, 250);
    SShape.setShape(platform::ui::Shape::Circle);
    SShape.setFillStyle(0);
    SShape.setFillColor(0x0000FF);
    SShape.setVisible(false);
    Big(CNmeLab, "C", 4620, 60, 480, 330, 0xF0F0F0, 10);
    CNmeLab.setToolTipText("COMMAND REFERENCE");
    static const std::pair<int, const char*> commands[9] = {{1, "Save"}, {5, "Clear"}, {21, "Copy"}, {34, "Crop"},
                                                            {6, "|<"},   {23, "<"},    {3, ">"},     {4, ">>"}, {50, "||"}};
    for (int k = 0; k < 9; ++k) {
        Big(CmdLab(commands[k].first), commands[k].second, 60 + k * 565, 480, 530, 420, 0xFFFFFF, k < 4 ? 8 : 11);
        platform::ui::PutIn(CmdLab(commands[k].first), M1Frame);
    }

    // The actives panel.
    AFrame.Move(8490, 90, 4200, 2650);
    AFrame.setBackColor(0xE0E0E0);
    static const char* acts[17] = {"ALL", "HD", "SD",  "CT",  "END", "VCT", "VEND", "INF",   "OUTF",
                                   "BX",  "BL", "BS",  "GS",  "CPL", "8",   "TWC",  "ANYHND"};
    for (int i = 0; i < 17; ++i)
        Big(ActLab(i), acts[i], 60 + (i % 4) * 1030, 120 + (i / 4) * 420, 990, 380, 0xFFFFFF, 9);
    Big(ArkLab, "ARKY", 60 + 1 * 1030, 120 + 4 * 420, 990, 380, 0xFFFFFF, 9);

    // The floor picture and what lies round it.
    SPic.Move(3240, 720, 5000, 5000);
    SPic.setBackColor(0xFFFFFF);
    XShape.Move(0, 0, 5000, 5000);
    XShape.setBorderColor(0x0000FF);
    XShape.setBorderWidth(6);
    XShape.setVisible(false);
    static const char* getOuts[4] = {"SQUARE", "AL", "SW", "SWPR"};
    for (int i = 0; i < 4; ++i) Big(CLab(i), getOuts[i], 3240 + i * 870, 5780, 830, 560, 0xFFFFFF, 9);
    Big(HomeLab, "HOME", 3240 + 4 * 870, 5780, 830, 560, 0xFFFFFF, 9);
    Big(PRHomeLab, "PRH", 3240 + 5 * 870, 5780, 830, 560, 0xFFFFFF, 9);
    Big(KLab(0), "ALL", 8490, 2800, 1300, 400, 0xF0F0F0, 8);
    Big(KLab(1), "", 9850, 2800, 1300, 400, 0xFFFFFF, 8);
    Big(KLab(2), "", 11210, 2800, 1480, 400, 0xFFFFFF, 8);
    Target.Move(-2000, -2000, 200, 200);   // the keys' target, out of sight
    Big(CmdLab(7), "Reset", 8490, 3260, 1300, 460, 0xFFFFFF, 10);
    Big(CmdLab(8), "<", 9850, 3260, 1300, 460, 0xFFFFFF, 11);
    Big(CmdLab(20), ">", 11210, 3260, 1480, 460, 0xFFFFFF, 11);
    CmdLab(8).setToolTipText("UNDO THE LAST CALL");
    CmdLab(20).setToolTipText("NEXT CALL");
    CList.Move(8490, 3780, 4200, 3040);
    CList.setFontSize(10);
    ACheck.setCaption("\"Smart Calls\"");
    ACheck.Move(8490, 6880, 1500, 300);
    KCheck.setCaption("Voice Cmd");
    KCheck.Move(10050, 6880, 1300, 300);
    Big(HelpBut, "HELP", 11410, 6860, 1280, 340, 0xC0FFFF, 9);
    Big(VNameLab, "V", 8490, 7260, 420, 380, 0xF0F0F0, 10);
    VNameLab.setToolTipText("ACTIVES VOICE COMMANDS");
    Big(ANmeLab, "A", 8970, 7260, 420, 380, 0xF0F0F0, 10);
    ANmeLab.setToolTipText("ACTIVES SHORTCUTS");
    PicBut.setCaption("P");
    PicBut.Move(9450, 7260, 420, 380);
    PicBut.setToolTipText("COPY THE FLOOR PICTURE");
    SpeedScroll.Move(9930, 7290, 1500, 320);
    Big(SpeedLab, "", 11490, 7260, 1200, 380, 0x404040, 8);
    SpeedLab.setForeColor(0xFFFFFF);
    Big(CalibLab, "Calibrate", 9930, 7660, 1500, 300, 0xF0F0F0, 7);
    CallLab.Move(3240, 720, 3000, 330);
    CallLab.setVisible(false);
    ActList.Move(5310, 690, 3090, 5685);
    ActList.setVisible(false);
    AList.Move(8490 + 4200 - 2595, 3780, 2595, 3040);
    AList.setVisible(false);
    CNList.Move(5190, 2130, 2595, 4590);
    CNList.setVisible(false);

    // The 3D view over the floor picture, painted while the touch floor is current; it has no
    // camera timer of its own.
    view3d.traits.serving = [] { return CurrentFloor == 5; };
    view3d.traits.lists = [] { return 8; };
    view3d.traits.near = [] { return true; };
    view3d.traits.size = 4995;
    view3d.camera = &host().squareView3D();
    view3d.SetUpView(SPic.Left(), SPic.Top());
}

void Touch::wire() {
    auto unlessSyncing = [this](auto f) {
        return [this, f] {
            if (!TouchSyncing) f();
        };
    };
    // Handler forwards: the square's own handler, then the copy back.
    ActLab.on(&Label::onClick, [this](int i) { d_.onActLabClick(int16_t(i)); });
    ArkLab.onClick = [this] { d_.ArkClick(); };
    AHLab.on(&Label::onClick, [this](int i) { d_.onAHLabClick(int16_t(i)); Synchronize(9); });
    ASLab.on(&Label::onClick, [this](int i) { d_.onASLabClick(int16_t(i)); Synchronize(9); });
    ArrLab.on(&Label::onClick, [this](int i) { d_.onArrLabClick(int16_t(i)); Synchronize(9); });
    BLab.on(&Label::onClick, [this](int i) { d_.onBLabClick(int16_t(i)); Synchronize(9); });
    GLab.on(&Label::onClick, [this](int i) { d_.onGLabClick(int16_t(i)); Synchronize(9); });
    RotLab.on(&Label::onClick, [this](int i) { d_.onRotLabClick(int16_t(i)); Synchronize(9); });
    FlipLab.on(&Label::onClick, [this](int i) { d_.onFlipLabClick(int16_t(i)); Synchronize(9); });
    MemLab.on(&Label::onClick, [this](int i) { d_.onMemLabClick(int16_t(i)); Synchronize(9); });
    VorlaxLab.onClick = [this] { d_.onVorlaxLabClick(); Synchronize(9); };
    VorlaxNmeLab.onClick = [this] { d_.onVorlaxNmeLabClick(); Synchronize(9); };
    VLab.on(&Label::onClick, [this](int i) { host().viewLabel(int16_t(i)); Synchronize(3); });
    SclLab.on(&Label::onClick, [this](int i) { host().scaleLabel(int16_t(i)); Synchronize(3); });
    ColTab.onClick = [this] { host().colourTab(); Synchronize(3); };
    // Value copies: the square's control takes the value, which runs its own handler.
    BWCheck.onClick = unlessSyncing([this] { d_.BWCheck.setValue(BWCheck.Value()); Synchronize(3); });
    GRCheck.onClick = unlessSyncing([this] { d_.GRCheck.setValue(GRCheck.Value()); Synchronize(3); });
    RCheck.on(&platform::ui::CheckBox::onClick, [this](int i) {
        if (!TouchSyncing) d_.callPanel->TickLevel(static_cast<int16_t>(i), RCheck(i).Value() == 1);
    });
    // The square's box may refuse (another program's lock): this one shows what the square's holds.
    auto showSquares = [this](platform::ui::CheckBox& box, bool on) {
        SyncScope quiet(TouchSyncing);
        box.setValue(on ? 1 : 0);
    };
    ACheck.onClick = unlessSyncing([this, showSquares] {
        d_.callPanel->TickSmartCalls(ACheck.Value() == 1);
        showSquares(ACheck, d_.callPanel->SmartCallsOn());
    });
    KCheck.onClick = unlessSyncing([this, showSquares] {
        d_.callPanel->TickVoiceNames(KCheck.Value() == 1);
        showSquares(KCheck, d_.callPanel->VoiceNamesOn());
    });
    FormGroup.onClick = unlessSyncing([this] { d_.FormGroup.setListIndex(FormGroup.ListIndex()); Synchronize(9); });
    FormList.onClick = unlessSyncing([this] { d_.FormList.setListIndex(FormList.ListIndex()); Synchronize(9); });
    // A line the square refuses (a header line, a line during a call) is not left selected here
    // nor there: the tap reaches the square's list as the caller's own choice, which it can refuse.
    MList.onClick = unlessSyncing([this] {
        d_.MList.ChooseForUser(MList.ListIndex());
        Synchronize(7);
        Synchronize(9);
    });
    ModList.onClick = unlessSyncing([this] { host().routineLibrary().setListIndex(ModList.ListIndex()); Synchronize(7); });
    MdCheck.on(&platform::ui::CheckBox::onClick, [this](int i) {
        if (TouchSyncing || !host().routineFilters().exists(i)) return;
        host().routineFilters()(i).setValue(MdCheck(i).Value());
        Synchronize(7);
    });
    MdOpt.on(&platform::ui::OptionButton::onClick, [this](int i) {
        if (TouchSyncing || !host().routineKinds().exists(i)) return;
        host().routineKinds()(i).setValue(MdOpt(i).Value());
        Synchronize(7);
    });
    SaveCheck.onClick = unlessSyncing([this] { d_.SaveCheck.setValue(SaveCheck.Value()); });
    SwapCheck.onClick = [this] { host().routineSwap().setValue(SwapCheck.Value()); };
    UndoMod.onClick = [this] { host().undoRoutineLine(); Synchronize(7); };
    PList.onClick = [this] { onPListClick(); };
    ActList.onClick = [this] { onActListClick(); };
    SpeedScroll.onChange = [this] {
        if (!TouchSyncing) d_.SpeedScroll.setValue(SpeedScroll.Value());
    };
    CalibLab.onClick = [this] { host().calibrationLabel(); };
    PicBut.onClick = [this] { d_.onPicButClick(); };
    CLab.on(&Label::onClick, [this](int i) {
        const platform::BusyWatch watch(tables().connection());
        onCLabClick(int16_t(i));
        TellBusyRead(watch, QStringLiteral("The call"));
    });
    HomeLab.onClick = [this] { host().homeLabel(); };
    PRHomeLab.onClick = [this] { host().partnerHomeLabel(); };
    CList.onClick = [this] { onCListClick(); };
    CmdLab.on(&Label::onClick, [this](int i) { onCmdLabClick(int16_t(i)); });
    DDDLab.on(&Label::onClick, [this](int i) {
        host().view3DLabel(int16_t(i));
        Synchronize(3);
    });
    VoiceStart.onClick = [this] {
        host().voiceStartClicked();
        Synchronize(5);
    };
    VoiceTab.on(&Label::onClick, [this](int i) {
        host().voiceTabClicked(int16_t(i));
        Synchronize(5);
    });
    TouchLab.onClick = [this] { onTouchLabClick(); };
    HelpBut.onClick = [this] { host().showHelp(900); };
    HelpLab.on(&Label::onClick, [this](int i) { host().showHelp(int16_t(HelpLab(i).Tag().toInt())); });
    TTab.on(&Label::onClick, [this](int i) { onTTabClick(int16_t(i)); });
    CNmeLab.onClick = [this] { onCNmeLabClick(); };
    CNList.onClick = [this] { onCNListClick(); };
    VNameLab.onClick = [this] { onVNameLabClick(); };
    AList.onClick = [this] { onAListClick(); };
    ANmeLab.onClick = [this] { ActList.setVisible(!ActList.Visible()); };
    // Keys: every typed key reaches the window first and is handled there (and goes no further).
    KeyPreview = true;
    onKeyPress = [this](int& key) { onFormKeyPress(key); };
    onKeyUp = [this](int&, int) { onFormKeyUp(); };
    for (platform::ui::ComboBox* c : {&FormGroup, &FormList}) c->onKeyPress = [](int& key) { key = 0; };
}

// ---- Own handlers --------------------------------------------------------------------------------

void Touch::onTTabClick(int16_t index) {
    if (TouchSyncing) return;
    switch (index) {
    case 0:
        FFrame.setHeight(Scaled(3150));
        TTab(0).setVisible(false);
        TTab(1).setVisible(true);
        break;
    case 1:
        FFrame.setHeight(Scaled(540));
        TTab(0).setVisible(true);
        TTab(1).setVisible(false);
        break;
    case 2:
        host().routineWindow(0);
        Synchronize(7);
        break;
    case 3:
        d_.onTTabClick(3);
        Synchronize(7);
        break;
    case 4:
    case 5:
        // The open options panel pushes the routine panel down: it covers no routine line.
        OptionsOpen = index == 4;
        OFrame.Move(OFrame.Left(), OFrame.Top(), Scaled(OptionsOpen ? 5000 : 3075), Scaled(OptionsOpen ? 1905 : 540));
        TTab(4).setVisible(!OptionsOpen);
        TTab(5).setVisible(OptionsOpen);
        layRoutinePanel();
        break;
    default: break;
    }
    if (QWidget* w = (index <= 1 ? FFrame : OFrame).widget()) w->raise();
}

void Touch::onCmdLabClick(int16_t index) {
    if (index == 2) {
        MdFrame.setVisible(false);
        ModList.setVisible(true);
    }
    if (index == 50) {
        host().stopRoutine();
        return;
    }
    host().commandLabel(index);
    // The routine panel, and the square's state too: a command that dances nothing (undo, reset,
    // a positioning) ends no call, so nothing else would copy its result back.
    Synchronize(7);
    Synchronize(9);
}

void Touch::onCLabClick(int16_t index) {
    if (!CLab.exists(index) || CLab(index).BackColor() == GreyedOut) return;
    d_.CallNode(CLab(index).Tag().toInt());
}

void Touch::onCListClick() {
    if (TouchSyncing) return;
    const int i = CList.ListIndex();
    if (i < 0) return;
    d_.CallWithActives(CList.ItemData(i));
    // A call another program's lock refused leaves no row picked: the list shows what it showed,
    // and the same row can be picked again once the lock has gone.
    if (ReadRefused()) {
        SyncScope quiet(TouchSyncing);
        CList.setListIndex(-1);
    }
}

void Touch::onActListClick() {
    const int i = ActList.ListIndex();
    if (TouchSyncing || i < 0) return;
    if (i > 0 && i < host().activesList().ListCount()) host().activesList().setListIndex(i);
    {
        SyncScope quiet(TouchSyncing);
        ActList.setListIndex(-1);
    }
    ActList.setVisible(false);
}

void Touch::onPListClick() {
    if (TouchSyncing || PList.ListCount() == 0) return;
    SyncScope quiet(TouchSyncing);
    PList.setListIndex(0);
}

void Touch::onTouchLabClick() {
    // The square floor reads its panels as it comes back: the database is held first, and under
    // another program's lock the touch floor stays (the action says why once).
    if (!HoldForAction(QStringLiteral("Patter"))) return;
    host().showSquare();
}

void Touch::onFormKeyPress(int& key) {
    if (key == 94 || key == 96) {
        VoiceKeyBlock = true;
        VoiceTab(0).setVisible(false);
        key = 0;
        return;
    }
    int k = key;
    host().typedKey(k);
    key = 0;
    Synchronize(2);
    if (QWidget* w = Target.widget()) w->setFocus();
}

void Touch::onFormKeyUp() {
    VoiceKeyBlock = false;
    VoiceTab(0).setVisible(true);
}

// The command reference: shows which control does a command that can also be spoken.
void Touch::onCNmeLabClick() {
    if (!CNList.Visible()) {
        for (int i = 0; i <= 4; ++i) VoiceTab(i).setTag(QString::number(VoiceTab(i).BackColor()));
        if (CNList.ListCount() == 0)
            for (const Reference& r : kReference) {
                CNList.AddItem(QString::fromLatin1(r.text));
                CNList.setItemData(CNList.NewIndex(), r.code);
            }
        CNList.setVisible(true);
        if (QWidget* w = CNList.widget()) w->raise();
        return;
    }
    CNList.setListIndex(0);
    CNList.setVisible(false);
}

void Touch::clearPointed() {
    MList.setBackColor(0xFFFFFF);
    for (int i = 0; i < CNList.ListCount(); ++i) {
        const int code = CNList.ItemData(i);
        if (code >= 0 && code < 100 && CmdLab.exists(code)) CmdLab(code).setBackColor(0xFFFFFF);
        else if (code >= 100 && code < 200 && VoiceTab.exists(code - 100))
            VoiceTab(code - 100).setBackColor(VoiceTab(code - 100).Tag().toUInt());
    }
}

void Touch::onCNListClick() {
    const int i = CNList.ListIndex();
    if (i < 0) return;
    clearPointed();
    const int code = CNList.ItemData(i);
    if (code == -1) CNList.setVisible(false);
    else if (code == 200 || code == 201) MList.setBackColor(Pointed);
    else if (code >= 100 && code < 200 && VoiceTab.exists(code - 100)) VoiceTab(code - 100).setBackColor(Pointed);
    else if (code >= 0 && code < 100 && CmdLab.exists(code)) CmdLab(code).setBackColor(Pointed);
}

// The actives voice commands: a reference of what can be said.
void Touch::onVNameLabClick() {
    if (AList.Visible()) {
        AList.setVisible(false);
        return;
    }
    if (AList.ListCount() == 0) {
        platform::ui::ListItems rows;
        rows.add(QStringLiteral("                 -CLOSE-"));
        rows.add(QStringLiteral("ACTIVES VOICE COMMANDS"));
        platform::TableCursor calls(QStringLiteral("SELECT * FROM Calls WHERE CGroup = 12 ORDER BY CallID;"));
        calls.setConnection(tables().connection());
        calls.Refresh();
        for (; !calls.isEOF(); calls.MoveNext()) {
            const QString spoken = calls.text(QStringLiteral("Spk"));
            if (spoken.isEmpty()) continue;
            rows.setData(rows.add(spoken), calls.field(QStringLiteral("CallID")).toInt());
        }
        // Commands that could not be read for another program's lock: the list stays closed and
        // is read at the next click (the action says once what could not be read).
        if (ReadBlocked()) return;
        AList.SetItems(rows);
    }
    AList.setVisible(true);
    if (QWidget* w = AList.widget()) w->raise();
}

void Touch::onAListClick() {
    const int i = AList.ListIndex();
    if (TouchSyncing || i < 0 || i > 1) return;
    {
        SyncScope quiet(TouchSyncing);
        AList.setListIndex(-1);
    }
    AList.setVisible(false);
}

// ---- What the square floor writes here ------------------------------------------------------------

namespace {

// A row of the call list in its parts: the name, the blanks that pad it to the key column, the key
// text and the row's trailing blanks. A row of one column (the spoken names) has no key.
struct RowParts {
    QString name, key, tail;
};

RowParts SplitRow(const QString& text) {
    int end = static_cast<int>(text.size());
    while (end > 0 && text[end - 1] == u' ') --end;
    const QString body = text.left(end);
    const int gap = static_cast<int>(body.lastIndexOf(QLatin1String("  ")));
    if (gap < 0) return {text, QString(), QString()};
    int start = gap;
    while (start > 0 && body[start - 1] == u' ') --start;
    return {body.left(start), body.mid(gap + 2), text.mid(end)};
}

// The rows come padded to the key column of the options panel's list, whose type is smaller: on
// the touch floor the key column is set again in the touch list's own type, so that the key texts
// end inside the list (a name too long for the column keeps one blank before its key).
std::vector<QString> FittedRows(const std::vector<console::ListRow>& rows, QWidget* w) {
    std::vector<QString> out;
    out.reserve(rows.size());
    if (!w) {
        for (const console::ListRow& row : rows) out.push_back(row.text);
        return out;
    }
    const QFontMetrics fm(w->font());
    const int room = w->width() - 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) -
                     w->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - fm.horizontalAdvance(u' ') * 2;
    std::vector<RowParts> parts;
    int widestKey = 0;
    for (const console::ListRow& row : rows) {
        parts.push_back(SplitRow(row.text));
        if (!parts.back().key.isEmpty()) widestKey = std::max(widestKey, fm.horizontalAdvance(parts.back().key + parts.back().tail));
    }
    const int column = room - widestKey, blank = std::max(1, fm.horizontalAdvance(u' '));
    for (const RowParts& p : parts) {
        if (p.key.isEmpty()) {
            out.push_back(p.name + p.tail);
            continue;
        }
        const int blanks = std::max(1, (column - fm.horizontalAdvance(p.name) + blank - 1) / blank);
        out.push_back(p.name + QString(blanks, u' ') + p.key + p.tail);
    }
    return out;
}

}  // namespace

void Touch::ShowCallList(const std::vector<console::ListRow>& rows) {
    SyncScope quiet(TouchSyncing);
    CList.Clear();
    const std::vector<QString> texts = FittedRows(rows, CList.widget());
    for (size_t i = 0; i < rows.size(); ++i) {
        CList.AddItem(texts[i]);
        CList.setItemData(CList.NewIndex(), rows[i].number);
    }
    if (CList.Visible() && isVisible()) CList.SetFocus();
}

void Touch::ShowGetOuts(const engine::TouchLabels& labels) {
    for (int i = 0; i < 4; ++i) {
        CLab(i).setBackColor(labels.clab[i].colour);
        CLab(i).setTag(labels.clab[i].tag);
    }
    HomeLab.setBackColor(labels.home.colour);
    HomeLab.setTag(labels.home.tag);
    PRHomeLab.setBackColor(labels.prHome.colour);
    PRHomeLab.setTag(labels.prHome.tag);
}

void Touch::ShowFrame() {
    if (CurrentFloor != 5) return;
    const double s = ScaleFactor;
    SPic.PaintPicture(d_.SPic.Image(), 0, 0, 5000 * s, 5000 * s);
    XShape.setVisible(d_.XShape.Visible());
}

// ---- The copy back --------------------------------------------------------------------------------

void Touch::Synchronize(int16_t mode) {
    if (!built_) return;
    SyncScope syncing(TouchSyncing);
    switch (mode) {
    case 0: {
        d_.ChkOut(int16_t(d_.FormList.Tag().toInt()));
        syncActives();
        syncKeys();
        syncView();
        syncLevels();
        syncVoice();
        syncSpeed();
        syncRoutines();
        syncSquare();
        ShowFrame();
        break;
    }
    case 1: syncActives(); break;
    case 2: syncKeys(); break;
    case 3: syncView(); break;
    case 4: syncLevels(); break;
    case 5: syncVoice(); break;
    case 6: syncSpeed(); break;
    case 7: syncRoutines(); break;
    case 9: syncSquare(); break;
    default: break;
    }
}

void Touch::syncActives() {
    for (int i = 0; i <= 16; ++i)
        if (d_.ActLab.exists(i)) CopyLook(ActLab(i), d_.ActLab(i));
    CopyLook(ArkLab, d_.ArkLab);
}

void Touch::syncKeys() {
    for (int i = 0; i <= 2; ++i)
        if (d_.KLab.exists(i)) CopyLook(KLab(i), d_.KLab(i), true);
}

void Touch::syncView() {
    for (int i = 0; i <= 7; ++i)
        if (d_.VLab.exists(i)) CopyLook(VLab(i), d_.VLab(i));
    GRCheck.setValue(d_.GRCheck.Value());
    BWCheck.setValue(d_.BWCheck.Value());
    for (int i = 0; i <= 3; ++i)
        if (d_.SclLab.exists(i)) CopyLook(SclLab(i), d_.SclLab(i));
    DDDLab(0).setVisible(ViewMode != 0);
    DDDLab(1).setVisible(ViewMode == 0);
}

void Touch::syncLevels() {
    for (int k : {1, 2, 3, 4, 7, 8})
        if (const std::optional<bool> ticked = d_.callPanel->LevelBox(static_cast<int16_t>(k))) RCheck(k).setValue(*ticked ? 1 : 0);
    ACheck.setValue(d_.callPanel->SmartCallsOn() ? 1 : 0);
    KCheck.setValue(d_.callPanel->VoiceNamesOn() ? 1 : 0);
}

void Touch::LayOutPanels() {
    OFrame.Move(OFrame.Left(), OFrame.Top(), Scaled(OptionsOpen ? 5000 : 3075), Scaled(OptionsOpen ? 1905 : 540));
    TTab(4).setVisible(!OptionsOpen);
    TTab(5).setVisible(OptionsOpen);
    FFrame.setHeight(Scaled(TTab(1).Visible() ? 3150 : 540));
    layRoutinePanel();
}

// The routine panel below the options panel (folded or open), its routine list below the voice
// panel when that shows; the lists end at the panel's foot.
void Touch::layRoutinePanel() {
    const double s = ScaleFactor;
    const double pushed = OptionsOpen ? 1905 - 540 : 0;
    MFrame.Move(MFrame.Left(), std::trunc((720 + pushed) * s), MFrame.Width(), std::trunc((6700 - pushed) * s));
    const bool voice = VoiceState != 0;
    MList.Move(MList.Left(), std::trunc((voice ? 2190 : 630) * s), MList.Width(),
               std::trunc(((voice ? 4350 : 5790) - pushed) * s));
    PList.Move(PList.Left(), PList.Top(), PList.Width(), std::trunc((1740 - pushed) * s));
}

void Touch::syncVoice() {
    const double s = ScaleFactor;
    const bool on = VoiceState != 0;
    VoiceFrame.setVisible(on);
    const double top = on ? 1800 : 180;
    for (Label* l : {&BeatLab, &CmdLab(9), &CmdLab(16), &CmdLab(17), &TTab(2), &TTab(3), &UndoMod})
        l->setTop(std::trunc(top * s));
    layRoutinePanel();
    const platform::ui::Label& voiceStart = host().voiceStart();
    const platform::ui::ListBox& waitList = host().voiceWaitList();
    platform::ui::ControlArray<platform::ui::Label>& voiceTabs = host().voiceTabs();
    VoiceStart.setBackColor(voiceStart.BackColor());
    VoiceStart.setToolTipText(voiceStart.ToolTipText());
    if (on) {
        CopyItems(WaitList, waitList);
        for (int i = 0; i <= 4; ++i) {
            if (!voiceTabs.exists(i)) continue;
            CopyLook(VoiceTab(i), voiceTabs(i), true);
            VoiceTab(i).setToolTipText(voiceTabs(i).ToolTipText());
        }
    }
    WaitList.setListIndex(waitList.ListIndex());
    HelpBut.setVisible(!on);
}

void Touch::syncSpeed() {
    SpeedScroll.setMin(d_.SpeedScroll.Min());
    SpeedScroll.setMax(d_.SpeedScroll.Max());
    SpeedScroll.setValue(d_.SpeedScroll.Value());
    CalibLab.setVisible(d_.CalibLab.Visible());
    SpeedLab.setCaption(d_.SpeedLab.Caption());
    SpeedLab.setForeColor(d_.SpeedLab.ForeColor());
}

void Touch::syncRoutines() {
    // 1. The routine list and what goes with it.
    CopyItems(MList, d_.MList);
    MList.setBackColor(d_.MList.BackColor());
    const int a = d_.MList.ListIndex();
    ModNameLab.setCaption(d_.ModNameLab.Caption());
    BeatLab.setCaption(d_.BeatLab.Caption());
    SaveCheck.setValue(d_.SaveCheck.Value());
    SShape.setVisible(d_.SShape.Visible());
    // 2. The coming lines scrolled into view.
    const int n = MList.ListCount();
    if (a < 0) {
        if (n > 0) {
            MList.setListIndex(n - 1);
            MList.setListIndex(-1);
        }
    } else {
        if (a < n - 4) MList.setListIndex(a + 5);
        MList.setListIndex(a);
    }
    // 3. The panel's width follows the square's (its library beside the routine when wide). While
    // the touch floor is current the square's panel is 3075 narrow and 6135 wide.
    const bool wide = d_.MFrame.Width() > 3500 * ScaleFactor;
    MFrame.setWidth(std::trunc((wide ? 6135 : 3075) * ScaleFactor));
    TTab(2).setVisible(wide);
    TTab(3).setVisible(!wide);
    if (wide) {
        if (QWidget* w = MFrame.widget()) w->raise();
    }
    for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
             &MdOpt(0), &MdOpt(1), &MdCheck(2), &MdCheck(3), &MdCheck(4), &PList})
        c->setVisible(wide);
    ModList.setVisible(wide && !MdFrame.Visible());
    // 4. The library and the preview.
    const platform::ui::ListBox& library = host().routineLibrary();
    const platform::ui::ListBox& preview = host().routinePreview();
    CopyItems(ModList, library);
    ModList.setListIndex(library.ListIndex());
    CopyItems(PList, preview);
    PList.setBackColor(preview.BackColor());
    // 5. The filters and the kind of routines.
    platform::ui::ControlArray<platform::ui::CheckBox>& filters = host().routineFilters();
    platform::ui::ControlArray<platform::ui::OptionButton>& kinds = host().routineKinds();
    for (int i = 2; i <= 4; ++i)
        if (filters.exists(i)) MdCheck(i).setValue(filters(i).Value());
    for (int i = 0; i <= 1; ++i)
        if (kinds.exists(i)) MdOpt(i).setValue(kinds(i).Value());
    // 6. LOAD, APP, INS show while the square's have a routine to offer.
    for (int i : {11, 12, 13}) {
        if (!d_.CmdLab.exists(i)) continue;
        CmdLab(i).setBackColor(d_.CmdLab(i).BackColor());
        CmdLab(i).setVisible(wide && !d_.CmdLab(i).Tag().isEmpty());
    }
    // 7. "Swap" shows exactly when "INS" is hidden.
    SwapCheck.setVisible(wide && !CmdLab(13).Visible());
}

void Touch::syncSquare() {
    CopyItems(FormGroup, d_.FormGroup);
    FormGroup.setListIndex(d_.FormGroup.ListIndex());
    CopyItems(FormList, d_.FormList);
    FormList.setListIndex(d_.FormList.ListIndex());
    for (int i = 0; i <= 5; ++i)
        if (d_.RotLab.exists(i)) CopyLook(RotLab(i), d_.RotLab(i));
    for (int i = 1; i <= 4; ++i) {
        if (d_.BLab.exists(i)) CopyLook(BLab(i), d_.BLab(i));
        if (d_.GLab.exists(i)) CopyLook(GLab(i), d_.GLab(i));
        if (d_.AHLab.exists(i)) CopyLook(AHLab(i), d_.AHLab(i));
        if (d_.ASLab.exists(i)) CopyLook(ASLab(i), d_.ASLab(i));
    }
    for (int i = 0; i <= 3; ++i)
        if (d_.FlipLab.exists(i)) CopyLook(FlipLab(i), d_.FlipLab(i));
    for (int i = 1; i <= 6; ++i)
        if (d_.ArrLab.exists(i)) CopyLook(ArrLab(i), d_.ArrLab(i));
    for (int i = 1; i <= 5; ++i)
        if (d_.MemLab.exists(i)) CopyLook(MemLab(i), d_.MemLab(i));
    CopyLook(VorlaxLab, d_.VorlaxLab, true);
}
