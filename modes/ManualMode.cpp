#include "modes/ManualMode.h"

#include "engine/Display.h"
#include "engine/FloorEvents.h"
#include "engine/HexDisp.h"
#include "engine/Symbols.h"
#include "modes/ManualCalls.h"
#include "modes/RoutinePort.h"
#include "modes/centre8/CentreEight.h"
#include "platform/ui/MessageBox.h"
#include "routines/ManualReplay.h"
#include "routines/RoutineFormat.h"
#include "routines/RoutineList.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace modes {

namespace {
constexpr double K = engine::Symbols::ImageScale;
constexpr uint32_t Greyed = 0xE8D8D8;
constexpr uint32_t ManualFrameColour = 0xD0EFFF;
constexpr int MessageOK = 1, MessageNo = 7;

int16_t TagOf(const platform::ui::Control& c) { return static_cast<int16_t>(c.Tag().toInt()); }

platform::Connection* Base() {
    const platform::ConnectionPtr& conn = tables().connection();
    return conn ? conn.get() : nullptr;
}
}  // namespace

// Everything a failing step may have touched: the dancers, the routine list with its marks and
// the floor's state record, and the mode with its working texts.
struct ManualMode::Snapshot {
    ManualDancers dancers;
    int16_t flip = 0;
    routines::RoutineLines lines;
    int selected = -1;
    QString listTag, beatLab, stateRecord, remembered, formListTag;
    bool unsaved = false;
    bool open = false;
    QString startTag, codeTag, idTag, name, beats;
    QString callName;
    int16_t callBeats = 0;
};

ManualMode::ManualMode(Display& floor, const platform::ui::Frame& labelPanels)
    : WFrame(floor),
      Title(WFrame(0)),
      HelpText(WFrame(0)),
      NameLab(WFrame(0)),
      WNBox(WFrame(0)),
      BeatsLab(WFrame(0)),
      WBBox(WFrame(0)),
      TargetLab(WFrame(0)),
      WGroup(WFrame(0)),
      WForm(WFrame(0)),
      WCheck(WFrame(0)),
      WFCheck(WFrame(0)),
      WGCheck(WFrame(0)),
      ListLab(WFrame(0)),
      WList(WFrame(0)),
      ManApply(WFrame(0)),
      ManDelete(WFrame(0)),
      Tracer(floor.SPic),
      d_(floor),
      labelPanels_(labelPanels) {
    for (int i = 0; i <= 3; ++i) WFrame(i).setVisible(false);
    Tracer.setVisible(false);
}

void ManualMode::connect(RoutinePort& routine, const centre8::CentreEight* centre) {
    routine_ = &routine;
    centre_ = centre;
}

ManualFloor ManualMode::geo() const { return d_.IsRectangle() ? RectangleManual : SquareManual; }
int ManualMode::lastFrame() const { return d_.IsRectangle() ? 3 : 2; }

// ---- Set-up ---------------------------------------------------------------------------------------

