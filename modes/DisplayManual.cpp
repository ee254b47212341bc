// Display: the entry points of manual mode. The mode's state, controls and rules are the floor's
// part modes/ManualMode (with the plain functions of modes/ManualFormat and modes/ManualCalls).
#include "engine/Display.h"

QString Display::AppMan(const QString& record, int16_t flipOffset) { return manual.PlaceRecorded(record, flipOffset); }

void Display::WStart() { manual.Start(); }
void Display::WPaint(int16_t target) { manual.Paint(target); }
void Display::WSet(int16_t hasForm) { manual.Set(hasForm); }
void Display::WCancel() { manual.Cancel(); }
void Display::WHide() { manual.Hide(); }
void Display::WLoad() { manual.Load(); }
void Display::WGetForm(int16_t turned) { manual.GetForm(turned); }
void Display::WSetCall() { manual.SetCall(); }

void Display::onSPicMouseDown(int, int, double x, double y) { manual.MouseDown(x, y); }
void Display::onSPicMouseMove(int, int, double x, double y) { manual.MouseMove(x, y); }
void Display::onSPicMouseUp(int, int, double x, double y) { manual.MouseUp(x, y); }
void Display::onSPicDblClick() { manual.DblClick(); }

void Display::onWCheckClick() { manual.Paint(-1); }
void Display::onWFCheckClick() { manual.Paint(-1); }
void Display::onWGCheckClick() { manual.Paint(-1); }
void Display::onWFormClick() { manual.Paint(-1); }
void Display::onWGroupClick() { manual.GroupClick(); }

void Display::onManApplyClick() { manual.Apply(); }
void Display::onWListDblClick() { manual.Apply(); }
void Display::onManDeleteClick() { manual.Remove(); }
