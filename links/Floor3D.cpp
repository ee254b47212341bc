#include "links/Floor3D.h"

#include "engine/Display.h"
#include "engine/FloorPacing.h"
#include "links/ViewHost.h"
#include "platform/link/LocalLink.h"
#include "shell/Globals.h"
#include "shell/ViewerPlace.h"
#include "viewer3d/scene/Figures.h"

#include <QPainter>

using platform::ui::Twips;

namespace links {

namespace {

// The switch pictures: a small figure for "3D" and a checker board for "Checkers" (the camera
// buttons' arrows are the viewer's, scene3d::ArrowPicture).
QImage switchPicture(int index, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(0x33, 0x33, 0x33));
    QPainter p(&img);
    if (index == 1) {
        const int cell = std::max(2, size.height() / 3);
        for (int y = 0; y < size.height(); y += cell)
            for (int x = 0; x < size.width(); x += cell)
                p.fillRect(x, y, cell, cell, ((x + y) / cell) % 2 ? QColor(0xF4, 0xF1, 0xEA) : QColor(0x60, 0x60, 0x60));
    } else {
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(std::max(6, size.height() - 2));
        f.setBold(true);
        p.setFont(f);
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("3D"));
    }
    return img;
}

}  // namespace

Floor3D::Floor3D(Display& floor, platform::ui::Container& view)
    : View3D(floor, floor.SPic), DDDLab(view), d_(floor) {}

bool Floor3D::rectangle() const { return d_.IsRectangle(); }

void Floor3D::SetUp() {
    // The square's control lies where its set-up puts it; the rectangle's is laid over its picture.
    traits.serving = [this] { return CurrentFloor == (rectangle() ? 2 : 1); };
    traits.lists = [this] { return rectangle() ? 12 : 8; };
    traits.near = [this] { return !rectangle(); };
    traits.tiltSwapped = rectangle();
    traits.clickSteps = !rectangle();
    traits.size = rectangle() ? 4995 : 0;
    SetUpView(2400, 2700);
    for (int i = 0; i <= 1; ++i) {
        platform::ui::PictureBox& pic = DDDLab(i);
        pic.Move(600, 0, 390, 195);
        pic.setToolTipText(i == 0 ? QStringLiteral("3D") : QStringLiteral("Checkers"));
        pic.PaintPicture(switchPicture(i, {Twips::toPixelsX(390), Twips::toPixelsY(195)}), 0, 0, 390, 195);
        pic.onClick = [this, i] { onDDDLabClick(i); };
    }
    OfferSwitch(ViewMode == 0 ? 1 : ViewMode == 1 ? 0 : -1);
    // The floor's items reach the programs linked to the topic "Display".
    d_.GlMessage.onChange = [](const QString& text) {
        if (auto* link = viewHost().mainLink()) link->setItem(QStringLiteral("Display"), QStringLiteral("GlMessage"), text);
    };
    d_.DCol.onChange = [](const QString& text) {
        if (auto* link = viewHost().mainLink()) link->setItem(QStringLiteral("Display"), QStringLiteral("DCol"), text);
    };
    d_.DDDUpdate = [](const QString& records) { viewHost().update3D(records); };
    d_.DDDAvailable = [] { return viewHost().view3DAvailable(); };
}

void Floor3D::OfferSwitch(int index) {
    DDDLab(0).setVisible(index == 0);
    DDDLab(1).setVisible(index == 1);
}

void Floor3D::DDDReanimate() {
    const int n = d_.Dancers();
    QString records;
    for (int k = 1; k <= n; ++k) {
        const auto& code = d_.floor.DancerCodes[k];
        const bool hidden = !rectangle() && TwoCoupleModeOn && (k == 3 || k == 4 || k == 7 || k == 8);
        records += engine::DancerRecordText(engine::DancerIDOf(code), engine::FacingOf(code), d_.floor.DancerX[k],
                                            d_.floor.DancerY[k], hidden);
    }
    LastFrameMessage = scene3d::RecordsOrHome(records, n);
    if (ViewMode != 0) {
        d_.GlMessage.setCaption(LastFrameMessage + scene3d::Trailer(FrameDelay, int(ViewerLeft), int(ViewerTop),
                                                                    !rectangle()));
    } else {
        viewHost().update3D(LastFrameMessage);
    }
}

void Floor3D::onDDDLabClick(int index) {
    ViewHost& host = viewHost();
    if ((index == 0 || index == 1) && !host.viewModeTicked(int16_t(index))) host.chooseViewMode(int16_t(index));
}

}  // namespace links
