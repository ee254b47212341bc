// PrintFrame: set-up, docking and layouts, the routine list and its filters, the preview and the
// load onto the floor.
#include "routines/PrintFrame.h"

#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "routines/RoutineLibrary.h"
#include "routines/PrintFrameHost.h"
#include "routines/RoutinePanel.h"
#include "shell/database/BusyRead.h"
#include "shell/database/Tables.h"
#include "routines/RoutineText.h"
#include "shell/Globals.h"
#include "shell/ScaleLayout.h"
#include "platform/ui/Placement.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QtGlobal>

#include <QSet>

#include <cmath>
#include <set>
#include <utility>

namespace {
using routines::LibrarySource;




double TouchOffset() { return CurrentFloor == 5 ? std::nearbyint(900 * ScaleFactor) : 0.0; }

// Removes neighbouring equal texts (a sorted box lists them together), keeping the first entry.
void DropRepeats(platform::ui::ComboBox& box) {
    for (int i = box.ListCount() - 1; i >= 2; --i)
        if (box.List(i) == box.List(i - 1)) box.RemoveItem(i);
}

void ResetFilterBox(platform::ui::ComboBox& box) {
    box.Clear();
    box.AddItem(QStringLiteral(" ANY"));
    box.setItemData(box.NewIndex(), 0);
}
}  // namespace

