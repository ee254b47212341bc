#include "shell/database/BusyRead.h"

#include "platform/ui/ActionReads.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

#include <QHash>

#include <functional>

namespace {

void say(const QString& text) { askMessage(text, QStringLiteral("1543011"), MessageInput); }
void tell(const QString& what) { say(platform::ui::BusyReadText(what)); }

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

// The program's database is watched in every user action (platform/ui/ActionReads.h), as the
// voice companion's is.
void WatchUserActions() {
    static const int owner = 0;
    platform::ui::WatchReads(&owner, {[] { return tables().connection(); }, BusyReadWhat, say});
}

bool ReadBlocked() {
    const platform::ConnectionPtr& conn = tables().connection();
    return conn && platform::BusyMet(*conn);
}

bool ReadRefused() {
    const platform::ConnectionPtr& conn = tables().connection();
    return conn && !platform::BusyReadTable(*conn).isEmpty();
}

bool HoldForAction(const QString& table) {
    const platform::ConnectionPtr& conn = tables().connection();
    return !conn || platform::HoldForAction(*conn, table);
}

bool HoldForActionAfter(const QString& table, const QString& done) {
    const platform::ConnectionPtr& conn = tables().connection();
    if (!conn || platform::HoldForAction(*conn, table)) return true;
    if (platform::ClaimBusyTelling(*conn)) say(platform::ui::BusyReadText(BusyReadWhat(table), done));
    return false;
}

bool InOnePiece(const QString& table, const std::function<void()>& work, QString* unstored) {
    unstored->clear();
    // A notice the work tells is shown once the database is let go.
    const NoticesAfter notices;
    const platform::ConnectionPtr& conn = tables().connection();
    if (!conn || !conn->begin()) {
        // Refused by another program's lock (a write under way there since the action's first
        // read): nothing is done, and the action says so as for a read it refused.
        if (conn && platform::BusyMet(*conn)) {
            if (platform::ClaimBusyTelling(*conn)) say(platform::ui::BusyReadText(BusyReadWhat(table)));
            return false;
        }
        work();
        return true;
    }
    work();
    if (!conn->commit()) *unstored = conn->lastErrorReason();
    return true;
}

void WatchedRead(const QString& what, const std::function<void()>& action) {
    const platform::BusyWatch watch(tables().connection());
    action();
    TellBusyRead(watch, what);
}
