#include "shell/Forms.h"

#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "shell/Globals.h"
#include "platform/ui/Units.h"
#include "shell/HelpFrame.h"
#include "shell/ProgramStart.h"
#include "shell/QuickStart.h"
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "floor/CallEditorWiring.h"
#include "floor/FloorComposition.h"
#include "floor/LinksWiring.h"
#include "floor/RoutinesWiring.h"
#include "floor/ModesWiring.h"
#include "floor/ShellWiring.h"
#include "floor/MainFrameWiring.h"
#include "routines/PrintFrame.h"
#include "exchange/ExFrame.h"
#include "call_editor/tools/CallEditor.h"
#include "modes/reverse/RevFrame.h"
#include "tutor/Tutor.h"
#include "tutor/stepreel/Player.h"
#include "tutor/touch/Touch.h"
#include "formation_editor/FormEditor.h"
#include "formation_editor/FormView.h"
#include "formation_editor/SearchFrame.h"
#include "floor/FormationEditorWiring.h"
#include "floor/TutorWiring.h"

namespace {
// The program's database binding is the start window's.
const bool tablesOfTheStartWindow = (SetTablesProvider([]() -> Tables& { return forms().logo(); }), true);
// The 3D views reach the program's windows through the window owner.
const bool viewsOfTheProgram = (floorparts::WireProgramViews([]() -> floorparts::ProgramWindows& { return forms(); }), true);

// What the message box needs of the program's windows.
QRectF twipsOf(const QWidget& w) {
    using platform::ui::Twips;
    return {Twips::fromPixelsX(w.x()), Twips::fromPixelsY(w.y()), Twips::fromPixelsX(w.width()),
            Twips::fromPixelsY(w.height())};
}
const bool messageBoxOfTheProgram = [] {
    platform::ui::MessageBoxProgram& program = platform::ui::messageBoxProgram();
    program.box = []() -> platform::ui::MessageBox& { return forms().messenger(); };
    program.mainWindow = []() -> std::optional<QRectF> {
        if (!forms().hasMainFrame()) return std::nullopt;
        return twipsOf(forms().mainFrame());
    };
    program.splash = []() -> std::optional<QRectF> {
        const Logo& splash = forms().logo();
        if (!splash.isVisible()) return std::nullopt;
        return twipsOf(splash);
    };
    program.keepOffPrimaryScreen = [] { return ScreenMode == 3; };
    program.pauseVoice = [] {
        if (VoiceState != 1) return false;
        VoiceState = 2;
        return true;
    };
    program.resumeVoice = [] { VoiceState = 1; };
    return true;
}();
}  // namespace

Forms::Forms() : shellWiring_(floorparts::WireShell(*this)) {}
Forms::~Forms() = default;

engine::FloorHost& Forms::floorHost() { return shellWiring_->floorHost(); }

Logo& Forms::logo() {
    if (!logo_) {
        logo_ = std::make_unique<Logo>();
        start_ = std::make_unique<shell::ProgramStart>(*logo_, *this, shellWiring_->startParts());
        logo_->wire(*start_);
    }
    return *logo_;
}

MainFrame& Forms::mainFrame() {
    if (!mainFrame_) {
        mainFrame_ = std::make_unique<MainFrame>();
        floorparts::WireMainFrame(*mainFrame_, *this);
    }
    return *mainFrame_;
}

Messenger& Forms::messenger() {
    if (!messenger_) messenger_ = std::make_unique<Messenger>();
    return *messenger_;
}

HelpFrame& Forms::helpFrame() {
    if (!helpFrame_) helpFrame_ = std::make_unique<HelpFrame>(shellWiring_->help());
    return *helpFrame_;
}

QuickStart& Forms::quickStart() {
    if (!quickStart_) quickStart_ = std::make_unique<QuickStart>(shellWiring_->quickStart());
    return *quickStart_;
}

Display& Forms::display() {
    if (!display_) {
        display_ = std::make_unique<Display>();
        displayParts_ = floorparts::Compose(*display_, *this, floorHost());
    }
    return *display_;
}

