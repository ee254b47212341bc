#include "platform/db/ConnectString.h"

#include <QtGlobal>

namespace platform {

QString databaseConnectString() {
    QString password = qEnvironmentVariable("VELQUORIN_DB_PASSWORD");
    if (password.isEmpty()) password = QStringLiteral(VQ_DB_PASSWORD_FALLBACK);
    return ";PWD=" + password;
}

}  // namespace platform
