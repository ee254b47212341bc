#include "shell/frame/FrameShutdown.h"

#include "platform/link/LocalLink.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "shell/frame/FrameAsk.h"
#include "shell/frame/FrameOptions.h"
#include "shell/frame/FrameSpeed.h"
#include "shell/frame/UnsavedWork.h"

#include <QCloseEvent>
#include <QWidget>

namespace frame {

void Shutdown::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    int16_t cancel = 0;
    inClose_ = true;
    onMDIFormQueryUnload(cancel, 0);
    inClose_ = false;
    if (cancel != 0) event->ignore();
    else event->accept();
}

void Shutdown::onMDIFormQueryUnload(int16_t& cancel, int16_t) {
    if (DatabaseFailed == 0) {
        if (frame_.isMinimized()) {
            cancel = 1;
            return;
        }
        if (ask("Quit working with VELQUORIN?", "1032123") != 6) {
            cancel = 1;
            return;
        }
        if (!ProceedPastUnsavedWork()) {
            cancel = 1;
            return;
        }
        Neighbours& n = port_();
        // The voice companion gets "X"; its status row keeps the window's place for the next start.
        if (StartMode != 3 && Portrait == 0) n.voiceSend("X");
        // The external 3D viewer gets "XXX" and ends (the receiving window is released with the
        // voice link).
        n.setViewerMessage(QStringLiteral("XXX"));
        link_.waitForWritten(500);
        // A database that takes no writes refuses every setting below for one reason: say it once.
        n.gatherUnstored();
        speed_.SpeedChanged();  // stores key 16 Text with the cap of the floor in use
        options_.ValSave(16, ViewMode);
        options_.ValSave(26, CurrentFloor == 5 ? 2 : 1);
        if (FormsLoaded.at(2) == u'1')
            if (const std::optional<int> speed = n.tutorSpeed()) options_.ValSave(19, *speed);
        // Key 22 (call editor speed bar) is stored here by that window once it exists.
    }
    EndAll();
}

void Shutdown::EndAll() {
    Neighbours& n = port_();
    // A host ends its online session on both channels.
    if (SessionRole == 1 && n.hasSquare()) n.sessionEndAll();
    if (SessionRole == 1) SessionRole = 0;
    n.startEndTimer();
    // The last status: the voice companion closes on it, and the next start finds the window's
    // place in it (written whether or not a companion runs).
    if (DatabaseFailed == 0 && n.hasSquare()) n.voiceSend("X");
    n.tellGatheredUnstored();
    if (BaseLocFile != 0) {
        n.closeLocationFile(BaseLocFile);
        BaseLocFile = 0;
    }
    Tables& db = tables();
    for (platform::TableCursor* c : {&db.FmGData, &db.FmData, &db.ClGData, &db.ClData, &db.MvData,
                                     &db.FdData, &db.MdGData, &db.MdData, &db.BackData, &db.ChData,
                                     &db.HexFmData, &db.HexMvData, &db.HexMdData, &db.PrtData})
        c->close();
    n.hideHelp();
    n.unloadQuickStart();
    n.hideMessageBox();
    ending_ = true;
    if (!inClose_) frame_.close();
}

}  // namespace frame
