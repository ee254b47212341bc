#include "modes/asym/ArrangementRegisters.h"

#include "modes/asym/ArrangementTable.h"
#include "shell/Globals.h"
#include "platform/ui/MessageBox.h"

namespace asym {

bool YBGSet(int mask) {
    if (const std::optional<QString> text = GirlsText(mask)) {
        MessageText = *text;
        return true;
    }
    MessageResult = 0;
    MessageInput.clear();
    MessageText = ArrangementError;
    MessageCode = ArrangementErrorCode;
    messageBoxOn();
    MessageText = ArrangementError;
    return false;
}

void YRegNme3() {
    const Arrangement a = Lookup(MessageResult);
    MessageResult = a.symmetric;
    MessageText = RegionName(a.mask);
}

}  // namespace asym