void ManualMode::Build() {
    using platform::ui::Label;
    // Frame 1 covers the call panels on the window's right, frame 2 the speed panel; the controls'
    // frame lies on frame 1.
    WFrame(1).setCaption(QString());
    WFrame(1).Move(7440, 60, 7500, 8445);
    WFrame(2).setCaption(QString());
    WFrame(2).Move(d_.KFrame.Left(), d_.KFrame.Top(), d_.KFrame.Width(), d_.KFrame.Height());
    WFrame(3).setCaption(QString());
    WFrame(3).setVisible(false);
    WFrame(0).setCaption(QString());
    WFrame(0).Move(7560, 180, 3900, 6600);
    auto text = [](Label& l, const QString& caption, double left, double top, double width, double height) {
        l.setCaption(caption);
        l.setFontSize(7);
        l.setBackStyle(0);
        l.Move(left, top, width, height);
    };
    text(Title, QStringLiteral("MANUAL MODE"), 120, 240, 3660, 270);
    Title.setFontBold(true);
    Title.setAlignment(2);
    text(HelpText,
         QStringLiteral("Drag and drop dancers with mouse. Dbl.click to rotate. To resume normal mode, move dancers "
                        "into a known formation (Target). You can apply a saved call."),
         120, 540, 3660, 900);
    HelpText.setWordWrap(true);
    text(NameLab, QStringLiteral("NAME"), 120, 1500, 1200, 210);
    WNBox.Move(120, 1710, 2400, 300);
    text(BeatsLab, QStringLiteral("BEATS"), 2700, 1500, 1080, 210);
    WBBox.Move(2700, 1710, 1080, 300);
    text(TargetLab, QStringLiteral("TARGET"), 120, 2130, 1500, 210);
    WGroup.Move(120, 2340, 3660, 300);
    WForm.Move(120, 2700, 3660, 300);
    WCheck.setCaption(QStringLiteral("SHOW TARGET FORMATION"));
    WCheck.Move(120, 3090, 3660, 255);
    WFCheck.setCaption(QStringLiteral("FLIP"));
    WFCheck.Move(120, 3375, 1500, 255);
    WGCheck.setCaption(QStringLiteral("GRID"));
    WGCheck.Move(1800, 3375, 1500, 255);
    for (platform::ui::CheckBox* c : {&WCheck, &WFCheck, &WGCheck}) c->setFontSize(7);
    text(ListLab, QStringLiteral("SAVED CALLS"), 120, 3750, 2400, 210);
    WList.Move(120, 3960, 3660, 1440);
    ManApply.setCaption(QStringLiteral("Apply"));
    ManApply.Move(120, 5460, 1200, 330);
    ManDelete.setCaption(QStringLiteral("Remove"));
    ManDelete.Move(1440, 5460, 1200, 330);
    // OK and Cancel are the floor's command labels 36 and 37.
    for (int i : {36, 37}) {
        platform::ui::PutIn(d_.CmdLab(i), WFrame(0));
        d_.CmdLab(i).setVisible(true);
    }
    d_.CmdLab(36).Move(120, 5970, 1740, 360);
    d_.CmdLab(37).Move(2040, 5970, 1740, 360);
    d_.CmdLab(36).setToolTipText(QStringLiteral("APPLY THE MANUAL STEP"));
    d_.CmdLab(37).setToolTipText(QStringLiteral("BACK TO THE PLACES BEFORE MANUAL MODE"));

    Tracer.setShape(platform::ui::Shape::Rectangle);
    Tracer.setBorderColor(0x0080FF);
    Tracer.setBorderWidth(2);
    Tracer.Move(0, 0, 750, 750);

    d_.SPic.onMouseDown = [this](int button, int shift, double x, double y) { onSPicMouseDown(button, shift, x, y); };
    d_.SPic.onMouseMove = [this](int button, int shift, double x, double y) { onSPicMouseMove(button, shift, x, y); };
    d_.SPic.onMouseUp = [this](int button, int shift, double x, double y) { onSPicMouseUp(button, shift, x, y); };
    d_.SPic.onDblClick = [this] { onSPicDblClick(); };
    WCheck.onClick = [this] { onWCheckClick(); };
    WFCheck.onClick = [this] { onWFCheckClick(); };
    WGCheck.onClick = [this] { onWGCheckClick(); };
    WForm.onClick = [this] { onWFormClick(); };
    WGroup.onClick = [this] { onWGroupClick(); };
    WList.onDblClick = [this] { onWListDblClick(); };
    ManApply.onClick = [this] { onManApplyClick(); };
    ManDelete.onClick = [this] { onManDeleteClick(); };
}

bool ManualMode::IsOpen() const {
    return ManualModeOn || (WFrame.exists(0) && const_cast<ManualMode*>(this)->WFrame(0).Visible());
}

// ---- The floor as values --------------------------------------------------------------------------

ManualDancers ManualMode::dancers() const {
    ManualDancers out;
    for (int k = 1; k <= d_.Dancers(); ++k) {
        const QString& code = d_.floor.DancerCodes[k];
        out.push_back({d_.floor.DancerX[k], d_.floor.DancerY[k], engine::FacingOf(code), code});
    }
    return out;
}

void ManualMode::setDancers(const ManualDancers& dancers) {
    for (int k = 1; k <= d_.Dancers() && k <= static_cast<int>(dancers.size()); ++k) {
        const engine::FloorDancer& a = dancers[k - 1];
        d_.floor.DancerX[k] = a.x;
        d_.floor.DancerY[k] = a.y;
        d_.floor.DancerCodes[k] = a.code;
        d_.floor.DancerIDs[k] = engine::DancerIDOf(a.code);
        // The frames the floor draws and falls back on show the places too.
        for (int frame : {0, 1}) FrameBuffer.at(frame, k) = FrameCell{a.x, a.y, a.facing};
    }
}

std::optional<ManualDancers> ManualMode::Placement(const QString& record) const {
    return ManualPlacementOf(record, geo());
}
int ManualMode::RecordBeats(const QString& record) const { return ManualRecordBeats(record, geo()); }

void ManualMode::clearDrag() {
    DragDancer = 0;
    DragStartX = DragStartY = 0;
}

// ---- Entering, painting, leaving ------------------------------------------------------------------

