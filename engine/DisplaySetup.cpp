// Display: building the window - its controls, their places at 100 % scale, the handlers and the
// engine's hooks - and the set-up run once before its first use.
#include "engine/Display.h"

#include "engine/FloorHost.h"
#include "engine/SquareState.h"
#include "engine/Symbols.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"
#include "shell/ScaleLayout.h"
#include "shell/StartupRules.h"

using platform::ui::Label;

namespace {

void Place(platform::ui::Control& c, double left, double top, double width, double height) {
    c.Move(left, top, width, height);
}

// A flat clickable label of the panels: centred caption, thin border, the given colour.
void Flat(Label& l, const QString& caption, double l0, double t0, double w, double h, uint32_t colour = 0xFFFFFF) {
    l.setCaption(caption);
    l.setAlignment(2);
    l.setBorderStyle(1);
    l.setBackColor(colour);
    l.setFontSize(7);
    Place(l, l0, t0, w, h);
}

void Heading(Label& l, const QString& caption, double l0, double t0, double w) {
    l.setCaption(caption);
    l.setBackStyle(0);
    l.setFontSize(7);
    l.setFontBold(true);
    Place(l, l0, t0, w, 210);
}

}  // namespace

Display::Display(const engine::FloorGeometry& geometry)
    : platform::ui::Form(nullptr, platform::ui::TypeFace::Narrow), floor(geometry) {
    buildControls();
    wireEngine();
}

Display::~Display() = default;