PrintFrame::PrintFrame(std::unique_ptr<routines::PrintFrameHost> host)
    : platform::ui::Form(nullptr, platform::ui::TypeFace::Narrow), host_(std::move(host)) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setCaption(QStringLiteral("ROUTINES EDITOR"));
    setBackColor(0xE0E0E0);

    auto caption = [](Label& l, const QString& text, double x, double y, double w) {
        l.setCaption(text);
        l.setFontSize(7);
        l.setBackStyle(0);
        l.Move(x, y, w, 195);
    };
    auto flat = [](Label& l, const QString& text, const QString& tip, double x, double y, double w) {
        l.setCaption(text);
        l.setToolTipText(tip);
        l.setFontSize(7);
        l.setAlignment(2);
        l.setBorderStyle(1);
        l.setBackColor(Grey);
        l.Move(x, y, w, 240);
    };

    // The list part.
    for (int i = 0; i <= 1; ++i) SOpt(i).setFontSize(7);
    for (int i = 0; i <= 2; ++i) COpt(i).setFontSize(7);
    for (int i = 1; i <= 3; ++i) SMOpt(i).setFontSize(7);
    KindFrame.setBorderStyle(0);
    SourceFrame.setBorderStyle(0);
    KindFrame.Move(60, 0, 1720, 480);
    SOpt(0).setCaption(QStringLiteral("Square"));
    SOpt(0).Move(60, 180, 760, 240);
    SOpt(1).setCaption(QStringLiteral("Rectangle"));
    SOpt(1).Move(800, 180, 900, 240);
    SourceFrame.Move(1800, 0, 2640, 480);
    COpt(0).setCaption(QStringLiteral("Custom"));
    COpt(0).Move(60, 180, 820, 240);
    COpt(1).setCaption(QStringLiteral("Samples"));
    COpt(1).Move(880, 180, 860, 240);
    COpt(2).setCaption(QStringLiteral("Choreo"));
    COpt(2).Move(1740, 180, 860, 240);

    caption(FilterLab(0), QStringLiteral("Program"), 60, 540, 1200);
    CGroup(0).setStyle(2);
    CGroup(0).Move(60, 735, 1200, 300);
    caption(FilterLab(1), QStringLiteral("Type"), 1320, 540, 1400);
    MGroup(0).setStyle(2);
    MGroup(0).Move(1320, 735, 1400, 300);
    caption(FilterLab(2), QStringLiteral("Tag"), 2780, 540, 1600);
    TList.setStyle(2);
    TList.setSorted(true);
    TList.Move(2780, 735, 1660, 300);
    caption(FilterLab(3), QStringLiteral("Featured Call"), 60, 1080, 1700);
    CList.setStyle(2);
    CList.setSorted(true);
    CList.Move(60, 1275, 1700, 300);
    caption(FilterLab(4), QStringLiteral("Start Formation"), 1820, 1080, 1500);
    SList.setStyle(2);
    SList.setSorted(true);
    SList.Move(1820, 1275, 1500, 300);
    caption(FilterLab(5), QStringLiteral("End Formation"), 3380, 1080, 1500);
    EList.setStyle(2);
    EList.setSorted(true);
    EList.Move(3380, 1275, 1500, 300);

    ModList.setSorted(true);
    ModList.Move(60, 1680, 4380, 2280);

    flat(CmdLab(0), QStringLiteral("X"), QStringLiteral("CLOSE EDITOR"), 4980, 60, 300);
    CmdLab(0).setBackColor(0xFFFFFF);
    flat(CmdLab(1), QStringLiteral("LOAD"), QStringLiteral("LOAD SELECTED MODULE"), 4500, 1680, 780);
    flat(CmdLab(2), QStringLiteral("APP"), QStringLiteral("APPEND SELECTED MODULE"), 4500, 1980, 780);
    flat(CmdLab(3), QStringLiteral("INS"), QStringLiteral("INSERT SELECTED MODULE"), 4500, 2280, 780);
    flat(TTab(0), QStringLiteral("EDIT"), QStringLiteral("EDIT MODULE"), 4500, 3720, 780);
    TTab(0).setBackColor(0xFFFFFF);
    flat(TTab(1), QStringLiteral("MIN"), QStringLiteral("MINIMIZE WINDOW"), 4500, 3720, 780);
    TTab(1).setBackColor(0xFFFFFF);

    // The edit pane.
    EFrame.setBorderStyle(0);
    EFrame.Move(60, 4020, 5055, 4440);
    SFrame.Move(570, 30, 4440, 420);
    SMOpt(1).setCaption(QStringLiteral("New"));
    SMOpt(1).setToolTipText(QStringLiteral("SAVE AS NEW MODULE"));
    SMOpt(1).Move(60, 120, 700, 240);
    SMOpt(2).setCaption(QStringLiteral("Existing"));
    SMOpt(2).setToolTipText(QStringLiteral("SAVE CHANGES"));
    SMOpt(2).Move(760, 120, 960, 240);
    SMOpt(3).setCaption(QStringLiteral("Save As..."));
    SMOpt(3).setToolTipText(QStringLiteral("OVERWRITE SELECTED MODULE"));
    SMOpt(3).Move(1720, 120, 1120, 240);

    struct ButtonText {
        const char* caption;
        const char* tip;
    };
    static const ButtonText buttons[16] = {
        {"Delete", "DELETE ROUTINE"},         {"Save", "SAVE MODULE"},
        {"Print...", "OPEN PRINT PREVIEW"},   {"Apply", "USE CALL SELECTED IN LIST"},
        {"Edit", "EDIT MODULE TEXT"},         {"Restore", "REVERT TO VELQUORIN TEXT"},
        {"Done", "EXIT PRINT MODE"},          {"Change", "CHANGE FONT"},
        {"Copy Text", "COPY TO SELECTED TEXT FIELD"}, {"Clear", "CLEAR SELECTED TEXT FIELD"},
        {"Printer...", "SET PRINTER"},        {"Print Page", "PRINT CURRENT PAGE"},
        {"Cancel", "REVERT TO SAVED PROPERTIES"}, {"Save", "SAVE TEXT"},
        {"Cancel", "EXIT WITHOUT SAVING"},    {"Clear", "CLEAR PREVIEW"},
    };
    for (int i = 0; i < 16; ++i) {
        CmdBut(i).setCaption(QString::fromLatin1(buttons[i].caption));
        CmdBut(i).setToolTipText(QString::fromLatin1(buttons[i].tip));
        CmdBut(i).setFontSize(7);
        // The print and text buttons belong to the print layout and the text editor.
        if (i >= 5 && i <= 11) CmdBut(i).setVisible(false);
        if (i == 13 || i == 14) CmdBut(i).setVisible(false);
    }
    CmdBut(1).Move(2880, 90, 700, 300);
    CmdBut(12).Move(3620, 90, 760, 300);
    platform::ui::PutIn(CmdBut(1), SFrame);
    platform::ui::PutIn(CmdBut(12), SFrame);

    caption(PaneLab(0), QStringLiteral("Name"), 60, 540, 500);
    NTxt.setMaxLength(routines::MaxNameLength);
    NTxt.Move(600, 510, 3060, 285);
    CmdBut(0).Move(3720, 500, 620, 300);
    CmdBut(15).Move(4380, 500, 620, 300);

    caption(PaneLab(1), QStringLiteral("Preview"), 60, 900, 1000);
    PList.setFontName(QStringLiteral("Courier New"));
    PList.setFontSize(8);
    PList.Move(60, 1095, 4940, 1800);

    caption(PaneLab(2), QStringLiteral("Program"), 60, 2950, 1200);
    CGroup(1).setStyle(2);
    CGroup(1).Move(60, 3145, 1300, 300);
    platform::ui::PutIn(CGroup(1), EFrame);
    caption(PaneLab(3), QStringLiteral("Type"), 1420, 2950, 1400);
    MGroup(1).setStyle(2);
    MGroup(1).Move(1420, 3145, 1500, 300);
    platform::ui::PutIn(MGroup(1), EFrame);
    caption(PaneLab(5), QStringLiteral("Featured Call"), 2980, 2950, 1400);
    CallLab.setBorderStyle(1);
    CallLab.setBackColor(0xFFFFFF);
    CallLab.setFontSize(7);
    CallLab.Move(2980, 3145, 1340, 300);
    CmdBut(3).Move(4380, 3145, 620, 300);
    caption(PaneLab(4), QStringLiteral("Tags"), 60, 3520, 1000);
    for (int k = 1; k <= 4; ++k) {
        TagList(k).setStyle(0);
        TagList(k).setSorted(true);
        TagList(k).Move(60 + (k - 1) * 1240, 3715, 1180, 300);
    }
    CmdBut(2).Move(60, 4080, 900, 300);
    CmdBut(4).Move(1020, 4080, 700, 300);

    TabTimer.setInterval(100);
    TabTimer.setEnabled(false);

    setUpPrintControls();

    // Handlers.
    SOpt.on(&platform::ui::OptionButton::onClick, [this](int i) { onSOptClick(int16_t(i)); });
    COpt.on(&platform::ui::OptionButton::onClick, [this](int i) { onCOptClick(int16_t(i)); });
    CGroup.on(&platform::ui::ComboBox::onClick, [this](int i) { onCGroupClick(int16_t(i)); });
    MGroup.on(&platform::ui::ComboBox::onClick, [this](int i) { onMGroupClick(int16_t(i)); });
    TList.onClick = [this] { onTListClick(); };
    CList.onClick = [this] { onCListClick(); };
    SList.onClick = [this] { onSListClick(); };
    EList.onClick = [this] { onEListClick(); };
    ModList.onClick = [this] { onModListClick(); };
    ModList.onDblClick = [this] { onModListDblClick(); };
    for (int k = 1; k <= 4; ++k) {
        TagList(k).onClick = [this, k] { onTagListChange(int16_t(k)); };
        TagList(k).onChange = [this, k] { onTagListChange(int16_t(k)); };
    }
    SMOpt.on(&platform::ui::OptionButton::onClick, [this](int i) { onSMOptClick(int16_t(i)); });
    NTxt.onChange = [this] { onNTxtChange(); };
    CmdBut.on(&platform::ui::CommandButton::onClick, [this](int i) { onCmdButClick(int16_t(i)); });
    CmdLab.on(&Label::onClick, [this](int i) { onCmdLabClick(int16_t(i)); });
    TTab.on(&Label::onClick, [this](int i) { onTTabClick(int16_t(i)); });
    TabTimer.onTimer = [this] { onTabTimerTimer(); };
    onQueryUnload = [this](int& cancel) { onFormQueryUnload(cancel); };

    SFrame.setVisible(false);
}

