#include "platform/ui/MessageCode.h"

MessageCodeParts MessageCodeParts::parse(const QString& code) {
    MessageCodeParts p;
    QString c = code;
    if (c.isEmpty()) {
        p.selfClosing = true;
        c = QStringLiteral("0001011");
    }
    p.overPlayer = c.startsWith('P');
    p.number = c.left(3);
    // The last four characters: picture digit, two button digits, focus digit. A short code is
    // read from what there is, as far as it goes.
    const QString rest = c.right(4);
    switch (rest.isEmpty() ? char16_t(0) : rest.at(0).unicode()) {
    case '1': p.picture = Picture::Information; break;
    case '2': p.picture = Picture::Question; break;
    case '3':
    case '4': p.picture = Picture::Warning; break;
    case '8':
        p.picture = Picture::Information;
        p.inputBox = true;
        break;
    default: break;
    }
    const QString last3 = rest.right(3);
    bool numeric = false;
    int b = last3.left(2).toInt(&numeric);
    if (!numeric) b = 0;
    int set = 0;
    if (b > 31) { set |= Ignore; b -= 32; }
    if (b > 15) { set |= CopyMove; b -= 16; }
    if (b >= 8) { set |= No; b -= 8; }
    if (b > 3) { set |= Yes; b -= 4; }
    if (b > 1) { set |= Cancel; b -= 2; }
    if (b > 0) set |= OK;
    if (set == 0) {
        // The box has no close box of its own: without a button it could never be closed.
        set = OK;
        p.fallbackOK = true;
    }
    p.buttons = set;
    p.focus = last3.isEmpty() ? QChar('0') : last3.back();
    return p;
}
