// The windows of the program as the floor's composition reaches them: the window owner (Forms)
// answers, and the composition hands each part the narrow neighbours it needs from here. Nothing
// but the composition (floor/) uses it.
#pragma once

#include <cstdint>

class CallEditor;
class Display;
class ExFrame;
class FormEditor;
class FormView;
class HelpFrame;
class HexCall;
class HexDisp;
class HexForm;
class HexFormView;
class Logo;
class MainFrame;
class Messenger;
class Player;
class PrintFrame;
class QuickStart;
class RevFrame;
class SearchFrame;
class Touch;
class Tutor;

namespace floorparts {

class ProgramWindows {
public:
    virtual ~ProgramWindows() = default;

    virtual Logo& logo() = 0;
    virtual MainFrame& mainFrame() = 0;
    virtual Messenger& messenger() = 0;
    virtual HelpFrame& helpFrame() = 0;
    virtual QuickStart& quickStart() = 0;
    virtual Display& display() = 0;
    virtual bool hasDisplay() const = 0;
    virtual HexDisp& hexDisp() = 0;
    virtual bool hasHexDisp() const = 0;
    virtual PrintFrame& printFrame() = 0;
    virtual bool hasPrintFrame() const = 0;
    virtual ExFrame& exFrame() = 0;
    virtual bool hasExFrame() const = 0;
    virtual void unloadExFrame() = 0;
    virtual RevFrame& revFrame() = 0;
    virtual bool hasRevFrame() const = 0;
    virtual bool hasHelpFrame() const = 0;
    virtual bool hasQuickStart() const = 0;
    virtual void unloadQuickStart() = 0;
    virtual bool hasMainFrame() const = 0;
    virtual CallEditor& callEditor() = 0;
    virtual bool hasCallEditor() const = 0;
    virtual HexCall& hexCall() = 0;
    virtual bool hasHexCall() const = 0;
    virtual Tutor& tutor() = 0;
    virtual bool hasTutor() const = 0;
    virtual Touch& touch() = 0;
    virtual bool hasTouch() const = 0;
    virtual Player& player() = 0;
    virtual bool hasPlayer() const = 0;
    virtual FormEditor& formEditor() = 0;
    virtual bool hasFormEditor() const = 0;
    virtual HexForm& hexForm() = 0;
    virtual bool hasHexForm() const = 0;
    virtual FormView& formView() = 0;
    virtual bool hasFormView() const = 0;
    virtual HexFormView& hexFormView() = 0;
    virtual bool hasHexFormView() const = 0;
    virtual void unloadHexFormView() = 0;
    virtual SearchFrame& searchFrame() = 0;
    virtual bool hasSearchFrame() const = 0;
};

// The help viewer shown at a topic (the adapters' one way to answer a part's help).
void ShowHelpTopic(ProgramWindows& windows, int16_t topic);

// "Show at Startup" chosen (1) or not (0) in one of the places that offer it: the main menu, the
// Quick Start window, the tutor's and the rectangle's quick-start panels. Every other place shows
// the same choice at once (the choice itself is stored by the place where it was made).
void QuickStartChoice(ProgramWindows& windows, int value);
// The choice as it stands now (the main menu keeps it; shown when there is no main window yet).
bool QuickStartChosen(ProgramWindows& windows);

}  // namespace floorparts
