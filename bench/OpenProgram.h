// The program as a bench opens it: the windows made anew, the registers a fresh start leaves, the
// square floor current, and the database at path open.
#pragma once

#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"

#include <QString>
#include <QtGlobal>

inline Logo& OpenTheProgram(const QString& path) {
    forms().reset();
    Started = 0;
    CancelFlag = 0;
    SuppressEvents = 0;
    ScaleFactor = 1;
    ViewMode = 1;
    CurrentFloor = 1;
    RoutinePlaying = false;
    AppendStep = 0;
    Logo& logo = forms().logo();
    QString error;
    if (!logo.OpenDatabase(path, &error)) qFatal("%s", qPrintable(error));
    return logo;
}