void Display::buildControls() {
    setCaption(QStringLiteral("Square"));
    setBackColor(0xF0F0F0);
    Move(0, 0, 12075, 8640);

    // ---- Formation panel with the state panel ---------------------------------------------------
    FFrame.setCaption(QStringLiteral("FORMATION"));
    FFrame.setBackColor(0xF0F0F0);
    Place(FFrame, 45, 60, 4200, 2580);
    FormGroup.setStyle(2);
    Place(FormGroup, 90, 240, 1950, 315);
    FormList.setStyle(2);
    Place(FormList, 2100, 240, 2010, 315);
    FCheck.setCaption(QStringLiteral("A-Z"));
    FCheck.setFontSize(7);
    Place(FCheck, 3200, 15, 600, 210);
    Flat(TTab(1), QStringLiteral("\u25B2"), 3870, 15, 270, 195, 0xF0F0F0);
    TTab(1).setToolTipText(QStringLiteral("FOLD THE FORMATION PANEL"));
    Flat(TTab(0), QStringLiteral("\u25BC"), 3870, 15, 270, 195, 0xF0F0F0);
    TTab(0).setToolTipText(QStringLiteral("UNFOLD THE FORMATION PANEL"));
    TTab(0).setVisible(false);

    const double rowTop = 660, row = 225, h = 210, x0 = 1980;
    for (int k = 1; k <= 6; ++k) {
        const engine::ArrangementLabel& a = engine::ArrangementLabelAt(k);
        Flat(ArrLab(k), QString::fromLatin1(a.caption), 90, rowTop + a.top, 870, h);
        ArrLab(k).setTag(QString::fromLatin1(a.tag));
        ArrLab(k).setToolTipText(QString::fromLatin1(a.tip));
    }
    const char* heads[] = {"BS. ROT.", "GS. ROT.", "BS. SEQU.", "GS. SEQU.", "HD. BS. w/", "SD. GS. w/", "FLIP", "MEM"};
    for (int r = 0; r < 7; ++r) Heading(StHeadLab(r), QString::fromLatin1(heads[r]), 1050, rowTop + r * row, 900);
    const char* rot[] = {"OFF", "IN", "OUT", "IN", "OUT", "OFF"};
    const char* rotTips[] = {"BOYS OFF SEQUENCE",  "BOYS IN SEQUENCE",      "BOYS OUT OF SEQUENCE",
                             "GIRLS IN SEQUENCE",  "GIRLS OUT OF SEQUENCE", "GIRLS OFF SEQUENCE"};
    const int rotSlot[] = {2, 0, 1, 0, 1, 2};
    for (int n = 0; n < 6; ++n) {
        Flat(RotLab(n), QString::fromLatin1(rot[n]), x0 + rotSlot[n] * 450, rowTop + (n < 3 ? 0 : row), 420, h);
        RotLab(n).setToolTipText(QString::fromLatin1(rotTips[n]));
    }
    Flat(OffBLab, QStringLiteral("B"), x0 + 3 * 450, rowTop, 240, h, OffShown);
    Flat(OffGLab, QStringLiteral("G"), x0 + 3 * 450, rowTop + row, 240, h, OffShown);
    const char* spot[] = {"1st", "2nd", "3d", "4th"};
    for (int n = 1; n <= 4; ++n) {
        Flat(BLab(n), QString::number(n), x0 + (n - 1) * 330, rowTop + 2 * row, 300, h);
        BLab(n).setToolTipText(QStringLiteral("BOY 1 IN %1 SPOT").arg(QLatin1String(spot[n - 1])));
        Flat(GLab(n), QString::number(n), x0 + (n - 1) * 330, rowTop + 3 * row, 300, h);
        GLab(n).setToolTipText(QStringLiteral("GIRL 1 IN %1 SPOT").arg(QLatin1String(spot[n - 1])));
    }
    const char* part[] = {"PART", "RH", "OPP", "CORN"};
    const char* partTip[] = {"PARTNERS", "RH LADIES", "OPPOSITES", "CORNERS"};
    for (int n = 1; n <= 4; ++n) {
        Flat(AHLab(n), QString::fromLatin1(part[n - 1]), x0 + (n - 1) * 530, rowTop + 4 * row, 500, h);
        AHLab(n).setToolTipText(QStringLiteral("HEAD BOYS WITH ") + QLatin1String(partTip[n - 1]));
        Flat(ASLab(n), QString::fromLatin1(part[n - 1]), x0 + (n - 1) * 530, rowTop + 5 * row, 500, h);
        ASLab(n).setToolTipText(QStringLiteral("SIDE BOYS WITH ") + QLatin1String(partTip[n - 1]));
    }
    const char* flip[] = {"S", "E", "N", "W"};
    const char* flipTip[] = {"#1 SPOT IS SOUTH", "#1 SPOT IS EAST", "#1 SPOT IS NORTH", "#1 SPOT IS WEST"};
    for (int n = 0; n < 4; ++n) {
        Flat(FlipLab(n), QString::fromLatin1(flip[n]), x0 + n * 330, rowTop + 6 * row, 300, h);
        FlipLab(n).setToolTipText(QString::fromLatin1(flipTip[n]));
    }
    Flat(MemLab(0), QStringLiteral("MEM"), 1050, rowTop + 7 * row, 900, h, 0xF0F0F0);
    MemTip[0] = QStringLiteral("CLICK TO MEMORIZE FASR / RIGHT-CLICK TO ERASE");
    MemLab(0).setToolTipText(MemTip[0]);
    for (int n = 1; n <= 4; ++n) {
        Flat(MemLab(n), QString::number(n), x0 + (n - 1) * 330, rowTop + 7 * row, 300, h);
        MemTip[n] = MemTip[0];
        MemLab(n).setToolTipText(MemTip[n]);
    }
    Flat(VorlaxNmeLab, QStringLiteral("Vorlax"), 90, rowTop + 6 * row + 60, 870, h, 0xF0F0F0);
    Flat(VorlaxLab, QString(), 90, rowTop + 7 * row, 870, h, NotApplicable);

    // ---- Actives panel ----------------------------------------------------------------------------
    AFrame.setCaption(QStringLiteral("ACTIVES"));
    AFrame.setBackColor(0xF0F0F0);
    Place(AFrame, 4290, 60, 1410, 2085);
    const double ax = 60, aw = 630, ah = 170, astep = 180, atop = 210;
    Flat(ActLab(0), engine::ActCaption(0), ax, atop, aw, ah, Selected);
    Flat(ArkLab, QStringLiteral("ARKY"), ax + aw + 30, atop, aw, ah);
    ArkLab.setToolTipText(QStringLiteral("ARRANGEMENT DIGIT IGNORED FOR THE NEXT CALL"));
    const int pairs[8][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16}};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 2; ++c) {
            const int b = pairs[r][c];
            Flat(ActLab(b), engine::ActCaption(b), ax + c * (aw + 30), atop + (r + 1) * astep, aw, ah);
        }
    // The buttons are 170 twips high: a 7-point caption is cut off at 100 %, 6 points fit.
    for (int b = 0; b <= 16; ++b) ActLab(b).setFontSize(6);
    ArkLab.setFontSize(6);
    // KLab lies on the window itself, not on AFrame: the panel's left and top are added.
    Flat(KLab(0), QStringLiteral("ALL"), 4290 + ax, 60 + atop + 9 * astep + 10, 2 * aw + 30, ah + 20, 0xF0F0F0);
    KLab(0).setAlignment(0);

    // ---- View panel (beneath the folded formation panel) -----------------------------------------
    VFrame.setCaption(QStringLiteral("VIEW"));
    VFrame.setBackColor(0xF0F0F0);
    Place(VFrame, 2370, 1020, 1875, 1125);
    const char* views[] = {"NORM", "1", "2", "3", "4", "5", "REST", "R"};
    const double vx[] = {60, 540, 765, 990, 1215, 1440, 60, 540};
    const double vw[] = {450, 195, 195, 195, 195, 195, 450, 195};
    for (int i = 0; i < 8; ++i)
        Flat(VLab(i), QString::fromLatin1(views[i]), vx[i], i < 6 ? 210 : 420, vw[i], 180, i == 0 ? Selected : Available);
    Flat(ColTab, QStringLiteral("COL"), 765, 420, 420, 180, 0xE0FFFF);
    ColTab.setTag(QStringLiteral("1"));
    BWCheck.setCaption(QStringLiteral("B/W"));
    BWCheck.setFontSize(7);
    Place(BWCheck, 1215, 410, 600, 200);
    GRCheck.setCaption(QStringLiteral("GREY"));
    GRCheck.setFontSize(7);
    Place(GRCheck, 60, 630, 700, 200);
    const char* scl[] = {"100", "125", "150", "175"};
    for (int i = 0; i < 4; ++i) Flat(SclLab(i), QString::fromLatin1(scl[i]), 765 + i * 270, 630, 255, 180);
    SpeedScroll.setMin(startup::DialMin);
    SpeedScroll.setMax(startup::DialMax);
    SpeedScroll.setLargeChange(5);
    SpeedScroll.setValue(startup::DialDefault);
    Place(SpeedScroll, 60, 855, 1035, 195);
    // White (or the cap colour) on a dark ground, as the main frame's speed rule colours it.
    Flat(SpeedLab, QStringLiteral("128 BPM"), 1125, 855, 690, 195, 0x404040);
    SpeedLab.setForeColor(0xFFFFFF);
    // Shown until the dial has been calibrated once: in the panel's caption row.
    Flat(CalibLab, QStringLiteral("Calibrate"), 1035, 0, 780, 195, 0xE0FFFF);
    VFrame.setVisible(false);   // beneath the unfolded formation panel

    // ---- Routine frame ------------------------------------------------------------------------------
    MFrame.setCaption(QStringLiteral("ROUTINE"));
    MFrame.setBackColor(0xF0F0F0);
    Place(MFrame, 45, 2700, 2280, 5820);
    ModNameLab.setFontSize(7);
    ModNameLab.setFontBold(true);
    ModNameLab.setBackStyle(0);
    Place(ModNameLab, 90, 210, 1700, 210);
    BeatLab.setFontSize(7);
    BeatLab.setAlignment(1);
    BeatLab.setBackStyle(0);
    Place(BeatLab, 1800, 210, 420, 210);
    Place(MList, 90, 450, 2100, 4560);   // ends above the check box and the two command rows
    MList.setBackColor(0xFFFFFF);
    MList.setFontSize(7);
    // A routine line shows its first 60 characters (the record follows them): a long one, the
    // formation and group the routine starts from, is set smaller to show whole.
    MList.setWholeColumns(60);
    SShape.setShape(platform::ui::Shape::Circle);
    SShape.setFillStyle(0);
    SShape.setFillColor(0x4040E0);
    SShape.setBorderStyle(0);
    SShape.setVisible(false);
    Place(SShape, 2060, 5540, 120, 120);
    SaveCheck.setCaption(QStringLiteral("ASK TO SAVE"));
    SaveCheck.setFontSize(7);
    Place(SaveCheck, 90, 5030, 1500, 210);

    // ---- Floor ----------------------------------------------------------------------------------------
    Place(SPic, 2400, 2700, 4995, 4995);
    SPic.setBackColor(0xEAF1F4);
    SPic.Cls();
    XShape.setBorderColor(0x8080FF);
    XShape.setBorderWidth(4);
    XShape.setVisible(false);
    Place(XShape, 0, 0, 4995, 4995);
    FrameMarker.setBorderColor(0xD0EFFF);
    FrameMarker.setBorderWidth(3);
    FrameMarker.setVisible(false);
    Place(FrameMarker, 30, 30, 4935, 4935);

    KFrame.setBackColor(0xF0F0F0);
    Place(KFrame, 2370, 7770, 5025, 735);
    PicBut.setCaption(QStringLiteral("P"));
    PicBut.setToolTipText(QStringLiteral("COPY THE DANCE FLOOR TO THE CLIPBOARD"));
    Place(PicBut, 4600, 150, 330, 330);

    GlMessage.setVisible(false);
    DCol.setVisible(false);
    VoiceMessage.setVisible(false);

    SysTimer.setInterval(5);
    SysTimer.setEnabled(false);
    for (platform::Timer* t : {&ETimer, &NTimer, &WTimer, &MTimer, &AppTimer}) {
        t->setEnabled(false);
        t->setInterval(10);
    }

    // ---- Handlers ----------------------------------------------------------------------------------
    FormGroup.onClick = [this] { onFormGroupClick(); };
    FormList.onClick = [this] { onFormListClick(); };
    FormGroup.onKeyPress = [](int& key) { key = 0; };   // chosen with the mouse only
    FormList.onKeyPress = [](int& key) { key = 0; };
    FCheck.onClick = [this] { onFCheckClick(); };
    TTab.on(&Label::onClick, [this](int i) { onTTabClick(static_cast<int16_t>(i)); });
    ArrLab.on(&Label::onClick, [this](int i) { onArrLabClick(static_cast<int16_t>(i)); });
    RotLab.on(&Label::onClick, [this](int i) { onRotLabClick(static_cast<int16_t>(i)); });
    BLab.on(&Label::onClick, [this](int i) { onBLabClick(static_cast<int16_t>(i)); });
    GLab.on(&Label::onClick, [this](int i) { onGLabClick(static_cast<int16_t>(i)); });
    AHLab.on(&Label::onClick, [this](int i) { onAHLabClick(static_cast<int16_t>(i)); });
    ASLab.on(&Label::onClick, [this](int i) { onASLabClick(static_cast<int16_t>(i)); });
    FlipLab.on(&Label::onClick, [this](int i) { onFlipLabClick(static_cast<int16_t>(i)); });
    MemLab.on(&Label::onClick, [this](int i) { onMemLabClick(static_cast<int16_t>(i)); });
    MemLab.on(&Label::onMouseDown, [this](int i, int button, int, double, double) {
        onMemLabMouseDown(static_cast<int16_t>(i), button);
    });
    VorlaxLab.onClick = [this] { onVorlaxLabClick(); };
    VorlaxNmeLab.onClick = [this] { onVorlaxNmeLabClick(); };
    ActLab.on(&Label::onClick, [this](int i) { onActLabClick(static_cast<int16_t>(i)); });
    ArkLab.onClick = [this] { onArkLabClick(); };
    PicBut.onClick = [this] { onPicButClick(); };
    SysTimer.onTimer = [this] { onSysTimerTimer(); };
    ETimer.onTimer = [this] { onETimerTimer(); };
    NTimer.onTimer = [this] { onNTimerTimer(); };
    WTimer.onTimer = [this] { onWTimerTimer(); };
}

