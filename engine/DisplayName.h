// The square floor window is the class Display. Qt's X11 native interface (the header
// qguiapplication_platform.h, pulled in by <QGuiApplication> and <QApplication>) declares a global
// typedef of that name; this header keeps that Qt header out by setting its include guard, so the
// two never meet. Include it before any Qt GUI header in a unit that names Display (Forms.h and
// Display.h do so first); the X11 native interface is not used by this program.
#pragma once

#ifndef QGUIAPPLICATION_PLATFORM_H
#define QGUIAPPLICATION_PLATFORM_H
#endif
