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

// A fixture database and one connection to it, built once for all the cases of a suite. Base is
// ::testing::Test or a ::testing::TestWithParam; a suite that loads more calls SetUpTestSuite first.
template <class Base>
class SharedFixture : public Base {
protected:
    static void SetUpTestSuite() {
        base_ = new FixtureBase();
        ASSERT_TRUE(base_->ok()) << qPrintable(base_->error());
        QString error;
        conn_ = new platform::ConnectionPtr(base_->connect(&error));
        ASSERT_TRUE(*conn_) << qPrintable(error);
    }
    static void TearDownTestSuite() {
        delete conn_;
        delete base_;
        conn_ = nullptr;
        base_ = nullptr;
    }
    inline static FixtureBase* base_ = nullptr;
    inline static platform::ConnectionPtr* conn_ = nullptr;
};

// Starts each case from a fresh program whose cursors are bound to the fixture.
bool openProgramOn(const FixtureBase& base);

// The registers a floor window reads, at the values of a program that has just started: no call,
// no routine, no mode, 100 %, the 2D floor at 120 BPM on the given floor.
void resetFloorRegisters(int16_t floor);

// A test suite on one database built from the shipped rows; each case opens the program on it.
class ShippedDatabaseTest : public SharedFixture<::testing::Test> {
protected:
    void SetUp() override { ASSERT_TRUE(openProgramOn(*base_)); }
};

// The shipped data folder of the source tree.
QString sourceDataDir();
