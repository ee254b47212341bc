// The mirror definition of the square formation editor: the planes of the chosen list entry are
// drawn on the floor and, unless the list was set by code, the definition is derived from the
// icons' places.
#include "formation_editor/FormEditor.h"

#include "formation_editor/MirrorDefinition.h"
#include "shell/Globals.h"
#include "platform/ui/MessageBox.h"

void FormEditor::onMirrListClick() {
    if (rectangle()) return;
    const int k = MirrList.ListIndex();
    PLab.setCaption(QString());
    SLab.setCaption(QString());
    std::array<std::array<int, 2>, 9> places{};
    for (int n = 1; n <= 8; ++n) places[n] = {Shell[n].left, Shell[n].top};
    const formeditor::MirrorOutcome out = formeditor::DeriveMirror(k, places, SuppressEvents != 0);
    for (int i = 0; i < 8; ++i) {
        const formeditor::PlaneLine& l = out.lines[i];
        MLine[i] = formeditor::FloorLine{l.x1, l.y1, l.x2, l.y2, 0xC000C0, i < 4 ? 2 : 1};
        MLineVisible[i] = l.visible;
    }
    drawFloor();
    if (k < 0) {
        MirrorDefinition.clear();
        return;
    }
    if (SuppressEvents) return;   // the planes are only drawn
    if (!out.failed) {
        MirrorDefinition = out.definition;
        PLab.setCaption(formeditor::MirrorP(MirrorDefinition));
        SLab.setCaption(formeditor::MirrorS(MirrorDefinition));
        FormEditorUnsaved = -1;
        return;
    }
    MirrorDefinition.clear();
    const int answer = askMessage(QStringLiteral("Could not assign icons to selected mirror planes!\r\n"
                                                 "-choose another definition or leave as is (no plane will be set)\r\n\r\nRetry?"),
                                  QStringLiteral("6182123"));
    // Yes: the designer chooses another definition; the list waits for it. The answer is kept
    // for the one who asked (Finish stops on it) and leaves no stale cancel behind otherwise.
    MirrorRetry = answer == 6;
    if (MirrorRetry) MirrList.SetFocus();
}
