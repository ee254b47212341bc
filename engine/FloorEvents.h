// What the floor window tells the parts composed around it. The engine raises these at its own
// moments; the floor's composition (floor/FloorComposition.cpp) hangs each part's listener on them,
// in the order the parts must hear them. The engine knows no part: it only calls the lists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

template <class... Args>
using Listeners = std::vector<std::function<void(Args...)>>;

template <class... Args, class... Given>
void Raise(const Listeners<Args...>& listeners, Given&&... args) {
    for (const auto& listener : listeners) listener(args...);
}

struct FloorEvents {
    // LoadForm: the parts build their controls and handlers, before the formation lists are read.
    Listeners<> building;
    // LoadForm: the window is built and its lists are read; the parts that start services
    // (3D view, voice link, session) set them up.
    Listeners<> loaded;
    // A call is about to start: a part that takes the call for itself (the COMBI CALL panel while
    // it stores the calls of a combination) answers true, and the floor does not dance it.
    std::vector<std::function<bool(int32_t MvID)>> callTaken;
    // A call ended and no call waits in the floor's queue.
    Listeners<> queueEmpty;
    // The view switch asked for one more animation of the last call.
    Listeners<> reanimate;
    // The floor carries out a command label's command as the router does on its click (the
    // calibration plays and rewinds its sample routine).
    Listeners<int16_t> commandWanted;
    // A voice command failed (after the error sound).
    Listeners<> voiceCommandFailed;
    // LoadForm: the formation lists and the options panel are read; the lists measured with the
    // options panel's texts (the actives shortcuts) are filled.
    Listeners<> listsRead;
    // The floor's colours are wanted for a view (0 NORM, 1..5 the colour views): the view panel
    // sets them and marks its label.
    Listeners<int16_t> viewColoursWanted;
    // A formation was picked from the list: the typing box takes the keys again.
    Listeners<> keysWanted;
    // The caller clicked an actives label: what was typed is given up (the typing labels empty).
    Listeners<> activesLabelClicked;
    // The rectangle starts a call at rest from a control: what was typed for the end of an
    // animation waits no more.
    Listeners<> callStartsAtRest;
    // The rectangle's animation ended and the floor is at rest: a typed call that waited runs.
    Listeners<> floorAtRest;
    // A frame's dancers are drawn onto the floor picture.
    Listeners<> frameDrawn;
    // LoadForm: the level panels and the generic panel are built; the call labels take their
    // stored places.
    Listeners<> callPanelsBuilt;
    // A new formation is about to be laid out on the floor (InitForm, the state panel): the
    // modes that belong to the square before end.
    Listeners<> formationApplying;
    // The caller set a new square up by hand (formation id of the square now on the floor).
    Listeners<int16_t> squareSetUpByHand;
    // The active dancers marked for the 3D view: one flag per couple position ("1" marked),
    // repeated for the opposite dancers, then an empty mask once the 3D view has them.
    Listeners<const std::string&> activesMarked;
    // ---- The special modes' moments ------------------------------------------------------------
    // A call or a generic turn chosen while the square is split (calling modes 1..4): the split
    // square dances it on its parts.
    Listeners<int32_t> splitCallChosen;
    Listeners<int16_t> splitTurnChosen;
    // A new square is laid out while the square is split: the split square is left.
    Listeners<> splitLeft;
    // The animation of a special mode ended with its floor state: 4, 5, 6 the split square's call,
    // glide and rejoining; 8 and 12 a reverse call; 9 and 10 a combination. The mode owning the
    // state works it off.
    Listeners<int16_t> modeAnimationEnded;
    // A manual step of the routine is due once its flashes are shown: the step's record (the
    // manual-step timer's tag after its flash count) is put on the floor.
    Listeners<> manualStepDue;
    // ---- The routine panel's moments ----------------------------------------------------------
    // The square on the floor is about to be given up (a new formation, a state panel click, a
    // calibration run): a part whose unsaved work would be lost asks the caller first and sets
    // CancelFlag to -1 when the caller keeps it.
    Listeners<> squareGivingUp;
    // A call is about to start on an idle floor: false when a part asked the caller and the caller
    // keeps what the call would replace; the call is then not danced.
    std::vector<std::function<bool()>> callConfirmed;
    // A call is about to start on an idle floor: true when a mode holds the dancers (manual mode,
    // where they are placed by hand until OK or Cancel) and refuses it where the caller sees it;
    // the call is then not danced.
    std::vector<std::function<bool()>> callHeld;
    // A step started that is to be recorded (a call, a turn, a get-out): its move id.
    Listeners<int32_t> stepStarted;
    // The step that started did not end where its move says and the floor went back.
    Listeners<> stepTakenBack;
    // The record of the floor's state for a routine line is wanted in MessageText: a formation id
    // (or a move id) and the record's kind (0 plain, 1 asymmetric, 2 combination).
    Listeners<int32_t, int16_t> stateRecordWanted;
    // A new square was laid out outside a replay: its routine starts (formation id).
    Listeners<int16_t> routineStarting;
    // The animation ended (the end-of-call timer), before the floor state's end is worked off.
    Listeners<> animationEnded;
    // The floor state's end of an animation has been worked off.
    Listeners<> animationWorkedOff;
    // A step danced backwards (floor state 7) ended.
    Listeners<> reversedStepEnded;
    // The interrupted rebuild of the routine goes on from this line.
    Listeners<int16_t> routineEditResumed;
    // The failure signal sounded while the routine was being rebuilt.
    Listeners<> rebuildFailed;
    // The routine frame's tabs: 2 "<" narrows the frame, 3 ">" opens the library.
    Listeners<int16_t> routineTabClicked;
    // The calibration's sample routine: its beats and calls wanted (left as they are when it
    // cannot be read), then played.
    Listeners<int&, int&> sampleRoutineMeasured;
    Listeners<> sampleRoutinePlayed;
    // ---- The rectangle's centre-eight and split modes --------------------------------------------
    // The centre eight's mapping is wanted for the formation on the floor (HexCallingMode 1 when
    // its centre eight form a square formation).
    Listeners<> centreMapWanted;
    // The split of the formation on the floor is offered (its OUT8 / CT4 choice), or withdrawn.
    Listeners<> rectSplitOffered;
    // The centre-eight and split controls go (a new formation, the rectangle's own state again).
    Listeners<> centreControlsGone;
    // A call, a generic turn or SWEEP chosen while the centre eight are called as a square
    // (HexCallingMode above 1); the end of such a turn.
    Listeners<int32_t> centreCallChosen;
    Listeners<int16_t> centreTurnChosen;
    Listeners<> centreTurnEnded;
    Listeners<> centreSweepChosen;
    // The centre eight's active dancers are marked on the floor.
    Listeners<> centreMarksWanted;
    // The CT8 label clicked while the rectangle's own actives are called: true when the centre
    // eight took over as a square (the rectangle's own click then does nothing more).
    std::vector<std::function<bool()>> centreLabelClicked;
    // A recorded state (a memory, a routine line) taken while the centre eight stood in a square
    // of their own is placed: true when the floor shows it.
    std::vector<std::function<bool(const std::string& record)>> centreRecordShown;
    // The rectangle's formation was laid out (its start dancers placed).
    Listeners<> formationShown;
    // A command label of the rectangle's router: true when a part carried it out.
    std::vector<std::function<bool(int16_t index)>> routineCommandTaken;
};
}  // namespace engine
