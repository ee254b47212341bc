#include "viewer3d/Square.h"

#include "platform/time/Clock.h"
#include "platform/ui/GlControl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"
#include "viewer3d/scene/Figures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPainter>
#include <QSurfaceFormat>

#include <GL/gl.h>

using platform::ui::Twips;

namespace {

constexpr double Pi = 3.1416;
constexpr int DemoInterval = 65;

uint32_t ticks() { return platform::RealClock().GetTickCount(); }

// The picture area: paints the figures' lists with the viewer's camera.
class View : public QOpenGLWidget {
public:
    explicit View(Square& owner) : QOpenGLWidget(&owner), owner_(owner) {
        QSurfaceFormat f;
        f.setProfile(QSurfaceFormat::CompatibilityProfile);
        f.setVersion(2, 1);
        f.setDepthBufferSize(16);
        setFormat(f);
        setAttribute(Qt::WA_TransparentForMouseEvents);   // the window's mouse zones lie on it
    }

protected:
    void initializeGL() override {
        scene3d::SetUpLighting();
        owner_.compile(owner_.LastDrawn, {});   // a text that came before the context
    }
    void resizeGL(int w, int h) override {
        const int hh = h == 0 ? 1 : h;
        const qreal r = devicePixelRatioF();
        scene3d::SetPerspective(int(w * r), int(hh * r), double(w) / hh);
    }
    void paintGL() override { owner_.Display(); }

private:
    Square& owner_;
};


}  // namespace

Square::Square() {
    setWindowTitle(QStringLiteral("Velquorin 3D"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(51, 51, 51));
    setPalette(pal);
    struct Design {
        int left, top, width, height;
        const char* tip;
    };
    const Design design[5] = {{}, {2280, 4860, 300, 195, "TILT DOWN"}, {2250, 0, 300, 195, "TILT UP"},
                              {0, 2430, 195, 300, "ROTATE LEFT"}, {4800, 2400, 195, 300, "ROTATE RIGHT"}};
    for (int i = 1; i <= 4; ++i) {
        auto* b = new QPushButton(this);
        const QRect r = Twips::toPixels(design[i].left, design[i].top, design[i].width, design[i].height);
        b->setGeometry(r);
        b->setIcon(QIcon(QPixmap::fromImage(scene3d::ArrowPicture(i - 1, r.size()))));
        b->setIconSize(r.size());
        b->setFlat(true);
        b->setToolTip(QString::fromLatin1(design[i].tip));
        b->setStyleSheet(QStringLiteral("background-color: #404040; border: none;"));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::pressed, this, [this, i] { onDButMouseDown(i); });
        connect(b, &QPushButton::released, this, [this] { onDButMouseUp(); });
        DBut[size_t(i)] = b;
    }
    TCheck = new QCheckBox(QStringLiteral("TOP"), this);
    TCheck->setGeometry(Twips::toPixels(4230, 0, 675, 285));
    TCheck->setStyleSheet(QStringLiteral("QCheckBox { background-color: #404040; color: white; }"));
    TCheck->setChecked(true);
    TCheck->setFocusPolicy(Qt::NoFocus);
    connect(TCheck, &QCheckBox::clicked, this, [this] { onTCheckClick(); });
    VTest = new QPushButton(QStringLiteral("Test"), this);
    VTest->setGeometry(Twips::toPixels(150, 90, 495, 285));
    VTest->setFocusPolicy(Qt::NoFocus);
    connect(VTest, &QPushButton::clicked, this, [this] { onVTestClick(); });

    XTimer.setInterval(5);
    TTimer.setInterval(150);
    DemoTimer.setInterval(DemoInterval);
    connect(&XTimer, &QTimer::timeout, this, [this] { onXTimerTimer(); });
    connect(&TTimer, &QTimer::timeout, this, [this] { onTTimerTimer(); });
    connect(&DemoTimer, &QTimer::timeout, this, [this] { onDemoTimerTimer(); });
}

Square::~Square() = default;

