/*
 * Builds the reverse calling window in code and passes its clicks on to the ReverseSteps object it
 * is lent. The constructor lays out the controls and wires the handlers once. ShowModal then sets
 * the floor and steps pointers, blocks in the modal wait and clears both when HideWindow has
 * released it, so the list and turn handlers test the pointers before they act. Who dances a turn
 * is not held in a variable: the background colour of the actives labels is that state.
 */
#include "modes/reverse/RevFrame.h"

#include "engine/Display.h"
#include "modes/HelpPort.h"
#include "modes/reverse/ReverseSteps.h"
#include "shell/Globals.h"

namespace {
// The colour given here is more than looks for the actives labels, because SelectedActives reads
// it back.
void Flat(platform::ui::Label& l, const QString& caption, double left, double top, double width, double height,
          const QString& tip = QString(), uint32_t colour = 0xFFFFFF) {
    l.setCaption(caption);
    l.setAlignment(2);
    l.setBorderStyle(1);
    l.setBackColor(colour);
    l.setFontSize(7);
    l.setToolTipText(tip);
    l.Move(left, top, width, height);
}
}  // namespace

RevFrame::RevFrame() {
    setWindowTitle(QStringLiteral("REVERSE CALLING"));
    // With CustomizeWindowHint only the hints named here apply, so the title bar comes without a
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setBackColor(0xF0F0F0);
    Move(0, 0, 5000, 8430);

    RevLab.setCaption(QStringLiteral("REVERSE CALLING"));
    RevLab.setFontBold(true);
    RevLab.setFontSize(9);
    RevLab.setBackStyle(0);
    RevLab.Move(120, 90, 3000, 270);
    // The tag is the help number that onHLabClick converts and hands to ShowHelp.
    HLab(0).setTag(QStringLiteral("182"));
    Flat(HLab(0), QStringLiteral("?"), 3300, 90, 240, 225, QStringLiteral("HELP"));
    CmdBut(0).setCaption(QStringLiteral("Cancel"));
    CmdBut(0).setToolTipText(QStringLiteral("CANCEL REVERSE MODE"));
    CmdBut(0).Move(3700, 60, 900, 300);

    Lab(1).setCaption(QStringLiteral("Click List to activate a Call"));
    Lab(1).setFontSize(7);
    Lab(1).setBackStyle(0);
    Lab(1).Move(120, 420, 4400, 210);
    RevList.setFontSize(7);
    RevList.setToolTipText(QStringLiteral("CLICK TO EXECUTE CALL"));
    RevList.Move(120, 660, 4600, 6400);
    CList.setVisible(false);
    SList.setVisible(false);
    SList.setSorted(true);

    Lab(0).setCaption(QStringLiteral("Select Actives and click label for generic Turn"));
    Lab(0).setFontSize(7);
    Lab(0).setBackStyle(0);
    Lab(0).Move(120, 7140, 4400, 210);
    // The first number is the control index and also what SelectedActives answers, so it must keep
    // matching the name table in ReverseCalling::RevTurn.
    const std::pair<int, const char*> actives[] = {{0, "ALL"}, {3, "CT"}, {4, "END"}};
    const char* activeTips[] = {"ALL DANCERS ACTIVE", "CENTERS ACTIVE", "ENDS/OUTSIDES ACTIVE"};
    for (int i = 0; i < 3; ++i)
        Flat(ALab(actives[i].first), QString::fromLatin1(actives[i].second), 120 + i * 600, 7410, 540, 225,
             QString::fromLatin1(activeTips[i]));
    // The tag serves twice: as the tooltip, and as the turn's name that ReverseCalling::RevTurn
    // puts in the routine. Label 3 shows FCL but is recorded as FACE LEFT.
    const struct {
        int index;
        const char* caption;
        const char* tag;
    } turns[] = {{1, "UTURN", "U-TURN BACK"}, {3, "FCL", "FACE LEFT"}, {4, "FCR", "FACE RIGHT"},
                 {5, "FCOUT", "FACE OUT"},   {6, "FCIN", "FACE IN"}};
    for (int i = 0; i < 5; ++i) {
        Flat(TLab(turns[i].index), QString::fromLatin1(turns[i].caption), 120 + i * 900, 7740, 840, 225,
             QString::fromLatin1(turns[i].tag));
        TLab(turns[i].index).setTag(QString::fromLatin1(turns[i].tag));
    }

    RevList.onClick = [this] { onRevListClick(); };
    TLab.on(&Label::onClick, [this](int i) { onTLabClick(static_cast<int16_t>(i)); });
    ALab.on(&Label::onClick, [this](int i) { onALabClick(static_cast<int16_t>(i)); });
    CmdBut.on(&platform::ui::CommandButton::onClick, [this](int i) { onCmdButClick(static_cast<int16_t>(i)); });
    HLab.on(&Label::onClick, [this](int i) { onHLabClick(static_cast<int16_t>(i)); });
    onQueryUnload = [](int& cancel) { cancel = 1; };   // closed only by Cancel or the end of a step
}