void ManualMode::WStart() {
    const bool rectangle = d_.IsRectangle();
    if (rectangle ? ViewMode > 0 : (CurrentFloor != 5 && ViewMode != 0)) {
        WNBox.setText(QString());
        WBBox.setText(QString());
        if (rectangle) {
            // Over the actives panel, the state panel, the call labels and the line under the list;
            // the controls lie on the cover of the call labels, beside the floor picture.
            auto* hex = static_cast<HexDisp*>(&d_);
            const double s = ScaleFactor;
            WFrame(0).Move(labelPanels_.Left() + 120 * s, labelPanels_.Top() + 120 * s);
            WFrame(1).Move(d_.FFrame.Left(), d_.FFrame.Top(), d_.FFrame.Width(), hex->HxFrame.Height());
            WFrame(2).Move(labelPanels_.Left(), labelPanels_.Top(), labelPanels_.Width(), labelPanels_.Height());
            WFrame(3).Move(d_.MFrame.Left() + d_.MFrame.Width(), 8190 * s, 7000 * s, 280 * s);
        } else {
            WFrame(2).Move(d_.KFrame.Left(), d_.KFrame.Top(), d_.KFrame.Width(), d_.KFrame.Height());
        }
        if (DancerDrawStyle != 0) {
            // The dancers are drawn as pictures: NORM.
            for (int i = 0; i <= 5; ++i) d_.VLab(i).setBackColor(Display::Available);
            d_.VLab(0).setBackColor(Display::Selected);
            DancerDrawStyle = 0;
        }
        for (int i = 1; i <= lastFrame() + 1; ++i) {
            const int f = i > lastFrame() ? 0 : i;
            WFrame(f).setVisible(true);
            if (QWidget* w = WFrame(f).widget()) w->raise();
        }
        if (!rectangle) ManualModeOn = true;
        d_.XShape.setBorderColor(ManualFrameColour);
        d_.XShape.setVisible(true);
        for (int i = 0; i < 4; ++i)
            if (d_.WLab.exists(i)) d_.WLab(i).setVisible(false);
        ManualStartTag = PlacesText(dancers());
        WNBox.setTag(QString());
        WBBox.setTag(QString());
        // The target lists: the floor's groups, the group on the floor chosen.
        const int16_t keep = SuppressEvents;
        SuppressEvents = -1;
        WGroup.Clear();
        int select = 0;
        for (int i = 0; i < d_.FormGroup.ListCount(); ++i) {
            WGroup.AddItem(d_.FormGroup.List(i));
            WGroup.setItemData(WGroup.NewIndex(), d_.FormGroup.ItemData(i));
            if (i == d_.FormGroup.ListIndex()) select = i;
        }
        WGroup.setListIndex(WGroup.ListCount() > 0 ? select : -1);
        SuppressEvents = keep;
        GroupClick();
        WLoad();
    }
    WPaint(-1);
}

void ManualMode::paintDancer(const engine::FloorDancer& d) {
    const int number = engine::DancerIDOf(d.code) * 100 + engine::WrapFacing(d.facing) + d_.PictureOffset();
    const QImage& img = engine::symbols().Img(number);
    if (img.isNull()) return;
    const double s = ScaleFactor;
    const double scale = d_.floor.geo.drawScale;
    d_.SPic.PaintPicture(img, d.x * scale * s, d.y * scale * s, d_.floor.geo.pictureTwips * s, d_.floor.geo.pictureTwips * s,
                         engine::Symbols::SourceLeft * K, engine::Symbols::SourceLeft * K,
                         engine::Symbols::SourceSize * K, engine::Symbols::SourceSize * K);
}

