// The viewer program Velquorin3D: the real program started on a temporary link, fed with a start
// text and frames, and ended with "XXX"; and its window driven through its controls.
#include "platform/link/LocalLink.h"
#include "platform/ui/GlControl.h"
#include "platform/ui/Units.h"
#include "viewer3d/Square.h"
#include "viewer3d/scene/Scene.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QOpenGLWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using platform::link::LinkServer;

namespace {

template <class F>
bool waitFor(F cond, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!cond()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The home square with dancer 1 moved by dx along x.
QString moved(int dx, const QString& trailer = {}) {
    QString t = scene3d::HomeText8;
    t.replace(4, 2, QString::number(27 + dx));
    return t + trailer;
}

struct Feed {
    QTemporaryDir dir;
    LinkServer server;
    QString name() const { return dir.filePath("link"); }
    void set(const QString& text) { server.setItem("Display", "GlMessage", text); }
};

}  // namespace

TEST(ViewerProgram, StartsFedFramesAndEndsCleanlyOnXXX) {
    Feed feed;
    ASSERT_TRUE(feed.server.listen(feed.name()));
    feed.set(scene3d::HomeText8 + scene3d::Trailer(0, 1440, 720, false));
    feed.server.setItem("Display", "DCol", "");
    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELQUORIN_LINK", feed.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    viewer.setProcessEnvironment(env);
    viewer.start(QStringLiteral(VQ_BIN_DIR "/Velquorin3D"), {});
    ASSERT_TRUE(viewer.waitForStarted(5000));
    ASSERT_TRUE(waitFor([&] {
        return feed.server.linkedCount("Display", "GlMessage") == 1 && feed.server.linkedCount("Display", "DCol") == 1;
    })) << viewer.readAllStandardError().toStdString();
    for (int i = 1; i <= 5; ++i) {
        feed.set(moved(i, "050000000000000"));
        QTest::qWait(60);
    }
    feed.server.setItem("Display", "DCol", "N212223242526272829303132");
    QTest::qWait(100);
    EXPECT_EQ(viewer.state(), QProcess::Running);
    feed.set("XXX");
    ASSERT_TRUE(waitFor([&] { return viewer.state() == QProcess::NotRunning; }));
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0) << viewer.readAllStandardError().toStdString();
    EXPECT_TRUE(waitFor([&] { return feed.server.clientCount() == 0; }));
}

// The main program ends without "XXX" (it was killed, or its link dropped): the viewer, which
// nothing drives any more, does not stay on top of the desktop; it closes.
TEST(ViewerProgram, ClosesWhenItsLinkDrops) {
    Feed feed;
    ASSERT_TRUE(feed.server.listen(feed.name()));
    feed.set(scene3d::HomeText8 + scene3d::Trailer(0, 1440, 720, false));
    feed.server.setItem("Display", "DCol", "");
    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELQUORIN_LINK", feed.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    viewer.setProcessEnvironment(env);
    viewer.start(QStringLiteral(VQ_BIN_DIR "/Velquorin3D"), {});
    ASSERT_TRUE(viewer.waitForStarted(5000));
    ASSERT_TRUE(waitFor([&] { return feed.server.linkedCount("Display", "GlMessage") == 1; }))
        << viewer.readAllStandardError().toStdString();
    feed.server.close();
    ASSERT_TRUE(waitFor([&] { return viewer.state() == QProcess::NotRunning; })) << "the orphaned viewer stays open";
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0) << viewer.readAllStandardError().toStdString();
}

