// Display: the actives panel - which groups the formation offers, the ActiveCode of the chosen
// group, ARKY - and the marks of the active dancers on the floor.
#include "engine/Display.h"

#include "engine/Symbols.h"
#include "engine/FloorModes.h"
#include "engine/FloorRegisters.h"
#include "engine/SharedRegisters.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

// Keeps one selection of active dancers, the actives record, in step with the panel labels, the
// floor registers and the marks drawn on the floor. Label clicks, routine steps and formation
// changes alter the record through the engine functions, and showActivesPanel then repaints the
// labels from it. ARKY also travels the other way, being read back from its label's colour.
// ActMark draws from the record, so it has to run after the record is settled.
void Display::showActivesPanel() {
    for (int b = 0; b < engine::ActButtonCount; ++b) {
        ActLab(b).setBackColor(engine::ActColour(actives.state[b]));
        ActLab(b).setTag(actives.tag[b]);
        ActLab(b).setCaption(engine::ActCaption(b, modes().TwoCoupleModeOn != 0));
    }
    ArkLab.setBackColor(actives.arky ? Selected : Available);
    KLab(0).setCaption(engine::ActivesLabelText(actives));
    KLab(0).setBackColor(engine::ActivesLabelColour(actives));
    TouchSync(1);
    if (callPanel) callPanel->ActivesShown();
}

void Display::GetActives() {
    actives.arky = IsSelected(ArkLab);
    actives.twoCoupleMode = modes().TwoCoupleModeOn != 0;
    engine::SetCoupleSexes(actives, FloorDancers());
    engine::GetActives(actives, formation, engine::DancerIDsOf(FloorDancers()), floor.FloorFlip);
    floor.CoupleKind[5] = actives.CoupleKind[5];
    floor.CoupleKind[6] = actives.CoupleKind[6];
    showActivesPanel();
}

void Display::GetActCode() {
    actives.arrangementLabel = Arrangement;
    engine::GetActCode(actives, formation.FormID, modes().CombiPanelOpen);
    // The floor keeps its own copy of the code, which ChkBeats reads when it times a call.
    floor.ActiveCode = actives.ActiveCode;
    showActivesPanel();
}

std::vector<engine::ActState> Display::ActivesChosen() const {
    return {actives.state.begin(), actives.state.end()};
}

void Display::ChooseActives(const std::vector<engine::ActState>& chosen) {
    // A list of another length is ignored, leaving the present choice untouched.
    if (chosen.size() != actives.state.size()) return;
    std::copy(chosen.begin(), chosen.end(), actives.state.begin());
    GetActives();   // what the formation no longer offers falls back
    GetActCode();
}

void Display::ActClick(int16_t n) {
    VBeep(0);
    // A new choice ends a repeated call, so its remaining parts are not danced with other actives.
    RepeatCall = {};
    actives.arrangementLabel = Arrangement;
    actives.arky = IsSelected(ArkLab);
    CancelFlag = engine::ActClick(actives, n, formation.FormID);
    // On a cancelled click the floor's code, the flags and the labels all stay as they were.
    if (CancelFlag) return;
    ActiveFlags.fill(0);
    floor.ActiveCode = actives.ActiveCode;
    showActivesPanel();
    if (!SuppressEvents) {
        callPanel->CheckActs();
        ChkOut(static_cast<int16_t>(FormList.Tag().toInt()));
    }
}

void Display::ShowActives(const QString& Code) {
    engine::ShowActives(actives, Code);
    floor.RollActivesFlag = -1;
    showActivesPanel();
}

// CallWithActives passes the millions of its code here: 5190011 gives D = 5 and leaves move
// 190011.
void Display::SetHActs(int16_t D) {
    engine::SetHActs(actives, D);
    floor.ActiveCode = actives.ActiveCode;
    showActivesPanel();
}

void Display::ArkClick() {
    engine::ArkClick(actives);
    floor.ArkyLit = actives.arky;
    showActivesPanel();
    callPanel->CheckActs();
}

void Display::onActLabClick(int16_t n) {
    if (modes().LabelEditOn) return;
    // The calls the actives can dance are read after the labels change: the database is held first.
    if (!holdReads(QStringLiteral("Calls"))) return;
    floor.RollActivesFlag = -1;
    engine::Raise(events.activesLabelClicked);
    ActClick(n);
    if (CancelFlag != -1) ActMark(-1);
}

void Display::onArkLabClick() { ArkClick(); }

// Display::ActMark: the active dancers ringed on the 2D floor (pictures are drawn again first).
void Display::ActMark(int16_t Mode) {
    if (modes().CallingMode >= 1 && modes().CallingMode <= 4) return;
    engine::ActiveMarks marks;
    // With any other Mode the marks stay as constructed, taking nothing from the chosen actives.
    if (Mode == -1) marks = engine::MarkActives(actives, formation.FormID);
    if (ViewMode == 0) {
        // One flag per couple position, repeated for the opposite dancers; kept until the next
        // rebuild.
        std::string mask;
        // Couples 1 and 3 marked give "1010", sent doubled as "10101010".
        for (int k = 1; k <= 4; ++k) mask += marks.marked[k] ? '1' : '0';
        engine::Raise(events.activesMarked, mask + mask);
        if (DDDUpdate) DDDUpdate(LastFrameMessage);
        // The empty mask must follow the redraw, which would otherwise find no marks to show.
        engine::Raise(events.activesMarked, std::string());
        return;
    }
    const double s = ScaleFactor;
    engine::Symbols& lib = engine::symbols();
    const QImage& mark = lib.Mark(marks.picture);
    const double k2 = engine::Symbols::ImageScale;
    auto ring = [&](const QImage& img, int slot) {
        // Floor units are scaled to the window: at s = 0.5 a dancer at X 1000 gets a 350 wide ring
        // starting at 470.
        SPic.PaintPicture(img, (floor.DancerX[slot] - 60) * s, (floor.DancerY[slot] - 60) * s, 700 * s, 700 * s, 0, 0,
                          engine::Symbols::MarkSize * k2, engine::Symbols::MarkSize * k2);
    };
    // A positive draw style skips the background, the dancers and the couple rings; only the extra
    // marks below are painted.
    if (DancerDrawStyle <= 0) {
        SPic.PaintPicture(lib.BackGrd(), 0, 0, 5000 * s, 5000 * s, 0, 0, 5000 * k2, 5000 * k2);
        for (int k = 1; k <= 8; ++k) {
            // Two couples dance in slots 1, 2, 5 and 6, since slot k + 4 is the opposite of slot
            // k.
            if (modes().TwoCoupleModeOn && (k == 3 || k == 4 || k == 7 || k == 8)) continue;
            paintPicture(floor.DancerCodes[k].toInt() + DancerColourOffset, floor.DancerX[k], floor.DancerY[k]);
            if (k <= 4 && marks.marked[k]) {
                ring(mark, k);
                ring(mark, k + 4);
            }
        }
    }
    // Slot 0 means no extra mark; these come last so that no dancer picture covers them.
    if (marks.extraA) ring(lib.Mark(2), marks.extraA);
    if (marks.extraB) ring(lib.Mark(2), marks.extraB);
}
