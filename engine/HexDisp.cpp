// HexDisp: building the rectangle window's controls: the state panel and the actives panel of six
// couples, the options and Quick Start panels. The set-up and the rest of its operations are in
// engine/HexDispSetup.cpp.
#include "engine/HexDisp.h"
#include "engine/HexLabels.h"

#include "engine/Symbols.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

#include <QWidget>

#include <cmath>

using platform::ui::Label;

namespace hexlabels {

void Flat(Label& l, const QString& caption, double left, double top, double width, double height,
          uint32_t colour) {
    l.setCaption(caption);
    l.setAlignment(2);
    l.setBorderStyle(1);
    l.setBackStyle(1);
    l.setBackColor(colour);
    l.setFontSize(6);
    l.Move(left, top, width, height);
}

}  // namespace hexlabels

using hexlabels::Flat;

HexDisp::HexDisp() : Display(engine::RectangleFloor) {
    setCaption(QStringLiteral("Rectangle"));
    buildRectangleControls();
}

// The state panel and the actives panel of six couples take the places of the square's; the
// square's own state labels stay hidden.
void HexDisp::buildRectangleControls() {
    for (int n = 0; n < 6; ++n) RotLab(n).setVisible(false);
    for (Label* l : {&OffBLab, &OffGLab, &VorlaxLab, &VorlaxNmeLab}) l->setVisible(false);
    for (int n = 1; n <= 4; ++n) {
        AHLab(n).setVisible(false);
        ASLab(n).setVisible(false);
    }
    for (int r = 0; r <= 7; ++r)
        if (StHeadLab.exists(r)) StHeadLab(r).setVisible(false);

    const double top = 750, row = 182, h = 172;
    auto heading = [&](int i, const char* caption, double left, double width) {
        Label& l = StHeadLab(10 + i);
        l.setCaption(QString::fromLatin1(caption));
        l.setBackStyle(0);
        l.setFontSize(6);
        l.setFontBold(true);
        l.Move(left, top - 182, width, 180);
    };
    heading(0, "ARR.", 90, 700);
    heading(1, "BS. ROT.", 830, 760);
    heading(2, "GS. ROT.", 1630, 760);
    heading(3, "BS. SEQU    GS. SEQU.", 2430, 1320);
    StHeadLab(13).setFontBold(false);   // the long heading fits above both sequence columns
    heading(4, "FLIP", 3760, 400);
    for (int k = 0; k < engine::HexArrangementLabelCount; ++k) {
        const engine::HexArrangementLabel& a = engine::HexArrangementLabelAt(k);
        Flat(ArrLab(k), QString::fromLatin1(a.caption), 90, top + k * row, 700, h);
        ArrLab(k).setTag(QString::fromLatin1(a.tag));
        ArrLab(k).setToolTipText(QString::fromLatin1(a.tip));
        if (k > 8) ArrLab(k).setVisible(false);   // patterns an "A" ArrCode names, never shown
    }
    for (int k = 0; k < engine::HexRotationLabelCount; ++k) {
        const engine::HexRotationLabel& r = engine::HexRotationLabelAt(k);
        Flat(BRotLab(k), QString::fromLatin1(r.caption), 830, top + k * row, 760, h);
        BRotLab(k).setTag(QString::fromLatin1(r.tag));
        BRotLab(k).setToolTipText(QString::fromLatin1(r.boysTip));
        Flat(GRotLab(k), QString::fromLatin1(r.caption), 1630, top + k * row, 760, h);
        GRotLab(k).setTag(QString::fromLatin1(r.tag));
        QString girlsTip = QString::fromLatin1(r.boysTip);
        GRotLab(k).setToolTipText(girlsTip.replace(QStringLiteral("BS"), QStringLiteral("GS")));
    }
    for (int n = 1; n <= 6; ++n) {
        Flat(BLab(n), QString::number(n), 2430, top + (n - 1) * row, 360, h);
        BLab(n).setToolTipText(QStringLiteral("BOY 1 IN SPOT %1").arg(n));
        Flat(GLab(n), QString::number(n), 2830, top + (n - 1) * row, 360, h);
        GLab(n).setToolTipText(QStringLiteral("GIRL 1 IN SPOT %1").arg(n));
    }
    for (int n = 0; n < 4; ++n) FlipLab(n).Move(3760, top + n * row, 400, h);
    for (int n = 0; n <= 4; ++n) MemLab(n).Move(3760, top + (4 + n) * row, 400, h);
    // The square's 7-point captions are cut off in the rectangle's lower rows; 6 points fit.
    for (int n = 0; n < 4; ++n) FlipLab(n).setFontSize(6);
    for (int n = 0; n <= 4; ++n) MemLab(n).setFontSize(6);
    // The rectangle has a fifth slot, captioned FLIP, in the row of the fourth.
    Flat(MemLab(5), QStringLiteral("FLIP"), 3310, top + 8 * row, 420, h);
    MemLab(5).setToolTipText(MemTip[0]);
    BRotLab.on(&Label::onClick, [this](int i) { onBRotLabClick(static_cast<int16_t>(i)); });
    GRotLab.on(&Label::onClick, [this](int i) { onGRotLabClick(static_cast<int16_t>(i)); });

    // Actives: HxFrame in the place of the square's actives panel.
    AFrame.setVisible(false);
    HxFrame.setCaption(QStringLiteral("ACTIVES"));
    HxFrame.setBackColor(0xF0F0F0);
    HxFrame.Move(4290, 60, 1410, 2085);
    const double ax = 60, aw = 630, ah = 170, step = 182, atop = 210;
    const int layout[9][2] = {{0, -1}, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 20}};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 2; ++c) {
            const int b = layout[r][c];
            if (b < 0) continue;
            Flat(HxActLab(b), engine::HexActCaption(b), ax + c * (aw + 30), atop + r * step, aw, ah);
        }
    Flat(HxArkLab(0), QStringLiteral("ARKY"), ax + aw + 30, atop, aw, ah);
    HxArkLab(0).setToolTipText(QStringLiteral("ARRANGEMENT DIGIT IGNORED FOR THE NEXT CALL"));
    for (int i = 1; i <= 2; ++i) {
        Flat(HxArkLab(i), QStringLiteral("ARKY"), ax + aw + 30, atop, aw, ah);
        HxArkLab(i).setVisible(false);
    }
    // The actives text lies on the window over the panel (as on the square), narrower here: the
    // code itself is shown beside it.
    Flat(HexLab, QString(), ax + 960, atop + 9 * step + 10, 330, ah + 20, 0xF0F0F0);
    KLab(0).Move(KLab(0).Left(), KLab(0).Top(), 930, KLab(0).Height());
    KLab(0).ZOrder(0);
    HxActLab.on(&Label::onClick, [this](int i) { onHxActLabClick(static_cast<int16_t>(i)); });

    HxArkLab.on(&Label::onClick, [this](int i) { onHxArkLabClick(static_cast<int16_t>(i)); });

    // The Quick Start panel over the floor.
    StartFrame.setCaption(QStringLiteral("QUICK START"));
    StartFrame.setBackColor(0xE0FFFF);
    StartFrame.Move(3600, 2760, 3600, 2400);   // on the floor, beneath the state panel
    StartFrame.setVisible(false);
    const char* info[] = {
        "The rectangle floor dances six couples: choose a formation, then call as on the square.",
        "Boys 1, 3, 5, 7, 9, B and girls 2, 4, 6, 8, A, C; couples 1..6 on the pictures."};
    for (int i = 0; i < 2; ++i) {
        Label& l = StartInfo(i);
        l.setCaption(QString::fromLatin1(info[i]));
        l.setWordWrap(true);
        l.setBackStyle(0);
        l.setFontSize(7);
        l.Move(120, 240 + i * 480, 3360, 450);
    }
    ChLab.setCaption(QStringLiteral("Click here for Rectangle Choreo samples that demonstrate the use of this display"));
    ChLab.setWordWrap(true);
    ChLab.setForeColor(0xC00000);
    ChLab.setFontSize(7);
    ChLab.setBackStyle(0);
    ChLab.Move(120, 1230, 3360, 450);
    StartCheck.setCaption(QStringLiteral("Show at Startup"));
    StartCheck.setFontSize(7);
    StartCheck.Move(120, 1900, 1600, 240);
    StartCheck.onClick = [this] { onStartCheckClick(); };
    ChLab.onClick = [this] { onChLabClick(); };
    StartFrame.onMouseDown = [this](int button, int, double, double) { onStartFrameMouseDown(button); };
    StartFrame.onMouseUp = [this](int, int, double x, double y) { onStartFrameMouseUp(x, y); };
}

