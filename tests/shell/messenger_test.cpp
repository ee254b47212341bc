// The message box: reading codes, the real box answered by tests, the self-closing notice, the
// focus step on the fake clock, placement and the voice pause.
#include "platform/ports/FakePorts.h"
#include "shell/Forms.h"
#include "shell/Globals.h"
#include "shell/Logo.h"
#include "shell/MainFrame.h"
#include "shell/Messenger.h"
#include "shell/ScreenPlacement.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using B = MessageCodeParts;
using Picture = MessageCodeParts::Picture;

TEST(MessageCode, ReadsNumberPictureButtonsAndFocus) {
    struct Case {
        const char* code;
        const char* number;
        Picture picture;
        bool input;
        int buttons;
        char focus;
        bool fallback;
    };
    const Case cases[] = {
        {"", "000", Picture::Information, false, B::OK, '1', false},
        {"0002142", "000", Picture::Question, false, B::Yes | B::No | B::Cancel, '2', false},
        {"0003161", "000", Picture::Warning, false, B::CopyMove, '1', false},
        {"0004336", "000", Picture::Warning, false, B::Ignore | B::OK, '6', false},
        {"6008031", "600", Picture::Information, true, B::OK | B::Cancel, '1', false},
        {"1608011", "160", Picture::Information, true, B::OK, '1', false},
        {"0001113", "000", Picture::Information, false, B::OK | B::Cancel | B::No, '3', false},
        {"0001150", "000", Picture::Information, false, B::OK | B::Cancel | B::Yes | B::No, '0', false},
        {"0001373", "000", Picture::Information, false, B::Ignore | B::Yes | B::OK, '3', false},
        {"0001383", "000", Picture::Information, false, B::Ignore | B::Yes | B::Cancel, '3', false},
        {"0001123", "000", Picture::Information, false, B::Yes | B::No, '3', false},
        {"0005011", "000", Picture::None, false, B::OK, '1', false},
        // Codes that name no button still give a box that can be closed: OK stands in.
        {"0003001", "000", Picture::Warning, false, B::OK, '1', true},
        {"0001xy1", "000", Picture::Information, false, B::OK, '1', true},
        {"000 -11", "000", Picture::None, false, B::OK, '1', true},
        {"P121011", "P12", Picture::Information, false, B::OK, '1', false},
    };
    for (const Case& c : cases) {
        const MessageCodeParts p = MessageCodeParts::parse(QString::fromLatin1(c.code));
        EXPECT_EQ(p.number, c.number) << c.code;
        EXPECT_EQ(p.picture, c.picture) << c.code;
        EXPECT_EQ(p.inputBox, c.input) << c.code;
        EXPECT_EQ(p.buttons, c.buttons) << c.code;
        EXPECT_EQ(p.focus, QChar(c.focus)) << c.code;
        EXPECT_EQ(p.fallbackOK, c.fallback) << c.code;
        EXPECT_EQ(p.selfClosing, QString(c.code).isEmpty()) << c.code;
        EXPECT_EQ(p.overPlayer, c.code[0] == 'P') << c.code;
    }
}

// The main window on the screen that holds most of it: inside when it fits; a window larger than
// the screen starts at its left and top edges (title bar and menu in reach), and says it does not
// fit.
TEST(ScreenPlacement, HoldsTheMainWindowOnItsScreen) {
    const QList<QRect> screens{QRect(0, 0, 1600, 1000), QRect(1600, 0, 1280, 1024)};
    struct Case {
        QRect frame;
        QRect want;
        bool fits;
    } cases[] = {
        {QRect(100, 60, 820, 624), QRect(100, 60, 820, 624), true},
        {QRect(100, 60, 1435, 1092), QRect(100, 0, 1435, 1092), false},       // 175 %: title and menu stay in reach
        {QRect(100, -92, 1435, 1092), QRect(100, 0, 1435, 1092), false},      // and come back when above the edge
        {QRect(300, 60, 1785, 1092), QRect(0, 0, 1785, 1092), false},         // 175 % WIDE: the left edge too
        {QRect(1700, 100, 1435, 1092), QRect(1600, 0, 1435, 1092), false},    // the second screen is too small too
        {QRect(500, 500, 820, 624), QRect(500, 376, 820, 624), true},         // pulled up onto the screen
        {QRect(2000, 300, 820, 800), QRect(2000, 224, 820, 800), true},       // on the second screen
        {QRect(-900, 0, 820, 624), QRect(0, 0, 820, 624), true},              // beyond every screen: the first
    };
    for (const Case& c : cases) {
        bool fits = !c.fits;
        EXPECT_EQ(holdOnScreen(c.frame, screens, &fits), c.want) << c.frame.x() << "," << c.frame.y();
        EXPECT_EQ(fits, c.fits) << c.frame.x() << "," << c.frame.y();
    }
}