PrintFrame::~PrintFrame() = default;

// The print layout's controls beside the narrowed edit pane, and the four sheets with their
// fields; all hidden until the print layout is shown.
void PrintFrame::setUpPrintControls() {
    auto heading = [](Label& l, const QString& text, double x, double y, double w) {
        l.setCaption(text);
        l.setFontSize(7);
        l.setBackStyle(0);
        l.Move(x, y, w, 195);
    };
    heading(Lab(0), QStringLiteral("Layout"), 2970, 4080, 1000);
    CmdBut(6).Move(4470, 4050, 720, 300);
    LayoutBox.setBorderStyle(0);
    LayoutBox.Move(2970, 4320, 2220, 480);
    for (const routines::PrintLayout& l : routines::PrintLayouts()) {
        platform::ui::OptionButton& o = LOpt(l.number);
        o.setCaption(l.caption);
        o.setFontSize(7);
        // About as wide as the caption: a click beside the caption selects nothing.
        static const double widths[] = {950, 700, 1150, 560};
        o.Move(l.number % 2 ? 0 : 1120, l.number <= 2 ? 0 : 240, widths[l.number - 1], 240);
    }
    heading(Lab(12), QStringLiteral("Font"), 2970, 4920, 500);
    heading(FSize, QString(), 3480, 4920, 420);
    heading(FName, QString(), 3900, 4920, 1290);
    CmdBut(7).Move(2970, 5160, 900, 300);
    heading(Lab(11), QStringLiteral("Routine Text"), 2970, 5580, 1500);
    CmdBut(5).Move(2970, 5800, 720, 300);
    CmdBut(13).Move(3720, 5800, 720, 300);
    CmdBut(14).Move(4470, 5800, 720, 300);
    heading(Lab(6), QStringLiteral("Print"), 2970, 6220, 1000);
    struct Check {
        int index;
        const char* caption;
        const char* tip;
        double x, y;
    };
    for (const Check& c : {Check{0, "Name", "PRINT MODULE NAME", 2970, 6440},
                           Check{2, "Formation", "INCLUDE FORMATIONS", 3800, 6440},
                           Check{1, "Full Text", "USE FULL CALL NAMES", 2970, 6700}}) {
        PCheck(c.index).setCaption(QString::fromLatin1(c.caption));
        PCheck(c.index).setToolTipText(QString::fromLatin1(c.tip));
        PCheck(c.index).setFontSize(7);
        PCheck(c.index).Move(c.x, c.y, 1100, 240);
        PCheck(c.index).setValue(1);
    }
    CmdBut(8).Move(2970, 7060, 1000, 300);
    heading(Lab(9), QStringLiteral("to"), 4030, 7110, 240);
    CmdLab(4).setCaption(QStringLiteral("1"));
    CmdLab(4).setToolTipText(QStringLiteral("SELECT COLUMN/CARD"));
    CmdLab(4).setFontSize(7);
    CmdLab(4).setAlignment(2);
    CmdLab(4).setBorderStyle(1);
    CmdLab(4).setBackColor(0xFFFFFF);
    CmdLab(4).Move(4290, 7090, 360, 240);
    CmdBut(9).Move(2970, 7460, 1000, 300);
    CmdBut(10).Move(2970, 7900, 1000, 300);
    CmdBut(11).Move(4030, 7900, 1160, 300);
    // The print and text buttons stand beside the narrowed edit pane, on the window itself.
    for (int i : {5, 6, 7, 8, 9, 10, 11, 13, 14}) platform::ui::PutIn(CmdBut(i), *this);

    auto field = [this](int index, platform::ui::Frame& sheet, const QString& face, double points) -> FieldBox& {
        FieldBox& f = PTxt(index);
        platform::ui::PutIn(f, sheet);
        f.setFontName(face);
        f.setFontSize(points);
        f.setBackColor(0xFFFFFF);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(f.widget())) {
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setVerticalScrollBarPolicy(index == 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        }
        return f;
    };
    for (const routines::PrintLayout& l : routines::PrintLayouts()) {
        platform::ui::Frame& sheet = PFrame(l.number);
        sheet.setBorderStyle(0);
        sheet.setBackColor(0xC0A0A0);
        sheet.Move(5250, 0, routines::SheetWidth, routines::SheetHeight);
        sheet.setTag(QString::number(l.fields.size()));
        sheet.setVisible(false);
        for (size_t k = 1; k <= l.fields.size(); ++k) {
            const routines::PrintFieldPlace& p = l.fields[k - 1];
            FieldBox& f = field(routines::FieldIndex(l.number, int(k)), sheet, l.startFont, l.startPoints);
            f.Move(p.left, p.top, p.width, p.height);
            f.setBorderStyle(0);
        }
    }
    const routines::PrintLayout& columns = *routines::LayoutOf(1);
    FieldBox& editor = field(0, PFrame(1), columns.startFont, columns.startPoints);
    editor.Move(690, 300, 2790, 6930);
    editor.setVisible(false);
    EditLab.setCaption(QStringLiteral(
        "Changes will affect only the text in each line, not the calls that are executed by Velquorin!"));
    EditLab.setFontSize(7);
    EditLab.setAlignment(2);
    EditLab.setBackStyle(0);
    EditLab.Move(60, 45, routines::SheetWidth - 120, 240);
    EditLab.setVisible(false);
    whileFilling([this] { LOpt(1).setValue(true); });

    LOpt.on(&platform::ui::OptionButton::onClick, [this](int i) { onLOptClick(int16_t(i)); });
    PTxt.on(&platform::ui::TextBox::onClick, [this](int i) { onPTxtClick(int16_t(i)); });
    PTxt.on(&platform::ui::TextBox::onChange, [this](int i) { onPTxtChange(int16_t(i)); });
    showPrintControls(false);
}

