// Controls a user cannot reach: for every control the window shows, the point at its centre must
// belong to it (the control's widget or a widget inside it). A control lying under another control,
// or with its centre outside its container or the window, is named; so is a control that another
// control covers in part (a point just inside one of its corners belongs to that other control:
// a sliver of it shows beside or under its neighbour). A control under a panel (a
// frame) that the window shows over it (the MACRO frame over the CALL frame while recording) is not
// shown to the user and is left out; so are frames themselves, shapes and empty transparent labels
// (the mouse passes through them or they draw nothing).
//
// The one reach check (PointReachable, Reachable) is shared: the seeded walk clicks only what it
// passes, as a user reaches only that.
#pragma once

#include "platform/ui/BasicControls.h"
#include "platform/ui/Control.h"
#include "shell/Forms.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"

#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <vector>

inline QString ControlName(const QWidget* w) {
    QString text;
    if (const auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    else if (const QVariant t = w->property("text"); t.isValid()) text = t.toString();
    return QStringLiteral("%1 \"%2\" at (%3, %4)")
        .arg(QLatin1String(w->metaObject()->className()), text.left(30))
        .arg(w->mapTo(w->window(), QPoint(0, 0)).x())
        .arg(w->mapTo(w->window(), QPoint(0, 0)).y());
}

// The widget a pointer at `at` (in w's co-ordinates) lands on: the deepest widget there within
// `root` (w's own window when none is given), whatever lies over w.
inline QWidget* WidgetAt(const QWidget* w, QPoint at, const QWidget* root = nullptr) {
    if (!root) root = w->window();
    return root->childAt(w->mapTo(root, at));
}

// The pointer lands on w itself or on a widget w holds.
inline bool LandsOn(const QWidget* w, const QWidget* hit) { return hit == w || (hit && w->isAncestorOf(hit)); }

// A point of w that a user reaches: w shows in its window and nothing (a panel shown over it,
// another control, a window shown in front of it in the same window) covers that point.
inline bool PointReachable(const QWidget* w, QPoint at) {
    return w && w->isVisibleTo(w->window()) && LandsOn(w, WidgetAt(w, at));
}

// A control a user can click: shown, enabled and reachable at its middle.
inline bool Reachable(const platform::ui::Control& c) {
    const QWidget* w = c.widget();
    return w && c.Visible() && c.Enabled() && PointReachable(w, w->rect().center());
}

inline QStringList UnreachableControls(const platform::ui::Form& window, const QString& state) {
    QStringList found;
    for (platform::ui::Control* c : window.controls()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(&window) || w->isWindow()) continue;
        if (dynamic_cast<platform::ui::Frame*>(c) || dynamic_cast<platform::ui::Shape*>(c)) continue;
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        if (const auto* l = qobject_cast<const QLabel*>(w);
            l && l->text().isEmpty() && l->frameShape() == QFrame::NoFrame && !l->autoFillBackground() && l->pixmap().isNull())
            continue;
        auto underPanel = [&](QWidget* hit) {
            for (QWidget* p = hit; p && p != &window; p = p->parentWidget())
                if (qobject_cast<QGroupBox*>(p) && !p->isAncestorOf(w)) return true;
            return false;
        };
        QWidget* hit = WidgetAt(w, w->rect().center(), &window);
        if (!LandsOn(w, hit)) {
            if (!underPanel(hit))
                found << state + QStringLiteral(": ") + ControlName(w) + QStringLiteral(" lies under ") +
                             (hit ? ControlName(hit) : QStringLiteral("nothing (outside its window or container)"));
            continue;
        }
        // Its corners, 2 pixels in: another control there covers part of it.
        const QRect r = w->rect().adjusted(2, 2, -2, -2);
        if (r.width() < 2 || r.height() < 2) continue;
        for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            QWidget* over = WidgetAt(w, corner, &window);
            if (!over || over == w || w->isAncestorOf(over) || over->isAncestorOf(w) || underPanel(over)) continue;
            found << state + QStringLiteral(": ") + ControlName(w) + QStringLiteral(" lies partly under ") + ControlName(over);
            break;
        }
    }
    return found;
}

// Controls shown over a panel (a frame) without belonging to it that cross its border: a sliver of
// the border shows beside or under them. Such a control must lie inside the panel with the border
// (2 pixels) left free; a control merely touching the panel from outside is no crossing.
inline QStringList ControlsAcrossPanelBorder(const platform::ui::Form& window, const platform::ui::Frame& panel,
                                             const QString& state) {
    QStringList found;
    const QWidget* p = panel.widget();
    if (!p || !p->isVisibleTo(&window)) return found;
    const QRect outer(p->mapTo(&window, QPoint(0, 0)), p->size());
    const QRect inner = outer.adjusted(2, 2, -2, -2);
    for (platform::ui::Control* c : window.controls()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(&window) || w->isWindow()) continue;
        if (dynamic_cast<platform::ui::Frame*>(c) || dynamic_cast<platform::ui::Shape*>(c)) continue;
        if (p->isAncestorOf(w) || w->parentWidget() != &window) continue;
        const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
        const QRect both = outer.intersected(r);
        if (both.width() <= 2 || both.height() <= 2 || inner.contains(r)) continue;
        found << state + QStringLiteral(": ") + ControlName(w) + QStringLiteral(" crosses the border of the panel at (%1, %2)")
                                                              .arg(outer.x())
                                                              .arg(outer.y());
    }
    return found;
}

// The window in its present state at each scale of the Scale menu, back to 100 % at the end.
inline QStringList UnreachableAtEveryScale(const platform::ui::Form& window, const QString& state) {
    QStringList found;
    MainFrame& mf = forms().mainFrame();
    const std::pair<platform::ui::Menu*, const char*> scales[] = {
        {&mf.MenScale100, "100 %"}, {&mf.MenScale125, "125 %"}, {&mf.MenScale150, "150 %"}, {&mf.MenScale175, "175 %"}};
    for (const auto& [menu, name] : scales) {
        MessageScript yes({6});   // "Scaling will reset the application."
        menu->Click();
        found << UnreachableControls(window, state + QStringLiteral(" at ") + QLatin1String(name));
    }
    MessageScript yes({6});
    mf.MenScale100.Click();
    return found;
}
