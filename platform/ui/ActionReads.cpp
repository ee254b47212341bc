#include "platform/ui/ActionReads.h"

#include "platform/db/BusyWatch.h"
#include "platform/ui/UserAction.h"

#include <memory>
#include <utility>
#include <vector>

namespace platform::ui {

namespace {

std::vector<std::pair<const void*, WatchedReads>>& watched() {
    static std::vector<std::pair<const void*, WatchedReads>> w;
    return w;
}

// One user action under a watch of every watched database, opened one inside the other; what
// each could not read is told once the watches have ended, the first database's first.
bool runAction(const std::function<bool()>& deliver) {
    const std::vector<std::pair<const void*, WatchedReads>> dbs = watched();
    std::vector<ConnectionPtr> conns;
    for (const auto& [owner, reads] : dbs) conns.push_back(reads.connection ? reads.connection() : nullptr);
    std::vector<QString> what(dbs.size());
    bool delivered = false;
    {
        std::vector<std::unique_ptr<BusyWatch>> watches;
        for (const ConnectionPtr& conn : conns)
            if (conn) watches.push_back(std::make_unique<BusyWatch>(conn, BusyWatch::Kind::Action));
        delivered = deliver();
        for (std::size_t i = 0; i < dbs.size(); ++i) {
            if (!conns[i]) continue;
            const QString table = BusyReadTable(*conns[i]);
            if (!table.isEmpty() && ClaimBusyTelling(*conns[i])) what[i] = dbs[i].second.what(table);
        }
        while (!watches.empty()) watches.pop_back();   // the innermost first
    }
    for (std::size_t i = 0; i < dbs.size(); ++i)
        if (!what[i].isEmpty() && dbs[i].second.tell) dbs[i].second.tell(BusyReadText(what[i]));
    return delivered;
}

}  // namespace

void WatchReads(const void* owner, WatchedReads reads) {
    auto& w = watched();
    for (auto& [o, r] : w)
        if (o == owner) {
            r = std::move(reads);
            return;
        }
    w.emplace_back(owner, std::move(reads));
    SetActionHook(runAction);
}

void StopWatchingReads(const void* owner) {
    auto& w = watched();
    std::erase_if(w, [owner](const auto& e) { return e.first == owner; });
    if (w.empty()) SetActionHook({});
}

QString BusyReadText(const QString& what) { return BusyReadText(what, QString()); }

QString BusyReadText(const QString& what, const QString& done) {
    const QString changed = done.isEmpty() ? QStringLiteral("Nothing was changed.") : done + QStringLiteral(" Nothing else was changed.");
    return what + QStringLiteral(" could not be read from the database:\r\n\r\n") + InUseReason() + QStringLiteral("\r\n\r\n") + changed +
           QStringLiteral(" Try again when the other program has finished with it.");
}

}  // namespace platform::ui