void ManualMode::WPaint(int16_t target) {
    int formID = 0;
    bool turned = false;
    if (target == -1) {
        if (WCheck.Value() == 1 && WForm.ListIndex() >= 0) {
            formID = WForm.ItemData(WForm.ListIndex());
            turned = WFCheck.Value() == 1;   // greyed counts as not turned
        }
    } else if (target >= 1 && target <= 1000) {
        formID = target;
    } else if (target > 1000) {
        formID = target - 1000;
        turned = true;
    }
    const bool rectangle = d_.IsRectangle();
    if (rectangle && DancerDrawStyle > 0) return;   // the vector drawing is the engine's
    // A greyed FLIP shows the rectangle no target.
    if (rectangle && target == -1 && WFCheck.Value() == 2) formID = 0;
    const double s = ScaleFactor;
    const double scale = d_.floor.geo.drawScale;
    const int size = geo().size;
    platform::ui::PictureBox& pic = d_.SPic;
    pic.PaintPicture(d_.FloorBackground(), 0, 0, 5000 * s, 5000 * s, 0, 0, 5000 * K, 5000 * K);
    if (formID != 0 && WGCheck.Value() == 1) {
        const std::vector<int> lines = rectangle ? std::vector<int>{720, 1440, 2160, 2520, 2880, 3600, 4320}
                                                 : std::vector<int>{1000, 2000, 2500, 3000, 4000};
        const int end = rectangle ? 5040 : 5000;
        for (int at : lines) {
            pic.Line(at * s, 0, at * s, end * s, 0xFFFFFF);
            pic.Line(0, at * s, end * s, at * s, 0xFFFFFF);
        }
    }
    if (formID > 0) {
        const int16_t keep = CancelFlag;
        d_.OpenFormation(static_cast<int16_t>(formID));
        const bool found = CancelFlag == 0;
        CancelFlag = keep;
        if (found) {
            const engine::FormationRecord record = d_.ReadFormationRow(d_.FormCursor());
            // A shadow per position: a grey disc with a line to the side the dancer faces.
            const int keepFill = pic.FillStyle();
            const platform::ui::OleColor keepColour = pic.FillColor();
            pic.setFillStyle(0);
            pic.setFillColor(0xC8C8C8);
            const double shadow = rectangle ? 520 : 600;   // picture twips of a shadow's cell
            for (int p = 1; p <= record.dancerCount(); ++p) {
                const engine::RecordDancer r = record.dancer(p);
                const int x = turned ? r.top : r.left;
                const int y = turned ? size - r.left : r.top;
                const int facing = engine::WrapFacing(r.facing + (turned ? 8 : 0));
                const double cx = (x * scale + shadow / 2) * s, cy = (y * scale + shadow / 2) * s;
                const double radius = shadow * 250 / 600 * s;
                pic.Circle(cx, cy, radius, 0xA0A0A0);
                const double a = facing * M_PI / 16.0;
                pic.Line(cx, cy, cx - std::sin(a) * radius, cy - std::cos(a) * radius, 0x808080);
            }
            pic.setFillStyle(keepFill);
            pic.setFillColor(keepColour);
        }
    }
    for (const engine::FloorDancer& d : dancers()) paintDancer(d);
}

void ManualMode::WHide() {
    for (int i = 0; i <= 3; ++i) WFrame(i).setVisible(false);
    ManualModeOn = false;
    Tracer.setVisible(false);
    for (int i = 0; i < 4; ++i)
        if (d_.WLab.exists(i)) d_.WLab(i).setVisible(!TwoCoupleModeOn && (!d_.IsRectangle() || i == 0 || i == 2));
}

void ManualMode::WCancel() {
    const auto back = PlacesFromText(dancers(), ManualStartTag, geo());
    if (!back) {
        fail(QStringLiteral("The places the dancers had when manual mode was entered could not be read.\r\n\r\n"
                            "The dancers stay where they are."));
        return;
    }
    setDancers(*back);
    if (DancerDrawStyle > 0) {
        if (!d_.IsRectangle()) d_.Repaint();
    } else {
        const double s = ScaleFactor;
        d_.SPic.PaintPicture(d_.FloorBackground(), 0, 0, 5000 * s, 5000 * s, 0, 0, 5000 * K, 5000 * K);
        for (const engine::FloorDancer& d : *back) paintDancer(d);
    }
    clearDrag();
    Tracer.setVisible(false);
    ManualStartTag.clear();
    WNBox.setTag(QString());
    WBBox.setTag(QString());
    ManualModeOn = false;
    WHide();
    d_.XShape.setVisible(false);
}

// A new square laid on the floor ends manual mode: the places it was entered with belong to the
// square before, and Cancel would put the dancers of the new one back there.
void ManualMode::Leave() {
    if (!IsOpen()) return;
    clearDrag();
    ManualStartTag.clear();
    WNBox.setTag(QString());
    WBBox.setTag(QString());
    WHide();
    d_.XShape.setVisible(false);
}

bool ManualMode::RefusesCall() {
    if (!IsOpen()) return false;
    d_.VBeep(1);
    // The failure signal borrows the frame around the floor: it is the manual mode's frame again.
    d_.XShape.setBorderColor(ManualFrameColour);
    d_.XShape.setVisible(true);
    return true;
}

// ---- Dragging and turning -------------------------------------------------------------------------

void ManualMode::onSPicMouseDown(int, int, double X, double Y) {
    if (!WFrame(0).Visible()) return;
    listTouched();
    clearDrag();
    const ManualDancers now = dancers();
    const int k = PickDancer(now, X, Y, ScaleFactor, geo());
    if (k == 0) return;
    DragDancer = k;
    DragStartX = std::trunc(X);
    DragStartY = std::trunc(Y);
    const QPointF at = tracerPlace(now[k - 1]);
    const double size = (d_.IsRectangle() ? 540 : 750) * ScaleFactor;
    Tracer.Move(at.x(), at.y(), size, size);
    Tracer.setVisible(true);
}