RevFrame::~RevFrame() = default;

void RevFrame::ShowModal(Display& floor, reverse::ReverseSteps& steps) {
    floor_ = &floor;
    steps_ = &steps;
    // On the rectangle the list is for reading: the hints to click it, the actives and the turn
    // labels, which act on the square only, are not shown there.
    const bool acting = !floor.IsRectangle();
    Lab(0).setVisible(acting);
    Lab(1).setVisible(acting);
    for (int i : {0, 3, 4}) ALab(i).setVisible(acting);
    for (int i : {1, 3, 4, 5, 6}) TLab(i).setVisible(acting);
    RevList.setToolTipText(acting ? QStringLiteral("CLICK TO EXECUTE CALL") : QString());
    // "ALL" is drawn apart from a clicked selection; until another label is clicked a reversed
    // turn is danced by all.
    for (int i : {0, 3, 4}) ALab(i).setBackColor(0xFFFFFF);
    ALab(0).setBackColor(AllAtStart);
    // Armed before the window is shown, so that onShown can already close it through HideWindow.
    wait_.arm();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    if (onShown) onShown();
    wait_.run();
    floor_ = nullptr;
    steps_ = nullptr;
}

void RevFrame::HideWindow() {
    wait_.release();
    hide();
}

// Only labels 3 and 4 are tested, so ALL gives 0 both in its opening colour and after a click.
int RevFrame::SelectedActives() {
    for (int i : {3, 4})
        if (ALab.exists(i) && ALab(i).BackColor() == Selected) return i;
    return 0;
}

void RevFrame::onRevListClick() {
    if (SuppressEvents) return;
    const int i = RevList.ListIndex();
    if (i < 0) return;
    const QString text = RevList.List(i);
    // A row can be danced only from row 3 on, with two blank leading characters, some text and
    // item data of 0 or more. The others are headings and lose the selection again.
    if (i < 3 || !text.left(2).trimmed().isEmpty() || text.trimmed().isEmpty() || RevList.ItemData(i) < 0) {
        SuppressEvents = -1;
        RevList.setListIndex(-1);
        SuppressEvents = 0;
        return;
    }
    // Entries act on the square and the touch floor only; a reverse step under way is not ended
    // by a click.
    if (!floor_ || !steps_ || floor_->IsRectangle() || (CurrentFloor != 1 && CurrentFloor != 5)) return;
    if (floor_->floor.FloorState > 0) return;
    for (int k = 0; k < 4; ++k) floor_->WLab(k).setVisible(true);
    // FloorState is not above 0 here, so RevExe takes its starting branch and cannot end a step.
    steps_->RevExe();
}

void RevFrame::onTLabClick(int16_t index) {
    if (!floor_ || !steps_ || floor_->IsRectangle() || (CurrentFloor != 1 && CurrentFloor != 5)) return;
    if (floor_->floor.FloorState > 0) return;
    steps_->RevTurn(index);
}

// Clearing all three labels first leaves one at most in the Selected colour.
void RevFrame::onALabClick(int16_t index) {
    for (int i : {0, 3, 4}) ALab(i).setBackColor(0xFFFFFF);
    if (ALab.exists(index)) ALab(index).setBackColor(Selected);
}

void RevFrame::onCmdButClick(int16_t) {
    RevList.Clear();
    // Copied first, since ShowModal clears floor_ once the wait is over.
    Display* f = floor_;
    HideWindow();
    if (f && !f->IsRectangle())
        for (int k = 0; k < 4; ++k) f->WLab(k).setVisible(true);
}

void RevFrame::onHLabClick(int16_t index) {
    if (!HLab.exists(index) || !help_) return;
    help_->ShowHelp(static_cast<int16_t>(HLab(index).Tag().toInt()));
}
