// Display: the entry points of the split square, delegated to the part `split`.
#include "engine/Display.h"
#include "floor/FloorParts.h"

void Display::onZLabClick(int16_t index) { parts->split.onZLabClick(index); }
void Display::onZLabDblClick(int16_t index) { parts->split.onZLabDblClick(index); }
void Display::onZMCheckClick() { parts->split.onZMCheckClick(); }
void Display::onZCancelClick() { parts->split.onZCancelClick(); }
void Display::ZCall(int32_t MvID) { parts->split.Call(MvID); }
void Display::ZTurn(int16_t n) { parts->split.Turn(n); }
void Display::ZGetForm() { parts->split.GetForm(); }
void Display::ZTransform() { parts->split.Transform(); }
void Display::ZEndForm() { parts->split.EndForm(); }
void Display::ZReset() { parts->split.Reset(); }
void Display::ZSetMod() { MessageText = parts->split.SetMod(); }
void Display::ZInitMod(int16_t line) { parts->split.InitMod(line); }
