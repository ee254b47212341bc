#include "shell/database/BusyRead.h"

#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

bool TellBusyRead(const platform::BusyWatch& watch, const QString& what) {
    if (!watch.met()) return false;
    if (watch.outermost())
        askMessage(what + QStringLiteral(" could not be read from the database:\r\n\r\n") + platform::InUseReason() +
                       QStringLiteral("\r\n\r\nNothing was changed. Try again when the other program has finished with it."),
                   QStringLiteral("1543011"), MessageInput);
    return true;
}

bool ReadBlocked() {
    const platform::ConnectionPtr& conn = tables().connection();
    return conn && platform::BusyMet(*conn);
}

void WatchedRead(const QString& what, const std::function<void()>& action) {
    const platform::BusyWatch watch(tables().connection());
    action();
    TellBusyRead(watch, what);
}