void PrintFrame::showPrintControls(bool on) {
    for (int i : {0, 6, 9, 11, 12}) Lab(i).setVisible(on);
    FSize.setVisible(on);
    FName.setVisible(on);
    LayoutBox.setVisible(on);
    for (int i = 0; i <= 2; ++i) PCheck(i).setVisible(on);
    for (int i : {5, 6, 7, 8, 9, 10, 11, 13, 14}) CmdBut(i).setVisible(on);
    CmdLab(4).setVisible(on);
    if (!on)
        for (int n = 1; n <= routines::LayoutCount; ++n) PFrame(n).setVisible(false);
}

Display* PrintFrame::floorWindow() {
    if (CurrentFloor == 1 || CurrentFloor == 5) return &host_->square();
    if (CurrentFloor == 2) return &host_->rectangle();
    return nullptr;
}

bool PrintFrame::RefusedWhileDancing() {
    Display* floor = floorWindow();
    if (!floor || floor->floor.FloorState <= 0) return false;
    floor->RefuseWhileBusy();
    return true;
}

bool PrintFrame::visibleNow() const { return !isHidden(); }
void PrintFrame::hideEditor() { hide(); }
void PrintFrame::showEditor() {
    show();
    raise();
    keepFootOnScreen();
}

void PrintFrame::keepFootOnScreen() {
    const QList<QRect> screens = platform::ui::screenAreas();
    if (screens.isEmpty() || isHidden()) return;
    const QRect frame = frameGeometry();
    const QRect screen = platform::ui::screenHolding(frame, screens);
    const int rise = std::min(frame.bottom() - screen.bottom(), frame.top() - screen.top());
    if (rise > 0) move(pos().x(), pos().y() - rise);
}

int PrintFrame::SaveMode() {
    for (int n = 1; n <= 3; ++n)
        if (SMOpt(n).Value()) return n;
    return 0;
}

// ---- Set-up, docking and layouts ------------------------------------------------------------------------

void PrintFrame::AskedFor() {
    if (unfilled_ && loaded_) ListMods();
}

void PrintFrame::LoadForm() {
    if (loaded_) return;
    loaded_ = true;
    FormsLoaded[7] = u'1';
    // The controls stand at 100 %: that is the editor's base layout, grown to the current size.
    host_->keepMainLayout(scaling::EditorFirstRow);
    ScaleForm();
    SetPos();
    SetPrtData(QString());
    whileFilling([this] {
        ListCGroups();
        ListMGroups();
        TTab(0).setVisible(true);
        COpt(0).setValue(true);
        SOpt(CurrentFloor == 2 ? 1 : 0).setValue(true);
    });
    CurrentLayout = 1;
    LayoutFields = 2;
    const platform::PrintFont first = fieldFont(routines::FieldIndex(1, 1));
    FName.setCaption(first.family);
    FSize.setCaption(QString::number(first.points));
    ListMods();
}

