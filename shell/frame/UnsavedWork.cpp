#include "shell/frame/UnsavedWork.h"

#include "shell/frame/FrameAsk.h"

namespace frame {

QStringList UnsavedPlaces() {
    // The square floor's routine marker joins DisplayUnsaved once the floor window exists.
    QStringList places;
    if (DisplayUnsaved != 0) places << QStringLiteral("Dance Display");
    if (FormEditorUnsaved != 0) places << QStringLiteral("Form Editor");
    if (CallEditorUnsaved != 0) places << QStringLiteral("Call Editor");
    return places;
}

QString UnsavedPlace() {
    const QStringList places = UnsavedPlaces();
    return places.isEmpty() ? QString() : places.first();
}

bool ProceedPastUnsavedWork() {
    for (const QString& place : UnsavedPlaces())
        if (ask("Changes have not been saved in\r\n" + place + "\r\nDo you want to proceed?", "1042124") != 6) return false;
    return true;
}

}  // namespace frame
