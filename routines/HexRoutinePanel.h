// The routine panel of the rectangle floor (HexDisp): the square's panel (recording, backup,
// positioning clicks, the playback timer, stepping back) with what the rectangle does its own way:
// its 60-character records, its closing lines, its loader, positioning and playing one of its
// records, the backup before the list is cleared, the start routines in place of the library and
// the router's routine commands. The rules on values are routines/HexRoutine.
#pragma once

#include "routines/HexRoutine.h"
#include "routines/RoutinePanel.h"

class HexDisp;

namespace routines {

class HexRoutinePanel : public RoutinePanel {
public:
    explicit HexRoutinePanel(HexDisp& floor);

    void SetUpHexRoutines();             // the routine frame's "R", list click, player and stop label

    void SetMod(int32_t MoveID, int16_t kind) override;
    // The floor placed in the state recorded on a routine line (the routine list is kept).
    void InitMod(int16_t line) override;
    void LoadMod(int16_t ModID, int16_t mode, int16_t swap) override;   // from HexModules
    void CheckMod() override;
    void ModFinish() override;
    void RunMod(int16_t line) override;
    void CopyText();
    HexRoutineLookup HexRoutineLookupNow();
    // The start routines: the stored rectangle routines that begin in the static rectangle, listed
    // in SList in place of the routine list (the tab again shows the routine list); a picked one
    // is loaded and played from the static rectangle. MTab pressed slides the list out wider.
    static constexpr int16_t StartFormID = 202;   // the static rectangle
    void ListStartRoutines() override;
    void onSListClick() override;
    void onMTabMouseDown();
    void onMTabMouseUp();
    // A formation shown: the routine list in the start routines' place again.
    void ShowRoutineList();
    platform::ui::ListBox& SList = ModList;       // the library list of the floor
    Label MTab;
    // The rectangle's routine commands of the router (">>", "Clear", "R", "Copy", "<"); false
    // for the commands it shares with the square.
    bool RoutineCommand(int16_t index);

private:
    bool applyRoutineRecord(const QString& record);   // InitMod's work on one H or C record
    void restoreCentreFlags(const QString& flags);    // the CT labels from a record's actives flags
    bool chooseRecordedPart(int part, const QString& flags);   // a split part chosen on a placed "H" line
    void ModeLineNotAvailable(QChar kind, int line);  // a line of no rectangle mode
    HexDisp& h;
};

}  // namespace routines
