#include "shell/database/BusyRead.h"

#include "platform/ui/UserAction.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

#include <QHash>

namespace {

void tell(const QString& what) {
    askMessage(what + QStringLiteral(" could not be read from the database:\r\n\r\n") + platform::InUseReason() +
                   QStringLiteral("\r\n\r\nNothing was changed. Try again when the other program has finished with it."),
               QStringLiteral("1543011"), MessageInput);
}

// One user action (see platform::ui::Application): its reads wait for another program's lock
// once; when one was refused and no window named what it could not read, the action tells it
// by the table it was reading.
bool runAction(const std::function<bool()>& deliver) {
    const platform::ConnectionPtr conn = tables().connection();
    if (!conn) return deliver();
    QString what;
    bool delivered = false;
    {
        const platform::BusyWatch watch(conn, platform::BusyWatch::Kind::Action);
        delivered = deliver();
        const QString table = platform::BusyReadTable(*conn);
        if (!table.isEmpty() && platform::ClaimBusyTelling(*conn)) what = BusyReadWhat(table);
    }
    if (!what.isEmpty()) tell(what);
    return delivered;
}

}  // namespace

QString BusyReadWhat(const QString& table) {
    static const QHash<QString, QString> names{
        {QStringLiteral("OPTIONS"), QStringLiteral("The settings")},
        {QStringLiteral("CALLS"), QStringLiteral("The call")},
        {QStringLiteral("CALLGROUPS"), QStringLiteral("The call list")},
        {QStringLiteral("MOVES"), QStringLiteral("The call's moves")},
        {QStringLiteral("HEXMOVES"), QStringLiteral("The call's moves")},
        {QStringLiteral("FORMATIONS"), QStringLiteral("The formation")},
        {QStringLiteral("HEXFORMS"), QStringLiteral("The formation")},
        {QStringLiteral("FORMGROUPS"), QStringLiteral("The formation list")},
        {QStringLiteral("MODULES"), QStringLiteral("The routine")},
        {QStringLiteral("HEXMODULES"), QStringLiteral("The routine")},
        {QStringLiteral("MODGROUPS"), QStringLiteral("The routine list")},
        {QStringLiteral("PLAYMODS"), QStringLiteral("The routine")},
        {QStringLiteral("MANMOVES"), QStringLiteral("The typed calls")},
        {QStringLiteral("FIELDS"), QStringLiteral("The call's options")},
        {QStringLiteral("PATTER"), QStringLiteral("The patter")},
        {QStringLiteral("HELP"), QStringLiteral("The help text")},
    };
    return names.value(table.toUpper(), QStringLiteral("What this needs"));
}

bool TellBusyRead(const platform::BusyWatch& watch, const QString& what) {
    if (!watch.met()) return false;
    const platform::ConnectionPtr& conn = tables().connection();
    if (watch.outermost() && conn && platform::ClaimBusyTelling(*conn)) tell(what);
    return true;
}

void WatchUserActions() { platform::ui::SetActionHook(runAction); }

bool ReadBlocked() {
    const platform::ConnectionPtr& conn = tables().connection();
    return conn && platform::BusyMet(*conn);
}

void WatchedRead(const QString& what, const std::function<void()>& action) {
    const platform::BusyWatch watch(tables().connection());
    action();
    TellBusyRead(watch, what);
}
