#include "shell/database/DatabaseCheck.h"

#include "shell/StartupRules.h"
#include "shell/database/OptionKeys.h"

#include <QRegularExpression>

#include <cmath>

namespace startup {

namespace {
#include "RequiredSchema.inc"
}  // namespace

std::vector<RequiredTable> SchemaOfSql(const QString& sql) {
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+\"?(\\w+)\"?\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(QStringLiteral("^\\s*(?:\"([^\"]+)\"|(\\w+))\\s+\\w"));
    std::vector<RequiredTable> tables;
    bool inTable = false;
    for (QString line : sql.split(u'\n')) {
        const int comment = line.indexOf(QStringLiteral("--"));
        if (comment >= 0) line.truncate(comment);
        if (!inTable) {
            const QRegularExpressionMatch m = create.match(line);
            if (m.hasMatch()) {
                tables.push_back({m.captured(1), {}});
                inTable = true;
            }
            continue;
        }
        if (line.trimmed().startsWith(u')')) {
            inTable = false;
            continue;
        }
        const QRegularExpressionMatch m = column.match(line);
        static const QStringList constraints{"PRIMARY", "UNIQUE", "CHECK", "FOREIGN", "CONSTRAINT"};
        if (!m.hasMatch()) continue;
        const QString name = m.hasCaptured(1) ? m.captured(1) : m.captured(2);
        if (m.hasCaptured(1) || !constraints.contains(name.toUpper())) tables.back().columns << name;
    }
    return tables;
}

const std::vector<RequiredTable>& RequiredSchema() {
    static const std::vector<RequiredTable> tables = SchemaOfSql(QString::fromUtf8(kRequiredSchemaSql));
    return tables;
}

QString SchemaRefusal(platform::Connection& db) {
    QStringList findings;
    int more = 0;
    auto find = [&](const QString& finding) {
        if (findings.size() < 4) findings << finding;
        else ++more;
    };
    for (const RequiredTable& t : RequiredSchema()) {
        if (db.tableName(t.name).isEmpty()) {
            find(QStringLiteral("the table ") + t.name + QStringLiteral(" is missing"));
            continue;
        }
        const QStringList have = db.columns(t.name);
        for (const QString& c : t.columns)
            if (!have.contains(c, Qt::CaseInsensitive))
                find(QStringLiteral("the table ") + t.name + QStringLiteral(" has no column ") + c);
    }
    if (findings.isEmpty()) return {};
    QString text = findings.join(QStringLiteral("; "));
    if (more > 0) text += QStringLiteral("; %1 more").arg(more);
    return text;
}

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
    const QString lacking = SchemaRefusal(db);
    if (!lacking.isEmpty()) return QStringLiteral("The Database lacks tables or columns and cannot be used: ") + lacking;
    return {};
}

}  // namespace startup
