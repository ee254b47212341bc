// The tutor's windows (the tutor, the collection player, the touch floor) handed the program
// around them: the window owner calls these right after it made the window.
#pragma once

class Display;
class Player;
class Touch;
class Tutor;

namespace floorparts {

class ProgramWindows;

void WireTutor(Tutor& tutor, ProgramWindows& windows);
void WirePlayer(Player& player, ProgramWindows& windows);
// The touch floor mirrors the square floor `square` and its parts.
void WireTouch(Touch& touch, Display& square, ProgramWindows& windows);

}  // namespace floorparts
