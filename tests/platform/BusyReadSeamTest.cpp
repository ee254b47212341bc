// The test seam of reads that meet another program's lock (platform::LockReadsFrom) meets the lock
// where a real lock is met: at a read that needs a lock of its own, not at one made inside a write
// transaction of the connection's own, which no other program can come into.
#include "platform/db/BusyWatch.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class BusyReadSeam : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        conn = base.connect();
        ASSERT_TRUE(conn);
    }
    void TearDown() override { platform::LockReadsFrom(0); }
    bool readOptions() {
        platform::Statement st(*conn, QStringLiteral("SELECT OptID FROM Options LIMIT 1;"));
        return st.step();
    }
    FixtureBase base;
    platform::ConnectionPtr conn;
};

TEST_F(BusyReadSeam, MeetsTheLockAtAnActionsFirstRead) {
    platform::LockReadsFrom(1);
    const platform::BusyWatch action(conn, platform::BusyWatch::Kind::Action);
    EXPECT_FALSE(readOptions());
    EXPECT_TRUE(platform::LockedReadMet());
    EXPECT_EQ(platform::NextOwnLockRead(0), 1);
}

TEST_F(BusyReadSeam, ReadsInsideTheConnectionsOwnWriteTransactionAreHeld) {
    platform::LockReadsFrom(1);
    {
        const platform::BusyWatch action(conn, platform::BusyWatch::Kind::Action);
        ASSERT_TRUE(conn->begin());
        EXPECT_TRUE(readOptions());
        EXPECT_TRUE(readOptions());
        EXPECT_FALSE(platform::LockedReadMet());
        EXPECT_TRUE(platform::LockedReadReached());
        EXPECT_EQ(platform::NextOwnLockRead(0), 0) << "no read needed a lock of its own";
        // As against a real lock: another program cannot take the database while the transaction
        // is open.
        platform::ConnectionPtr other = base.connect();
        ASSERT_TRUE(other);
        platform::SetBusyTimeout(*other, 0);
        EXPECT_FALSE(other->execScript(QStringLiteral("BEGIN EXCLUSIVE;")));
        EXPECT_TRUE(conn->commit());
    }
    // The transaction over, the next action's first read needs a lock of its own again.
    const platform::BusyWatch action(conn, platform::BusyWatch::Kind::Action);
    EXPECT_FALSE(readOptions());
    EXPECT_TRUE(platform::LockedReadMet());
}

}  // namespace