HexDisp& Forms::hexDisp() {
    if (!hexDisp_) {
        hexDisp_ = std::make_unique<HexDisp>();
        hexParts_ = floorparts::Compose(*hexDisp_, *this, floorHost());
    }
    return *hexDisp_;
}

PrintFrame& Forms::printFrame() {
    if (!printFrame_) printFrame_ = std::make_unique<PrintFrame>(floorparts::RoutinesEditorHost(*this));
    return *printFrame_;
}

RevFrame& Forms::revFrame() {
    if (!revFrame_) {
        revFrame_ = std::make_unique<RevFrame>();
        floorparts::WireRevFrame(*revFrame_, *this);
    }
    return *revFrame_;
}

void Forms::unloadQuickStart() { quickStart_.reset(); }

ExFrame& Forms::exFrame() {
    if (!exFrame_) {
        exFrame_ = std::make_unique<ExFrame>(shellWiring_->exchange());
        exFrame_->onFormLoad();
    }
    return *exFrame_;
}

void Forms::unloadExFrame() {
    if (!exFrame_) return;
    exFrame_->hide();
    exFrame_.release()->deleteLater();
}

CallEditor& Forms::callEditor() {
    if (!callEditor_) {
        callEditor_ = std::make_unique<CallEditor>();
        floorparts::WireCallEditor(*callEditor_, *this);
    }
    return *callEditor_;
}

HexCall& Forms::hexCall() {
    if (!hexCall_) {
        hexCall_ = std::make_unique<HexCall>();
        floorparts::WireCallEditor(*hexCall_, *this);
    }
    return *hexCall_;
}

Tutor& Forms::tutor() {
    if (!tutor_) {
        tutor_ = std::make_unique<Tutor>();
        floorparts::WireTutor(*tutor_, *this);
    }
    return *tutor_;
}

Touch& Forms::touch() {
    if (!touch_) {
        touch_ = std::make_unique<Touch>(display());
        floorparts::WireTouch(*touch_, display(), *this);
    }
    return *touch_;
}

Player& Forms::player() {
    if (!player_) {
        player_ = std::make_unique<Player>();
        floorparts::WirePlayer(*player_, *this);
    }
    return *player_;
}

FormEditor& Forms::formEditor() {
    if (!formEditor_) {
        formEditor_ = std::make_unique<FormEditor>();
        floorparts::WireFormationEditor(*formEditor_, *this);
    }
    return *formEditor_;
}

HexForm& Forms::hexForm() {
    if (!hexForm_) {
        hexForm_ = std::make_unique<HexForm>();
        floorparts::WireFormationEditor(*hexForm_, *this);
    }
    return *hexForm_;
}

FormView& Forms::formView() {
    if (!formView_) {
        formView_ = std::make_unique<FormView>();
        floorparts::WireFormationViewer(*formView_, *this);
    }
    return *formView_;
}

HexFormView& Forms::hexFormView() {
    if (!hexFormView_) {
        hexFormView_ = std::make_unique<HexFormView>();
        floorparts::WireFormationViewer(*hexFormView_, *this);
    }
    return *hexFormView_;
}

void Forms::unloadHexFormView() {
    if (!hexFormView_) return;
    hexFormView_->hide();
    hexFormView_.release()->deleteLater();
}

SearchFrame& Forms::searchFrame() {
    if (!searchFrame_) {
        searchFrame_ = std::make_unique<SearchFrame>();
        floorparts::WireSearchFrame(*searchFrame_, *this);
        searchFrame_->onFormLoad();
    }
    return *searchFrame_;
}

void Forms::reset() {
    searchFrame_.reset();
    hexFormView_.reset();
    formView_.reset();
    hexForm_.reset();
    formEditor_.reset();
    player_.reset();
    touch_.reset();
    tutor_.reset();
    hexCall_.reset();
    callEditor_.reset();
    revFrame_.reset();
    exFrame_.reset();
    printFrame_.reset();
    hexParts_.reset();   // a floor's parts go before their window
    hexDisp_.reset();
    displayParts_.reset();
    display_.reset();
    quickStart_.reset();
    helpFrame_.reset();
    mainFrame_.reset();
    messenger_.reset();
    start_.reset();
    logo_.reset();
}

Forms& forms() {
    static Forms instance;
    return instance;
}
