// The companion stands in a session of its own where it may: started by another program or a
// script it leaves that program's session (so the processors are shared with a build beside it as
// between two groups); as the leader of a process group (a shell's job) it may not and stays.
#include "voice/Recognition.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child process: 1 when HearApart said apart and the child leads a session of its own after
// it, 2 when it said not apart and the child's session is its parent's, 0 otherwise.
int InAChild(bool leadsAGroup) {
    const pid_t parentSession = getsid(0);
    const pid_t child = fork();
    if (child == 0) {
        if (leadsAGroup && setpgid(0, 0) != 0) _exit(9);
        const bool apart = voice::HearApart();
        const pid_t session = getsid(0);
        if (apart && session == getpid()) _exit(1);
        if (!apart && session == parentSession) _exit(2);
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TEST(HearApart, ASessionOfItsOwnWhereItMay) {
    if (getsid(0) == getpid()) GTEST_SKIP() << "the test itself leads a session";
    EXPECT_EQ(InAChild(false), 1) << "started by another program: a session of its own";
    EXPECT_EQ(InAChild(true), 2) << "leading a process group: stays in its session";
}
