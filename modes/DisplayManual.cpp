// Display: the entry points of manual mode. The mode's state, controls and rules are the floor's
// part modes/ManualMode (with the plain functions of modes/ManualFormat and modes/ManualCalls).
#include "engine/Display.h"
#include "floor/FloorParts.h"

QString Display::AppMan(const QString& record, int16_t flipOffset) { return parts->manual.PlaceRecorded(record, flipOffset); }

void Display::WStart() { parts->manual.Start(); }
void Display::WPaint(int16_t target) { parts->manual.Paint(target); }
void Display::WSet(int16_t hasForm) { parts->manual.Set(hasForm); }
void Display::WCancel() { parts->manual.Cancel(); }
void Display::WHide() { parts->manual.Hide(); }
void Display::WLoad() { parts->manual.Load(); }
void Display::WGetForm(int16_t turned) { parts->manual.GetForm(turned); }
void Display::WSetCall() { parts->manual.SetCall(); }

void Display::onSPicMouseDown(int, int, double x, double y) { parts->manual.MouseDown(x, y); }
void Display::onSPicMouseMove(int, int, double x, double y) { parts->manual.MouseMove(x, y); }
void Display::onSPicMouseUp(int, int, double x, double y) { parts->manual.MouseUp(x, y); }
void Display::onSPicDblClick() { parts->manual.DblClick(); }

void Display::onWCheckClick() { parts->manual.Paint(-1); }
void Display::onWFCheckClick() { parts->manual.Paint(-1); }
void Display::onWGCheckClick() { parts->manual.Paint(-1); }
void Display::onWFormClick() { parts->manual.Paint(-1); }
void Display::onWGroupClick() { parts->manual.GroupClick(); }

void Display::onManApplyClick() { parts->manual.Apply(); }
void Display::onWListDblClick() { parts->manual.Apply(); }
void Display::onManDeleteClick() { parts->manual.Remove(); }
