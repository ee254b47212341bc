// links::FloorSession: the session's entry points that work on the floor itself - a call sent
// first, the host's square applied on a client.
#include "links/FloorSession.h"

#include "engine/Display.h"
#include "links/SessionRules.h"
#include "shell/Globals.h"

bool links::FloorSession::ChatTakesCall(int32_t code) {
    if (SessionRole <= 0) return false;
    ChatSend(int(code));
    return SessionRole == 2;
}

// "F" + FormID (4 digits) + arrangement, boys' and girls' rotation, boys' and girls' sequence and
// flip, one digit each. A formation this floor does not have leaves the first group's first
// formation on the floor.
void links::FloorSession::ChatInitForm(const QString& text) {
    if (!links::SessionStateValid(text) || SessionRole != 2) return;
    int16_t FormID = static_cast<int16_t>(text.mid(1, 4).toInt());
    const int16_t group = d_.readCurrentFormation(FormID) ? static_cast<int16_t>(d_.formation.fgroup()) : 0;
    const int16_t keep = SuppressEvents;
    SuppressEvents = -1;
    d_.ListFGroups(group);
    d_.ListSForms(group ? FormID : 0);
    if (!group) {
        if (d_.FormList.ListCount() == 0) {
            SuppressEvents = keep;
            return;
        }
        d_.FormList.setListIndex(0);
        FormID = static_cast<int16_t>(d_.FormList.ItemData(0));
    }
    SuppressEvents = keep;
    d_.StopAnimation();
    d_.FormList.setTag(QString::number(FormID));
    if (!d_.readCurrentFormation(FormID)) return;
    d_.ArrRev(0);
    d_.ResetState();
    const auto digit = [&](int at) { return static_cast<int16_t>(text.at(at).digitValue()); };
    d_.ChArrLab(digit(5));
    d_.RotClick(digit(6));
    d_.RotClick(digit(7) == 0 ? 5 : static_cast<int16_t>(digit(7) + 2));
    d_.BClick(digit(8));
    d_.GClick(digit(9));
    d_.FlipClick(digit(10));
    d_.ShowState(0);
}
