#include "shell/frame/FrameSpeed.h"

#include "shell/Globals.h"
#include "shell/StartupRules.h"
#include "shell/frame/FrameOptions.h"

namespace frame {

namespace {
bool loaded(int position) { return position >= 1 && position <= FormsLoaded.size() && FormsLoaded.at(position - 1) == '1'; }
}  // namespace

void Speed::SpeedChanged() {
    Neighbours& floors = port_();
    const int v = floors.squareSpeedPosition();
    CurrentBPM = int16_t(startup::speedFromPosition(v));
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    for (const auto& f : SpeedDialFollowers)
        if (loaded(f.formsLoadedPosition) && f.setPosition) f.setPosition(v);
    if (was == 0) SuppressEvents = 0;
    const auto corr = startup::floorCorrection(CurrentFloor, ViewMode, TimingCorrection);
    const int cap = startup::speedCap(corr ? 3 + *corr : 0);
    const bool capped = cap < CurrentBPM;
    if (capped) CurrentBPM = int16_t(cap);
    const QString caption = QString::number(CurrentBPM) + " BPM";
    floors.setSquareSpeedLabel(caption, capped ? 0xFFC4F0 : 0xFFFFFF);
    for (const auto& f : SpeedDialFollowers)
        if (loaded(f.formsLoadedPosition) && f.setLabel) f.setLabel(caption, capped ? 0xFFC4F0 : f.normalColour);
    // The touch floor copies the speed here (Touch::Synchronize 6).
    if (SuppressEvents == 0) options_.TxtSave(16, startup::speedDialText(CurrentBPM, TimingCorrection));
}

void Speed::SetSpeedScroll(int& speed) {
    const int16_t was = SuppressEvents;
    SuppressEvents = -1;
    const int position = startup::positionFromSpeed(speed);
    CurrentBPM = int16_t(speed);
    port_().setSquareSpeedPosition(position);
    SpeedChanged();
    SuppressEvents = was;
}

void Speed::onMenCalibClick() { port_().calibrateSpeedDial(CurrentFloor); }

}  // namespace frame