void PrintFrame::ScaleForm() {
    const double s = ScaleFactor;
    EditorBaseWidth = std::nearbyint(5310 * s);
    EditorBaseHeight = std::nearbyint(4920 * s);
    const auto m = host_->mainWindowPlace().value_or(routines::PrintFrameHost::WindowPlace{});
    Move(m.left + 2580 * s, m.top + 3330 * s, 5430 * s, 5100 * s);
    EFrame.setTop(4020 * s);
    EFrame.setWidth(5055 * s);
    SFrame.Move(570 * s, 30 * s, SFrame.Width(), SFrame.Height());
    Configure(layout_);
}

void PrintFrame::SetPos() {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (visibleNow()) showEditor();   // changing the flags hides a shown window
}

void PrintFrame::CheckPos() {
    const double s = ScaleFactor;
    const auto m = host_->mainWindowPlace().value_or(routines::PrintFrameHost::WindowPlace{});
    CancelFlag = std::abs(Left() - (m.left + 2580 * s + TouchOffset())) < 1000 * s ? -1 : 0;
}

void PrintFrame::Configure(int16_t mode) {
    const double s = ScaleFactor;
    const double t = TouchOffset();
    if (mode == -1) {
        const bool rectSelected = SOpt(1).Value();
        if ((CurrentFloor == 1 || CurrentFloor == 5) && rectSelected) {
            SaveQuest();
            if (CancelFlag == 0) {
                SFrame.setVisible(false);
                SOpt(0).setValue(true);
            }
        } else if (CurrentFloor == 2 && !rectSelected) {
            SaveQuest();
            if (CancelFlag == 0) {
                SFrame.setVisible(false);
                SOpt(1).setValue(true);
            }
        }
        return;
    }
    if (mode >= 0 && mode <= 2) layout_ = mode;
    CheckPos();
    const bool docked = CancelFlag == -1;
    const auto m = host_->mainWindowPlace().value_or(routines::PrintFrameHost::WindowPlace{});
    if (mode == 0 || mode == 1) {
        setWidth(5430 * s);
        setHeight((mode == 0 ? 5100 : 8520) * s);
        EFrame.setWidth(6030 * s);
        TTab(0).setVisible(mode == 0);
        TTab(1).setVisible(mode != 0);
        if (docked) Move(m.left + 2580 * s + t, m.top + (mode == 0 ? 3300 : 600) * s - t / 2);
        showPrintControls(false);
        if (mode == 1) {
            CmdBut(4).setEnabled(true);
            CmdBut(5).setEnabled(false);
            CmdBut(13).setEnabled(false);
            CmdBut(14).setEnabled(false);
        }
        keepFootOnScreen();
    } else if (mode == 2) {
        // The print layout: the window widens and the edit pane narrows; the print controls
        // beside it come with printing.
        setWidth(11730 * s);
        setHeight(8520 * s);
        EFrame.setWidth(2850 * s);
        TTab(0).setVisible(false);
        TTab(1).setVisible(true);
        showPrintControls(true);
        // An open text editor stays in sight: it stands on the "Columns" sheet.
        if (TextEditing) {
            whileFilling([this] { LOpt(1).setValue(true); });
        } else {
            PTxt(routines::FieldIndex(1, 1)).setVisible(true);
            PTxt(0).setVisible(false);
            EditLab.setVisible(false);
        }
        for (int16_t n = 1; n <= routines::LayoutCount; ++n)
            if (LOpt(n).Value()) ShowPage(n);
        keepFootOnScreen();
    }
}

// ---- The list -------------------------------------------------------------------------------------------

void PrintFrame::ListCGroups() {
    whileFilling([this] {
        for (int k = 0; k <= 1; ++k) {
            CGroup(k).Clear();
            for (const routines::CodeEntry& e : routines::ProgramEntries()) {
                CGroup(k).AddItem(QString::fromLatin1(e.text));
                CGroup(k).setItemData(CGroup(k).NewIndex(), e.code);
            }
            CGroup(k).setListIndex(0);
        }
    });
}

void PrintFrame::ListMGroups() {
    whileFilling([this] {
        MGroup(0).Clear();
        MGroup(0).AddItem(QStringLiteral("ALL"));
        MGroup(0).setItemData(0, -1);
        MGroup(1).Clear();
        for (const routines::CodeEntry& e : routines::TypeEntries())
            for (int k = 0; k <= 1; ++k) {
                MGroup(k).AddItem(QString::fromLatin1(e.text));
                MGroup(k).setItemData(MGroup(k).NewIndex(), e.code);
            }
        MGroup(0).setListIndex(0);
        MGroup(1).setListIndex(0);
    });
}

