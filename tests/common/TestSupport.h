// Helpers shared by the tests: small fixture databases built like the shipped one.
#pragma once

#include "platform/db/Connection.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A database file in a temporary folder, built from the shipped schema and rows, with the row
// files of some tables replaced ("" empties a table).
class FixtureBase {
public:
    explicit FixtureBase(const QMap<QString, QString>& rowFiles = {});
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    bool ok() const { return ok_; }
    // A connection of its own to the fixture (nullptr and *error when it cannot be opened).
    platform::ConnectionPtr connect(QString* error = nullptr) const;
    QString error() const { return error_; }

private:
    QTemporaryDir dir_;
    QString path_;
    bool ok_ = false;
    QString error_;
};

// Starts each case from a fresh program whose cursors are bound to the fixture.
bool openProgramOn(const FixtureBase& base);

// The shipped data folder of the source tree.
QString sourceDataDir();
