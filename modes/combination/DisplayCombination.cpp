// Display: the entry points of the combination call, delegated to the floor's Combination part.
#include "engine/Display.h"
#include "floor/FloorParts.h"

void Display::onCMCheckClick() { parts->combi.onCMCheckClick(); }
void Display::onCMLabClick(int16_t index) { parts->combi.onCMLabClick(index); }
void Display::onCMLimitClick(int16_t index) { parts->combi.onCMLimitClick(index); }
void Display::onFractionClick(int16_t index) { parts->combi.onFractionClick(index); }
void Display::CMGet() { parts->combi.CMGet(); }
void Display::CMWrite() { parts->combi.CMWrite(); }
void Display::CMForm() { parts->combi.CMForm(); }
void Display::CMLoad(const QString& code, int16_t mode) { parts->combi.CMLoad(code, mode); }