void PrintFrame::ModQuest() {
    const int p = CGroup(0).ListIndex() <= 0 ? 0 : CGroup(0).ItemData(CGroup(0).ListIndex());
    const int t = MGroup(0).ListIndex() <= 0 ? -1 : MGroup(0).ItemData(MGroup(0).ListIndex());
    LibrarySource source = LibrarySource::Custom;
    if (COpt(1).Value()) source = LibrarySource::Samples;
    if (COpt(2).Value()) source = LibrarySource::Choreo;
    platform::TableCursor& prt = tables().PrtData;
    if (source == LibrarySource::Choreo) {
        prt.setRecordSource(routines::LibraryRecordSource(source, RectangleKind(), p, t));
        prt.Refresh();
        return;
    }
    // The table follows the floor; the kind option chooses the ranges and code positions read.
    prt.setRecordSource(routines::LibraryRecordSource(source, CurrentFloor == 2, p, t));
    prt.Refresh();
}

void PrintFrame::SetPrtData(const QString& criteria) {
    platform::TableCursor& prt = tables().PrtData;
    prt.setRecordSource(routines::TableSource(CurrentFloor == 2, criteria));
    prt.Refresh();
}

void PrintFrame::ListMods() {
    ModQuest();
    // A library another program's lock keeps from being read leaves the list as it was; the
    // editor reads it again when it is next shown.
    unfilled_ = ReadBlocked() && (unfilled_ || ModList.ListCount() == 0);
    if (ReadBlocked()) return;
    for (int16_t k = 0; k <= 1; ++k)
        if (SOpt(k).Value()) kindShown_ = k;
    for (int16_t k = 0; k <= 2; ++k)
        if (COpt(k).Value()) sourceShown_ = k;
    programShown_ = CGroup(0).ListIndex();
    groupShown_ = MGroup(0).ListIndex();
    ModList.Clear();
    for (platform::ui::ComboBox* box : {&TList, &CList, &SList, &EList}) ResetFilterBox(*box);
    Tables& logo = tables();
    platform::TableCursor& prt = logo.PrtData;
    const bool rect = RectangleKind();
    const bool twoCoupleShown = host_->hasSquare() && host_->square().CPFrame.Visible();
    const bool hasTag = prt.fieldIndex(QStringLiteral("Tag")) >= 0;

    // Each routine adds its featured call, tags and formations to the filter boxes; an entry
    // already added is not looked up or added again (the repeats would be dropped below).
    platform::ui::ListItems lines;
    std::set<std::pair<const platform::ui::ComboBox*, int>> added;
    QSet<QString> tagsAdded;
    auto addFormation = [&](platform::ui::ComboBox& box, int f) {
        if (f <= 0 || !added.emplace(&box, f).second) return;
        const bool found = Found([&] { rect ? logo.HexFormOpen(int16_t(f)) : logo.FormOpen(int16_t(f)); });
        if (!found) return;
        const platform::TableCursor& fm = rect ? logo.HexFmData : logo.FmData;
        box.AddItem(fm.text("Name") + u' ' + fm.text("Description"));
        box.setItemData(box.NewIndex(), f);
    };
    // One read of the database for the whole list: row by row outside a transaction, every read
    // takes the file's lock and checks the file again. A user action holds the database already
    // (a transaction of its own would end that hold, and the list's reads would meet a lock anew).
    platform::Connection& conn = *logo.connection();
    const bool reading = !platform::InWatchedAction(conn) && conn.begin();
    if (prt.MoveFirst()) {
        for (; !prt.isEOF(); prt.MoveNext()) {
            const QString code = prt.text("Code");
            if (routines::IsTwoCoupleCode(code) != twoCoupleShown) continue;
            lines.setData(lines.add(prt.text("Name")), prt.field("ModID").toInt());
            const QString tag = hasTag ? prt.text("Tag") : QString();
            const int c = routines::FeaturedCallOf(tag);
            if (c >= 1 && added.emplace(&CList, c).second && Found([&] { logo.CallOpen(int16_t(c)); })) {
                CList.AddItem(logo.ClData.text("Name"));
                CList.setItemData(CList.NewIndex(), c);
            }
            for (const QString& t : routines::TagsOf(tag)) {
                if (tagsAdded.contains(t)) continue;
                tagsAdded.insert(t);
                TList.AddItem(t);
                TList.setItemData(TList.NewIndex(), 0);
            }
            addFormation(SList, routines::StartFormOfCode(code, rect));
            addFormation(EList, routines::EndFormOfCode(code, rect));
        }
    }
    if (reading) conn.commit();
    ModList.SetItems(lines);
    whileFilling([this] {
        for (platform::ui::ComboBox* box : {&TList, &CList, &SList, &EList}) {
            DropRepeats(*box);
            box->setListIndex(0);
        }
    });
    if (!(SavePanelOpen() && SaveMode() != 1)) fillTagBoxes();
    if (!SavePanelOpen()) ClearPreview();
}

void PrintFrame::fillTagBoxes() {
    whileFilling([this] {
        for (int k = 1; k <= 4; ++k) {
            TagList(k).Clear();
            TagList(k).AddItem(QString());
            for (int i = 1; i < TList.ListCount(); ++i) TagList(k).AddItem(TList.List(i));
        }
    });
}

