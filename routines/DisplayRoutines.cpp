// Display: the least of the routine list that the floor needs until routine recording arrives -
// the question before an unsaved routine is dropped, the state record, the routine lines of the
// calls danced, and the unsaved mark.
#include "engine/Display.h"

#include "engine/SquareState.h"
#include "routines/RoutineRecords.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"

void Display::CheckMod() {
    CancelFlag = 0;
    if (MList.ListCount() > 2 && SaveCheck.Value() == 1 && SShape.Tag() == QStringLiteral("X") && SessionRole != 2) {
        MessageText = QStringLiteral("Quit current routine without saving?");
        MessageCode = QStringLiteral("3202123");
        forms().messenger().MsgOn();
        if (MessageResult == 7) {
            CancelFlag = -1;
            return;
        }
    }
    MList.Clear();
    MList.setTag(QString());
    ModNameLab.setCaption(QString());
    BeatLab.setCaption(QString());
    StateRecord.clear();
    SaveFlag(0);
    MList.setBackColor(0xFFFFFF);
    floor.ReplayFlag = 0;
}

void Display::SetMod(int32_t MoveID, int16_t kind) {
    const engine::RotState rot = engine::GetRot(FloorDancers());
    routines::SquareStateInput in;
    in.moveID = MoveID;
    in.twoCoupleMode = TwoCoupleModeOn != 0;
    in.activeCode = floor.ActiveCode;
    in.asymActiveCode = floor.AsymActiveCode;
    in.headsSidesSwapped = actives.HeadsSidesSwapped;
    in.activesVariant = actives.ActivesVariant;
    in.boysRotation = BoysRotation;
    in.girlsRotation = GirlsRotation;
    in.boysSequence = BoysSequence;
    in.girlsSequence = GirlsSequence;
    in.boysOrder = rot.boysOrder;
    in.girlsOrder = rot.girlsOrder;
    in.flip = floor.FloorFlip;
    in.arrangement = Arrangement;
    in.pairingFlag = actives.PairingFlag;
    in.arky = IsSelected(ArkLab);
    MessageText = routines::SquareStateRecord(in, &kind);
}

void Display::WriteMod(int32_t MvID) {
    const QString text = actives.ActivesText == RememberedActives ? CallName + QStringLiteral("   ")
                                                                  : actives.ActivesText + CallName;
    RememberedActives = actives.ActivesText;
    const int last = MList.ListCount() - 1;
    if (last >= 0) {
        SetMod(MvID, 0);
        MList.setList(last, MList.List(last).left(60).leftJustified(60, u' ', true) + MessageText);
    }
    MList.AddItem(text.leftJustified(60, u' ', true));
    MList.setItemData(MList.NewIndex(), CallBeats);
    BeatLab.setCaption(QString::number(BeatLab.Caption().toInt() + CallBeats));
    SaveFlag(1);
}

void Display::SaveFlag(int16_t mode) {
    SShape.setVisible(mode == 1);
    SShape.setTag(mode == 1 ? QStringLiteral("X") : QString());
    DisplayUnsaved = mode == 1 ? -1 : 0;
}

// Loading a stored routine belongs to routine playback; until it arrives the floor only offers to
// drop its own routine first.
void Display::LoadMod(int16_t ModID, int16_t mode, int16_t) {
    if (mode != 0) return;
    CheckMod();
    if (CancelFlag) return;
    forms().logo().ModOpen(ModID);
    if (CancelFlag) return;
    MList.setTag(QString::number(ModID));
    ModNameLab.setCaption(forms().logo().MdData.text("Name"));
}
