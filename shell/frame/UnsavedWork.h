// The places holding unsaved work, in the order the exit and backup questions name them (each is
// asked about in turn, so that no window's work goes unmentioned).
#pragma once

#include <QString>
#include <QStringList>

namespace frame {

QStringList UnsavedPlaces();
// The first of them, empty when all is saved.
QString UnsavedPlace();
// Asks about each place holding unsaved work; false when the user keeps one of them.
bool ProceedPastUnsavedWork();

}  // namespace frame
