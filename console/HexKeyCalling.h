// Keyboard calling on the rectangle with its own grammar: its actives shortcuts name the labels of
// its actives panels (console::HexKeyFindLab), a typed call starts through HexDisp::InitList, and
// what is typed or entered while a call animates waits for its end (KeyPending). "A" shows the
// shortcut help ShortText while it is held down.
#pragma once

#include "console/KeyCalling.h"

class HexDisp;

namespace console {

class HexKeyCalling : public KeyCalling {
public:
    HexKeyCalling(HexDisp& hex, CallPanelControls& panel);

    void SetUpKeys() override;
    void onFormKeyPress(int& key) override;
    // An Enter that waited for the end of the animation runs what the text names.
    void KeyCall() override;
    void KeyFindLab(const QString& text);   // the label code into MessageText
    void KeyGetNme(const QString& text);    // the full name into MessageText
    void onANmeLabMouseDown();              // the shortcut help while "A" is held
    void onANmeLabMouseUp();
    // The floor is at rest after a call: a typed call that waited runs.
    void FloorAtRest();

    int16_t KeyPending = 0;                 // 1 text, 2 Enter waiting for the call's end
    platform::ui::TextBox ShortText;

private:
    HexKeyContext keyContext();
    void runKeyOutcome(const KeyOutcome& out);
    platform::ui::ControlArray<platform::ui::Label>* activesLabels(QChar frame);   // the panel a typed label code names
    HexDisp& hex_;
};

}  // namespace console
