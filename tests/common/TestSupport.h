// Helpers shared by the tests: small fixture databases built like the shipped one.
#pragma once

#include "platform/db/Connection.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

// The shipped data folder of the source tree.
QString sourceDataDir();
