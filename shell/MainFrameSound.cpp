// The sound setting: the main window's Voice and sound menus (option 13: Text the voice program,
// Value the speech and beep setting). The list of speakable names and the speech timer are the
// splash window's (shell/Logo.cpp).
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/MainFrame.h"

namespace {

// Option 13's Value: 0 both off, 1 both on, 2 beep only, 3 speech only.
int soundValue(bool speech, bool beep) { return speech ? (beep ? 1 : 3) : (beep ? 2 : 0); }

}  // namespace

void MainFrame::onMenSpeechOnClick() {
    const bool on = !MenSpeech.Checked();
    MenSpeech.setChecked(on);
    SpeechOn = on ? -1 : 0;
    port_().speakList(on);
    ValSave(13, soundValue(on, MenBeep.Checked()));
}

void MainFrame::onMenBeepClick() {
    const bool on = !MenBeep.Checked();
    MenBeep.setChecked(on);
    port_().setBeep(on);
    ValSave(13, soundValue(MenSpeech.Checked(), on));
}

void MainFrame::onMenVoice1Click() {
    if (VoiceState > 0) {
        askMessage(QStringLiteral("You are presently using %1. You must close it before you can make another selection.")
                       .arg(MenVoice1.Checked() ? QStringLiteral("VelquorinVoice1") : QStringLiteral("VelquorinVoice2")),
                   QStringLiteral("0001011"));
        return;
    }
    const bool one = !MenVoice1.Checked();
    MenVoice1.setChecked(one);
    MenVoice2.setChecked(!one);
    TxtSave(13, one ? QStringLiteral("1") : QStringLiteral("2"));
}

void MainFrame::onMenVoice2Click() {
    if (VoiceState > 0) {
        onMenVoice1Click();   // the same refusal
        return;
    }
    const bool two = !MenVoice2.Checked();
    MenVoice2.setChecked(two);
    MenVoice1.setChecked(!two);
    TxtSave(13, two ? QStringLiteral("2") : QStringLiteral("1"));
}

void MainFrame::onMenVoiceHelpClick() {
    port_().showHelpOnTop(320);
}
