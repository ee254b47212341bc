// Display::LoadMod: a stored square routine becomes the floor's routine list again.
#include "engine/Display.h"

#include "routines/RoutineList.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/Messenger.h"

namespace {
// The two-step start routine that "Swap" loads: calls 514 and 515 from formation 2, then the end.
const QString kSwapStartRoutine = QStringLiteral("M514.002200011110F0M515.002200011110F0M000.002200011110F0");

void Tell(const QString& text, const QString& code) {
    MessageText = text;
    MessageCode = code;
    MessageResult = 0;
    forms().messenger().MsgOn();
}
}  // namespace

// Modes 0 (a Modules row) and 2 (the code in MessageText, from the collection player) load into
// MList; modes 1 and 4 belong to the routines editor's preview list. The code is read and checked
// before the floor's own routine is given up: a missing row, a damaged code or a missing start
// formation is reported and the routine on the floor stays as it was.
void Display::LoadMod(int16_t ModID, int16_t mode, int16_t swap) {
    AppendStep = 0;
    MList.setBackColor(0xFFFFFF);
    if (mode == 1 || mode == 4) return;   // the routines editor's preview
    if (mode != 2 && ModID == 0) return;
    RoutinePlaying = false;

    QString code, name, tag;
    if (mode == 2) {
        code = MessageText;
        tag = QStringLiteral("C");
        name = QStringLiteral("CHOREO ROUTINE");
    } else {
        if (ModID == 32000) {
            code = PList.Tag();
        } else {
            Logo& logo = forms().logo();
            logo.ModOpen(ModID);
            if (CancelFlag) {
                Tell(QStringLiteral("Could not load Routine!"), QStringLiteral("3171011"));
                return;
            }
            code = logo.MdData.text("Code");
            name = logo.MdData.text("Name");
        }
        tag = (ModID > 0 || MaintenanceMode) ? QString::number(ModID) : QString();
    }
    if (swap != 0) code = kSwapStartRoutine;

    const routines::LoadedRoutine loaded = routines::BuildRoutineLines(code, RoutineLookupNow());
    if (!loaded.ok) {
        Tell(loaded.message, loaded.messageCode);
        CancelFlag = -1;
        return;
    }
    CheckMod();
    if (CancelFlag) return;

    SetRoutineList(loaded.lines);
    MList.setTag(tag);
    ModNameLab.setCaption(name);
    BeatLab.setCaption(QString::number(loaded.beatTotal));
    StateRecord.clear();
    SaveFlag(0);
    // Line 2 is the start of the first step: the list click positions the floor there.
    if (MList.ListCount() >= 3) MList.setListIndex(2);
    UndoMod.setTag(QStringLiteral("2"));
    ModIns(0);
}