void ManualMode::onSPicMouseMove(int, int, double X, double Y) {
    if (DragDancer == 0 || !Tracer.Visible()) return;
    const QPointF at = tracerPlace(dancers()[DragDancer - 1]);
    Tracer.Move(std::trunc(X) - DragStartX + at.x(), std::trunc(Y) - DragStartY + at.y());
}

void ManualMode::onSPicMouseUp(int, int, double X, double Y) {
    Tracer.setVisible(false);
    if (DragDancer == 0 || !WFrame(0).Visible()) return;
    ManualDancers now = dancers();
    const engine::FloorDancer& d = now[DragDancer - 1];
    const int x = DropOnGrid(d.x, std::trunc(X) - DragStartX, ScaleFactor, geo());
    const int y = DropOnGrid(d.y, std::trunc(Y) - DragStartY, ScaleFactor, geo());
    PlaceSlot(now, DragDancer, x, y, geo());
    setDancers(now);
    WPaint(-1);
}

void ManualMode::onSPicDblClick() {
    Tracer.setVisible(false);
    if ((!d_.IsRectangle() && !ManualModeOn) || !WFrame(0).Visible()) return;
    listTouched();
    if (DragDancer == 0) return;
    ManualDancers now = dancers();
    TurnSlot(now, DragDancer, geo());
    setDancers(now);
}

// After a drag or a turn the saved calls no longer fit: the square disables the list, the
// rectangle empties it, until the next listing.
void ManualMode::listTouched() {
    if (d_.IsRectangle()) WList.Clear();
    else WList.setEnabled(false);
}

// Where the tracer frames a dancer: round the square's cell, on the rectangle's picture.
QPointF ManualMode::tracerPlace(const engine::FloorDancer& d) const {
    const double s = ScaleFactor;
    if (d_.IsRectangle()) return {d.x * d_.floor.geo.drawScale * s, d.y * d_.floor.geo.drawScale * s};
    return {(d.x - 75) * s, (d.y - 75) * s};
}

// ---- Targets ----------------------------------------------------------------------------------------

void ManualMode::GroupClick() {
    if (SuppressEvents) return;
    const int group = WGroup.ListIndex() >= 0 ? WGroup.ItemData(WGroup.ListIndex()) : 0;
    WGroup.setTag(QString::number(group));
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    WForm.Clear();
    platform::TableCursor& fm = d_.FormCursor();
    fm.setRecordSource(QStringLiteral("SELECT * FROM %1 WHERE FGroup = %2 ORDER BY Index;").arg(QString::fromLatin1(d_.floor.geo.formTable)).arg(group));
    fm.Refresh();
    for (bool ok = fm.MoveFirst(); ok && !fm.isEOF(); ok = fm.MoveNext()) {
        if (fm.field("FormID").toInt() <= 0 || fm.field("FGroup").toInt() != group) continue;
        WForm.AddItem(fm.text("Name"));
        WForm.setItemData(WForm.NewIndex(), fm.field("FormID").toInt());
    }
    fm.setRecordSource(QString::fromLatin1(d_.floor.geo.formTable));
    fm.Refresh();
    SuppressEvents = keep;
    if (WForm.ListCount() > 0) WForm.setListIndex(0);   // its click repaints
}

// ---- Applying the step ------------------------------------------------------------------------------

