// The status text with which the main program tells the voice companion its state (Patter row 0
// and the link item "VoiceMessage"), and the docking offsets it keeps in Patter row -1, as plain
// functions. The main window's set-up reads the same status text back for its start position.
#pragma once

#include <QString>

#include <array>

namespace links {

// 31 characters: the letter, "P" and 14 level flags (flags 1-4 and 7-8 from the level boxes
// MS, PLUS, A1, A2, EXTRA, CUST, flag 11 always set), "C", the main window's left and top in
// pixels (each left-aligned in 5 characters, clipped to -9999..99999), "S" and the scale in per cent ("100".."175").
// `levels` is indexed by the box number 1..8 (0, 5 and 6 unused).
QString VoiceStatusText(QChar letter, const std::array<bool, 9>& levels, int leftPx, int topPx, double scale);

// Patter row -1 after a status send: an 8-character value first gets "+000+000" appended, then
// its characters 1-8 become the docking offsets of the floor in use ("+233+092" on the touch
// floor, "+172+596" otherwise); characters 9-16 stay. A value shorter than 8 characters holds no
// offsets: it becomes the floor's offsets followed by "+000+000".
// The offsets are measured from the main window's client area; the window system's frame (its
// left border and title bar, in pixels: frameLeftPx, frameTopPx) lies between that and the
// window's corner, from which the bar docks, so it is added, divided by the scale the bar
// multiplies the offsets with.
QString DockOffsetsAfterSend(const QString& stored, bool touchFloor, int frameLeftPx = 0, int frameTopPx = 0,
                             double scale = 1);

}  // namespace links
