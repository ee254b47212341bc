// Helpers shared by the tests: small fixture databases built like the shipped one.
#pragma once

#include "platform/db/Connection.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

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

// The registers a floor window reads, at the values of a program that has just started: no call,
// no routine, no mode, 100 %, the 2D floor at 120 BPM on the given floor.
void resetFloorRegisters(int16_t floor);

// A test suite on one database built from the shipped rows; each case opens the program on it.
class ShippedDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        base = std::make_unique<FixtureBase>();
        ASSERT_TRUE(base->ok()) << qPrintable(base->error());
    }
    static void TearDownTestSuite() { base.reset(); }
    void SetUp() override { ASSERT_TRUE(openProgramOn(*base)); }
    static inline std::unique_ptr<FixtureBase> base;
};

// The shipped data folder of the source tree.
QString sourceDataDir();