ManualMode::Outcome ManualMode::WSet(int16_t hasForm) {
    if (d_.floor.FloorState > 0) return Outcome::Declined;   // the floor is still being drawn
    const Snapshot before = take();
    const QString problems = EntryProblems(WNBox.Text(), WBBox.Text());
    if (!problems.isEmpty() && askMessage(problems, QStringLiteral("0001336")) == MessageOK) return Outcome::Declined;

    const BeatsEntry beats = ReadBeats(WBBox.Text());
    d_.CallBeats = static_cast<int16_t>(beats.beats);
    WBBox.setText(QString::number(beats.beats).rightJustified(2, u'0'));
    const QString name = WNBox.Text().trimmed().toUpper();
    bool save = false;
    if (name.isEmpty()) {
        d_.CallName = QStringLiteral("CALL");
    } else {
        d_.CallName = name;
        save = true;
        for (int i = 0; i < WList.ListCount(); ++i)
            if (WList.List(i) == name) save = false;
    }
    WNBox.setText(d_.CallName);
    const QString stepName = d_.CallName;
    const int stepBeats = d_.CallBeats;

    const bool rectangle = d_.IsRectangle();
    auto* hex = rectangle ? static_cast<HexDisp*>(&d_) : nullptr;
    const int16_t startID = hex && centre_ && d_.floor.HexCallingMode > 1 ? centre_->CTFormID : TagOf(d_.FormList);
    CurrentMvID = 0;
    if (hex) {
        for (int b = 0; b <= 16; ++b) {
            if (hex->hexActives.state[b] == engine::ActState::NotApplicable) continue;
            hex->hexActives.state[b] = b == 0 ? engine::ActState::Selected : engine::ActState::Available;
            if (hex->HxActLab.exists(b)) hex->HxActLab(b).setBackColor(engine::ActColour(hex->hexActives.state[b]));
        }
    } else {
        for (int i = 0; i <= 16; ++i)
            if (d_.ActLab.exists(i) && d_.ActLab(i).BackColor() != Greyed) d_.ActLab(i).setBackColor(Display::Available);
        if (d_.ActLab.exists(0)) d_.ActLab(0).setBackColor(Display::Selected);
    }
    routine_->WriteMod(startID);

    // The formation the dancers stand in now.
    d_.GetTurn(0, 0);
    const int recognised = static_cast<int>(MessageResult);
    const QString map = MessageInput;
    const bool turned = recognised < 0;
    const int16_t b = static_cast<int16_t>(std::abs(recognised));
    std::optional<ManualDancers> placed;
    QString formName, groupName;
    bool accepted = false;
    if (b != 0 && !map.isEmpty()) {
        Tables& logo = tables();
        const int16_t keep = CancelFlag;
        d_.OpenFormation(b);
        const bool found = CancelFlag == 0;
        CancelFlag = keep;
        if (found) {
            const engine::FormationRecord record = d_.ReadFormationRow(d_.FormCursor());
            placed = PlaceOnRecord(dancers(), record, map, turned, geo());
            formName = record.Name;
            logo.GroupOpen(static_cast<int16_t>(record.fgroup()));
            const bool groupFound = CancelFlag == 0;
            CancelFlag = keep;
            if (groupFound) groupName = logo.FmGData.text("Name");
            if (placed) {
                accepted = true;
                if (groupFound) {
                    WPaint(static_cast<int16_t>(turned ? b + 1000 : b));
                    if (hasForm != -1 &&
                        askMessage(QStringLiteral("Found formation:\r\n") + formName + u' ' + groupName +
                                       QStringLiteral("\r\n\r\nUse this formation?"),
                                   QStringLiteral("0002123")) == MessageNo)
                        accepted = false;
                }
            }
        }
    }

    int16_t savedForm = 0;
    if (accepted) {
        routine_->SetMod(0, 0);
        d_.StateRecord = MessageText;
        d_.CallName = QStringLiteral("XXX") + formName + u' ' + groupName;
        d_.CallBeats = 0;   // the "to" line is no step of its own: the beats count once
        routine_->WriteMod(startID);
        setDancers(*placed);
        WPaint(0);
        WHide();
        d_.floor.FloorFlip = turned ? 1 : 0;
        CancelFlag = 0;
        d_.EndPrep(b);
        if (!CancelFlag) d_.GetFormation(b);
        if (CancelFlag) {
            CancelFlag = 0;
            restore(before);
            fail(QStringLiteral("The dancers could not be placed in the formation ") + formName +
                 QStringLiteral(".\r\n\r\nThe manual step was not applied."));
            return Outcome::Failed;
        }
        d_.FormList.setTag(QString::number(b));
        d_.NTimer.setEnabled(true);
        if (!rectangle) BusyState = 2;
        clearDrag();
        Tracer.setVisible(false);
        ManualStartTag.clear();
        d_.XShape.setVisible(false);
        savedForm = b;
    } else {
        routine_->SetMod(0, 0);
        d_.StateRecord = MessageText;
        WPaint(-1);
        WNBox.setText(QString());
        WBBox.setText(QString());
    }

    if (save) {
        const int length = 7 * geo().half();
        QString problem;
        SavedManualCall row;
        row.name = stepName;
        row.mform = WNBox.Tag().left(length);
        row.beats = stepBeats;
        row.move = ManualMoveOf(row.mform, WBBox.Tag().left(2 * geo().half()), dancers(), geo(), &problem);
        MessageInput = row.move;
        row.hex = rectangle;
        row.formID = savedForm;
        platform::Connection* base = Base();
        const bool stored =
            row.mform.size() == length && row.move.size() == length && base && AddSavedCall(*base, row);
        if (!stored) {
            restore(before);
            fail(QStringLiteral("Could not save the manual call ") + stepName + QStringLiteral(".\r\n\r\n") +
                 (problem.isEmpty() ? QString() : problem + QStringLiteral("\r\n\r\n")) +
                 QStringLiteral("The manual step was not applied."));
            return Outcome::Failed;
        }
    }
    WNBox.setTag(QString());
    WBBox.setTag(QString());
    if (!accepted) WLoad();
    return Outcome::Applied;
}

