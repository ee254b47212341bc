#include "installer/InstallerForms.h"

#include <QCoreApplication>
#include <QDir>

namespace installer {

InstallerForms::InstallerForms(const QString& release)
    : InstallerForms(Places::forUser(release)) {}

InstallerForms::InstallerForms(const Places& places)
    : wizard_(places, [this](const QString& text, const QString& code) { return messenger().ask(text, code); }) {
    onEnded = [] { QCoreApplication::quit(); };
}

InstallerForms::~InstallerForms() = default;

Messenger& InstallerForms::messenger() {
    if (!messenger_) messenger_ = std::make_unique<Messenger>();
    return *messenger_;
}

Logo& InstallerForms::logo() {
    if (!logo_) {
        logo_ = std::make_unique<Logo>(wizard_);
        logo_->ask = [this](const QString& text, const QString& code) { return messenger().ask(text, code); };
        logo_->onOutcome = [this](Wizard::Outcome o) { follow(o); };
    }
    return *logo_;
}

WizardHelp& InstallerForms::wizardHelp() {
    if (!help_) {
        help_ = std::make_unique<WizardHelp>();
        help_->ask = [this](const QString& text, const QString& code) { return messenger().ask(text, code); };
        help_->onEnd = [this] { UnloadAll(); };
    }
    return *help_;
}

bool InstallerForms::run() {
    follow(logo().DatOpen(0));
    return !ended_;
}

void InstallerForms::follow(Wizard::Outcome outcome) {
    switch (outcome) {
    case Wizard::Outcome::Waiting: break;
    case Wizard::Outcome::Troubleshoot:
        if (logo_) logo_->hide();
        wizardHelp().EText.setText(wizard_.report);
        wizardHelp().show();
        break;
    case Wizard::Outcome::Ended: UnloadAll(); break;
    }
}

void InstallerForms::UnloadAll() {
    if (ended_) return;
    ended_ = true;
    if (messenger_) messenger_->hide();
    if (help_) help_->hide();
    if (logo_) logo_->hide();
    if (onEnded) onEnded();
}

}  // namespace installer
