// The connect string of the shared database file: ";PWD=" followed by the database password.
//
// The password is a setting: the environment variable VELQUORIN_DB_PASSWORD when it is set, else
// the value the build was configured with. It is never logged or shown.
#pragma once

#include <QString>

namespace platform {

QString databaseConnectString();

}  // namespace platform
