// What a floor's routine panel asks of the floor's other parts and of the program's windows, to
// record, replay and play a routine: the Asymmetric Calling window, the COMBI CALL panel, manual
// mode, the split square, the command router, the session, the routines editor and the stored
// confirm setting; on the rectangle also its centre-eight and split modes. The composition hands
// the panel its answer.
#pragma once

#include "engine/HexRecord.h"

#include <QString>

namespace platform::ui { class ListBox; }

#include <array>
#include <cstdint>

class PrintFrame;

namespace routines {

class RoutineNeighbours {
public:
    virtual ~RoutineNeighbours() = default;

    // ---- The program's windows ----------------------------------------------------------------
    virtual PrintFrame& editor() = 0;                        // the routines editor (made when asked)
    virtual PrintFrame* editorIfMade() = 0;                  // the routines editor, null before it is made
    // The confirm setting (option 28) stored, and shown on both floors that are made.
    virtual void storeConfirmSetting(int value) = 0;

    // ---- The Asymmetric Calling window ----------------------------------------------------------
    virtual bool asymFrameVisible() = 0;
    virtual bool asymShown() = 0;                            // open, or its frame visible
    virtual void closeAsym() = 0;
    virtual void showAsymMask(int mask) = 0;                 // the window in the mask's arrangement
    // A call of the list: its group chosen and shown; then its active code and calls when asked.
    virtual void chooseAsymGroup(int group) = 0;
    virtual void showAsymCode() = 0;
    virtual void showAsymCalls(int16_t FormID) = 0;
    virtual void setAsymFlip(int16_t code) = 0;
    virtual QString regionCaption(int index) = 0;            // "" for a group label that is not there
    virtual bool regionSelected(int group) = 0;
    virtual int registerMask() = 0;                          // the mask its register label shows

    // ---- The COMBI CALL panel -------------------------------------------------------------------
    virtual void restoreCombination(const QString& record) = 0;   // the panel filled from the record
    virtual void danceCombination() = 0;                          // both calls danced (CancelFlag on failure)
    virtual void closeCombination() = 0;

    // ---- Manual mode ------------------------------------------------------------------------------
    virtual bool manualOpen() = 0;
    virtual void manualStart() = 0;                          // the manual frame shown on the dancers placed
    virtual void manualHide() = 0;
    // A ManualRecord's dancers placed in manual mode; false (nothing placed) when it holds none.
    virtual bool manualPlace(const QString& record) = 0;
    virtual bool manualPlaceable(const QString& record) = 0;
    virtual QString manualAppend(const QString& record, int quarterTurns) = 0;
    virtual int manualBeats(const QString& record) = 0;

    // ---- The split square (the square's) ----------------------------------------------------------
    virtual bool splitReplay(const QString& record) = 0;
    virtual bool splitRestore(int line) = 0;
    virtual void splitPlay(int line) = 0;
    virtual void splitReset() = 0;
    virtual QString splitLineText(const QString& text) = 0;

    // ---- The command router, the call panel and the session ----------------------------------------
    virtual void command(int16_t index) = 0;                 // a command label clicked
    virtual void twoCoupleMode(int16_t mode) = 0;            // the two-couple panel on (1) or off (0)
    virtual void markCalls(int16_t FormID) = 0;
    virtual void checkActives() = 0;
    virtual const platform::ui::ListBox& callList() = 0;     // the call panel's LIST MODE list
    virtual bool sessionSelecting() = 0;                     // the session moves the selection itself
    virtual void sessionLine(int index) = 0;                 // the host tells its clients the line

    // ---- The rectangle's centre-eight mode ----------------------------------------------------------
    struct CentreState {
        int16_t formID = 0, shadowFormID = 0, rotation = 0, arrangement = 0, activeCode = 0;
    };
    virtual CentreState centreState() = 0;
    virtual void setCentreFormation(int16_t formID, int16_t rotation, int16_t arrangement) = 0;
    virtual void setCentreSexes(const std::array<int16_t, 7>& sexes, int16_t arrangement) = 0;
    // The CT labels (0..15): selected, greyed, set selected or white; then shown with the code,
    // the marked calls and the actives they make.
    virtual bool centreLabelSelected(int index) = 0;
    virtual bool centreLabelGreyed(int index) = 0;
    virtual void selectCentreLabel(int index, bool on) = 0;
    virtual void showCentreLabels() = 0;
    virtual QString centreLabelCaption(int index) = 0;       // a CT label's own caption
    virtual void fillCentreState(engine::HexStateInput& in) = 0;
    virtual void markCentreActives() = 0;                    // the active centre dancers marked
    virtual void centrePrep(int16_t mode) = 0;
    virtual void centreSet() = 0;
    virtual bool centreEnter() = 0;
    virtual bool centreActive() = 0;
    virtual void showCentreMode() = 0;
    virtual void centreTurn(int16_t n) = 0;
    virtual void centreCall(int32_t mvid) = 0;

    // ---- The rectangle's split mode ---------------------------------------------------------------
    virtual bool rectSplitRecording() = 0;
    virtual QString rectSplitRecordText() = 0;
    virtual bool rectSplitRestore(int line) = 0;
    virtual bool rectSplitOn() = 0;
    virtual bool rectSplitCoded() = 0;
    virtual void rectSplitChoose(int16_t part) = 0;          // a part chosen as by its label
    virtual void rectSplitSync() = 0;
    virtual void rectSplitMark() = 0;                        // the part's actives marked
};

}  // namespace routines
