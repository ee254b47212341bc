// The one owner of all windows of the main program. A window is created on first use and lives
// until the program ends (or, in tests, until reset()). Windows reach each other only through it.
#pragma once

#include "engine/DisplayName.h"

#include <memory>

class Logo;
class MainFrame;
class Messenger;
class HelpFrame;
class QuickStart;
class Display;
class HexDisp;
class PrintFrame;
class ExFrame;
class CallEditor;
class HexCall;
class RevFrame;
class Tutor;
class Touch;
class Player;
class FormEditor;
class HexForm;
class FormView;
class HexFormView;
class SearchFrame;
struct FloorParts;

class Forms {
public:
    Forms();
    ~Forms();

    Logo& logo();
    MainFrame& mainFrame();
    Messenger& messenger();
    HelpFrame& helpFrame();
    QuickStart& quickStart();
    Display& display();          // the square floor window
    bool hasDisplay() const { return display_ != nullptr; }
    HexDisp& hexDisp();          // the rectangle floor window
    bool hasHexDisp() const { return hexDisp_ != nullptr; }
    PrintFrame& printFrame();    // the routines editor
    bool hasPrintFrame() const { return printFrame_ != nullptr; }
    ExFrame& exFrame();          // the export/import window, loaded on first use
    bool hasExFrame() const { return exFrame_ != nullptr; }
    void unloadExFrame();        // closing unloads it; deleted once its own event has ended
    RevFrame& revFrame();        // the reverse calling window
    bool hasRevFrame() const { return revFrame_ != nullptr; }
    bool hasHelpFrame() const { return helpFrame_ != nullptr; }
    bool hasQuickStart() const { return quickStart_ != nullptr; }
    void unloadQuickStart();   // the quick start is loaded each time it is shown

    bool hasMainFrame() const { return mainFrame_ != nullptr; }

    // The call editors (display modes 4 and 5).
    CallEditor& callEditor();
    bool hasCallEditor() const { return callEditor_ != nullptr; }
    HexCall& hexCall();
    bool hasHexCall() const { return hexCall_ != nullptr; }

    // The tutor (display mode 3).
    Tutor& tutor();
    bool hasTutor() const { return tutor_ != nullptr; }
    // The touch-screen floor (display mode 8) and the collection player (tutor/).
    Touch& touch();
    bool hasTouch() const { return touch_ != nullptr; }
    Player& player();
    bool hasPlayer() const { return player_ != nullptr; }
    // The formation editors (display modes 6 and 7), the formation viewers and the search window.
    FormEditor& formEditor();
    bool hasFormEditor() const { return formEditor_ != nullptr; }
    HexForm& hexForm();
    bool hasHexForm() const { return hexForm_ != nullptr; }
    FormView& formView();
    bool hasFormView() const { return formView_ != nullptr; }
    HexFormView& hexFormView();
    bool hasHexFormView() const { return hexFormView_ != nullptr; }
    void unloadHexFormView();   // its Close unloads it; deleted once its own event has ended
    SearchFrame& searchFrame();
    bool hasSearchFrame() const { return searchFrame_ != nullptr; }

    // Drops every window (tests start each case from a fresh program).
    void reset();

private:
    std::unique_ptr<Logo> logo_;
    std::unique_ptr<MainFrame> mainFrame_;
    std::unique_ptr<Messenger> messenger_;
    std::unique_ptr<HelpFrame> helpFrame_;
    std::unique_ptr<QuickStart> quickStart_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<HexDisp> hexDisp_;
    std::unique_ptr<PrintFrame> printFrame_;
    std::unique_ptr<ExFrame> exFrame_;
    std::unique_ptr<CallEditor> callEditor_;
    std::unique_ptr<HexCall> hexCall_;
    std::unique_ptr<RevFrame> revFrame_;
    std::unique_ptr<Tutor> tutor_;
    std::unique_ptr<Touch> touch_;
    std::unique_ptr<Player> player_;
    std::unique_ptr<FormEditor> formEditor_;
    std::unique_ptr<HexForm> hexForm_;
    std::unique_ptr<FormView> formView_;
    std::unique_ptr<HexFormView> hexFormView_;
    std::unique_ptr<SearchFrame> searchFrame_;
    // The floor windows' parts, declared last so that they are dropped before their windows.
    std::unique_ptr<FloorParts> displayParts_;
    std::unique_ptr<FloorParts> hexParts_;
};

Forms& forms();
