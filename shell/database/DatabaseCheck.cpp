#include "shell/database/DatabaseCheck.h"

#include "shell/StartupRules.h"
#include "shell/database/OptionKeys.h"

#include <cmath>

namespace startup {

std::optional<int> StoredDatabaseVersion(platform::Connection& db, QString* why) {
    auto refuse = [&](const QString& reason) -> std::optional<int> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (db.tableName(QStringLiteral("Options")).isEmpty())
        return refuse(QStringLiteral("not a database of this program (it has no table Options)"));
    platform::Statement st(db, QStringLiteral("SELECT Value FROM Options WHERE OptID = ?;"));
    st.bind(1, int(OptDbVersion));
    if (!st.ok()) return refuse(db.lastErrorReason());
    if (!st.step()) {
        if (!st.done()) return refuse(db.lastErrorReason());
        return refuse(QStringLiteral("not a database of this program (Options row 3, the version, is missing)"));
    }
    const QVariant v = st.column(0);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (v.isNull() || !ok || !std::isfinite(d)) return -1;
    return int(std::lround(d));
}

QString VersionRefusal(std::optional<int> version) {
    if (!version) return QStringLiteral("the database does not tell its version");
    if (*version == RequiredDatabaseVersion) return {};
    if (*version < 1)
        return *version == -1 ? QStringLiteral("the version in Options row 3 cannot be read")
                              : QStringLiteral("the version in Options row 3 is ") + QString::number(*version);
    return QStringLiteral("The Database %1 cannot be used with Version %2").arg(*version).arg(programVersionText());
}

QString CheckDatabase(platform::Connection& db) {
    QString why;
    const std::optional<int> version = StoredDatabaseVersion(db, &why);
    if (!version) return why;
    if (const QString refused = VersionRefusal(version); !refused.isEmpty()) return refused;
    const QString damage = db.quickCheck();
    if (!damage.isEmpty()) return QStringLiteral("The Database is damaged and cannot be used: ") + damage;
    return {};
}

}  // namespace startup