// OK and Cancel sit in the manual frame: they act only while manual mode is open.
void ManualMode::Ok() {
    if (!IsOpen()) return;
    if (PlacesText(dancers()) == ManualStartTag &&
        askMessage(QStringLiteral("Nothing changed.\r\n\r\nDo you want to confirm as a manual call?"),
                   QStringLiteral("3202124")) == MessageNo)
        return;
    WSet(0);
}

void ManualMode::CancelCommand() {
    if (!IsOpen()) return;
    // The routine ends in a manual formation when the line before the selected one, or with no
    // selection the last step, is a manual step: going back to the places before manual mode
    // would leave the routine describing other places, so the routine is ended. A closed
    // routine's closing lines ("TO UNKNOWN", as Save or "|<" close it while manual mode is open)
    // stand after its last step.
    const int sel = d_.MList.ListIndex();
    const int count = d_.MList.ListCount();
    const bool closed = count >= 4 && routines::RoutineLineRecord(d_.MList.List(count - 2)).trimmed().isEmpty();
    const int lastStep = closed ? count - 3 : count - 1;
    const int before = sel >= 1 ? std::min(sel - 1, lastStep) : (sel < 0 && count > 2 ? lastStep : -1);
    if (before >= 0 && d_.MList.List(before).startsWith(QLatin1String("MN"))) {
        const QString question =
            d_.IsRectangle()
                ? QStringLiteral("Unknown Manual Formation. Cancel will end your current routine and reset the Square.")
                : QStringLiteral("You are in an unknown manual formation. Canceling here will end your current "
                                 "routine and reset the Square.");
        if (askMessage(question + QStringLiteral("\r\n\r\nContinue?"), QStringLiteral("3202124")) == MessageNo)
            return;
        // The caller has agreed to end the routine: the Reset that follows does not ask again
        // whether to quit it unsaved. Should the Reset still be refused, the routine, its unsaved
        // mark and the dancers stay where it says they stand, in manual mode.
        const Snapshot before = take();
        WCancel();
        CancelFlag = 0;
        routine_->SaveFlag(0);
        engine::Raise(d_.events.commandWanted, int16_t{7});
        if (CancelFlag) {
            restore(before);
            CancelFlag = 0;
        }
        return;
    }
    WCancel();
}

// ---- Saved manual calls -------------------------------------------------------------------------------

void ManualMode::WGetForm(int16_t turned) {
    const FormCode c = ManualFormCodeOf(dancers(), turned != 0, geo());
    MessageInput = c.code;
    MessageText = c.ids;
}

void ManualMode::WSetCall() {
    MessageInput = ManualMoveOf(WNBox.Tag().left(7 * geo().half()), WBBox.Tag().left(2 * geo().half()), dancers(), geo());
}

void ManualMode::WLoad() {
    const FormCode plain = ManualFormCodeOf(dancers(), false, geo());
    const FormCode turned = ManualFormCodeOf(dancers(), true, geo());
    WNBox.setTag(plain.code + turned.code);
    WBBox.setTag(plain.ids + turned.ids);
    WList.Clear();
    if (!d_.IsRectangle()) WList.setEnabled(true);
    platform::Connection* base = Base();
    if (!base) return;
    for (const SavedCallEntry& e : ListSavedCalls(*base, plain.code, turned.code, d_.IsRectangle())) {
        WList.AddItem(e.name);
        WList.setItemData(WList.NewIndex(), e.itemData);
    }
}

void ManualMode::Apply() {
    const int i = WList.ListIndex();
    if (i < 0 || WList.ListCount() == 0 || d_.floor.FloorState > 0) return;
    const int a = WList.ItemData(i);
    platform::Connection* base = Base();
    const std::optional<SavedManualCall> row = base ? FindSavedCall(*base, std::abs(a)) : std::nullopt;
    if (!row) {
        fail(QStringLiteral("The saved manual call ") + WList.List(i) + QStringLiteral(" could not be found."));
        return;
    }
    const Snapshot before = take();
    const bool turned = a < 0;
    const int n = 2 * geo().half();
    const QString ids = turned ? WBBox.Tag().mid(n, n) : WBBox.Tag().left(n);
    const AppliedMove moved = ApplyManualMove(dancers(), row->move, ids, turned, geo());
    if (!moved.dancers) {
        fail(QStringLiteral("The saved manual call ") + row->name + QStringLiteral(" cannot be applied.\r\n\r\n") +
             moved.error);
        return;
    }
    WNBox.setText(row->name);
    WBBox.setText(QString::number(row->beats));
    setDancers(*moved.dancers);
    WPaint(-1);
    const Outcome outcome = WSet(row->formID > 0 ? -1 : 0);
    if (outcome == Outcome::Declined) {
        restore(before);
        return;
    }
    if (outcome == Outcome::Applied && IsOpen()) WLoad();
}

