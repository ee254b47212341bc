// The ui kit: every control a window of the system uses, in one include.
//
// How a window is built
// ---------------------
// A window is a class derived from platform::ui::Form. Its controls are members named as the
// system names them, created with the window (or a Frame / PictureBox inside it) as container;
// control arrays are ControlArray<T> members. The constructor lays the controls out and wires the
// window's on<Control><Event> handlers to the controls' callbacks:
//
//   class Display : public platform::ui::Form {
//   public:
//       Display() {
//           ModNameLab.Move(120, 60, 2850, 255);            // twips, times ScaleFactor
//           ModNameLab.setBackColor(0xCFB070);              // 0xBBGGRR
//           ModNameLab.onClick = [this] { onModNameLabClick(); };
//           for (int i = 0; i < 30; ++i) CmdLab(i).Move(...);
//           CmdLab.on(&Label::onClick, [this](int i) { onCmdLabClick(i); });
//           SysTimer.setInterval(5);
//           SysTimer.onTimer = [this] { onSysTimerTimer(); };
//       }
//       void onCmdLabClick(int index);
//   private:
//       using Label = platform::ui::Label;
//       Label ModNameLab{*this};
//       platform::ui::ControlArray<Label> CmdLab{*this};
//       platform::Timer SysTimer{*this};
//   };
//
// Conventions
// - Geometry is in twips (1440 per inch) relative to the container; the kit does not apply the
//   scale factor: code that places a control multiplies by ScaleFactor itself, as the system does.
// - Colours are 0xBBGGRR numbers (ui::rgb(r, g, b) builds one); BackStyle 0 is transparent.
// - Properties are read by their name (Caption(), ListIndex()) and written by set<Name>.
// - Callbacks are std::function members; an empty one is simply not called. Changing a value in
//   code raises the same event as the user would (CheckBox and OptionButton Click, ListBox and
//   ComboBox Click on a new ListIndex, TextBox Change), so handlers that must not run while code
//   fills controls check the global SuppressEvents flag, as the system does.
// - Mouse events give button (1 left, 2 right, 4 middle), shift (1 Shift, 2 Ctrl, 4 Alt) and
//   x, y in twips; key events give virtual-key codes (Keys.h).
// - Form::controls() lists every control in one fixed order (declaration order, arrays by index);
//   screen scaling stores, restores and multiplies the layout by position in that list, so create
//   all array members a window needs before its layout is stored. Controls without geometry or
//   font (timers) answer hasGeometry()/hasFont() with false.
// - Timers, the clock (platform::GetTickCount, platform::Sleep), random numbers and the other
//   platform services are reached through platform::Ports (platform/ports/Ports.h); tests install
//   platform::FakePorts and advance its clock instead of waiting.
// - Menus (Menu.h) live on a QMainWindow's menu bar.
#pragma once

#include "platform/time/Timer.h"
#include "platform/ui/BasicControls.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Units.h"
