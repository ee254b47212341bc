#include "tutor/StatePanel.h"

#include "engine/ActiveDancers.h"
#include "engine/SquareState.h"
#include "engine/Symbols.h"
#include "platform/db/BusyWatch.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"
#include "tutor/TutorRecords.h"

namespace tutor {

namespace {

constexpr std::array<int, 8> HighlightIDs{11, 12, 13, 14, 21, 22, 23, 24};

using colour::Grey;
using colour::Highlight;

}  // namespace

StatePanel::StatePanel(platform::ui::Container& window, Stage& stage, StatePort& port)
    : RFrame(window), DFrame(window), AFrame(window), stage_(stage), port_(port) {}

void StatePanel::select(Array<Label>& labels, int from, int to, int chosen) {
    for (int i = from; i <= to; ++i) labels(i).setBackColor(i == chosen ? Highlight : colour::White);
}

// ---- Layout ---------------------------------------------------------------------------------------------

void StatePanel::layOut(platform::ui::CommandButton& flipButton, Label& help) {
    auto cap = [](Label& l, const char* text, double left, double top, double width) {
        l.setCaption(QString::fromLatin1(text));
        l.setBackStyle(0);
        l.setFontBold(true);
        l.Move(left, top, width, 225);
    };
    auto box = [](Label& l, const QString& text, const QString& tip, double left, double top, double width) {
        l.setCaption(text);
        l.setToolTipText(tip);
        l.setAlignment(2);
        l.setBorderStyle(1);
        l.setBackColor(colour::White);
        l.Move(left, top, width, 225);
    };

    RFrame.setCaption(QStringLiteral("STATE"));
    RFrame.Move(8700, 45, 3240, 3435);
    cap(StateCap(0), "ARRANGEMENT", 120, 465, 1300);
    for (int n = 1; n <= 6; ++n) {
        const ArrangementLabel& a = ArrangementLabels[static_cast<size_t>(n)];
        box(ArrLab(n), QString::fromLatin1(a.caption), QString::fromLatin1(a.tip), 120, a.top, 1230);
        ArrLab(n).setTag(QString::fromLatin1(a.pattern));
    }
    cap(StateCap(1), "FLIP", 1560, 465, 600);
    static const char* const flipTips[4] = {"#1 SPOT IS SOUTH", "#1 SPOT IS EAST", "#1 SPOT IS NORTH", "#1 SPOT IS WEST"};
    for (int n = 0; n <= 3; ++n)
        box(FlipLab(n), QString::number(n), QString::fromLatin1(flipTips[n]), 1560 + n * 300, 720, 270);
    flipButton.setCaption(QStringLiteral("Flip"));
    flipButton.setToolTipText(QStringLiteral("ROTATE SET 90 DEGREES"));
    flipButton.Move(RFrame.Left() + 2760, RFrame.Top() + 660, 390, 330);

    cap(StateCap(2), "BOYS", 1560, 1080, 600);
    box(RotLab(1), QStringLiteral("IN"), QStringLiteral("BOYS IN SEQUENCE"), 2220, 1080, 420);
    box(RotLab(2), QStringLiteral("OUT"), QStringLiteral("BOYS OUT OF SEQUENCE"), 2670, 1080, 480);
    cap(StateCap(3), "GIRLS", 1560, 1665, 600);
    box(RotLab(3), QStringLiteral("IN"), QStringLiteral("GIRLS IN SEQUENCE"), 2220, 1665, 420);
    box(RotLab(4), QStringLiteral("OUT"), QStringLiteral("GIRLS OUT OF SEQUENCE"), 2670, 1665, 480);
    static const char* const ordinals[5] = {"", "1st", "2nd", "3d", "4th"};
    for (int n = 1; n <= 4; ++n) {
        box(BLab(n), QString::number(n), QStringLiteral("#1 BOY IN %1 SPOT").arg(QLatin1String(ordinals[n])),
            1560 + (n - 1) * 390, 1350, 360);
        box(GLab(n), QString::number(n), QStringLiteral("#1 GIRL IN %1 SPOT").arg(QLatin1String(ordinals[n])),
            1560 + (n - 1) * 390, 1935, 360);
    }
    cap(StateCap(4), "HEAD BOYS WITH", 120, 2340, 1800);
    cap(StateCap(5), "SIDE BOYS WITH", 120, 2880, 1800);
    static const char* const affCaps[5] = {"", "Partn", "RH", "Opp", "Corn"};
    static const char* const affTips[5] = {"", "PARTNERS", "RH LADIES", "OPPOSITES", "CORNERS"};
    for (int n = 1; n <= 4; ++n) {
        box(AHLab(n), QString::fromLatin1(affCaps[n]), QStringLiteral("HEAD BOYS WITH %1").arg(QLatin1String(affTips[n])),
            120 + (n - 1) * 765, 2580, 720);
        box(ASLab(n), QString::fromLatin1(affCaps[n]), QStringLiteral("SIDE BOYS WITH %1").arg(QLatin1String(affTips[n])),
            120 + (n - 1) * 765, 3120, 720);
    }
    help.Move(RFrame.Left() + 2880, RFrame.Top() + 225, 240, 255);

    DFrame.setCaption(QStringLiteral("HIGHLIGHT"));
    DFrame.Move(8700, 3570, 3240, 1800);
    static const char* const dCaps[5] = {"ALL", "Boy 1", "Girl 1", "Boy 2", "Girl 2"};
    for (int i = 0; i <= 4; ++i) {
        box(DLab(i), QString::fromLatin1(dCaps[i]), i == 0 ? QStringLiteral("ALL ACTIVE") : QString(), 120 + i * 615,
            270, 570);
    }
    DLab(0).setBackColor(Highlight);
    for (int n = 0; n < 8; ++n) {
        const int d = HighlightIDs[static_cast<size_t>(n)];
        platform::ui::PictureBox& p = NLab(d);
        p.Move(195 + (n % 4) * 765, n < 4 ? 660 : 1200, 420, 420);
        p.setBackColor(0xE0E0E0);
        p.setTag(QStringLiteral("1"));
        p.onClick = [this, d] { onNLabClick(d); };
    }

    // The designators: part of the window, never shown.
    AFrame.setCaption(QStringLiteral(" ACTIVES"));
    AFrame.Move(8700, 5460, 3240, 600);
    static const char* const actTips[16] = {
        "ALL ACTIVE",       "HEADS ACTIVE",       "SIDES ACTIVE",         "CENTERS ACTIVE",
        "ENDS/OUTSIDES ACTIVE", "VERY CENTERS ACTIVE", "VERY ENDS ACTIVE", "INFACERS ACTIVE",
        "OUTFACERS ACTIVE", "BEAUX ACTIVE",       "BELLES ACTIVE",        "BOYS ACTIVE",
        "GIRLS ACTIVE",     "ACTIVE DANCERS AS COUPLES", "ALL 4 CPL./ALL 8  (A-2)", "THOSE WHO CAN"};
    for (int i = 0; i <= 15; ++i)
        box(ActLab(i), engine::ActCaption(i), QString::fromLatin1(actTips[i]), 60 + (i % 8) * 390, 240 + (i / 8) * 240,
            375);
    AFrame.setVisible(false);
    Actives.set(0, Selected);

    ArrLab.on(&Label::onClick, [this](int n) { onArrLabClick(n); });
    FlipLab.on(&Label::onClick, [this](int n) { onFlipLabClick(n); });
    RotLab.on(&Label::onClick, [this](int n) { onRotLabClick(n); });
    BLab.on(&Label::onClick, [this](int n) { onBLabClick(n); });
    GLab.on(&Label::onClick, [this](int n) { onGLabClick(n); });
    AHLab.on(&Label::onClick, [this](int n) { onAHLabClick(n); });
    ASLab.on(&Label::onClick, [this](int n) { onASLabClick(n); });
    DLab.on(&Label::onClick, [this](int i) { onDLabClick(i); });
    paintHighlightPictures();
}

void StatePanel::paintHighlightPictures() {
    constexpr double K = engine::Symbols::ImageScale;
    for (int d : HighlightIDs) {
        platform::ui::PictureBox& p = NLab(d);
        p.Cls();
        const QImage& img = engine::symbols().Img(stage_.SetPicNum(d));
        if (!img.isNull())
            p.PaintPicture(img, 0, 0, p.Width(), p.Height(), engine::Symbols::SourceLeft * K,
                           engine::Symbols::SourceLeft * K, engine::Symbols::SourceSize * K, engine::Symbols::SourceSize * K);
    }
}

// ---- The start formation ---------------------------------------------------------------------------------

void StatePanel::ShowState(int formID) {
    if (SuppressEvents || formID == 0) return;
    tables().FmData.Refresh();
    const auto form = ReadFormation(formID);
    if (!form) {
        askMessage(QStringLiteral("Could not load formation"), QStringLiteral("4041011"));
        return;
    }
    Tables& logo = tables();
    logo.GroupOpen(static_cast<int16_t>(form->fgroup));
    if (CancelFlag != -1) port_.startNamed(form->name + u' ' + logo.FmGData.text(QStringLiteral("Name")));
    highlight(0);
    const int label = PatternLabel(form->arrCode, ChosenArrangement);
    BoySequence = engine::SequenceOrder(BoySpot, BoysInSequence);
    GirlSequence = engine::SequenceOrder(GirlSpot, GirlsInSequence);
    const PlacedStart placed = PlaceStart(*form, Flip, ArrLab(label).Tag(), BoySequence, GirlSequence);
    if (!placed.ok) {
        askMessage(QStringLiteral("Could not load formation"), QStringLiteral("4041011"));
        return;
    }
    currentForm_ = *form;
    for (int k = 1; k <= 4; ++k) CoupleKind[static_cast<size_t>(k)] = placed.coupleKind[static_cast<size_t>(k)];
    CoupleKind[5] = CoupleKind[6] = 0;
    for (int k = 1; k <= 8; ++k) {
        const engine::FloorDancer& d = placed.dancers[static_cast<size_t>(k - 1)];
        Stage::Shell& s = stage_.Shells[static_cast<size_t>(k)];
        s.x = d.x;
        s.y = d.y;
        s.tag = d.code;
        s.border = false;
        s.visible = true;
        stage_.DancerIDs[static_cast<size_t>(k)] = engine::DancerIDOf(d.code);
        s.picture = stage_.SetPicNum(stage_.DancerIDs[static_cast<size_t>(k)]) + d.facing;
    }
    GetActives();
    MarkShells();
    GetPartner();
    stage_.Repaint();
}

// ---- State labels --------------------------------------------------------------------------------------

namespace {
// A state label sets the start up again from its formation and the call's moves: the database is
// held before the label changes, so that another program's lock refuses the click with the labels,
// the dancers and the lists as they were (the action says why once).
bool HoldStart() {
    const platform::ConnectionPtr& conn = tables().connection();
    return !conn || platform::HoldForAction(*conn, QStringLiteral("Formations"));
}
}  // namespace

void StatePanel::FlipClick(int n) {
    select(FlipLab, 0, 3, n);
    Flip = n;
}

void StatePanel::BClick(int n) {
    select(BLab, 1, 4, n);
    BoySpot = n;
}

void StatePanel::GClick(int n) {
    select(GLab, 1, 4, n);
    GirlSpot = n;
}

void StatePanel::RotClick(int n) {
    if (n < 1 || n > 4) return;
    const int other = n == 1 ? 2 : n == 2 ? 1 : n == 3 ? 4 : 3;
    RotLab(other).setBackColor(colour::White);
    RotLab(n).setBackColor(Highlight);
    if (n <= 2) BoysInSequence = n;
    else GirlsInSequence = n - 2;
}

void StatePanel::ChArrLab(int n) {
    if (n < 1 || n > 6) n = 1;
    select(ArrLab, 1, 6, n);
    ChosenArrangement = n;
    GetActCode();
}

void StatePanel::onFlipLabClick(int n) {
    if (!HoldStart()) return;
    FlipClick(n);
    ShowState(port_.startFormation());
    port_.startChanged();
}

void StatePanel::onBLabClick(int n) {
    if (!HoldStart()) return;
    BClick(n);
    ShowState(port_.startFormation());
    port_.startChanged();
}

void StatePanel::onGLabClick(int n) {
    if (!HoldStart()) return;
    GClick(n);
    ShowState(port_.startFormation());
    port_.startChanged();
}

void StatePanel::onRotLabClick(int n) {
    if (!HoldStart()) return;
    RotClick(n);
    ShowState(port_.startFormation());
    port_.startChanged();
}

void StatePanel::onArrLabClick(int n) {
    if (!HoldStart()) return;
    ChArrLab(n);
    ShowState(port_.startFormation());
    port_.arrangementChosen();
    port_.startChanged();
}

void StatePanel::ArrRev() {
    const auto& f = tables().FmData;
    const ArrangementNames names = tutor::ArrRev(
        f.text(QStringLiteral("ArrCode")), f.fieldIndex(QStringLiteral("Rev")) >= 0 ? f.text(QStringLiteral("Rev")) : QString());
    NormalArrangement = names.normal;
    for (int a = 1; a <= 6; ++a) {
        const ArrangementLabel& shown = ArrangementLabels[static_cast<size_t>(names.shownAs[static_cast<size_t>(a)])];
        ArrLab(a).setCaption(QString::fromLatin1(shown.caption));
        ArrLab(a).setTop(shown.top);
    }
}

void StatePanel::Normalize() {
    ChArrLab(NormalArrangement);
    ActClick(0);
    FlipClick(0);
    RotClick(1);
    RotClick(3);
    BClick(1);
    GClick(1);
}

void StatePanel::ResetLabels() {
    ChArrLab(NormalArrangement);
    RotClick(1);
    RotClick(3);
    BClick(1);
    GClick(1);
    for (int k = 1; k <= 4; ++k) {
        AHLab(k).setBackColor(colour::White);
        ASLab(k).setBackColor(colour::White);
    }
    FlipClick(0);
}

// ---- Sequences and affiliation read back -------------------------------------------------------------------

void StatePanel::GetRot() {
    const engine::RotState r = engine::GetRot(stage_.dancers());
    if (r.boysSequence >= 1 && r.boysSequence <= 4) BClick(r.boysSequence);
    if (r.boysRotation == engine::RotationIn || r.boysRotation == engine::RotationOut) RotClick(r.boysRotation);
    if (r.girlsSequence >= 1 && r.girlsSequence <= 4) GClick(r.girlsSequence);
    if (r.girlsRotation == engine::RotationIn || r.girlsRotation == engine::RotationOut) RotClick(r.girlsRotation + 2);
}

void StatePanel::GetPartner() {
    const engine::PartnerState p = engine::GetPartner(stage_.dancers(), CoupleKind[5], CoupleKind[6]);
    select(AHLab, 1, 4, p.headLabel);
    select(ASLab, 1, 4, p.sideLabel);
}

void StatePanel::switchAffiliation(int next, int current) {
    const auto switched = engine::SwitchPart(stage_.dancers(), next, current,
                                             GirlsInSequence == 2 ? engine::RotationOut : engine::RotationIn);
    if (switched) {
        for (int k = 1; k <= 8; ++k) {
            Stage::Shell& s = stage_.Shells[static_cast<size_t>(k)];
            s.tag = (*switched)[static_cast<size_t>(k - 1)].code;
            stage_.DancerIDs[static_cast<size_t>(k)] = engine::DancerIDOf(s.tag);
            s.picture = stage_.SetPicNum(stage_.DancerIDs[static_cast<size_t>(k)]) + engine::FacingOf(s.tag);
        }
    }
    GetRot();
    GetPartner();
    stage_.Repaint();
    if (switched) port_.startChanged();
}

void StatePanel::onAHLabClick(int n) {
    if (n < 1 || n > 4 || AHLab(n).BackColor() != colour::White) return;
    if (!HoldStart()) return;
    int p = 0;
    for (int k = 1; k <= 4; ++k)
        if (AHLab(k).BackColor() == Highlight) p = k;
    switchAffiliation(n, p);
}

void StatePanel::onASLabClick(int n) {
    if (n < 1 || n > 4 || ASLab(n).BackColor() != colour::White) return;
    if (!HoldStart()) return;
    int p = 0;
    for (int k = 1; k <= 4; ++k)
        if (ASLab(k).BackColor() == Highlight) p = k + 1 > 4 ? 1 : k + 1;
    switchAffiliation(n + 1 > 4 ? 1 : n + 1, p);
}

// ---- Highlight --------------------------------------------------------------------------------------------------

void StatePanel::highlight(int i) {
    if (i > 0 && DLab(i).BackColor() == Highlight) DLab(i).setBackColor(colour::White);
    else DLab(i).setBackColor(Highlight);
    int n = 0;
    for (int k = 1; k <= 4; ++k)
        if (DLab(k).BackColor() == Highlight) ++n;
    if (i == 0 || n == 0 || n == 4) {
        for (int k = 1; k <= 4; ++k) DLab(k).setBackColor(colour::White);
        DLab(0).setBackColor(Highlight);
    } else {
        DLab(0).setBackColor(colour::White);
    }
    const bool all = DLab(0).BackColor() == Highlight;
    auto flag = [&](int label) { return all || DLab(label).BackColor() == Highlight ? u'1' : u'0'; };
    auto& h = stage_.Highlighted;
    h[11] = h[13] = flag(1);
    h[12] = h[14] = flag(3);
    h[21] = h[23] = flag(2);
    h[22] = h[24] = flag(4);
    for (int d : HighlightIDs) NLab(d).setTag(QString(h[static_cast<size_t>(d)]));
    paintHighlightPictures();
}

void StatePanel::onDLabClick(int i) {
    if (i < 0 || i > 4) return;
    highlight(i);
    stage_.Repaint();
}

void StatePanel::onNLabClick(int d) {
    switch (d) {
    case 11: case 13: onDLabClick(1); break;
    case 12: case 14: onDLabClick(3); break;
    case 21: case 23: onDLabClick(2); break;
    case 22: case 24: onDLabClick(4); break;
    default: break;
    }
}

// ---- Designators -------------------------------------------------------------------------------------------------

void StatePanel::paintDesignators() {
    for (int i = 0; i <= 15; ++i) {
        const Look l = Actives.look[static_cast<size_t>(i)];
        ActLab(i).setBackColor(l == Selected ? Highlight : l == Unavailable ? Grey : colour::White);
        ActLab(i).setTag(Actives.tag[static_cast<size_t>(i)]);
    }
}

void StatePanel::GetActives() {
    if (!currentForm_) return;
    tutor::GetActives(Actives, *currentForm_, Flip, CoupleKind);
    paintDesignators();
}

int StatePanel::selectedArrangement() {
    for (int a = 1; a <= 6; ++a)
        if (ArrLab(a).BackColor() == Highlight) return a;
    return 0;
}

void StatePanel::GetActCode() {
    ActiveCode = tutor::GetActCode(Actives, selectedArrangement(), CoupleKind);
    paintDesignators();
}

void StatePanel::ShowActives() {
    const int label = tutor::ShowActives(Actives, ActiveCode);
    select(ArrLab, 1, 6, label);
    ChosenArrangement = label == 0 ? NormalArrangement : label;
    paintDesignators();
}

void StatePanel::ActClick(int n) {
    if (n != 0) return;
    if (selectedArrangement() == 0) ChArrLab(NormalArrangement);
    ResetToAll(Actives);
    GetActCode();
}

void StatePanel::MarkShells() { stage_.markFrames(MarkedPositions(Actives)); }

}  // namespace tutor
