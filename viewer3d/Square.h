// Velquorin3D: the window Square draws the main program's dancers as lit 3D figures. Everything it
// shows arrives through the local link (items "GlMessage" and "DCol" of topic "Display"); between
// two position texts it draws a midpoint frame (the half step). Its controls: the four camera
// buttons, mouse zones on the picture, the "TOP" box and the "Test" demonstration.
#pragma once

#include "platform/link/LocalLink.h"
#include "viewer3d/scene/Scene.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>
#include <cstdint>

class QOpenGLWidget;

class Square : public QWidget {
public:
    Square();
    ~Square() override;

    // Start-up: the drawing context, the links, the window shown topmost, the first text.
    void Initialize(const QString& linkName);

    void onGlMessageChange();
    void onDColChange();
    void Update(const QString& text);
    void onXTimerTimer();
    void onTTimerTimer();
    void onDemoTimerTimer();
    void onDButMouseDown(int index);
    void onDButMouseUp();
    void onFormMouseDown(int x, int y);
    void onFormMouseUp();
    void onTCheckClick();
    void onVTestClick();
    void Display();
    // Builds the figures of a text in the current context.
    void compile(const QString& text, const std::vector<scene3d::Offset>& offsets);

    // State, named as the window's own.
    QString GlMessage, DCol;       // the linked texts
    QString CurrentMessage, LastDrawn, PendingTarget;
    bool FrameDrawn = false;
    bool Placed = false;           // the first linked text has placed the window
    int RectOffset = 0;
    int Speed = 100;
    uint32_t HalfStepStart = 0;
    bool DemoActive = false;
    int SeqPos = 0;
    scene3d::Camera camera;
    bool GlOk = false;

    std::array<QPushButton*, 5> DBut{};   // 1..4
    QCheckBox* TCheck = nullptr;
    QPushButton* VTest = nullptr;
    QTimer XTimer, TTimer, DemoTimer;
    QOpenGLWidget* view = nullptr;
    platform::link::LinkClient link;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build(const QString& text, const std::vector<scene3d::Offset>& offsets);
    // What a picture shows: drawn again only when one of these changes.
    struct Picture {
        QString text;
        std::vector<scene3d::Offset> offsets;
        QString scheme;
        bool demo = false;
        int rectOffset = 0;
        scene3d::Camera camera;
        bool operator==(const Picture&) const = default;
    };
    std::optional<Picture> shown_;
    void setTopmost(bool on);
    void layoutControls();
    bool displayBusy_ = false;
    bool starting_ = false;
};