TEST(ViewerWindow, ReadsTextsDrawsHalfStepsAndAnswersItsControls) {
    ASSERT_TRUE(platform::ui::OpenGLAvailable());
    Feed feed;
    ASSERT_TRUE(feed.server.listen(feed.name()));
    feed.set(scene3d::HomeText8 + scene3d::Trailer(0, 1440, 720, false));
    Square sq;
    sq.Initialize(feed.name());
    ASSERT_TRUE(waitFor([&] { return sq.GlMessage.size() > 64; }));
    // The first message places the window beside the main window: its place plus 1000 twips.
    using platform::ui::Twips;
    EXPECT_EQ(sq.pos(), QPoint(Twips::toPixelsX(2440), Twips::toPixelsY(1720)));
    EXPECT_EQ(sq.Speed, 0);
    EXPECT_TRUE(sq.FrameDrawn);
    EXPECT_EQ(sq.windowTitle(), "Velquorin 3D");
    EXPECT_TRUE(sq.windowFlags() & Qt::WindowStaysOnTopHint);

    // A frame at speed 100: the midpoint first, the end position half a frame later.
    feed.set(moved(2, "100000500000500"));
    // The end position waits for the half-frame timer; on a busy machine the timer may already
    // have run by the time the wait looks, so the check takes either state.
    ASSERT_TRUE(waitFor([&] { return sq.PendingTarget == moved(2); }));
    EXPECT_TRUE(sq.XTimer.isActive() || sq.LastDrawn == moved(2));
    EXPECT_EQ(sq.Speed, 100);
    ASSERT_TRUE(waitFor([&] { return !sq.XTimer.isActive(); }));
    EXPECT_EQ(sq.LastDrawn, moved(2));
    EXPECT_EQ(sq.pos(), QPoint(Twips::toPixelsX(2440), Twips::toPixelsY(1720)));   // later places ignored

    // The figures stand where the camera puts them.
    QApplication::processEvents();
    const QImage img = sq.view->grabFramebuffer();
    int figurePixels = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (img.pixelColor(x, y) != QColor(51, 51, 51)) ++figurePixels;
    EXPECT_GT(figurePixels, 100);

    // TILT DOWN held: three steps to the side view, then the timer stops itself.
    QTest::mousePress(sq.DBut[1], Qt::LeftButton);
    EXPECT_TRUE(sq.TTimer.isActive());
    EXPECT_EQ(sq.TTimer.interval(), 151);
    ASSERT_TRUE(waitFor([&] { return !sq.TTimer.isActive(); }, 3000));
    EXPECT_EQ(sq.camera.tilt, -90);
    QTest::mouseRelease(sq.DBut[1], Qt::LeftButton);
    // The middle of the picture resets the camera.
    QTest::mouseClick(&sq, Qt::LeftButton, {}, QPoint(sq.width() / 2, sq.height() / 2));
    EXPECT_EQ(sq.camera.tilt, -63);

    // TOP off and on.
    QTest::mouseClick(sq.TCheck, Qt::LeftButton, {}, QPoint(5, sq.TCheck->height() / 2));
    EXPECT_FALSE(sq.windowFlags() & Qt::WindowStaysOnTopHint);
    QTest::mouseClick(sq.TCheck, Qt::LeftButton, {}, QPoint(5, sq.TCheck->height() / 2));
    EXPECT_TRUE(sq.windowFlags() & Qt::WindowStaysOnTopHint);

    // With 12 dancers "Test" does nothing; with 8 it plays the demonstration, which a camera
    // press does not stop.
    feed.set(scene3d::HomeText12);
    ASSERT_TRUE(waitFor([&] { return sq.RectOffset == 32; }));
    QTest::mouseClick(sq.VTest, Qt::LeftButton);
    EXPECT_FALSE(sq.DemoTimer.isActive());
    feed.set(scene3d::HomeText8);
    ASSERT_TRUE(waitFor([&] { return sq.RectOffset == 0; }));
    QTest::mouseClick(sq.VTest, Qt::LeftButton);
    EXPECT_TRUE(sq.DemoTimer.isActive());
    EXPECT_FALSE(sq.VTest->isVisible());
    ASSERT_TRUE(waitFor([&] { return sq.DemoActive; }));
    QTest::mousePress(sq.DBut[4], Qt::LeftButton);
    QTest::mouseRelease(sq.DBut[4], Qt::LeftButton);
    EXPECT_TRUE(sq.DemoTimer.isActive());
    EXPECT_GE(sq.SeqPos, 1);
    EXPECT_LE(sq.SeqPos, scene3d::DemoSequence().size());
}

// No dancer stands under the side buttons: with 8 and with 12 dancers the picture is bare floor in
// the columns of ROTATE LEFT and ROTATE RIGHT, top to bottom.
TEST(ViewerWindow, DancersStayClearOfTheSideButtons) {
    ASSERT_TRUE(platform::ui::OpenGLAvailable());
    Feed feed;
    ASSERT_TRUE(feed.server.listen(feed.name()));
    feed.set(scene3d::HomeText12 + scene3d::Trailer(0, 1440, 720, false));
    Square sq;
    sq.Initialize(feed.name());
    for (const QString& text : {scene3d::HomeText12, scene3d::HomeText8}) {
        feed.set(text);
        ASSERT_TRUE(waitFor([&] { return sq.LastDrawn == text; }));
        QTest::qWait(100);
        const QImage img = sq.view->grabFramebuffer();
        const qreal ratio = img.width() / qreal(sq.view->width());
        int figurePixels = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) figurePixels += img.pixelColor(x, y) != QColor(51, 51, 51);
        EXPECT_GT(figurePixels, 1000) << text.size() / 8 << " dancers";
        for (int i : {3, 4}) {
            const QRect b = sq.DBut[size_t(i)]->geometry();
            int under = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = int(b.left() * ratio); x <= int(b.right() * ratio); ++x)
                    under += img.pixelColor(x, y) != QColor(51, 51, 51);
            EXPECT_EQ(under, 0) << text.size() / 8 << " dancers under " << sq.DBut[size_t(i)]->toolTip().toStdString();
        }
    }
}

namespace {
// Counts the paints of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};
}  // namespace

// While dancing the viewer paints only when the picture changes: a text with the same records
// (only its trailer changed) costs no paint, a new position or a camera step does.
TEST(ViewerWindow, PaintsOnlyWhenThePictureChanges) {
    ASSERT_TRUE(platform::ui::OpenGLAvailable());
    Feed feed;
    ASSERT_TRUE(feed.server.listen(feed.name()));
    feed.set(moved(1, "000000100000100"));
    Square sq;
    sq.Initialize(feed.name());
    ASSERT_TRUE(waitFor([&] { return sq.LastDrawn == moved(1); }));
    QTest::qWait(200);
    PaintCounter counter;
    sq.view->installEventFilter(&counter);
    feed.set(moved(1, "000000200000200"));   // the same records, speed 0: drawn at once
    QTest::qWait(300);
    EXPECT_EQ(counter.paints, 0);
    feed.set(moved(4, "000000200000200"));
    ASSERT_TRUE(waitFor([&] { return sq.LastDrawn == moved(4); }));
    ASSERT_TRUE(waitFor([&] { return counter.paints >= 1; }, 2000));
    const int afterMove = counter.paints;
    QTest::qWait(300);
    EXPECT_EQ(counter.paints, afterMove);   // nothing more while nothing changes
    QTest::mousePress(sq.DBut[4], Qt::LeftButton);   // ROTATE RIGHT held: a step after one interval
    ASSERT_TRUE(waitFor([&] { return sq.camera.turn != 0; }, 2000));
    QTest::mouseRelease(sq.DBut[4], Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return counter.paints > afterMove; }, 2000));
    sq.view->removeEventFilter(&counter);
}
