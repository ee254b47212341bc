// Manual mode of the square floor: the caller drags dancers on the floor picture (each dropped on
// the 100 grid, its opposite mirrored through the centre), turns them by a double click, may show
// a target formation with a grid, and records the step as routine lines ("MN " + name, and
// "  to " + the formation when the dancers stand in a known one). Named steps are kept as saved
// manual calls (table ManMoves) and can be applied again, also on the floor turned a quarter.
//
// Both floors have manual mode: the rectangle (HexDisp, a Display with twelve dancers on the 6400
// floor, drawn at 0.72) runs the same part with its floor's counts, tables and record kind.
//
// The floor window's parts hold one ManualMode; callers reach its operations (WStart, WPaint, WSet,
// WCancel, WHide, WLoad, WGetForm, WSetCall, AppMan) and the handlers of SPic and of the manual
// controls here. The rules are the plain functions of modes/ManualFormat and modes/ManualCalls; this class
// keeps the state of the open mode and the controls of its frames, and talks to the floor.
//
// Every step that fails part-way (an end formation the floor refuses, a saved call that cannot be
// read or would put dancers off the floor, a database that refuses the row) leaves the dancers,
// the mode and the routine list as they were, gives the floor's failure signal and says why.
#pragma once

#include "modes/ManualFormat.h"
#include "platform/ui/Controls.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>

class Display;
namespace centre8 { class CentreEight; }

namespace modes {

class RoutinePort;

class ManualMode {
public:
    // labelPanels: the floor's label frame (the call panel's), which the rectangle's frames cover.
    ManualMode(Display& floor, const platform::ui::Frame& labelPanels);
    // The neighbours the composition hands over: the floor's routine panel and, on the rectangle,
    // its centre-eight mode (the start formation of a step taken while the centre eight are called).
    void connect(RoutinePort& routine, const centre8::CentreEight* centre);

    // The frames and their controls, placed at 100 % (the window scales them with the rest).
    void Build();
    // Manual mode is open: the flag, or the controls' frame on the screen.
    bool IsOpen() const;

    void WStart();
    void WPaint(int16_t target);
    // WSet: what became of the step.
    enum class Outcome { Applied, Declined, Failed };
    Outcome WSet(int16_t hasForm);
    void WCancel();
    void WHide();
    void Leave();                    // a new square on the floor: manual mode ends, nothing to put back
    // A call while manual mode is open: refused with the failure signal (the dancers are the
    // manual step's until OK or Cancel); false when manual mode is not open.
    bool RefusesCall();
    void Ok();                       // command label 36
    void CancelCommand();            // command label 37
    void WLoad();
    void WGetForm(int16_t turned);
    void WSetCall();
    void GroupClick();               // WGroup: the target formations of the group into WForm
    void Apply();                    // "Apply" and a double click on the saved calls
    void Remove();                   // "Remove"

    // The handlers of the floor picture SPic (dragging and turning dancers) and of the controls.
    void onSPicMouseDown(int button, int shift, double X, double Y);
    void onSPicMouseMove(int button, int shift, double X, double Y);
    void onSPicMouseUp(int button, int shift, double X, double Y);
    void onSPicDblClick();
    void onWCheckClick() { WPaint(-1); }
    void onWFCheckClick() { WPaint(-1); }
    void onWGCheckClick() { WPaint(-1); }
    void onWFormClick() { WPaint(-1); }
    void onWGroupClick() { GroupClick(); }
    void onManApplyClick() { Apply(); }
    void onWListDblClick() { Apply(); }
    void onManDeleteClick() { Remove(); }
    // A manual routine line: the dancers it places (the stored half, the opposites mirrored) and
    // its beats, by this floor's record kind; nullopt for a damaged record.
    std::optional<ManualDancers> Placement(const QString& record) const;
    int RecordBeats(const QString& record) const;
    // The dancers put on the floor (and into the frames it falls back on).
    void Place(const ManualDancers& dancers) { setDancers(dancers); }
    // A recorded manual step played or replayed: its dancers placed, turned by `quarterTurns` on
    // the square, and the floor drawn. The turned places (the record's characters 6-29), or empty
    // for no turn; a damaged record places nothing.
    QString AppMan(const QString& record, int quarterTurns);

    // ---- Controls --------------------------------------------------------------------------------
    platform::ui::ControlArray<platform::ui::Frame> WFrame;   // 0 the controls, 1..3 cover panels
    platform::ui::Label Title;
    platform::ui::Label HelpText;
    platform::ui::Label NameLab;
    platform::ui::TextBox WNBox;     // Tag: the start code, unturned + turned
    platform::ui::Label BeatsLab;
    platform::ui::TextBox WBBox;     // Tag: the dancer-id lists, unturned + turned
    platform::ui::Label TargetLab;
    platform::ui::ComboBox WGroup;
    platform::ui::ComboBox WForm;
    platform::ui::CheckBox WCheck;   // SHOW TARGET FORMATION
    platform::ui::CheckBox WFCheck;  // FLIP
    platform::ui::CheckBox WGCheck;  // GRID
    platform::ui::Label ListLab;
    platform::ui::ListBox WList;     // SAVED CALLS; item data = ID, negated for the turned shape
    platform::ui::CommandButton ManApply;
    platform::ui::CommandButton ManDelete;
    platform::ui::Shape Tracer;      // frames the dancer being dragged

    // ---- State -----------------------------------------------------------------------------------
    QString ManualStartTag;          // the places when manual mode was entered
    int DragDancer = 0;              // picked by the last press, 0 none
    double DragStartX = 0, DragStartY = 0;

private:
    Display& d_;
    const platform::ui::Frame& labelPanels_;
    RoutinePort* routine_ = nullptr;
    const centre8::CentreEight* centre_ = nullptr;
    ManualFloor geo() const;
    int lastFrame() const;           // square 2, rectangle 3

    ManualDancers dancers() const;
    void setDancers(const ManualDancers& dancers);
    void paintDancer(const engine::FloorDancer& d);
    // Everything a failing step may have touched.
    struct Snapshot;
    Snapshot take() const;
    void restore(const Snapshot& s);
    void fail(const QString& message);
    void clearDrag();
    void listTouched();
    QPointF tracerPlace(const engine::FloorDancer& d) const;
};

}  // namespace modes
