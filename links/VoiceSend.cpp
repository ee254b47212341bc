// links::VoiceDispatch::VoiceSend: the floor publishes the program's status for the voice
// companion (Patter rows 0 and -1 and the link item "VoiceMessage"); the main window's next start
// reads its position from row 0 too. onFormKeyUp ends the voice key block.
#include "links/VoiceDispatch.h"

#include "engine/Display.h"

#include "links/VoiceStatus.h"
#include "platform/ui/Units.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

#include <cmath>

void links::VoiceDispatch::VoiceSend(const QString& letter) {
    if (letter.isEmpty()) return;
    std::array<bool, 9> levels{};
    for (int k : {1, 2, 3, 4, 7, 8}) levels[k] = d_.callPanel->LevelTicked(static_cast<int16_t>(k));
    FrameLeft = float(host_->mainLeft());
    FrameTop = float(host_->mainTop());
    using platform::ui::Twips;
    const int leftPx = static_cast<int>(std::floor(FrameLeft / Twips::twipsPerPixelX()));
    const int topPx = static_cast<int>(std::floor(FrameTop / Twips::twipsPerPixelY()));
    const QString status = links::VoiceStatusText(letter.at(0), levels, leftPx, topPx, ScaleFactor);

    // Rows 0 and -1 are written only when they exist: they are never added.
    auto& back = tables().BackData;
    back.setRecordSource(QStringLiteral("Patter"));
    back.Refresh();
    back.FindFirst(QStringLiteral("ID = 0"));
    if (!back.NoMatch() && back.Edit()) {
        back.setField(QStringLiteral("Name"), status);
        back.Update();
    }
    back.FindFirst(QStringLiteral("ID = -1"));
    if (!back.NoMatch() && back.Edit()) {
        // The window system's frame between the window's corner and its client area.
        const QRect client = host_->mainClientArea(), outer = host_->mainOuterFrame();
        back.setField(QStringLiteral("Name"),
                      links::DockOffsetsAfterSend(back.text(QStringLiteral("Name")), CurrentFloor == 5,
                                                  client.x() - outer.x(), client.y() - outer.y(), ScaleFactor));
        back.Update();
    }
    back.setRecordSource(QString());
    d_.VoiceMessage.setCaption(status);
}

void links::VoiceDispatch::onFormKeyUp() { KeyBlock(false); }