void Square::Initialize(const QString& linkName) {
    GlOk = platform::ui::OpenGLAvailable();
    if (GlOk) {
        view = new View(*this);
        view->lower();
    } else {
        askMessage(QStringLiteral("ChoosePixelFormat failed"), QStringLiteral("0003011"));   // warning, OK
    }
    camera = {};
    resize(Twips::toPixelsX(scene3d::ViewerWidth), Twips::toPixelsY(scene3d::ViewerHeight));
    // The links: the current text of each item arrives at once, then every change.
    link.onValue = [this](const QString& topic, const QString& item, const QString& text) {
        if (topic != QLatin1String("Display")) return;
        if (item == QLatin1String("GlMessage")) {
            GlMessage = text;
            if (!starting_) onGlMessageChange();
        } else if (item == QLatin1String("DCol")) {
            DCol = text;
            if (!starting_) onDColChange();
        }
    };
    // The main program is gone (ended, or its link dropped): nothing will drive this view any
    // more, so it does not stay on top of the desktop; it closes.
    link.onDisconnected = [this] { QTimer::singleShot(0, this, [this] { close(); }); };
    // The current texts arrive while the links are made; the first one is read at the end of the
    // start-up, when it places the window beside the main window.
    starting_ = true;
    if (link.connectTo(linkName)) {
        link.link(QStringLiteral("Display"), QStringLiteral("GlMessage"));
        link.link(QStringLiteral("Display"), QStringLiteral("DCol"));
        if (link.waitForValue(500)) link.waitForValue(500);
    }
    starting_ = false;
    setAttribute(Qt::WA_ShowWithoutActivating);   // beside the main window, without its focus
    setTopmost(true);
    Speed = 100;
    move(Twips::toPixelsX(1000), Twips::toPixelsY(1000));
    show();
    onGlMessageChange();
}

void Square::setTopmost(bool on) {
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) show();   // a change of window flags hides the window; its place is kept
}

// ---- messages ---------------------------------------------------------------------------------------

void Square::onGlMessageChange() {
    const scene3d::ViewerMessage m = scene3d::ReadViewerMessage(GlMessage, FrameDrawn);
    if (m.close) {
        close();
        return;
    }
    RectOffset = m.rectOffset;
    if (m.speed) Speed = *m.speed;
    // The first text from the main program places the window beside the main window, also when
    // it arrives after the home square has been drawn.
    if (!Placed && !GlMessage.isEmpty()) {
        const scene3d::ViewerMessage first = scene3d::ReadViewerMessage(GlMessage, false);
        if (first.left && first.top) move(Twips::toPixelsX(*first.left), Twips::toPixelsY(*first.top));
        // Wholly on the screen that holds it, whatever place the text gave: its camera buttons and
        // the figures at its edges stay in reach.
        move(platform::ui::keepWhole(frameGeometry(), platform::ui::screenAreas()).topLeft());
        Placed = true;
    }
    CurrentMessage = m.records;
    Update(CurrentMessage);
}

void Square::onDColChange() { Update(CurrentMessage); }

void Square::Update(const QString& given) {
    QString text = given;
    if (text.isEmpty()) {
        text = PendingTarget;
        build(text, {});
        return;
    }
    if (scene3d::DrawAtOnce(text, LastDrawn, Speed)) {
        build(text, {});
        return;
    }
    PendingTarget = text;
    const auto offsets = scene3d::HalfStepOffsets(text, LastDrawn, RectOffset);
    HalfStepStart = ticks();
    XTimer.start();
    build(text, offsets);
}

void Square::build(const QString& text, const std::vector<scene3d::Offset>& offsets) {
    // A text that shows what is on screen already (the same records again, a trailer that changed
    // alone) costs no picture.
    Picture picture{text, offsets, DCol, DemoActive, RectOffset, camera};
    if (GlOk && view->context() && view->context()->isValid() && picture != shown_) {
        view->makeCurrent();
        compile(text, offsets);
        view->doneCurrent();
        view->update();
        shown_ = std::move(picture);
    }
    FrameDrawn = true;
    LastDrawn = text;
}