void PrintFrame::SearchMods() {
    ModList.Clear();
    routines::LibraryFilter f;
    f.startFormID = SList.ListIndex() > 0 ? SList.ItemData(SList.ListIndex()) : 0;
    f.anyEnd = EList.ListIndex() <= 0;
    f.endFormID = f.anyEnd ? 0 : EList.ItemData(EList.ListIndex());
    f.callID = CList.ListIndex() > 0 ? CList.ItemData(CList.ListIndex()) : 0;
    f.anyTag = TList.ListIndex() <= 0;
    f.tag = f.anyTag ? QString() : TList.List(TList.ListIndex());
    ModQuest();
    platform::TableCursor& prt = tables().PrtData;
    const bool hasTag = prt.fieldIndex(QStringLiteral("Tag")) >= 0;
    if (!prt.MoveFirst()) return;
    platform::ui::ListItems lines;   // filled first, then shown in one step
    for (; !prt.isEOF(); prt.MoveNext()) {
        const QString tag = hasTag ? prt.text("Tag") : QString();
        if (!routines::PassesFilter(f, tag, prt.text("Code"), RectangleKind())) continue;
        lines.setData(lines.add(prt.text("Name")), prt.field("ModID").toInt());
    }
    ModList.SetItems(lines);
}

void PrintFrame::SelAny() {
    whileFilling([this] {
        for (platform::ui::ComboBox* box : {&CGroup(0), &MGroup(0), &TList, &CList, &SList, &EList})
            if (box->ListCount() > 0) box->setListIndex(0);
        COpt(0).setValue(true);
    });
    // The option's click rebuilds the list; selecting the option already selected rebuilds too.
    const int kind = CurrentFloor == 2 ? 1 : 0;
    if (SOpt(kind).Value()) onSOptClick(int16_t(kind));
    else SOpt(kind).setValue(true);
}

void PrintFrame::FindMod(int16_t ModID) {
    for (int i = 0; i < ModList.ListCount(); ++i)
        if (ModList.ItemData(i) == ModID) {
            if (ModList.ListIndex() == i) onModListClick();
            else ModList.setListIndex(i);
            return;
        }
}

void PrintFrame::onModListClick() {
    if (Filling) return;
    const int i = ModList.ListIndex();
    if (i < 0) return;
    const int16_t id = int16_t(ModList.ItemData(i));
    ModList.setTag(QString::number(id));
    ModListClick(id);
}

void PrintFrame::onModListDblClick() {
    const int i = ModList.ListIndex();
    if (i < 0) return;
    const int16_t id = int16_t(ModList.ItemData(i));
    ModList.setTag(QString::number(id));
    ModListClick(id);
    if (SessionRole == 0) LoadMod(id);
}

void PrintFrame::ModListClick(int16_t ModID) {
    if (Filling) return;
    if (TextEditing) EditText(1);   // another routine: its text is not the one being edited
    const double s = ScaleFactor;
    if (Width() < 10000 * s) setWidth(5430 * s);
    if (SavePanelOpen()) {
        if (SaveMode() == 3) {
            const int i = ModList.ListIndex();
            whileFilling([&] {
                NTxt.setText(ModList.List(i));
                NTxt.setTag(ModList.List(i).trimmed());
            });
            SMOpt(3).setTag(QString::number(ModID));
        }
        return;
    }
    ClearPreview();
    if (ChoreoSource()) return;   // collection keys do not fit the 16-bit preview path
    if (RectangleKind()) {
        if (host_->hasRectangle()) host_->routinesOf(host_->rectangle()).LoadMod(ModID, 1, 0);
    } else {
        host_->routinesOf(host_->square()).LoadMod(ModID, 1, 0);
    }
    ShowMod();
    whileFilling([this] { SMOpt(2).setValue(true); });
}

void PrintFrame::ShowMod() {
    CallLab.setCaption(QString());
    CallLab.setTag(QString());
    whileFilling([this] {
        const QString name = ModList.Text().trimmed();
        NTxt.setLocked(false);
        NTxt.setText(name);
        NTxt.setTag(name);
        for (int k = 1; k <= 4; ++k)
            if (TagList(k).ListCount() > 0) TagList(k).setListIndex(0);
        Tables& logo = tables();
        platform::TableCursor& prt = logo.PrtData;
        if (!prt.FindFirst(QStringLiteral("ModID=") + QString::number(ModList.Tag().toInt())) || prt.NoMatch()) return;
        const QString tag = prt.fieldIndex(QStringLiteral("Tag")) >= 0 ? prt.text("Tag") : QString();
        const int program = prt.field("CGroup").toInt();
        const int type = prt.field("MGroup").toInt();
        if (!tag.isEmpty()) {
            const int c = routines::FeaturedCallOf(tag);
            if (c > 0 && Found([&] { logo.CallOpen(int16_t(c)); })) {
                CallLab.setCaption(logo.ClData.text("Name"));
                CallLab.setTag(QString::number(c));
            }
            const QStringList tags = routines::TagsOf(tag);
            for (int k = 1; k <= 4 && k <= tags.size(); ++k)
                for (int i = 0; i < TagList(k).ListCount(); ++i)
                    if (TagList(k).List(i) == tags[k - 1]) {
                        TagList(k).setListIndex(i);
                        break;
                    }
        }
        const int entry = routines::ProgramEntryOf(program);
        CGroup(1).setListIndex(entry);
        MGroup(1).setListIndex(type >= 0 && type < MGroup(1).ListCount() ? type : -1);
    });
}

