// The "Screen" command through the real message box: the typed value is what counts, the field
// takes three characters, and a value that is not a whole number up to 450 changes nothing.
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class ScreenMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms().reset();
        TopBarOffset = 0;
        ScreenMode = 0;
        frame().MoveTwips(3000, 3000);
    }
    void TearDown() override {
        forms().messenger().onShown = nullptr;
        forms().reset();
    }
    MainFrame& frame() { return forms().mainFrame(); }

    // Types into the box's field as the user does: the default text selected, then the keys.
    static void type(Messenger& m, const QString& keys) {
        auto* line = qobject_cast<QLineEdit*>(m.MsgText.widget());
        ASSERT_TRUE(line);
        line->setFocus();
        line->selectAll();
        for (QChar c : keys) {
            // "\b" is the Backspace key.
            QKeyEvent press(QEvent::KeyPress, c == u'\b' ? Qt::Key_Backspace : 0, Qt::NoModifier,
                            c == u'\b' ? QString() : QString(c));
            QApplication::sendEvent(line, &press);
        }
    }

    platform::FakePorts fake;
};

TEST_F(ScreenMenuTest, TheTypedValueDecides) {
    const struct {
        const char* keys;
        const char* field;   // what the three-character field holds
        bool asksToKeep;     // a usable value moves the window and asks to keep it
    } cases[] = {
        {"abc", "abc", false},
        {"451", "451", false},
        {"4512", "451", false},
        {"300", "300", true},
        {"\b", "", false},   // the field emptied
    };
    for (const auto& c : cases) {
        int shown = 0;
        QString field, firstDefault;
        double topWhileAsked = 0;
        forms().messenger().onShown = [&] {
            Messenger& m = forms().messenger();
            ++shown;
            if (shown == 1) {
                firstDefault = m.MsgText.Text();
                type(m, QString::fromLatin1(c.keys));
                field = m.MsgText.Text();
                m.MsgOK.Click();
            } else {
                topWhileAsked = frame().Top();
                m.MsgNo.Click();   // do not keep: the window goes back
            }
        };
        frame().onMenScreenClick();
        EXPECT_EQ(firstDefault, "400") << c.keys;
        EXPECT_EQ(field, c.field) << c.keys;
        EXPECT_EQ(shown, c.asksToKeep ? 2 : 1) << c.keys;
        if (c.asksToKeep) {
            EXPECT_NEAR(topWhileAsked, 3000 - 300, 15) << c.keys;
        }
        EXPECT_NEAR(frame().Top(), 3000, 15) << c.keys;
        EXPECT_EQ(TopBarOffset, 0) << c.keys;
        EXPECT_EQ(forms().messenger().MsgText.MaxLength(), 25) << "the limit goes back afterwards";
    }
}

TEST_F(ScreenMenuTest, CancelChangesNothing) {
    int shown = 0;
    forms().messenger().onShown = [&] {
        ++shown;
        type(forms().messenger(), "100");
        forms().messenger().MsgCancel.Click();
    };
    frame().onMenScreenClick();
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(frame().Top(), 3000, 15);
}

}  // namespace
