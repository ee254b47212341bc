// The fixture of the call editor window tests: the program opened on a copy of the shipped
// database, the registers the editors read set back after each test, and the caller's hands on
// the editor's controls (clicks, typing, a double click on a list row, the end formation chosen
// from the end lists, an act played to its end).
#pragma once

#include "call_editor/tools/CallEditor.h"
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UiInput.h"
#include "tests/common/UserInput.h"

#include <QListWidget>
#include <QVariant>

#include <gtest/gtest.h>

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(1);
        MaintenanceMode = 0;
        CallEditorUnsaved = 0;
        FormsLoaded = QString(16, '0');
        Started = -1;
    }
    void TearDown() override {
        forms().reset();
        MaintenanceMode = 0;
        CallEditorUnsaved = 0;
        FormsLoaded = QString(16, '0');
    }
    platform::Connection& db() { return *forms().logo().connection(); }
    QString one(const QString& sql, const QVariant& v = {}) {
        platform::Statement st(db(), sql);
        if (v.isValid()) st.bind(1, v);
        return st.step() ? st.columnText(0) : QString();
    }
    void exec(const QString& sql, const QVariant& a = {}, const QVariant& b = {}) {
        platform::Statement st(db(), sql);
        if (a.isValid()) st.bind(1, a);
        if (b.isValid()) st.bind(2, b);
        ASSERT_TRUE(st.exec()) << qPrintable(sql) << qPrintable(st.error());
    }
    CallEditor& open() {
        forms().mainFrame().MenCallEditor.Click();
        EXPECT_TRUE(forms().mainFrame().childVisible(4));
        return forms().callEditor();
    }
    bool click(platform::ui::Control& c) { return userinput::Click(c); }
    void type(platform::ui::TextBox& box, const QString& text) {
        click(box);
        box.setSelStart(0);
        box.setSelLength(static_cast<int>(box.Text().size()));
        uiinput::TypeInto(box, text);
    }
    // A double click on a row of a list box, as the user gives it.
    bool doubleClickRow(platform::ui::ListBox& list, int row) { return userinput::DoubleClickRow(list, row); }
    // Shows a start formation through the start group and list; false when it is not listed.
    bool chooseStart(CallEditor& ed, int formID) {
        for (int g = 0; g < ed.FormGroup.ListCount(); ++g) {
            userinput::Pick(ed.FormGroup, g);
            for (int i = 0; i < ed.FormList.ListCount(); ++i)
                if (ed.FormList.ItemData(i) == formID) return userinput::ClickRow(ed.FormList, i);
        }
        return false;
    }
    // Shows a formation as the end formation through the end lists; false when it is not listed.
    bool chooseEnd(CallEditor& ed, int formID) {
        for (int g = 0; g < ed.EndGroup.ListCount(); ++g) {
            userinput::Pick(ed.EndGroup, g);
            for (int i = 0; i < ed.EndList.ListCount(); ++i)
                if (ed.EndList.ItemData(i) == formID) return userinput::ClickRow(ed.EndList, i);
        }
        return false;
    }
    // Plays the act of an act-list row with Play and lets the preview run to its end.
    bool playAct(CallEditor& ed, int row) {
        if (!userinput::ClickRow(ed.ActList, row) || !click(ed.CmdBut(13))) return false;
        for (int i = 0; i < 1000 && ed.PlayState != 0; ++i) fake.clock.advance(ed.SpeedScroll.Value());
        return ed.PlayState == 0;
    }

    platform::FakePorts fake;
    FixtureBase base;
};