TEST(ScreenPlacement, KeepsWindowsInsideTheScreen) {
    struct Case {
        double left, top, w, h;
        double wantLeft, wantTop;
    };
    const Case cases[] = {
        {1000, 1000, 5000, 2000, 1000, 1000},    // inside: unchanged
        {-3000, 50, 5000, 2000, 200, 200},       // off the left and top edges
        {20000, 14000, 5000, 2000, 9800, 9800},  // off the right and bottom edges (15000 x 12000)
        {0, 0, 16000, 13000, -1200, -1200},      // larger than the screen: right and bottom win
    };
    for (const Case& c : cases) {
        const QPointF p = keepOnScreen(c.left, c.top, c.w, c.h, 15000, 12000);
        EXPECT_DOUBLE_EQ(p.x(), c.wantLeft);
        EXPECT_DOUBLE_EQ(p.y(), c.wantTop);
    }
}

class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms().reset();
        MessageCode.clear();
        MessageText.clear();
        MessageInput.clear();
        MessageResult = -99;
        VoiceState = 0;
        ScreenMode = 0;
    }
    void TearDown() override {
        forms().reset();
        VoiceState = 0;
        ScreenMode = 0;
    }
    Messenger& box() { return forms().messenger(); }

    // Shows a box; `answer` runs once it is on the screen.
    int show(const QString& code, std::function<void(Messenger&)> answer,
             const QString& text = QStringLiteral("Message")) {
        box().onShown = [this, answer] { answer(box()); };
        MessageText = text;
        MessageResult = 0;
        MessageCode = code;
        box().MsgOn();
        box().onShown = nullptr;
        return MessageResult;
    }

    platform::FakePorts fake;
};

TEST_F(MessengerTest, ButtonsPicturesAndResults) {
    struct Case {
        const char* code;
        std::vector<const char*> shown;  // captions of the buttons on the box
        const char* picture;             // "M" information, "Q" question, "W" warning, "" none
        const char* press;
        int result;
    };
    const Case cases[] = {
        {"0001011", {"OK"}, "M", "OK", 1},
        {"0002142", {"Yes", "No", "Cancel"}, "Q", "Cancel", 2},
        {"0002122", {"Yes", "No"}, "Q", "No", 7},
        {"0003061", {"Yes", "Cancel"}, "W", "Yes", 6},
        {"0004161", {"Copy", "Move"}, "W", "Copy", 11},
        {"0004161", {"Copy", "Move"}, "W", "Move", 12},
        {"0001336", {"OK", "Ignore"}, "M", "Ignore", 5},
        {"0001113", {"OK", "No", "Cancel"}, "M", "OK", 1},
        {"0009151", {"OK", "Yes", "No", "Cancel"}, "", "No", 7},
        {"0003001", {"OK"}, "W", "OK", 1},  // no button named: OK stands in
    };
    for (const Case& c : cases) {
        QStringList seen;
        QString picture;
        const int result = show(QString::fromLatin1(c.code), [&](Messenger& m) {
            for (auto* b : {&m.MsgOK, &m.MsgYes, &m.MsgNo, &m.MsgCancel, &m.MsgCopy, &m.MsgMove,
                            &m.MsgIgnore})
                if (b->Visible()) seen << b->Caption();
            if (m.Message.Visible()) picture += "M";
            if (m.Question.Visible()) picture += "Q";
            if (m.Warning.Visible()) picture += "W";
            EXPECT_FALSE(m.MsgText.Visible()) << c.code;
            EXPECT_TRUE(m.isVisible()) << c.code;
            EXPECT_EQ(m.MsgFlag.Caption(), QString(c.code).left(3));
            for (auto* b : {&m.MsgOK, &m.MsgYes, &m.MsgNo, &m.MsgCancel, &m.MsgCopy, &m.MsgMove,
                            &m.MsgIgnore})
                if (b->Caption() == c.press) b->Click();
        });
        QStringList want;
        for (const char* s : c.shown) want << s;
        std::sort(want.begin(), want.end());
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, want) << c.code;
        EXPECT_EQ(picture, c.picture) << c.code;
        EXPECT_EQ(result, c.result) << c.code;
        EXPECT_FALSE(box().isVisible()) << c.code;
        EXPECT_EQ(MessageCode.size(), 1) << c.code;  // the code is consumed
        EXPECT_EQ(MessageText, "Message") << c.code;
    }
}

