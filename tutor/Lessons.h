// The tutor's lessons: the teaching flow of the CALLS and FORMATIONS frames - the dance program
// (CallGroup) and the order of its calls (SOpt), the call list with the definition, the start
// formations of the call chosen and the variations (animations) of the formation chosen - and
// the list navigation that ends with the focus where Enter plays the variation.
#pragma once

#include "platform/ui/Controls.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace tutor {

struct ListLine;

// What the lessons need of the tutor's other parts and of the program around it.
class LessonsPort {
public:
    virtual ~LessonsPort() = default;
    virtual void saveOption(int16_t optID, int value) = 0;
    // The state labels of a normal set-up, every dancer shown, no play.
    virtual void resetFloor() = 0;
    // The Formations row just opened names the arrangements; its normal one is chosen.
    virtual void formationRead() = 0;
    // A start formation opened: the state of a normal set-up, ALL active, nothing ready to play.
    virtual void formationOpened() = 0;
    virtual int activeCode() = 0;
    virtual void setActiveCode(int code) = 0;
    // A variation chosen: the designators show the active code, formID lies on the floor.
    virtual void variationChosen(int formID) = 0;
    virtual void prepare(int32_t mvID) = 0;   // the act of mvID ready to play
    virtual void nothingToPlay() = 0;         // no act is ready: the recorder plays nothing
    virtual bool readyToPlay() = 0;
    virtual void showAllDancers() = 0;
    virtual void command(int index) = 0;      // a command button of the window
};

class Lessons {
public:
    using Label = platform::ui::Label;
    template <class T> using Array = platform::ui::ControlArray<T>;

    // buttons: the window's command buttons (">>" takes the focus after a pick; 7..10 are laid in
    // the frames).
    Lessons(platform::ui::Container& window, Array<platform::ui::CommandButton>& buttons, LessonsPort& port);

    platform::ui::Frame CFrame;
    Label StepLab1{CFrame};
    Label SelProgLab{CFrame};
    platform::ui::ComboBox CallGroup{CFrame};
    Array<platform::ui::OptionButton> SOpt{CFrame};
    platform::ui::ListBox CallList{CFrame};
    Label StepLab2{CFrame};
    Label SelCallLab{CFrame};
    Label DefLab{CFrame};
    Label NoteLab{CFrame};

    platform::ui::Frame FFrame;
    Label StepLab3{FFrame};
    Label SelFormLab{FFrame};
    platform::ui::ListBox FormList{FFrame};
    Label AnimLab{FFrame};
    Label StartLab{FFrame};
    platform::ui::ListBox MoveList{FFrame};
    Label StepLab4{FFrame};
    Label SelMoveLab{FFrame};

    // LongLab(0) lies in the calls frame, LongLab(1) in the formations frame.
    Label LongLab0{CFrame};
    Label LongLab1{FFrame};
    Label& LongLab(int i) { return i == 0 ? LongLab0 : LongLab1; }
    platform::ui::TextBox NoteBox;

    int32_t FormListTag = 0;   // the start formation last opened (FormList.Tag)
    int32_t CallListTag = 0;
    int32_t CallGroupTag = 0;
    bool AlphabeticOrder = true;   // the order option chosen: "A-Z" (else "Teaching Order")

    // help: the "?" labels of the calls (2) and formations (3) frames.
    void layOut(Array<Label>& help);
    void wire();

    void ListCGroups();
    void ListCalls(int32_t callID);
    void TeachOrder(int32_t callID);
    void LoadCall();
    // openFirst false: the formation's opening prepares the first variation itself, once.
    void LoadMoves(int filter, bool openFirst = true);
    void ResFields();
    void OpenFormation();   // CmdBut(9)
    void OpenVariation();   // CmdBut(10)
    // The start formation was set up anew: the variation chosen is prepared again from the
    // dancers as they now stand; with none chosen (the variations listed anew) nothing plays.
    void StartChanged();
    void command(int index);   // the buttons 7..10
    // The main frame switches to the tutor: the first call of MS is FORWARD AND BACK.
    void Shown();
    bool selectedLineIsHeader() const;
    int32_t chosenMove() const;   // the MvID of the start formation line chosen, -1 for none

    void onCallGroupClick();
    void onSOptClick(int index);
    void onCallListClick();
    void onCallListDblClick();
    void onFormListClick();
    void onFormListDblClick();
    void onMoveListClick();
    void FocusAfterPick();
    void onMoveListDblClick();
    void onNoteLabClick();

private:
    void showCalls(const QList<ListLine>& lines, int32_t callID);
    Array<platform::ui::CommandButton>& CmdBut;
    LessonsPort& port_;
    int formListLastIndex_ = -1;
    int moveListLastIndex_ = -1;
    bool pickGoesToFormations_ = false;   // the last "to" line was picked: the focus goes to FormList
};

}  // namespace tutor
