// What the calling console asks of the special calling modes beside it: the Asymmetric Calling
// window, the combination call, manual mode, reverse calling, the split square and the
// rectangle's centre-eight and split modes. The floor's composition answers with those parts.
#pragma once

#include <cstdint>

namespace platform::ui { class ListBox; }

namespace console {

class CallingModes {
public:
    virtual ~CallingModes() = default;

    // ---- Asymmetric calling ----------------------------------------------------------------------
    virtual bool AsymShown() = 0;                // its window's frame is shown
    virtual bool AsymCallingOpen() = 0;          // asymmetric calling runs or its frame is shown
    virtual bool AsymArrangementPicked() = 0;    // an asymmetric arrangement label is selected
    virtual void CloseAsym() = 0;
    // After the window closed on a split square: the lists name the whole formation the split was
    // made from, where the dancers no longer stand in it (the square is then shown anew there).
    virtual void NameFormationSplitFrom() = 0;
    virtual void OpenAsym() = 0;
    virtual void AsymRestart(int16_t formID) = 0;   // the asymmetric calls from the start
    virtual void AsymRegion(int16_t region) = 0;    // a group of the window picked ("#A" ..)
    virtual platform::ui::ListBox& AsymList() = 0;  // the window's call list

    // ---- The combination call ----------------------------------------------------------------------
    virtual void OpenCombi() = 0;
    virtual void CloseCombi() = 0;               // when open
    virtual void CombiOk() = 0;
    virtual void CombiCancel() = 0;

    // ---- Manual mode -------------------------------------------------------------------------------
    virtual bool ManualOpen() = 0;
    virtual void StartManual() = 0;
    virtual void HideManual() = 0;
    virtual void ManualOk() = 0;
    virtual void ManualCancel() = 0;

    // ---- Reverse calling ---------------------------------------------------------------------------
    virtual void LoadReverse() = 0;

    // ---- The split square --------------------------------------------------------------------------
    virtual int16_t SplitFormA() = 0;
    virtual int16_t SplitFormB() = 0;
    virtual bool SplitCombiTicked() = 0;        // "COMBI": one call for both parts

    // ---- The rectangle's modes (a typed label code clicks their actives labels) --------------------
    virtual void CentreActivesClicked(int16_t n) = 0;
    virtual void SplitActivesClicked(int16_t n) = 0;
    virtual void SplitSelectClicked(int16_t n) = 0;
};

}  // namespace console