void Square::compile(const QString& text, const std::vector<scene3d::Offset>& offsets) {
    {
        scene3d::FigureRequest request;
        request.text = text;
        request.count = 8 + RectOffset / 4;
        request.offsets = offsets;
        request.floor = DemoActive ? scene3d::Floor::Demonstration : scene3d::Floor::Square;
        request.scheme = DCol;
        request.pi = Pi;
        scene3d::BuildFigures(request);
    }
}

void Square::Display() {
    if (displayBusy_) return;
    displayBusy_ = true;
    scene3d::PaintLists(camera, scene3d::ViewerTranslation(camera, RectOffset), RectOffset > 0 ? 12 : 8);
    displayBusy_ = false;
}

void Square::onXTimerTimer() {
    if (ticks() - HalfStepStart < uint32_t(std::max(0, Speed / 2))) return;
    XTimer.stop();
    Update(QString());
}

// ---- controls ---------------------------------------------------------------------------------------

void Square::onDButMouseDown(int index) {
    if (index < 1) return;
    TTimer.setInterval(150 + index);
    TTimer.start();
}

void Square::onDButMouseUp() { TTimer.stop(); }

void Square::onTTimerTimer() {
    const int step = TTimer.interval() - 150;
    if (!scene3d::CameraStep(camera, step)) {
        TTimer.stop();
        return;
    }
    onGlMessageChange();
}

void Square::onFormMouseDown(int x, int y) {
    const QRect outer = frameGeometry();
    const int zone = scene3d::ViewerZone(x, y, outer.width(), outer.height());
    if (zone < 0) {
        camera = {};
        Update(CurrentMessage);
        if (view) view->update();
        return;
    }
    if (zone > 0) onDButMouseDown(zone);
}

void Square::onFormMouseUp() { TTimer.stop(); }

void Square::onTCheckClick() { setTopmost(TCheck->isChecked()); }

void Square::onVTestClick() {
    if (RectOffset != 0) return;
    SeqPos = -63;
    VTest->hide();
    DemoTimer.start();
}

// The demonstration has its own timer, so the camera can be moved while it plays.
void Square::onDemoTimerTimer() {
    const auto next = scene3d::NextDemoFrame(scene3d::DemoSequence(), SeqPos);
    if (!next) {
        DemoActive = false;
        VTest->show();
        DemoTimer.stop();
        SeqPos = 0;
        CurrentMessage.clear();
        return;
    }
    SeqPos = next->seqPos;
    DemoActive = true;
    CurrentMessage = next->frame;
    Update(CurrentMessage);
}

// ---- window events ----------------------------------------------------------------------------------

void Square::layoutControls() {
    const QRect outer = frameGeometry();
    const int W = outer.width(), H = outer.height();
    auto place = [](QWidget* w, int left, int top) { w->move(left, top); };
    QPushButton* b1 = DBut[1];
    place(b1, int((W - b1->width()) * .5), (H - b1->height()) - 27);
    place(DBut[2], int((W - DBut[2]->width()) * .5), 0);
    place(DBut[3], 0, int((H - DBut[3]->height()) * .5));
    place(DBut[4], (W - DBut[4]->width()) - 8, int((H - DBut[4]->height()) * .5));
    place(TCheck, W - TCheck->width() - 15, 0);
}

void Square::resizeEvent(QResizeEvent*) {
    if (view) view->setGeometry(rect());
    layoutControls();
}

void Square::mousePressEvent(QMouseEvent* e) {
    onFormMouseDown(int(e->position().x()), int(e->position().y()));
}

void Square::mouseReleaseEvent(QMouseEvent*) { onFormMouseUp(); }

void Square::closeEvent(QCloseEvent* e) {
    XTimer.stop();
    TTimer.stop();
    DemoTimer.stop();
    link.onDisconnected = nullptr;
    link.disconnect();
    e->accept();
    QApplication::quit();
}
