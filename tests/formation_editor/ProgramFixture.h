// The formation editor's window tests: the program opened on a copy of the shipped database, the
// floor's registers and the editors' flags cleared before and after each test.
#pragma once

#include "platform/db/Connection.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

class FormationProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(base.ok()) << qPrintable(base.error());
        ASSERT_TRUE(openProgramOn(base));
        resetFloorRegisters(1);
        clearFlags();
        ListsChanged = 0;
        Started = -1;
    }
    void TearDown() override {
        forms().reset();
        clearFlags();
    }
    platform::Connection& db() { return *forms().logo().connection(); }
    bool exec(const QString& sql) {
        platform::Statement st(db(), sql);
        return st.exec();
    }

    FixtureBase base;

private:
    static void clearFlags() {
        MaintenanceMode = 0;
        FormEditorUnsaved = 0;
        CallEditorUnsaved = 0;
        FormsLoaded = QString(16, '0');
    }
};
