#include "shell/Messenger.h"

#include "shell/Globals.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace {
MessageScript* g_script = nullptr;
}

MessageScript::MessageScript(QList<int> a) : answers(std::move(a)), previous_(g_script) { g_script = this; }
MessageScript::~MessageScript() { g_script = previous_; }
MessageScript* MessageScript::active() { return g_script; }

Messenger::Messenger() { setWindowTitle("Velquorin"); }

void Messenger::MsgOn() {
    const QString code = MessageCode;
    MessageCode.clear();
    if (MessageScript* s = MessageScript::active()) {
        s->shown.push_back({code, MessageText});
        MessageResult = s->answers.isEmpty() ? 0 : s->answers.takeFirst();
        return;
    }
    // Buttons from the code's 2-digit value: 32 Ignore, 16 Copy and Move, 8 No, 4 Yes, 2 Cancel,
    // 1 OK. A value that names no button still gives a box that can be closed.
    const int bits = code.size() >= 6 ? code.mid(4, 2).toInt() : 1;
    QMessageBox box(QMessageBox::Information, "Velquorin", MessageText);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    if (bits & 1) buttons.push_back({box.addButton(QMessageBox::Ok), 1});
    if (bits & 4) buttons.push_back({box.addButton(QMessageBox::Yes), 6});
    if (bits & 8) buttons.push_back({box.addButton(QMessageBox::No), 7});
    if (bits & 2) buttons.push_back({box.addButton(QMessageBox::Cancel), 2});
    if (bits & 16) {
        buttons.push_back({box.addButton("Copy", QMessageBox::ActionRole), 11});
        buttons.push_back({box.addButton("Move", QMessageBox::ActionRole), 12});
    }
    if (bits & 32) buttons.push_back({box.addButton(QMessageBox::Ignore), 5});
    if (buttons.empty()) buttons.push_back({box.addButton(QMessageBox::Ok), 1});
    box.exec();
    MessageResult = 0;
    for (const auto& [button, result] : buttons)
        if (box.clickedButton() == button) MessageResult = result;
}

void Messenger::DefSize() {}
void Messenger::CheckScreen() {}
