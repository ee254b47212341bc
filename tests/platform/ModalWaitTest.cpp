// The one way a window waits for a modal answer: the program's events flow while it waits, and
// the wait ends when the window releases it.
#include "platform/ui/ModalWait.h"

#include <QTimer>

#include <gtest/gtest.h>

using platform::ui::ModalWait;

TEST(ModalWait, ReturnsAtOnceWhenNotArmedOrReleasedBeforeItRuns) {
    ModalWait never;
    never.run();
    EXPECT_FALSE(never.armed());
    ModalWait released;
    released.arm();
    EXPECT_TRUE(released.armed());
    released.release();
    released.run();
    EXPECT_FALSE(released.armed());
}

TEST(ModalWait, KeepsEventsFlowingUntilOneOfThemReleasesIt) {
    ModalWait wait;
    wait.arm();
    QStringList seen;
    QTimer::singleShot(0, [&] {
        seen << (wait.armed() ? QStringLiteral("waiting") : QStringLiteral("released"));
        QTimer::singleShot(0, [&] {
            seen << QStringLiteral("release");
            wait.release();
        });
    });
    wait.run();
    EXPECT_EQ(seen, QStringList({QStringLiteral("waiting"), QStringLiteral("release")}));
    EXPECT_FALSE(wait.armed());
}