void ManualMode::Remove() {
    const int i = WList.ListIndex();
    const int a = i >= 0 ? WList.ItemData(i) : 0;
    if (std::abs(a) > 0) {
        platform::Connection* base = Base();
        if (base && FindSavedCall(*base, std::abs(a)) && !RemoveSavedCall(*base, std::abs(a))) {
            fail(QStringLiteral("The saved manual call ") + WList.List(i) + QStringLiteral(" could not be removed."));
            return;
        }
    }
    if (i >= 0) WList.RemoveItem(i);
}

// ---- Failure ----------------------------------------------------------------------------------------------

ManualMode::Snapshot ManualMode::take() const {
    Snapshot s;
    s.dancers = dancers();
    s.flip = d_.floor.FloorFlip;
    s.lines = routine_->RoutineListLines();
    s.selected = d_.MList.ListIndex();
    s.listTag = d_.MList.Tag();
    s.beatLab = d_.BeatLab.Caption();
    s.stateRecord = d_.StateRecord;
    s.remembered = d_.RememberedActives;
    s.formListTag = d_.FormList.Tag();
    s.unsaved = d_.SShape.Tag() == QStringLiteral("X");
    s.open = IsOpen();
    s.startTag = ManualStartTag;
    s.codeTag = WNBox.Tag();
    s.idTag = WBBox.Tag();
    s.name = WNBox.Text();
    s.beats = WBBox.Text();
    s.callName = d_.CallName;
    s.callBeats = d_.CallBeats;
    return s;
}

void ManualMode::restore(const Snapshot& s) {
    routine_->SetRoutineList(s.lines);
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    d_.MList.setListIndex(s.selected);
    SuppressEvents = keep;
    d_.MList.setTag(s.listTag);
    d_.BeatLab.setCaption(s.beatLab);
    d_.StateRecord = s.stateRecord;
    d_.RememberedActives = s.remembered;
    d_.FormList.setTag(s.formListTag);
    routine_->SaveFlag(s.unsaved ? 1 : 0);
    routine_->ForgetRecordedStep();
    d_.floor.FloorFlip = s.flip;
    setDancers(s.dancers);
    ManualStartTag = s.startTag;
    WNBox.setText(s.name);
    WBBox.setText(s.beats);
    WNBox.setTag(s.codeTag);
    WBBox.setTag(s.idTag);
    d_.CallName = s.callName;
    d_.CallBeats = s.callBeats;
    if (s.open) {
        for (int i = 0; i <= lastFrame(); ++i) WFrame(i).setVisible(true);
        if (!d_.IsRectangle()) ManualModeOn = true;
        for (int i = 0; i < 4; ++i)
            if (d_.WLab.exists(i)) d_.WLab(i).setVisible(false);
        d_.XShape.setBorderColor(ManualFrameColour);
        d_.XShape.setVisible(true);
        WPaint(-1);
    } else {
        d_.Repaint();
    }
}

void ManualMode::fail(const QString& message) {
    d_.VBeep(1);
    if (IsOpen()) {
        d_.XShape.setBorderColor(ManualFrameColour);
        d_.XShape.setVisible(true);
    }
    askMessage(message, QStringLiteral("3081011"));
}


QString ManualMode::AppMan(const QString& record, int quarterTurns) {
    const QString turned = d_.IsRectangle() ? QString() : routines::TurnedManualPlaces(record, quarterTurns);
    const auto placed = Placement(turned.isEmpty() ? record : record.left(5) + turned + record.mid(29));
    if (!placed) return {};
    setDancers(*placed);
    if (DancerDrawStyle > 0) {
        const double s = ScaleFactor, K = engine::Symbols::ImageScale;
        d_.SPic.PaintPicture(d_.FloorBackground(), 0, 0, 5000 * s, 5000 * s, 0, 0, 5000 * K, 5000 * K);
        for (int k = 1; k <= d_.Dancers(); ++k)
            d_.SDraw(k, d_.floor.DancerX[k], d_.floor.DancerY[k], engine::FacingOf(d_.floor.DancerCodes[k]),
                     d_.floor.DancerIDs[k]);
    } else {
        d_.Repaint();
    }
    return turned;
}

}  // namespace modes
