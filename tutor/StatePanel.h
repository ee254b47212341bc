// The tutor's STATE panel and HIGHLIGHT frame: the start formation laid on the floor as the
// arrangement, flip, boys' and girls' sequences and the heads' and sides' affiliation labels
// choose it, the highlight of chosen dancers, and the active-dancer designators (part of the
// window, never shown) with the active code they make.
#pragma once

#include "platform/ui/Controls.h"
#include "tutor/TutorStage.h"
#include "tutor/TutorState.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace tutor {

// What the state panel needs of the tutor's lessons.
class StatePort {
public:
    virtual ~StatePort() = default;
    virtual int startFormation() = 0;                    // the start formation last opened (0 none)
    virtual void startNamed(const QString& name) = 0;    // its name and group, over the variations
    virtual void arrangementChosen() = 0;                // the variations of the arrangement again
    // The start formation was set up anew (flip, sequences, rotation, arrangement, affiliation):
    // the act is prepared again from the dancers as they now stand.
    virtual void startChanged() = 0;
};

class StatePanel {
public:
    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    StatePanel(platform::ui::Container& window, Stage& stage, StatePort& port);

    platform::ui::Frame RFrame;
    Array<Label> ArrLab{RFrame};
    Array<Label> FlipLab{RFrame};
    Array<Label> RotLab{RFrame};
    Array<Label> BLab{RFrame};
    Array<Label> GLab{RFrame};
    Array<Label> AHLab{RFrame};
    Array<Label> ASLab{RFrame};
    Array<Label> StateCap{RFrame};

    platform::ui::Frame DFrame;
    Array<Label> DLab{DFrame};
    Array<platform::ui::PictureBox> NLab{DFrame};   // dancer pictures by DancerID 11..14, 21..24

    platform::ui::Frame AFrame;
    Array<Label> ActLab{AFrame};

    int ActiveCode = 1000;
    std::array<int16_t, 7> CoupleKind{};
    int Flip = 0;
    int ChosenArrangement = 1;
    int NormalArrangement = 1;
    int BoySpot = 1;
    int GirlSpot = 1;
    int BoysInSequence = 1;
    int GirlsInSequence = 1;
    QString BoySequence = QStringLiteral("1234");
    QString GirlSequence = QStringLiteral("1234");
    Designators Actives;

    // flipButton: the window's "Flip" button, laid in the panel; help: its "?" label.
    void layOut(platform::ui::CommandButton& flipButton, Label& help);

    // ---- The start formation --------------------------------------------------------------------
    void ShowState(int formID);
    void ArrRev();   // the arrangement captions of the Formations row the cursor stands on
    void ChArrLab(int n);
    void FlipClick(int n);
    void BClick(int n);
    void GClick(int n);
    void RotClick(int n);
    void Normalize();
    void ResetLabels();   // the labels of a normal set-up, no affiliation chosen
    void GetRot();
    void GetPartner();

    void onFlipLabClick(int n);
    void onBLabClick(int n);
    void onGLabClick(int n);
    void onRotLabClick(int n);
    void onArrLabClick(int n);
    void onAHLabClick(int n);
    void onASLabClick(int n);
    void onDLabClick(int i);
    void onNLabClick(int dancerID);

    // ---- Active dancers --------------------------------------------------------------------------
    void GetActives();
    void GetActCode();
    void ShowActives();
    void ActClick(int n);   // 0: back to ALL
    void MarkShells();

private:
    static void select(Array<Label>& labels, int from, int to, int chosen);
    void paintHighlightPictures();
    void paintDesignators();
    void highlight(int label);
    void switchAffiliation(int next, int current);
    int selectedArrangement();
    Stage& stage_;
    StatePort& port_;
    std::optional<StartFormation> currentForm_;
};

}  // namespace tutor
