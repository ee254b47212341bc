// The combination call of the square floor: the COMBI CALL panel, its two call slots with their
// "limit to" groups and fractions, the combination danced by two groups at once, its routine line
// and the end formation found after the animation.
//
// The floor window's parts hold one Combination; callers reach the panel's handlers
// (onCMCheckClick, onCMLabClick, onCMLimitClick, onFractionClick) and its operations (CMGet,
// CMWrite, CMForm, CMLoad) here. The floor's events bring it a call picked while the panel is
// open (StoreCall) and the end of a combination's animation (CMForm); the routine panel restores
// it from a combination line (RestorePanel).
// The rules (assignment, limits, fractions, texts, records, the end search) are plain functions
// in CombiRules.
#pragma once

#include "engine/FloorDancer.h"
#include "modes/combination/CombiRules.h"
#include "platform/ui/Controls.h"
#include "routines/RoutineList.h"
#include "shell/Globals.h"

#include <QString>

#include <array>
#include <optional>

class Display;
namespace modes { class RoutinePort; }

namespace combination {

class CombiNeighbours;

class Combination {
public:
    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    // The panel lies in `panelParent` (over the formation lists); `window` is the floor window.
    Combination(Display& window, platform::ui::Container& panelParent);
    // The neighbours the composition hands over: the floor's routine panel and the program's
    // routines editor.
    void connect(modes::RoutinePort& routine, CombiNeighbours& around) {
        routine_ = &routine;
        around_ = &around;
    }

    // LoadForm: captions, places and handlers; OK and Cancel are the window's command labels 30
    // and 22, moved into the panel.
    void SetUp();

    // ---- The panel -------------------------------------------------------------------------------
    void onCMCheckClick();
    void onCMLabClick(int16_t index);
    void onCMLimitClick(int16_t index);
    void onFractionClick(int16_t index);
    // The mode label "COMBI": the mode labels hidden, the panel opened.
    void Open();
    // OK (command label 30) and Cancel (22).
    void onOK();
    void onCancel();
    // The panel is open and takes the calls picked on the console.
    bool Storing() const { return CMCheck.Value() == 1; }
    // Closes the panel when it is open (a new formation on the floor).
    void CloseIfOpen();
    // Display::InitCall with the panel open: the call goes into the framed slot.
    void StoreCall(int32_t MvID);

    // ---- The combination -------------------------------------------------------------------------
    void CMGet();
    void CMWrite();
    void CMForm();
    // A combination line of a stored routine (`code` from the record's prefix letter on) appended
    // to the routine list (mode 0) or the routines editor's preview (mode 1).
    void CMLoad(const QString& code, int16_t mode);
    // Positioning on a combination line: a fresh panel filled from the record, as the caller
    // would fill it.
    void RestorePanel(const QString& record);

    // ---- Controls ---------------------------------------------------------------------------------
    platform::ui::Frame CMPanel;                // "COMBI CALL"; its Tag: the CombiAssignment
    platform::ui::CheckBox CMCheck;             // ticked while the panel is open (hidden)
    Array<Label> CMLab{CMPanel};                // 1, 2: the call slots
    Array<Label> CMLimit{CMPanel};              // 1, 2: "limit to"
    Array<Label> Fraction{CMPanel};             // 1, 2: the fraction
    Array<Label> CMHead{CMPanel};               // 0 "limit to", 1 "Fract.", 2 "1st", 3 "2nd"

    // The slots 1 and 2 (index 0 unused).
    std::array<Slot, 3> picks;

private:
    modes::RoutinePort* routine_ = nullptr;
    CombiNeighbours* around_ = nullptr;
    // Everything a combination can change, kept as it starts so that a failure puts it back.
    struct Snapshot {
        std::array<int16_t, 13> x{}, y{}, ids{}, coupleKind{};
        std::array<QString, 13> codes;
        int16_t activeCode = 0, flip = 0, floorState = 0, callFrames = 0, firstFrames = 0, callingMode = 0;
        QString combiTag, coupleDancers, coupleExcluded, coupledIDs, callName, stateRecord, remembered;
        std::array<int16_t, 3> fractions{};
        int16_t callBeats = 0, formID = 0;
        bool panelOpen = false;
        routines::RoutineLines lines, backup;
        int selected = -1;
        QString beats, undoTag;
        bool unsaved = false;
        FrameBufferType frames;
    };
    Snapshot Take() const;
    void Restore(const Snapshot& s);
    // A refusal with the message: everything as it was before OK.
    void Refuse(const Snapshot& s, bool message);
    void EmptySlot(int k);
    void FrameSlot(int k);
    void ShowModeLabels(bool shown);
    // The line's text and beats from the panel (and the database).
    routines::ListLine LineOfPanel();
    QString RecordOfPanel();
    void Finish(int16_t orientation);
    void NoEndFormation();

    Display& d;
    std::optional<Snapshot> before_;   // from OK until the end formation is found
    int16_t matchedFormID_ = 0;
};

}  // namespace combination
