#include "shell/Forms.h"

#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "shell/HelpFrame.h"
#include "shell/QuickStart.h"
#include "engine/Display.h"
#include "engine/HexDisp.h"
#include "floor/CallEditorWiring.h"
#include "floor/FloorComposition.h"
#include "floor/FloorParts.h"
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

namespace {
// The program's database binding is the start window's.
const bool tablesOfTheStartWindow = (SetTablesProvider([]() -> Tables& { return forms().logo(); }), true);
}  // namespace

Forms::Forms() = default;
Forms::~Forms() = default;

Logo& Forms::logo() {
    if (!logo_) logo_ = std::make_unique<Logo>();
    return *logo_;
}

MainFrame& Forms::mainFrame() {
    if (!mainFrame_) mainFrame_ = std::make_unique<MainFrame>();
    return *mainFrame_;
}

Messenger& Forms::messenger() {
    if (!messenger_) messenger_ = std::make_unique<Messenger>();
    return *messenger_;
}

HelpFrame& Forms::helpFrame() {
    if (!helpFrame_) helpFrame_ = std::make_unique<HelpFrame>();
    return *helpFrame_;
}

QuickStart& Forms::quickStart() {
    if (!quickStart_) quickStart_ = std::make_unique<QuickStart>();
    return *quickStart_;
}

Display& Forms::display() {
    if (!display_) {
        display_ = std::make_unique<Display>();
        displayParts_ = floorparts::Compose(*display_);
    }
    return *display_;
}

HexDisp& Forms::hexDisp() {
    if (!hexDisp_) {
        hexDisp_ = std::make_unique<HexDisp>();
        hexParts_ = floorparts::Compose(*hexDisp_);
    }
    return *hexDisp_;
}

PrintFrame& Forms::printFrame() {
    if (!printFrame_) printFrame_ = std::make_unique<PrintFrame>();
    return *printFrame_;
}

RevFrame& Forms::revFrame() {
    if (!revFrame_) revFrame_ = std::make_unique<RevFrame>();
    return *revFrame_;
}

void Forms::unloadQuickStart() { quickStart_.reset(); }

ExFrame& Forms::exFrame() {
    if (!exFrame_) {
        exFrame_ = std::make_unique<ExFrame>();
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
    if (!tutor_) tutor_ = std::make_unique<Tutor>();
    return *tutor_;
}

Touch& Forms::touch() {
    if (!touch_) touch_ = std::make_unique<Touch>(display());
    return *touch_;
}

Player& Forms::player() {
    if (!player_) player_ = std::make_unique<Player>();
    return *player_;
}

FormEditor& Forms::formEditor() {
    if (!formEditor_) formEditor_ = std::make_unique<FormEditor>();
    return *formEditor_;
}

HexForm& Forms::hexForm() {
    if (!hexForm_) hexForm_ = std::make_unique<HexForm>();
    return *hexForm_;
}

FormView& Forms::formView() {
    if (!formView_) formView_ = std::make_unique<FormView>();
    return *formView_;
}

HexFormView& Forms::hexFormView() {
    if (!hexFormView_) hexFormView_ = std::make_unique<HexFormView>();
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
    logo_.reset();
}

Forms& forms() {
    static Forms instance;
    return instance;
}
