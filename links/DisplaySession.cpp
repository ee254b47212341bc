// The square floor's entry points of the online session that work on the floor itself; the rest
// delegates to the part `session` (links/FloorSession).
#include "engine/Display.h"
#include "floor/FloorParts.h"
#include "links/SessionRules.h"
#include "shell/Globals.h"

bool Display::ChatTakesCall(int32_t code) {
    if (SessionRole <= 0) return false;
    parts->session.ChatSend(int(code));
    return SessionRole == 2;
}

// "F" + FormID (4 digits) + arrangement, boys' and girls' rotation, boys' and girls' sequence and
// flip, one digit each. A formation this floor does not have leaves the first group's first
// formation on the floor.
void Display::ChatInitForm(const QString& text) {
    if (!links::SessionStateValid(text) || SessionRole != 2) return;
    int16_t FormID = static_cast<int16_t>(text.mid(1, 4).toInt());
    const int16_t group = readCurrentFormation(FormID) ? static_cast<int16_t>(formation.fgroup()) : 0;
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    ListFGroups(group);
    ListSForms(group ? FormID : 0);
    if (!group) {
        if (FormList.ListCount() == 0) {
            SuppressEvents = keep;
            return;
        }
        FormList.setListIndex(0);
        FormID = static_cast<int16_t>(FormList.ItemData(0));
    }
    SuppressEvents = keep;
    StopAnimation();
    FormList.setTag(QString::number(FormID));
    if (!readCurrentFormation(FormID)) return;
    ArrRev(0);
    ResetState();
    const auto digit = [&](int at) { return static_cast<int16_t>(text.at(at).digitValue()); };
    ChArrLab(digit(5));
    RotClick(digit(6));
    RotClick(digit(7) == 0 ? 5 : static_cast<int16_t>(digit(7) + 2));
    BClick(digit(8));
    GClick(digit(9));
    FlipClick(digit(10));
    ShowState(0);
}