// What the band at the top of the box shows: the texts of its visible labels.
QStringList titleBand(Messenger& m) {
    QStringList shown;
    for (const QLabel* l : m.HFrame.widget()->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty()) shown << l->text();
    return shown;
}

// The box's title is the program's name, never the message number, whatever the code: opened
// through File > Open (number 160) and with the numbers of the routine messages (310, 320).
TEST_F(MessengerTest, TheTitleNamesTheProgramNotTheMessageNumber) {
    QStringList title;
    QString windowTitle;
    box().onShown = [&] {
        title = titleBand(box());
        windowTitle = box().windowTitle();
        box().MsgNo.Click();
    };
    forms().mainFrame().MenOpen.action()->trigger();
    EXPECT_EQ(title, QStringList{"Velquorin"});
    EXPECT_EQ(windowTitle, "Velquorin");
    EXPECT_FALSE(box().isVisible());

    for (const char* code : {"3101011", "3201011", "1621011", ""}) {
        QStringList shown;
        show(QString::fromLatin1(code), [&](Messenger& m) {
            shown = titleBand(m);
            m.MsgOK.Click();
        });
        EXPECT_EQ(shown, QStringList{"Velquorin"}) << code;
    }
}

TEST_F(MessengerTest, EscapeAnswersNothing) {
    const int result = show("0002142", [](Messenger& m) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(m.MsgYes.widget(), &esc);
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(box().isVisible());
    EXPECT_FALSE(box().boxOpen());
}

TEST_F(MessengerTest, EmptyCodeClosesItselfAfterThreeSeconds) {
    bool openAt2999 = false;
    const int result = show("", [&](Messenger& m) {
        EXPECT_EQ(m.MsgFlag.Caption(), "000");
        EXPECT_TRUE(m.Message.Visible());
        EXPECT_TRUE(m.MsgOK.Visible());
        fake.clock.advance(2999);
        openAt2999 = m.isVisible();
        fake.clock.advance(1);
    });
    EXPECT_TRUE(openAt2999);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(box().isVisible());
    EXPECT_EQ(MessageCode.size(), 1);
}

TEST_F(MessengerTest, OkOnTheNoticeStopsItsTimerSoTheNextBoxStaysOpen) {
    EXPECT_EQ(show("", [&](Messenger& m) {
                  fake.clock.advance(1000);
                  m.MsgOK.Click();
              }),
              1);
    EXPECT_FALSE(box().FlashTimer.running());
    bool stillOpen = false;
    EXPECT_EQ(show("0002122", [&](Messenger& m) {
                  fake.clock.advance(10000);
                  stillOpen = m.isVisible();
                  m.MsgYes.Click();
              }),
              6);
    EXPECT_TRUE(stillOpen);
}

TEST_F(MessengerTest, FocusStepAfter300ms) {
    struct Case {
        const char* code;
        const char* input;
        bool plainInput;  // the About box's grey field
        const char* focus;
    };
    const Case cases[] = {
        {"0002142", "", false, "Cancel"},
        {"0002141", "", false, "none"},  // the named button is not on the box
        {"0001336", "", false, "Ignore"},
        {"0001165", "", false, "Move"},
        {"0001153", "", false, "Yes"},
        {"6008031", "", false, "input"},
        {"6008031", "default", false, "input"},
        {"6008030", "default", false, "input"},
        {"1608011", "", true, "OK"},
    };
    for (const Case& c : cases) {
        QString focused = "none";
        QString codeAt299;
        show(QString::fromLatin1(c.code), [&](Messenger& m) {
            m.setInputPlain(c.plainInput);
            // Something else holds the focus until the step gives it away.
            m.MsgLabel.widget()->setFocusPolicy(Qt::StrongFocus);
            m.MsgLabel.SetFocus();
            fake.clock.advance(299);
            codeAt299 = MessageCode;
            fake.clock.advance(1);
            QWidget* f = m.focusWidget();
            if (f == m.MsgText.widget()) focused = "input";
            for (auto* b : {&m.MsgOK, &m.MsgYes, &m.MsgNo, &m.MsgCancel, &m.MsgCopy, &m.MsgMove,
                            &m.MsgIgnore})
                if (f == b->widget()) focused = b->Caption();
            m.MsgLabel.widget()->setFocusPolicy(Qt::NoFocus);
            m.setInputPlain(false);
            m.onMsgCancelClick();
        });
        EXPECT_EQ(focused, c.focus) << c.code;
        EXPECT_EQ(codeAt299, QString(QChar(c.code[6]))) << c.code;
        EXPECT_EQ(MessageCode, "0") << c.code;  // the step has run
    }
}

TEST_F(MessengerTest, LateFocusStepNeverReachesTheNextBox) {
    show("0002142", [&](Messenger& m) {
        fake.clock.advance(100);
        m.MsgYes.Click();
    });
    EXPECT_FALSE(box().MsgTimer.running());
    EXPECT_EQ(MessageCode, "2");
    QWidget* focusInSecond = nullptr;
    show("6008030", [&](Messenger& m) {
        m.MsgOK.SetFocus();
        fake.clock.advance(250);  // past the first box's 300 ms, before the second's
        focusInSecond = m.focusWidget();
        m.MsgOK.Click();
    });
    EXPECT_EQ(focusInSecond, box().MsgOK.widget());
}

TEST_F(MessengerTest, InputBoxReturnsTypedTextOnlyOnOk) {
    MessageInput = "";
    show("6008031", [](Messenger& m) {
        EXPECT_TRUE(m.MsgText.Visible());
        EXPECT_EQ(m.MsgText.Text(), "");
        m.MsgText.setText("my routine");
        m.MsgOK.Click();
    });
    EXPECT_EQ(MessageText, "my routine");

    MessageInput = "start";
    show("6008031", [](Messenger& m) {
        EXPECT_EQ(m.MsgText.Text(), "start");
        m.MsgText.setText("changed");
        m.MsgCancel.Click();
    });
    EXPECT_EQ(MessageText, "Message");
}

TEST_F(MessengerTest, InputLimitIs25UnlessTheCallerSetsAnother) {
    const QString longText(40, 'x');
    MessageInput = longText;
    show("6008031", [](Messenger& m) { m.MsgOK.Click(); });
    EXPECT_EQ(MessageText.size(), 25);

    box().MsgText.setMaxLength(3);
    show("6008031", [&](Messenger& m) {
        m.MsgText.setText("12345");
        m.MsgOK.Click();
    });
    EXPECT_EQ(MessageText, "123");
    box().MsgText.setMaxLength(25);
}

TEST_F(MessengerTest, EnterInTheInputBoxMovesToOkWithoutPressingIt) {
    bool stillOpen = false;
    QWidget* focus = nullptr;
    show("6008031", [&](Messenger& m) {
        m.MsgText.SetFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(m.MsgText.widget(), &enter);
        stillOpen = m.boxOpen();
        focus = m.focusWidget();
        m.MsgCancel.Click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(focus, box().MsgOK.widget());
}

TEST_F(MessengerTest, BoxWithoutVoiceAnswerPausesTheVoiceLink) {
    struct Case {
        const char* code;
        int during;
    };
    const Case cases[] = {{"0001321", 2}, {"0001161", 2}, {"0001011", 1}, {"0002122", 1},
                          {"0001021", 1}};
    for (const Case& c : cases) {
        VoiceState = 1;
        int during = -1;
        show(QString::fromLatin1(c.code), [&](Messenger& m) {
            during = VoiceState;
            fake.clock.advance(300);
            m.onMsgIgnoreClick();
            m.onMsgCopyClick();
            m.onMsgOKClick();
        });
        EXPECT_EQ(during, c.during) << c.code;
        EXPECT_EQ(VoiceState, 1) << c.code;
    }
    // A voice link that is off stays off.
    VoiceState = 0;
    show("0001321", [](Messenger& m) { m.MsgIgnore.Click(); });
    EXPECT_EQ(VoiceState, 0);
}

TEST_F(MessengerTest, PlacementOverPlayerAndSplash) {
    platform::ui::Twips::setLogicalDpi(96, 96);
    ScreenMode = 3;  // no pull back onto the screen: the raw placement is visible
    box().playerCorner = [] { return std::optional<QPointF>(QPointF(3000, 1500)); };
    double left = 0, top = 0;
    show("P001011", [&](Messenger& m) {
        left = m.Left();
        top = m.Top();
        m.MsgOK.Click();
    });
    EXPECT_NEAR(left, 3165, 15);
    EXPECT_NEAR(top, 6350, 15);

    // While the splash is up, the box is centred on it whatever the code says.
    Logo& splash = forms().logo();
    splash.setGeometry(100, 80, 400, 300);
    splash.show();
    show("P001011", [&](Messenger& m) {
        left = m.Left();
        top = m.Top();
        m.MsgOK.Click();
    });
    splash.hide();
    // Left and Top are the outer corner of a window (x(), y()); the widths are the inner ones.
    EXPECT_NEAR(left, splash.x() * 15 + (6000 - box().Width()) / 2, 15);
    EXPECT_NEAR(top, splash.y() * 15 + (4500 - box().Height()) / 2, 15);

    // Outside ScreenMode 3 the box is pulled back 200 twips inside the primary screen.
    ScreenMode = 2;
    box().playerCorner = [] { return std::optional<QPointF>(QPointF(-9000, -9000)); };
    show("P001011", [&](Messenger& m) {
        left = m.Left();
        top = m.Top();
        m.MsgOK.Click();
    });
    EXPECT_NEAR(left, 200, 15);
    EXPECT_NEAR(top, 200, 15);
    platform::ui::Twips::setLogicalDpi(std::nullopt, std::nullopt);
}

TEST_F(MessengerTest, RealWaitEndsWhenAnEventClosesTheBox) {
    // No test hook: the box waits in its own event loop until a queued click answers it.
    QTimer::singleShot(0, [this] { box().MsgNo.Click(); });
    MessageText = "Continue?";
    MessageCode = "0002122";
    box().MsgOn();
    EXPECT_EQ(MessageResult, 7);
    EXPECT_FALSE(box().isVisible());
}

TEST_F(MessengerTest, SecondBoxWhileOneIsOpenIsNotShown) {
    int inner = -1;
    QString innerCode;
    show("0002122", [&](Messenger& m) {
        MessageCode = "0001011";
        MessageText = "inner";
        m.MsgOn();
        inner = MessageResult;
        innerCode = MessageCode;
        MessageText = "Message";
        m.MsgYes.Click();
    });
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(innerCode, "1");
    EXPECT_EQ(MessageResult, 6);
}

TEST_F(MessengerTest, SizeAndSwapPanel) {
    box().Move(0, 0, 7000, 5000);
    box().DefSize();
    EXPECT_NEAR(box().Width(), 5050, 15);
    EXPECT_NEAR(box().Height(), 2200, 15);
    box().SwapOpt(2).setValue(true);
    box().SwapCheck.setValue(1);
    box().NumSwap.setValue(1);  // raises its click
    for (int i = 0; i <= 4; ++i) EXPECT_FALSE(box().SwapOpt(i).Value()) << i;
    EXPECT_EQ(box().SwapCheck.Value(), 0);
    box().SwapOpt(1).setValue(true);
    box().NumSwap.setValue(0);
    EXPECT_FALSE(box().SwapOpt(1).Value());
}

// A long text makes the box grow (wider, then higher, within the screen) so that the whole text
// shows without a scroll bar; the next short message gets the box's own size back. The box keeps
// its own size at every scale of the windows: at 100 % and at 175 % alike.
TEST_F(MessengerTest, TheBoxGrowsToALongTextWithinTheScreen) {
    QStringList parts;
    for (int i = 0; i < 30; ++i) parts << QStringLiteral("Line %1 of a long report that the caller must read whole.").arg(i);
    const QString longText = parts.join(QStringLiteral("\r\n"));
    QSizeF screen;
    ASSERT_TRUE(primaryScreenTwips(&screen));
    for (double scale : {1.0, 1.75}) {
        SCOPED_TRACE(scale);
        ScaleFactor = scale;
        bool scrolls = true;
        double width = 0, height = 0, left = 0, top = 0;
        show("0001011", [&](Messenger& m) {
            auto* edit = qobject_cast<QAbstractScrollArea*>(m.MsgLabel.widget());
            ASSERT_TRUE(edit);
            QApplication::processEvents();
            QApplication::processEvents();
            scrolls = edit->verticalScrollBar()->maximum() > 0;
            width = m.Width(), height = m.Height(), left = m.Left(), top = m.Top();
            EXPECT_GE(m.BFrame.Top() + m.BFrame.Height(), m.MsgLabel.Top() + m.MsgLabel.Height()) << "buttons beneath the text";
            m.MsgOK.Click();
        }, longText);
        EXPECT_GT(height, 2200);
        EXPECT_GE(width, 5050);
        EXPECT_GE(left, 0);
        EXPECT_GE(top, 0);
        EXPECT_LE(left + width, screen.width() + 15);
        EXPECT_LE(top + height, screen.height() + 15);
        // On a screen that holds it, nothing is left to scroll.
        if (height < screen.height() - 400) {
            EXPECT_FALSE(scrolls) << height << " of " << screen.height();
        }
        show("0001011", [&](Messenger& m) {
            width = m.Width(), height = m.Height();
            m.MsgOK.Click();
        }, QStringLiteral("Short."));
        EXPECT_NEAR(width, 5050, 15);
        EXPECT_NEAR(height, 2200, 15);
    }
    ScaleFactor = 1;
}

TEST(MessageScriptTest, AnswersFromTheListWithoutShowing) {
    forms().reset();
    MessageScript script({6, 1}, {"typed"});
    EXPECT_EQ(askMessage("First?", "0002122"), 6);
    EXPECT_TRUE(MessageCode.isEmpty());
    EXPECT_EQ(askMessage("Name?", "6008031", "x"), 1);
    EXPECT_EQ(MessageText, "typed");
    EXPECT_EQ(askMessage("Notice", ""), 0);  // the list is used up
    ASSERT_EQ(script.shown.size(), 3);
    EXPECT_EQ(script.shown[0].text, "First?");
    EXPECT_EQ(script.shown[2].code, "");
    EXPECT_FALSE(forms().messenger().isVisible());
    forms().reset();
}

}  // namespace
