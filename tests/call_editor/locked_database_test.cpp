// Another program holding the database (BEGIN EXCLUSIVE on a connection of its own) while the
// caller picks a start formation, a formation group, a call group or a call in the call editor:
// the caller hears once that the database is in use, the editor shows what it showed before (the
// pick goes back, the header and the lists stay), and the same pick works once the lock is gone.
#include "platform/db/BusyWatch.h"
#include "platform/db/ConnectString.h"
#include "shell/Messenger.h"
#include "tests/call_editor/EditorFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kInUse = QStringLiteral("the database is in use by another program");

class LockedCallEditor : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // A short wait for the lock keeps the test quick; how often it is waited for is counted.
        platform::SetBusyTimeout(db(), 20);
    }
    void TearDown() override {
        unlock();
        EditorFixture::TearDown();
    }
    void lock() {
        QString error;
        other = platform::Connection::open(base.path(), platform::databaseConnectString(), &error);
        ASSERT_TRUE(other) << qPrintable(error);
        ASSERT_TRUE(other->execScript("BEGIN EXCLUSIVE;"));
    }
    void unlock() {
        if (other) other->execScript("ROLLBACK;");
        other.reset();
    }
    int waits() { return platform::BusyWaits(db()); }

    // What the editor shows: the picks, the lists, the call's header, the formation and its floor.
    static QString shown(const CallEditor& ed) {
        QStringList s;
        auto list = [&s](const auto& l) {
            s << QString::number(l.ListIndex());
            for (int i = 0; i < l.ListCount(); ++i) s << l.List(i);
        };
        list(ed.header.CallGroup);
        list(ed.header.CallList);
        list(ed.FormGroup);
        list(ed.FormList);
        s << ed.header.ShortBox.Text() << ed.header.ShortBox.Tag() << ed.header.LongBox.Text() << ed.header.NoteBox.Text() << ed.header.BeatBox.Text()
          << ed.FormLab.Caption() << ed.FormList.Tag();
        for (const calleditor::EditorImage& im : ed.Shell)
            s << QStringLiteral("%1/%2/%3/%4").arg(im.x).arg(im.y).arg(im.code).arg(im.visible);
        return s.join(u'|');
    }
    template <class List>
    static int otherRow(const List& l) {
        for (int i = 0; i < l.ListCount(); ++i)
            if (i != l.ListIndex()) return i;
        return -1;
    }
    static QString texts(const MessageScript& answers) {
        QStringList t;
        for (const ShownMessage& m : answers.shown) t << m.text;
        return t.join(" | ");
    }

    platform::ConnectionPtr other;
};

struct Action {
    const char* name;
    const char* told;                  // the start of the one message
    std::function<bool()> act;         // the caller's hand on the control
    std::function<bool()> tookEffect;  // once the lock is gone
};

TEST_F(LockedCallEditor, PicksSayTheDatabaseIsInUseAndLeaveTheEditorAsItWas) {
    MessageScript answers{QList<int>(20, 1)};
    CallEditor& ed = open();
    for (int g = 0; g < ed.FormGroup.ListCount() && ed.FormList.ListCount() < 2; ++g) ASSERT_TRUE(userinput::Pick(ed.FormGroup, g));
    ASSERT_GE(ed.FormList.ListCount(), 2);
    ASSERT_TRUE(userinput::ClickRow(ed.FormList, 1));
    ASSERT_GE(ed.header.CallList.ListCount(), 2);
    ASSERT_TRUE(answers.shown.isEmpty()) << qPrintable(texts(answers));

    int row = -1;
    const std::vector<Action> actions{
        {"a start formation picked", "The formation",
         [&] {
             // The click is given; with the lock the pick goes back (tookEffect checks it without).
             row = otherRow(ed.FormList);
             if (row >= 0) userinput::ClickRow(ed.FormList, row);
             return row >= 0;
         },
         [&] { return ed.FormList.ListIndex() == row && ed.FormLab.Caption() == QStringLiteral("No. %1").arg(ed.FormList.ItemData(row)); }},
        {"a formation group picked", "The formation list",
         [&] { row = otherRow(ed.FormGroup); return row >= 0 && userinput::Pick(ed.FormGroup, row); },
         [&] { return ed.FormGroup.ListIndex() == row && ed.FormList.ListCount() > 0 &&
                      ed.FormList.Tag() == QString::number(ed.FormList.ItemData(ed.FormList.ListIndex())); }},
        {"a call group picked", "The call list",
         [&] { row = otherRow(ed.header.CallGroup); return row >= 0 && userinput::Pick(ed.header.CallGroup, row); },
         [&] { return ed.header.CallGroup.ListIndex() == row && ed.header.CallList.ListCount() > 0; }},
        {"a call picked", "The call",
         [&] { row = otherRow(ed.header.CallList); return row >= 0 && userinput::Pick(ed.header.CallList, row); },
         [&] { return ed.header.CallList.ListIndex() == row && ed.header.ShortBox.Tag() == QString::number(ed.header.CallList.ItemData(row)); }},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        const QString before = shown(ed);
        answers.shown.clear();
        unlock();
        lock();
        const int waited = waits();
        ASSERT_TRUE(a.act());
        ASSERT_EQ(answers.shown.size(), 1) << qPrintable(texts(answers));
        EXPECT_TRUE(answers.shown[0].text.startsWith(QString::fromLatin1(a.told) + " could not be read from the database:"))
            << qPrintable(answers.shown[0].text);
        EXPECT_TRUE(answers.shown[0].text.contains(kInUse));
        EXPECT_EQ(waits() - waited, 1) << "the first refused read ends the waiting";
        EXPECT_EQ(shown(ed), before) << "the editor shows what it showed";
        unlock();
        answers.shown.clear();
        ASSERT_TRUE(a.act());
        EXPECT_TRUE(answers.shown.isEmpty()) << qPrintable(texts(answers));
        EXPECT_TRUE(a.tookEffect());
    }
}

}  // namespace
