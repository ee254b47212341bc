// The tutor: the teaching floor of the main program (display mode 3). A learner chooses a dance
// program, a call, a start formation and one animation of the call from it, and plays it with
// recorder buttons, forward and backward, in 2D or 3D, with "+ ROLL" after it.
//
// The window keeps its controls and gathers their state; the rules are plain functions:
//   tutor/TutorLists   the formation and variation lists, the definition shown
//   tutor/TutorAct     the block of a move for the active code, its frames (the floor's own
//                      executors, engine::MacroRunner, on the tutor's frame counter), the roll
//   tutor/TutorState   the start formation and its state panel, the designators and the code
// The window's operations are spread by subject:
//   Tutor.cpp          set-up, layout, help, quick start, speed
//   TutorTeaching.cpp  the program, call, formation and variation lists and the command buttons
//   TutorPlay.cpp      preparing and playing an act, the frame cursor, the active-dancer frames
//   TutorFloor.cpp     the start formation, the state panel, the highlight, the designators
//   Tutor3D.cpp        the in-window 3D view
#pragma once

#include "platform/time/Timer.h"
#include "platform/ui/Controls.h"
#include "tutor/TutorAct.h"
#include "tutor/TutorHost.h"
#include "tutor/TutorState.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace tutor {
class Tutor3D;
}

class Tutor : public platform::ui::Form {
public:
    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    static constexpr platform::ui::OleColor Highlight = 0xFFC4F0;
    static constexpr platform::ui::OleColor White = 0xFFFFFF;
    static constexpr platform::ui::OleColor Grey = 0xE8D8D8;
    static constexpr platform::ui::OleColor LightYellow = 0xE0FFFF;
    static constexpr platform::ui::OleColor FloorGrey = 0xF0F0F0;

    Tutor();
    ~Tutor() override;
    // The program around the window, given by the window owner when it makes the window.
    void connectHost(std::unique_ptr<tutor::TutorHost> host) { host_ = std::move(host); }
    tutor::TutorHost& host() { return *host_; }

    // ---- Window and teaching flow -------------------------------------------------------------
    void LoadForm();
    void ListCGroups();
    void ListCalls(int32_t callID);
    void TeachOrder(int32_t callID);
    void LoadCall();
    // openFirst false: the formation's opening prepares the first variation itself, once.
    void LoadMoves(int filter, bool openFirst = true);
    void ResFields();
    void OpenFormation();   // CmdBut(9)
    void OpenVariation();   // CmdBut(10)
    // The main frame switches to the tutor: the first call of MS is FORWARD AND BACK.
    void Shown();
    // The main menu's "Quick Start" over the tutor.
    void ShowQuickStart();

    void onCallGroupClick();
    void onSOptClick(int index);
    void onCallListClick();
    void onCallListDblClick();
    void onFormListClick();
    void onFormListDblClick();
    void onMoveListClick();
    void FocusAfterPick();
    void onMoveListDblClick();
    void onCmdButClick(int index);
    void onNoteLabClick();
    void onHLabClick(int index);
    void onSpeedScrollChange();
    void onStartCheckClick();
    void onStartFrameMouseDown(int button);
    void onStartFrameMouseUp(double x, double y);

    // ---- Animation ---------------------------------------------------------------------------------
    void InitCall(int32_t mvID);
    void ExCall();
    void onXTimerTimer();
    void onCScrollChange();
    void Shapes(int mode);   // 0 play starts: hide the frames; -1 play stops: restore them
    void DrawFrame(int frame);
    // The eight dancers as a position text for the 3D view (picture code, x, y).
    QString FrameRecords() const;

    // ---- Start formation and state panel --------------------------------------------------------
    void ShowState(int formID);
    void ArrRev();
    void ChArrLab(int n);
    void FlipClick(int n);
    void BClick(int n);
    void GClick(int n);
    void RotClick(int n);
    void Normalize();
    int SetPicNum(int dancerID) const;   // the picture base of a dancer
    void Repaint();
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
    void onRCheckClick();

    // ---- Active dancers --------------------------------------------------------------------------
    void GetActives();
    void GetActCode();
    void ShowActives();
    void ActClick(int n);   // 0: back to ALL
    void MarkShells();

    // ---- 3D ------------------------------------------------------------------------------------------
    tutor::Tutor3D& view3d() { return *view3d_; }
    void DDDInitialize();
    void DDDDisplay();

    // ---- Controls ----------------------------------------------------------------------------------
    platform::ui::Frame CFrame{*this};
    Label StepLab1{CFrame};
    Label SelProgLab{CFrame};
    platform::ui::ComboBox CallGroup{CFrame};
    Array<platform::ui::OptionButton> SOpt{CFrame};
    platform::ui::ListBox CallList{CFrame};
    Label StepLab2{CFrame};
    Label SelCallLab{CFrame};
    Label DefLab{CFrame};
    Label NoteLab{CFrame};

