#include "shell/MainFrame.h"

#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"

MainFrame::MainFrame() {
    setWindowTitle("Velquorin");
    resize(1024, 720);
}

namespace {

void saveOption(int16_t OptID, const char* column, const QVariant& value) {
    if (Started != -1) return;  // the controls that start-up fills must not write back
    auto& opt = forms().logo().OptData;
    opt.setRecordSource("Options");
    opt.Refresh();
    Criteria = "OptID=" + QString::number(OptID);
    opt.FindFirst(Criteria);
    if (opt.NoMatch()) return;  // a missing row means the setting is not stored
    if (!opt.Edit()) return;
    opt.setField(column, value);
    opt.Update();
}

}  // namespace

void MainFrame::ValSave(int16_t OptID, const QVariant& value) { saveOption(OptID, "Value", value); }

void MainFrame::TxtSave(int16_t OptID, const QString& text) { saveOption(OptID, "Text", text); }