// The engine reaches the window's operations through its hooks.
void Display::wireEngine() {
    engine::FloorHooks& h = floor.hooks;
    h.VBeep = [this](int16_t mode) { VBeep(mode); };
    h.MarkCLab = [this](int16_t mode) { callPanel->MarkCLab(mode); };
    h.EndPrep = [this](int16_t id) { EndPrep(id); };
    h.GetFormation = [this](int16_t id) { GetFormation(id); };
    h.FlipClick = [this](int16_t flip) { FlipClick(flip); };
    h.SetFormListTag = [this](int16_t id) { FormList.setTag(QString::number(id)); };
    h.ArrRev = [this](int16_t mode) { ArrRev(mode); };
    h.StartTimer = [this] { StartTimer(); };
    h.StartNextCallTimer = [this] { NTimer.setEnabled(true); };
    h.GetTurn = [this](int16_t turn, int16_t id) { GetTurn(turn, id); };
    h.BlockFilter = [this](int callID) { return callPanel->OfferedBlocks(callID); };
    h.SameDancers = [this](int16_t code) { return engine::SameDancerCodes(code, engine::RoleDancersOf(actives)); };
    for (int k = 1; k <= Dancers(); ++k) floor.DancerX[k] = -1000;   // parked until the first formation
}

// Display::LoadForm: the set-up, run once.
void Display::LoadForm() {
    if (loaded_) return;
    loaded_ = true;
    FormsLoaded[0] = u'1';
    BusyState = 0;
    for (int k = 1; k <= Dancers(); ++k) floor.DancerX[k] = -1000;   // parked until the first formation
    // The parts' controls (command router, lists, routine panel, modes, typing panel), then the
    // level panels and the generic panel; the level panels get their places here too.
    engine::Raise(events.building);
    callPanel->BuildCallPanels();
    BuildGenericPanel();
    engine::Raise(events.callPanelsBuilt);   // the call labels' places from table Fields
    SuppressEvents = -1;
    ListFGroups(1);
    callPanel->BuildOptionsPanel();
    FormList.setListIndex(-1);
    callPanel->SetUpCallLabs();
    callPanel->NarrowMSPanel();
    ListSForms(0);
    SuppressEvents = 0;
    engine::Raise(events.listsRead);   // the actives shortcuts, measured with the options panel's SizeLab
    engine::Raise(events.viewColoursWanted, int16_t(0));
    callPanel->SetCMode(0);
    ModNameLab.setCaption(QStringLiteral("New Routine"));
    engine::Raise(events.loaded);   // the 3D view, the voice link, the session
    if (modes().SpeechOn) host->LoadSpeakList();
    // Scale: everything above is placed at 100 %. That layout is stored as the base layout; then
    // the stored size (option 14; without the row the size stays) enlarges the window.
    host->ScaleSave(1);
    auto& opt = host->OptData();
    opt.setRecordSource("Options");
    opt.Refresh();
    opt.FindFirst("OptID = 14");
    if (!opt.NoMatch()) {
        ScaleFactor = scaling::factorOfOption(opt.field("Value").toInt());
        host->TickScale(ScaleFactor);
    }
    if (ScaleFactor > 1) host->ScaleUp(1);
    host->ScaleLabel();
}

// ---- The square's answers to what differs between the floors ------------------------------------

platform::TableCursor& Display::FormCursor() { return host->FmData(); }
platform::TableCursor& Display::MoveCursor() { return host->MvData(); }
void Display::OpenFormation(int16_t FormID) { host->FormOpen(FormID); }
void Display::OpenMove(int32_t MvID) { host->MoveOpen(MvID); }
engine::FormationRecord Display::ReadFormationRow(const platform::TableCursor& cursor) const {
    return engine::ReadFormation(cursor);
}
QString Display::GroupQuery() const {
    return FCheck.Value() == 1 ? QStringLiteral("SELECT * FROM FormGroups WHERE Index < 49 or Index > 50 ORDER BY Name;")
                               : QStringLiteral("SELECT * FROM FormGroups WHERE Index < 49 or Index > 50 ORDER BY Index;");
}
QString Display::BeatsOf(const platform::TableCursor& call) const { return call.text("Beats"); }
const QImage& Display::FloorBackground() const { return engine::symbols().BackGrd(); }
