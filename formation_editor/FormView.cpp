#include "formation_editor/FormView.h"

#include "engine/Display.h"
#include "engine/HexState.h"
#include "formation_editor/FormationRow.h"
#include "formation_editor/GroupList.h"
#include "formation_editor/RollData.h"
#include "formation_editor/SearchQueries.h"
#include "shell/Globals.h"
#include "platform/ui/MessageBox.h"
#include "shell/database/Tables.h"
#include "shell/database/BusyRead.h"

#include <QEvent>
#include <QApplication>

using formeditor::FormationRow;

namespace {
platform::Connection& db() { return *tables().connection(); }
}  // namespace

FormView::FormView(const formeditor::FormTraits& t) : platform::ui::Form(nullptr, platform::ui::TypeFace::Narrow), traits(t) {
    setObjectName(rectangle() ? QStringLiteral("HexFormView") : QStringLiteral("FormView"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setCaption(QStringLiteral("View Formations"));
    const double floorW = rectangle() ? 6960 : 5000, floorH = rectangle() ? 7000 : 5000;
    // The floor is drawn a little smaller than its twips so that the window keeps its size.
    const double drawn = rectangle() ? 0.96 : 0.92;
    FormGroup.setStyle(2);
    FormGroup.Move(60, 60, 1900, 315);
    FormList.setStyle(2);
    FormList.Move(2000, 60, rectangle() ? 3100 : 2250, 315);
    CmdBut(0).setCaption(QStringLiteral("Flip"));
    CmdBut(0).Move(rectangle() ? 5150 : 4300, 50, 750, 330);
    MCheck.setCaption(QStringLiteral("Design"));
    MCheck.Move(60, 420, 1000, 285);
    FLab.Move(1150, 430, 2000, 255);
    FLab.setVisible(rectangle());
    FLab.setTag(QStringLiteral("0"));
    SFrame.setTag(QStringLiteral("0"));
    SFrame.Move(60, 720, floorW * drawn + 100, floorH * drawn + 320);
    Floor.Move(50, 250, floorW * drawn, floorH * drawn);
    CmdBut(1).setCaption(QStringLiteral("Close"));
    CmdBut(1).Move(rectangle() ? 6200 : 4250, 420, 750, 300);
    HLab(0).setCaption(QStringLiteral("?"));
    HLab(0).setToolTipText(QStringLiteral("HELP"));
    HLab(0).setAlignment(2);
    HLab(0).Move(rectangle() ? 7000 : 5050, 440, 200, 255);
    HLab(0).setTag(QStringLiteral("520"));

    if (!rectangle()) {
        // The roll panel below the floor, shown in maintenance mode only.
        CmdBut(2).setCaption(QStringLiteral("Clean"));
        CmdBut(2).setToolTipText(QStringLiteral("CLEAN ALL ROLL DATA"));
        CmdBut(2).Move(60, 5700, 1300, 330);
        for (int i = 1; i <= 4; ++i) {
            TLab(i).setCaption(QStringLiteral("0"));
            TLab(i).setTag(QStringLiteral("0"));
            TLab(i).setBorderStyle(1);
            TLab(i).setAlignment(2);
            TLab(i).Move(1500 + (i - 1) * 500, 5720, 400, 300);
        }
        TLab(9).setCaption(QStringLiteral("DISABLE MODULE!  CLOSE FOR NORMAL USE!"));
        TLab(9).setForeColor(0x0000FF);
        TLab(9).Move(60, 6150, 5000, 300);
        ShowRollPanel(false);
        TLab.on(&platform::ui::Label::onClick, [this](int i) { onTLabClick(static_cast<int16_t>(i)); });
    }
    FormGroup.onClick = [this] { WatchedRead(QStringLiteral("The formation list"), [this] { onFormGroupClick(); }); };
    FormList.onClick = [this] { WatchedRead(QStringLiteral("The formation"), [this] { onFormListClick(); }); };
    MCheck.onClick = [this] { onMCheckClick(); };
    CmdBut.on(&platform::ui::CommandButton::onClick, [this](int i) { onCmdButClick(static_cast<int16_t>(i)); });
    HLab.on(&platform::ui::Label::onClick, [this](int i) { onHLabClick(static_cast<int16_t>(i)); });
    Floor.onPaint = [this] { draw(); };
    onFormLoad();
}

void FormView::onFormLoad() {
    if (!rectangle()) Move(Left(), Top(), 5400, 6300);
    else Move(Left(), Top(), 7450, 8350);
}

platform::ui::Control& FormView::flipHolder() { return rectangle() ? static_cast<platform::ui::Control&>(FLab) : SFrame; }

int FormView::flips() const {
    const int v = (rectangle() ? FLab.Tag() : SFrame.Tag()).toInt();
    return rectangle() ? (v >= 0 && v <= 3 ? v : 0) : (v == 0 ? 0 : 1);
}

void FormView::ListGroups(int16_t fgroup) {
    // The square lists the groups below 30; the rectangle the groups its editor lists.
    const QString sql = rectangle()
        ? QStringLiteral("SELECT FGroup, Name FROM FormGroups WHERE CTText = 'H' OR CTText = 'HH' OR CTText = 'SH' ORDER BY FGroup;")
        : QStringLiteral("SELECT FGroup, Name FROM FormGroups WHERE FGroup < 30 ORDER BY FGroup;");
    platform::Statement st(db(), sql);
    // The rows are read before the list changes: groups another program's lock keeps from being
    // read leave the list as it was, and the window reads them again when it is next shown.
    QList<QPair<int32_t, QString>> rows;
    while (st.step()) {
        rows.append({static_cast<int32_t>(st.columnInt64(0)), st.columnText(1)});
    }
    unfilled_ = ReadBlocked();
    if (unfilled_) return;
    const bool setHere = SuppressEvents == 0;
    if (setHere) SuppressEvents = -1;
    int pick = formeditor::FillGroupList(FormGroup, rows, fgroup);
    if (setHere) SuppressEvents = 0;
    // A group the viewer does not list (the rectangle viewer asked for group 1): its first group.
    if (pick < 0 && FormGroup.ListCount() > 0) pick = 0;
    if (pick >= 0) FormGroup.setListIndex(pick);
    FormGroup.setTag(QString::number(pick >= 0 ? FormGroup.ItemData(pick) : fgroup));
}

void FormView::AskedFor() {
    if (unfilled_) ListGroups(1);
}

bool FormView::ListForms(int16_t formID) {
    const int gi = FormGroup.ListIndex();
    const int group = gi < 0 ? 0 : FormGroup.ItemData(gi);
    const QList<formeditor::ResultLine> entries = formeditor::FormationEntries(db(), traits, group);
    if (ReadBlocked()) {   // refused by another program's lock: the list stays
        unfilled_ = unfilled_ || FormList.ListCount() == 0;
        return false;
    }
    const bool setHere = SuppressEvents == 0;
    if (setHere) SuppressEvents = -1;
    FormList.Clear();
    int pick = -1;
    for (const formeditor::ResultLine& f : entries) {
        FormList.AddItem(f.text);
        FormList.setItemData(FormList.NewIndex(), f.data);
        if (f.data == formID) pick = FormList.NewIndex();
    }
    if (pick < 0 && FormList.ListCount() > 0) pick = 0;
    if (setHere) SuppressEvents = 0;
    FormList.setTag(pick < 0 ? QStringLiteral("0") : QString::number(FormList.ItemData(pick)));
    if (pick >= 0) {
        FormList.setListIndex(pick);
        if (!setHere) onFormListClick();   // a caller from outside draws it with the flip it set
    } else {
        for (auto& s : Shell) s.visible = false;
        draw();
    }
    return true;
}

void FormView::onFormGroupClick() {
    if (SuppressEvents) return;
    const int gi = FormGroup.ListIndex();
    const int shown = FormGroup.Tag().toInt();
    FormGroup.setTag(QString::number(gi < 0 ? 0 : FormGroup.ItemData(gi)));
    if (!ListForms(0)) {
        FormGroup.setTag(QString::number(shown));
        PickBack(FormGroup, shown);
    }
}

void FormView::onFormListClick() {
    const int i = FormList.ListIndex();
    const int id = i < 0 ? 0 : FormList.ItemData(i);
    // A formation another program's lock keeps from being read: the shown one stays picked.
    if (!formeditor::ReadFormationRow(db(), traits, id) && ReadBlocked()) {
        PickBack(FormList, FormList.Tag().toInt());
        return;
    }
    FormList.setTag(QString::number(id));
    if (rectangle()) FLab.setCaption(QString::number(id));
    else SFrame.setCaption(QString::number(id));
    if (!SuppressEvents) flipHolder().setTag(QStringLiteral("0"));
    ShowState(static_cast<int16_t>(id));
}

// "Design" and Flip show the formation again from the database: it is held first, and under
// another program's lock the tick and the turn stay as they were (the action says why once).
void FormView::onMCheckClick() {
    static bool puttingBack = false;
    if (puttingBack) return;
    if (!HoldForAction(QStringLiteral("Formations"))) {
        puttingBack = true;
        MCheck.setValue(MCheck.Value() == 1 ? 0 : 1);
        puttingBack = false;
        return;
    }
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
}

void FormView::onCmdButClick(int16_t index) {
    if (index == 0) {
        if (!HoldForAction(QStringLiteral("Formations"))) return;
        if (rectangle()) {
            const int v = FLab.Tag().toInt() + 1;
            FLab.setTag(QString::number(v > 3 ? 0 : v));
        } else {
            SFrame.setTag(SFrame.Tag().toInt() == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        }
        ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
    } else if (index == 1) {
        if (rectangle()) {
            host().unloadRectangleViewer();   // the rectangle viewer is loaded again by its menu
            return;
        }
        hide();
        if (Height() > 7000) Move(Left(), Top(), Width(), 6800);
    } else if (index == 2) {
        RollClean();
    }
}

void FormView::ShowRollPanel(bool on) {
    if (rectangle()) return;
    CmdBut(2).setVisible(on);
    for (int i : {1, 2, 3, 4, 9}) TLab(i).setVisible(on);
    if (on) Move(Left(), Top(), Width(), 7275);
    // While the panel is shown the square floor tells it of every ROLL it dances; one danced before
    // the panel was first shown is filled in now (the maintainer's clicks since the last ROLL stay).
    Display* square = on ? host().squareFloor() : nullptr;
    if (square) {
        Display& floor = *square;
        floor.companions.rollDanced = [this] { ShowRoll(); };
        if (floor.lastRoll.serial != shownRoll_) ShowRoll();
    }
}

void FormView::RollClean() {
    if (askMessage(QStringLiteral("Are you ready to clean Roll data?"), QStringLiteral("0003124")) != 6) return;
    // The roll data is read after the question (the question let other programs in): under
    // another program's lock nothing is cleaned and the action says so once, as for every read.
    if (!HoldForAction(QStringLiteral("Moves"))) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<int> cleaned = formeditor::CleanRollData(db());
    QApplication::restoreOverrideCursor();
    if (!cleaned) {
        // A read refused part way is told at the action's end; a refused write is told here.
        if (ReadRefused()) return;
        askMessage(QStringLiteral("The roll data could not be cleaned; the database was left as it was.\r\n\r\n") +
                       db().lastErrorReason(),
                   QStringLiteral("0003011"));
        return;
    }
    // Nothing is read after the clean: its write ends the action's hold, and a read then could
    // meet a lock over a clean already done.
    askMessage(QStringLiteral("Done with RollClean"), QStringLiteral("0001011"));
}

FormView::~FormView() {
    if (rectangle() || !host_) return;
    if (Display* square = host_->squareFloor()) square->companions.rollDanced = nullptr;
}

void FormView::ShowRoll() {
    Display* square = rectangle() ? nullptr : host().squareFloor();
    if (rectangle() || MaintenanceMode != -1 || !TLab(1).Visible() || !square) return;
    const Display::LastRoll& roll = square->lastRoll;
    if (roll.serial == 0) return;   // no ROLL danced yet
    // The formation the ROLL ends in first: refused by another program's lock, the panel stays as
    // it was and shows this ROLL when it is next shown.
    const auto row = formeditor::ReadFormationRow(db(), traits, roll.endFormID);
    if (!row && ReadBlocked()) return;
    shownRoll_ = roll.serial;
    const formeditor::RollPanelLabels labels = formeditor::RollPanelAfterRoll(
        roll.marks, roll.startIDs, roll.ended ? std::optional(roll.endIDs) : std::nullopt);
    for (int i = 1; i <= 4; ++i) {
        TLab(i).setTag(labels.tags[i - 1]);
        TLab(i).setCaption(labels.captions[i - 1]);
    }
    const int16_t endFormID = roll.endFormID;
    // The formation the ROLL ends in, drawn with its positions as the floor recognised it.
    SFrame.setTag(roll.turned ? QStringLiteral("1") : QStringLiteral("0"));
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    MCheck.setValue(1);
    if (row) {
        ListGroups(static_cast<int16_t>(row->fgroup));
        ListForms(endFormID);
    }
    SuppressEvents = keep;
    ShowState(static_cast<int16_t>(FormList.Tag().toInt()));
}

void FormView::onTLabClick(int16_t index) {
    if (index < 1 || index > 4) return;
    platform::ui::Label& l = TLab(index);
    const QString c = l.Caption();
    // A label shows "0" until the first ROLL or click: it cycles as an empty one.
    if (c.isEmpty() || c == QStringLiteral("0")) {
        l.setCaption(QStringLiteral("L"));
        l.setTag(QStringLiteral("1"));
    } else if (c == QStringLiteral("L")) {
        l.setCaption(QStringLiteral("R"));
        l.setTag(QStringLiteral("2"));
    } else if (c == QStringLiteral("R")) {
        l.setCaption(QString());
        l.setTag(QStringLiteral("0"));
    }
}

void FormView::onHLabClick(int16_t index) {
    host().showHelp(static_cast<int16_t>(HLab(index).Tag().toInt()));
}

int16_t FormView::ArrRev(int16_t formID) {
    const auto row = formeditor::ReadFormationRow(db(), traits, formID);
    MessageResult = row ? formeditor::ArrRev(row->rev, row->arrCode) : 1;
    return static_cast<int16_t>(MessageResult);
}

void FormView::ShowState(int16_t formID) {
    if (rectangle() && SuppressEvents) return;
    const auto row = formeditor::ReadFormationRow(db(), traits, formID);
    if (!row) return;   // the pictures stay as they were
    QString pattern;
    if (rectangle()) {
        const bool setHere = SuppressEvents == 0;
        if (setHere) SuppressEvents = -1;
        for (int i = 0; i < FormGroup.ListCount(); ++i)
            if (FormGroup.ItemData(i) == row->fgroup) FormGroup.setListIndex(i);
        if (setHere) SuppressEvents = 0;
        FormGroup.setTag(QString::number(row->fgroup));
        pattern = formeditor::RectangleViewPattern(row->arrCode);
    } else {
        SFrame.setCaption(QString::number(formID) + QStringLiteral(" / ") + QString::number(row->fgroup));
        const int n = formeditor::ArrRev(row->rev, row->arrCode);
        MessageResult = n;
        pattern = formeditor::SquarePattern(formeditor::ArrangementDigit(traits, row->arrCode, n));
    }
    const bool design = MCheck.Value() == 1;
    const bool tall = Height() >= 6500;
    int boys = 0, girls = 0;
    for (int i = 1; i <= traits.icons; ++i) {
        formeditor::FloorIcon& im = Shell[i];
        const formeditor::IconPlace stored = formeditor::ReadDancerField(row->dancer[i]);
        const int sex = pattern.size() >= i && pattern.at(i - 1) == u'2' ? 2 : 1;
        const int couple = rectangle() ? engine::HexPictureCouple((i + 1) / 2) : (sex == 1 ? ++boys : ++girls);
        const formeditor::IconPlace p = formeditor::ViewPlace(traits, stored, flips());
        im.left = p.left;
        im.top = p.top;
        im.visible = stored.readable;
        if (!design) im.picture = sex * 1000 + couple * 100 + p.facing;
        else if (rectangle()) im.picture = sex * 1000 + i * 100 + p.facing + (i <= 8 ? 2000 : 6200);
        else im.picture = tall ? 3000 + i * 100 + p.facing : sex * 1000 + 2000 + i * 100 + p.facing;
    }
    draw();
}

void FormView::draw() {
    formeditor::DrawFloor(Floor, rectangle(), traits.floorWidth, traits.floorHeight, Shell, traits.icons);
}