    platform::ui::Frame FFrame{*this};
    Label StepLab3{FFrame};
    Label SelFormLab{FFrame};
    platform::ui::ListBox FormList{FFrame};
    Label AnimLab{FFrame};
    Label StartLab{FFrame};
    platform::ui::ListBox MoveList{FFrame};
    Label StepLab4{FFrame};
    Label SelMoveLab{FFrame};

    platform::ui::Frame RFrame{*this};
    Array<Label> ArrLab{RFrame};
    Array<Label> FlipLab{RFrame};
    Array<Label> RotLab{RFrame};
    Array<Label> BLab{RFrame};
    Array<Label> GLab{RFrame};
    Array<Label> AHLab{RFrame};
    Array<Label> ASLab{RFrame};
    Array<Label> StateCap{RFrame};

    platform::ui::Frame DFrame{*this};
    Array<Label> DLab{DFrame};
    Array<platform::ui::PictureBox> NLab{DFrame};   // dancer pictures by DancerID 11..14, 21..24

    platform::ui::Frame AFrame{*this};
    Array<Label> ActLab{AFrame};

    platform::ui::PictureBox SFrame{*this};

    // LongLab(0) lies in the calls frame, LongLab(1) in the formations frame.
    Label LongLab0{CFrame};
    Label LongLab1{FFrame};
    Label& LongLab(int i) { return i == 0 ? LongLab0 : LongLab1; }
    platform::ui::TextBox NoteBox{*this, true};

    Label StepLab5{*this};
    Array<platform::ui::CommandButton> CmdBut{*this};
    platform::ui::HScrollBar CScroll{*this};
    Label SpeedCap{*this};
    platform::ui::HScrollBar SpeedScroll{*this};
    Label SpeedLab{*this};
    platform::ui::CheckBox RCheck{*this};
    Array<Label> HLab{*this};

    platform::ui::Frame StartFrame{*this};
    Array<Label> StartInfo{StartFrame};
    platform::ui::CheckBox StartCheck{StartFrame};

    platform::Timer XTimer{*this};

    // ---- The floor's dancers ------------------------------------------------------------------
    // Image k (1..8) of the floor, 0 the couple centre: top-left corner in floor twips, its Tag
    // (the dancer's own code, DancerID x 100 + facing), shown, framed.
    struct Shell {
        int x = 0;
        int y = 0;
        QString tag;
        int picture = 0;   // the picture shown (a dimmed one for a dancer that is not highlighted)
        bool visible = false;
        bool border = false;
    };
    std::array<Shell, 9> Shells;
    std::array<int16_t, 9> DancerIDs{};

    // ---- State ----------------------------------------------------------------------------------
    int16_t PlayState = 0;
    int Beats = 0;
    int FrameCount = 0;
    int16_t FrameCounter = 0;
    QString CouplePair;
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
    std::array<QChar, 25> Highlighted{};   // by DancerID 11..14, 21..24: '1' or '0'
    tutor::Designators Actives;
    QString RollData;
    int RollFrames = 0;
    int32_t FormListTag = 0;   // the start formation last opened (FormList.Tag)
    int32_t CallListTag = 0;
    int32_t CallGroupTag = 0;
    bool AlphabeticOrder = true;   // the order option chosen: "A-Z" (else "Teaching Order")
    int16_t DragMarker = 0;
    bool DDDReady = false;

    // The frames of the prepared act (and its roll).
    std::unique_ptr<FrameBufferType> Frames = std::make_unique<FrameBufferType>();
    // The floor's background colour (light yellow during the roll frames).
    platform::ui::OleColor FloorColour = FloorGrey;

private:
    void buildLayout();
    void placeStartButtons();
    void buildStatePanel();
    void wire();
    void paintFloor();
    void setLabelLook(Label& l, bool selected);
    static void select(Array<Label>& labels, int from, int to, int chosen);
    void paintHighlightPictures();
    void paintDesignators();
    void highlight(int label);
    void switchAffiliation(int next, int current);
    int selectedArrangement();
    engine::SquareDancers dancers() const;
    std::optional<tutor::StartFormation> readFormation(int formID);
    QString formationName(int formID);
    bool selectedLineIsHeader() const;
    int formListLastIndex_ = -1;
    int moveListLastIndex_ = -1;
    bool pickGoesToFormations_ = false;   // the last "to" line was picked: the focus goes to FormList
    std::array<bool, 9> framed_{};
    std::optional<tutor::StartFormation> currentForm_;   // images whose frame Shapes(0) took away
    std::unique_ptr<tutor::Tutor3D> view3d_;
    std::unique_ptr<tutor::TutorHost> host_;
};