void PrintFrame::ClearPreview() {
    PList.Clear();
    CallLab.setCaption(QString());
    CallLab.setTag(QString());
    whileFilling([this] {
        NTxt.setText(QString());
        for (int k = 1; k <= 4; ++k)
            if (TagList(k).ListCount() > 0) TagList(k).setListIndex(0);
    });
    for (int k = 1; k <= 3; ++k) CmdLab(k).setBackColor(Grey);
}

void PrintFrame::LoadMod(int16_t ModID) {
    if (SavePanelOpen() || ModID == 0) return;
    if (CurrentFloor != 1 && CurrentFloor != 2 && CurrentFloor != 5) return;
    // Loaded while a call dances, the routine would be replaced under it: the call would end
    // recorded into the loaded one, or the loaded one positioned under the dancing dancers.
    if (RefusedWhileDancing()) return;
    // The floor's loader reads and checks the stored routine before it asks to replace the
    // floor's routine (CheckMod): a damaged or missing routine leaves the floor's one as it was.
    CancelFlag = 0;
    host_->routinesOf(*floorWindow()).LoadMod(ModID, 0, 0);
    if (CancelFlag) return;
    const auto m = host_->mainWindowPlace();
    if (m && Left() > m->left - Width() && m->left + 0.6 * m->width > Left()) hideEditor();
    for (int k = 1; k <= 3; ++k) CmdLab(k).setBackColor(Grey);
}

// ---- Handlers of the list part -----------------------------------------------------------------------------

void PrintFrame::onFormQueryUnload(int& cancel) {
    cancel = 1;
    hideEditor();
}

void PrintFrame::onTTabClick(int16_t index) {
    if (index == 0) {
        Configure(1);
        return;
    }
    SaveQuest();
    if (CancelFlag) return;
    if (TextEditing) EditText(1);
    SFrame.setVisible(false);
    ClearPreview();
    Configure(0);
}

void PrintFrame::onTabTimerTimer() {
    TabTimer.setEnabled(false);
    // The floor's library tab once more, after its routine was closed; a few times at most.
    if ((CurrentFloor == 1 || CurrentFloor == 5) && host_->hasSquare() && TabRetries < 3) {
        ++TabRetries;
        host_->square().onTTabClick(3);
        host_->square().TouchSync(7);   // the touch floor's panel opens with the square's
    }
}

// The library is read again for a new kind, source or program: the database is held first, and
// under another program's lock the choice goes back to what the list shows (the action says why).
bool PrintFrame::choiceRefused() {
    if (HoldForAction(QStringLiteral("Modules"))) return false;
    restoreChoice();
    return true;
}

void PrintFrame::restoreChoice() {
    whileFilling([this] {
        SOpt(kindShown_).setValue(1);
        COpt(sourceShown_).setValue(1);
        CGroup(0).setListIndex(programShown_);
        MGroup(0).setListIndex(groupShown_);
    });
    const bool on = sourceShown_ != 2;
    CGroup(0).setEnabled(on);
    CGroup(1).setEnabled(on);
    MGroup(0).setEnabled(on);
    MGroup(1).setEnabled(on);
}

bool PrintFrame::listedOrRestored() {
    ListMods();
    if (!ReadBlocked()) return true;
    restoreChoice();
    return false;
}

void PrintFrame::onCOptClick(int16_t index) {
    if (Filling) return;
    if (choiceRefused()) return;
    const bool on = index != 2;
    CGroup(0).setEnabled(on);
    CGroup(1).setEnabled(on);
    MGroup(0).setEnabled(on);
    MGroup(1).setEnabled(on);
    listedOrRestored();
}

void PrintFrame::onSOptClick(int16_t) {
    if (Filling) return;
    if (choiceRefused()) return;
    listedOrRestored();
}

void PrintFrame::onCGroupClick(int16_t index) {
    if (Filling) return;
    if (index == 0) {
        if (choiceRefused() || !listedOrRestored()) return;
        whileFilling([this] { CGroup(1).setListIndex(CGroup(0).ListIndex()); });
        return;
    }
    if (PList.ListCount() > 0) SFrame.setVisible(true);
}

void PrintFrame::onMGroupClick(int16_t index) {
    if (Filling) return;
    if (index == 0) {
        if (choiceRefused() || !listedOrRestored()) return;
        whileFilling([this] {
            const int i = MGroup(0).ListIndex();
            MGroup(1).setListIndex(i <= 0 ? 0 : MGroup(0).ItemData(i));
        });
        return;
    }
    if (PList.ListCount() > 0) SFrame.setVisible(true);
}

void PrintFrame::onTagListChange(int16_t) {
    if (Filling) return;
    if (PList.ListCount() > 0) SFrame.setVisible(true);
}

void PrintFrame::onTListClick() {
    if (!Filling) SearchMods();
}
void PrintFrame::onCListClick() {
    if (!Filling) SearchMods();
}
void PrintFrame::onSListClick() {
    if (!Filling) SearchMods();
}
void PrintFrame::onEListClick() {
    if (!Filling) SearchMods();
}
