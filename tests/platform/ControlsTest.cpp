// The controls of the ui kit: the window's control list, control arrays, events with their
// arguments, values raising Click, text boxes, scroll bars, picture drawing and menus.
#include "platform/ui/Controls.h"
#include "platform/ui/PaintedLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QToolTip>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using namespace platform::ui;

namespace {
struct Dpi96 {
    Dpi96() { Twips::setLogicalDpi(96, 96); }
    ~Dpi96() { Twips::setLogicalDpi(std::nullopt, std::nullopt); }
};

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), mods);
    QApplication::sendEvent(w, &e);
}

bool key(QWidget* w, int qtKey, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

// Reaches the colour rule of a disabled control.
struct ControlProbe : Label {
    static QColor greyed(const QColor& fore, const QColor& back) { return disabledText(fore, back); }
};

// A small window as later windows are written.
class SampleWindow : public Form {
public:
    SampleWindow() {
        for (int i : {3, 0, 1}) CmdLab(i).setCaption(QString("cmd %1").arg(i));
        CmdLab.on(&Label::onClick, [this](int i) { clicked << i; });
    }
    Label ModNameLab{*this};
    ControlArray<Label> CmdLab{*this};
    Frame OptFrame{*this};
    CheckBox Chk{OptFrame};
    platform::Timer SysTimer{*this};
    QList<int> clicked;
};
}  // namespace

TEST(Form, ListsControlsInDeclarationOrderWithArraysByIndex) {
    SampleWindow w;
    w.CmdLab(2);  // created later, still listed between 1 and 3
    const auto list = w.controls();
    const std::vector<Control*> expected = {&w.ModNameLab, &w.CmdLab(0), &w.CmdLab(1),
                                            &w.CmdLab(2),  &w.CmdLab(3), &w.OptFrame,
                                            &w.Chk,        &w.SysTimer};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(w.CmdLab(3).Index(), 3);
    EXPECT_EQ(w.ModNameLab.Index(), -1);
    w.CmdLab.Unload(1);
    EXPECT_EQ(w.controls().size(), expected.size() - 1);
    EXPECT_EQ(w.CmdLab.LBound(), 0);
    EXPECT_EQ(w.CmdLab.UBound(), 3);
}

TEST(ControlArray, WiredHandlersReachEveryMemberWithItsIndex) {
    Dpi96 dpi;
    SampleWindow w;
    w.CmdLab(7).Move(0, 0, 1500, 300);  // made after wiring
    for (int i : {0, 7, 3}) {
        QWidget* lab = w.CmdLab(i).widget();
        mouse(lab, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
        mouse(lab, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
    }
    EXPECT_EQ(w.clicked, QList<int>({0, 7, 3}));
}

TEST(Label, MouseEventsCarryButtonShiftAndTwips) {
    Dpi96 dpi;
    Form form;
    Label lab{form};
    lab.Move(0, 0, 3000, 600);
    QList<QList<double>> downs;
    int clicks = 0, doubles = 0;
    lab.onMouseDown = [&](int b, int s, double x, double y) { downs.append({double(b), double(s), x, y}); };
    lab.onClick = [&] { ++clicks; };
    lab.onDblClick = [&] { ++doubles; };
    int formDowns = 0;
    form.onMouseDown = [&](int, int, double, double) { ++formDowns; };

    mouse(lab.widget(), QEvent::MouseButtonPress, {10, 4}, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    mouse(lab.widget(), QEvent::MouseButtonRelease, {10, 4}, Qt::RightButton);
    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs[0], QList<double>({2, 3, 150, 60}));
    EXPECT_EQ(clicks, 0);  // only the left button clicks
    EXPECT_EQ(formDowns, 0);  // the window beneath does not see the label's mouse

    // press, release, double click, release: one Click and one DblClick
    mouse(lab.widget(), QEvent::MouseButtonPress, {10, 4}, Qt::LeftButton);
    mouse(lab.widget(), QEvent::MouseButtonRelease, {10, 4}, Qt::LeftButton);
    mouse(lab.widget(), QEvent::MouseButtonDblClick, {10, 4}, Qt::LeftButton);
    mouse(lab.widget(), QEvent::MouseButtonRelease, {10, 4}, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);

    // released outside the label: no click; disabled: nothing at all
    mouse(lab.widget(), QEvent::MouseButtonPress, {10, 4}, Qt::LeftButton);
    mouse(lab.widget(), QEvent::MouseButtonRelease, {500, 4}, Qt::LeftButton);
    lab.setEnabled(false);
    mouse(lab.widget(), QEvent::MouseButtonPress, {10, 4}, Qt::LeftButton);
    mouse(lab.widget(), QEvent::MouseButtonRelease, {10, 4}, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(Control, CommonPropertiesReachTheWidget) {
    Form form;
    Label lab{form};
    lab.setCaption("ROLL");
    lab.setBackColor(0xCFB070);
    lab.setForeColor(0x0000FF);
    lab.setToolTipText("tip");
    lab.setTag("12");
    lab.setFontSize(14);
    lab.setFontBold(true);
    lab.setVisible(false);
    EXPECT_EQ(lab.widget()->palette().color(QPalette::Window), QColor(0x70, 0xB0, 0xCF));
    EXPECT_EQ(lab.widget()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(lab.widget()->autoFillBackground());
    lab.setBackStyle(0);
    EXPECT_FALSE(lab.widget()->autoFillBackground());
    EXPECT_EQ(lab.widget()->toolTip(), "tip");
    EXPECT_EQ(lab.Tag(), "12");
    EXPECT_DOUBLE_EQ(lab.FontSize(), 14);
    EXPECT_DOUBLE_EQ(lab.widget()->font().pointSizeF(), 14);
    EXPECT_TRUE(lab.widget()->font().bold());
    EXPECT_FALSE(lab.Visible());
    EXPECT_TRUE(lab.widget()->isHidden());
    lab.setFontSize(0);  // refused
    EXPECT_DOUBLE_EQ(lab.FontSize(), 14);
}

namespace {
// Counts the palette changes a widget receives.
struct PaletteChanges : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::PaletteChange) ++count;
        return false;
    }
};
}  // namespace

// The availability pass colours every label after every call: a colour that does not change
// leaves the widget's palette alone, a changed one reaches it at once.
TEST(Control, UnchangedColoursLeaveThePaletteAlone) {
    PaletteChanges changes;
    Form form;
    Label lab{form};
    lab.setBackColor(0xFFFFFF);
    lab.widget()->installEventFilter(&changes);
    for (int pass = 0; pass < 3; ++pass) {
        lab.setBackStyle(1);
        lab.setBackColor(0xFFFFFF);
        lab.setForeColor(lab.ForeColor());
    }
    EXPECT_EQ(changes.count, 0);
    lab.setBackColor(0xE7CCCD);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(lab.widget()->palette().color(QPalette::Window), QColor(0xCD, 0xCC, 0xE7));
    lab.setBackStyle(0);
    EXPECT_FALSE(lab.widget()->autoFillBackground());
    EXPECT_EQ(changes.count, 1);
}

// A label that paints its own background (the call labels) looks exactly as one whose colour
// goes through its palette, in every state the passes and the window give it, and a colour change
// sets no palette on it.
TEST(Control, ALabelPaintingItsBackgroundLooksAsOneWithAPalette) {
    PaletteChanges changes;
    Form plainWindow, paintedWindow;
    Label plain{plainWindow}, painted{paintedWindow};
    PaintBackgroundItself(painted);
    for (Form* w : {&plainWindow, &paintedWindow}) {
        w->resize(160, 40);
        w->setBackColor(0xC0C0C0);
    }
    for (Label* l : {&plain, &painted}) {
        l->Move(150, 150, 1500, 300);
        l->setCaption("SQ THRU 4");
        l->setBorderStyle(1);
        l->setFontSize(7);
        l->setBackStyle(0);
        l->setBackColor(0xFFFFFF);
    }
    painted.widget()->installEventFilter(&changes);
    const struct Step {
        const char* what;
        std::function<void(Label&)> change;
        bool colourOnly;   // a step the passes make after a call: no palette may be set
    } steps[] = {
        {"transparent white", [](Label&) {}, true},
        {"opaque", [](Label& l) { l.setBackStyle(1); }, true},
        {"not for the actives", [](Label& l) { l.setBackColor(0xE7CCCD); }, true},
        {"running", [](Label& l) { l.setBackColor(0xFFC4F0); }, true},
        {"callable", [](Label& l) { l.setBackColor(0xFFFFFF); }, true},
        {"transparent again", [](Label& l) { l.setBackStyle(0); }, true},
        {"opaque, queued", [](Label& l) { l.setBackStyle(1); l.setBackColor(0xC0F0FF); }, true},
        {"disabled", [](Label& l) { l.setEnabled(false); }, false},
        {"disabled, not for the actives", [](Label& l) { l.setBackColor(0xE7CCCD); }, false},
        {"enabled", [](Label& l) { l.setEnabled(true); }, true},
        {"red text", [](Label& l) { l.setForeColor(0x0000FF); }, false},
        {"red text on white", [](Label& l) { l.setBackColor(0xFFFFFF); }, true},
        {"its panel disabled", [](Label& l) { l.widget()->parentWidget()->setEnabled(false); }, false},
        {"its panel enabled", [](Label& l) { l.widget()->parentWidget()->setEnabled(true); }, true},
    };
    for (const Step& step : steps) {
        const int before = changes.count;
        step.change(plain);
        step.change(painted);
        EXPECT_EQ(painted.BackColor(), plain.BackColor()) << step.what;
        EXPECT_EQ(paintedWindow.grab().toImage(), plainWindow.grab().toImage()) << step.what;
        if (step.colourOnly) {
            EXPECT_EQ(changes.count, before) << step.what << ": no palette set";
        }
    }
}

// A disabled control looks greyed: what is drawn of a disabled label, command button, check box and
// option button differs from the same control enabled, and its text is lighter than enabled text.
TEST(Control, DisabledControlsLookGreyed) {
    Form window;
    window.resize(400, 200);
    Label label(window);
    CommandButton button(window);
    CheckBox box(window);
    OptionButton option(window);
    label.setCaption("MARK");
    label.setBackColor(0xFFFFFF);
    button.setCaption("OK");
    box.setCaption("WIDE");
    option.setCaption("FULL NAME");
    Control* controls[] = {&label, &button, &box, &option};
    double top = 0;
    for (Control* c : controls) {
        c->Move(0, top, 1800, 300);
        top += 400;
    }
    window.show();
    // The darkest pixel drawn: the text's colour where it is solid.
    auto darkest = [](const QImage& img) {
        int least = 255 * 3;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor p = img.pixelColor(x, y);
                least = std::min(least, p.red() + p.green() + p.blue());
            }
        return least;
    };
    for (Control* c : controls) {
        // The frame of the label is the same either way; only the text tells.
        const QImage on = c->widget()->grab().toImage();
        c->setEnabled(false);
        const QImage off = c->widget()->grab().toImage();
        c->setEnabled(true);
        EXPECT_NE(on, off) << c->widget()->metaObject()->className();
        if (c == &label) {
            EXPECT_GT(darkest(off), darkest(on) + 150) << "greyed text is lighter";
        }
    }
    // The greyed text colour stands off any background.
    for (QColor back : {QColor(Qt::white), QColor(0xF0, 0xF0, 0xF0), QColor(0x40, 0x40, 0x40)})
        for (QColor fore : {QColor(Qt::black), QColor(Qt::white)}) {
            const QColor grey = ControlProbe::greyed(fore, back);
            EXPECT_NE(grey, fore);
            EXPECT_GE(std::abs(grey.lightness() - back.lightness()), 40) << qPrintable(back.name() + fore.name());
        }
}

TEST(CheckBox, ValueInCodeRaisesClickAndUserClicksSkipGrey) {
    Form form;
    CheckBox chk{form};
    QList<int> seen;
    chk.onClick = [&] { seen << chk.Value(); };
    chk.setValue(1);
    chk.setValue(1);  // no change, no click
    chk.setValue(2);
    chk.setValue(9);  // clamped to 2: no change
    EXPECT_EQ(seen, QList<int>({1, 2}));
    static_cast<QAbstractButton*>(chk.widget())->click();  // greyed -> unchecked
    static_cast<QAbstractButton*>(chk.widget())->click();  // -> checked
    EXPECT_EQ(seen, QList<int>({1, 2, 0, 1}));
}

TEST(OptionButton, OneOfAGroupAndClickWhenChosen) {
    Form form;
    OptionButton a{form}, b{form};
    Frame other{form};
    OptionButton c{other};
    QStringList log;
    a.onClick = [&] { log << "a"; };
    b.onClick = [&] { log << "b"; };
    a.setValue(true);
    c.setValue(true);  // another container: its own group
    b.setValue(true);
    EXPECT_FALSE(a.Value());
    EXPECT_TRUE(b.Value());
    EXPECT_TRUE(c.Value());
    b.setValue(false);  // the system may clear the chosen one
    EXPECT_FALSE(b.Value());
    EXPECT_EQ(log, QStringList({"a", "b"}));
}

TEST(TextBox, MaxLengthSelectionAndKeys) {
    Form form;
    TextBox box{form};
    int changes = 0;
    box.onChange = [&] { ++changes; };
    box.setMaxLength(5);
    box.setText("SQUARE THRU");
    EXPECT_EQ(box.Text(), "SQUAR");
    EXPECT_EQ(changes, 1);
    box.setSelStart(1);
    box.setSelLength(3);
    EXPECT_EQ(box.SelText(), "QUA");
    box.setSelLength(99);  // clamped to the end
    EXPECT_EQ(box.SelLength(), 4);

    // KeyPress: 0 swallows, another code types that character instead
    box.setText("");
    box.onKeyPress = [](int& ascii) {
        if (ascii == '!') ascii = 0;
        else if (ascii >= 'a' && ascii <= 'z') ascii -= 32;
    };
    int lastKeyDown = 0;
    box.onKeyDown = [&](int& code, int shift) { lastKeyDown = code; };
    key(box.widget(), Qt::Key_A, "a");
    key(box.widget(), Qt::Key_Exclam, "!");
    key(box.widget(), Qt::Key_B, "B");
    EXPECT_EQ(box.Text(), "AB");
    EXPECT_EQ(lastKeyDown, 'B');
    key(box.widget(), Qt::Key_Return, "\r");
    EXPECT_EQ(lastKeyDown, 13);

    box.setLocked(true);
    key(box.widget(), Qt::Key_C, "c");
    EXPECT_EQ(box.Text(), "AB");
}

TEST(TextBox, MultiLineKeepsItsLimitToo) {
    Form form;
    TextBox box{form, true};
    EXPECT_TRUE(box.MultiLine());
    box.setMaxLength(4);
    box.setText("line\nnext");
    EXPECT_EQ(box.Text(), "line");
}

TEST(Form, KeyPreviewLetsTheWindowSeeKeysFirst) {
    Form form;
    TextBox box{form};
    QList<int> order;
    form.onKeyPress = [&](int& a) {
        order << 1;
        if (a == 'x') a = 0;
    };
    box.onKeyPress = [&](int&) { order << 2; };
    key(box.widget(), Qt::Key_A, "a");
    EXPECT_EQ(order, QList<int>({2}));
    form.KeyPreview = true;
    key(box.widget(), Qt::Key_A, "a");
    key(box.widget(), Qt::Key_X, "x");  // swallowed by the window
    EXPECT_EQ(order, QList<int>({2, 1, 2, 1}));
    EXPECT_EQ(box.Text(), "aa");
}

TEST(ScrollBar, RangeValueAndChange) {
    Form form;
    HScrollBar bar{form};
    int changes = 0;
    bar.onChange = [&] { ++changes; };
    bar.setMin(40);
    bar.setMax(200);
    bar.setSmallChange(5);
    bar.setLargeChange(20);
    EXPECT_EQ(bar.Value(), 40);  // the range pulled the value up: that was a change too
    changes = 0;
    bar.setValue(120);
    EXPECT_EQ(bar.Value(), 120);
    bar.setValue(1000);
    EXPECT_EQ(bar.Value(), 200);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(bar.SmallChange(), 5);
    EXPECT_EQ(bar.FontSize(), 0.0);

    VScrollBar down{form};  // Min above Max: the bar runs the other way
    down.setMin(100);
    down.setMax(0);
    down.setValue(30);
    EXPECT_EQ(down.Value(), 30);
    down.setValue(-5);
    EXPECT_EQ(down.Value(), 0);
}

TEST(PictureBox, DrawsIntoItsBufferInTwips) {
    Dpi96 dpi;
    Form form;
    PictureBox pic{form};
    pic.Move(0, 0, 1500, 1500);  // 100 x 100 pixels
    pic.setBackColor(0xFFFFFF);
    pic.Cls();
    EXPECT_EQ(pic.Image().size(), QSize(100, 100));
    EXPECT_EQ(pic.Point(750, 750), 0xFFFFFF);

    pic.LineBox(150, 150, 450, 450, 0x0000FF, true);  // red box, pixels 10..30
    EXPECT_EQ(pic.Point(300, 300), 0x0000FF);
    pic.setFillStyle(0);
    pic.setFillColor(0x00FF00);
    pic.Circle(1050, 1050, 225, 0);  // green disc round pixel 70,70
    EXPECT_EQ(pic.Point(1050, 1050), 0x00FF00);
    pic.PSet(15, 1350, 0xFF0000);
    EXPECT_EQ(pic.Point(15, 1350), 0xFF0000);
    pic.Line(0, 1200, 1485, 1200, 0x123456);
    EXPECT_EQ(pic.Point(750, 1200), 0x123456);
    EXPECT_DOUBLE_EQ(pic.CurrentX(), 1485);
    EXPECT_EQ(pic.Point(-15, 0), -1);

    QImage src(20, 20, QImage::Format_RGB32);
    src.fill(QColor(0, 0, 128));
    pic.PaintPicture(src, 900, 0, 300, 300);
    EXPECT_EQ(pic.Point(1000, 100), 0x800000);

    pic.Cls();
    EXPECT_EQ(pic.Point(300, 300), 0xFFFFFF);
    EXPECT_DOUBLE_EQ(pic.CurrentX(), 0);

    // Growing keeps what is drawn.
    pic.PSet(15, 15, 0);
    pic.setWidth(3000);
    EXPECT_EQ(pic.Image().width(), 200);
    EXPECT_EQ(pic.Point(15, 15), 0);
}

TEST(Shape, PaintsItsOutlineAndFill) {
    Dpi96 dpi;
    Form form;
    Shape frame{form};
    frame.Move(0, 0, 600, 300);
    frame.setBorderColor(0x0000FF);
    frame.setBorderWidth(3);
    frame.setFillStyle(0);
    frame.setFillColor(0x00FF00);
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    frame.paint(p, QRect(0, 0, 40, 20));
    p.end();
    EXPECT_EQ(fromQColor(img.pixelColor(1, 10)), 0x0000FFu);
    EXPECT_EQ(fromQColor(img.pixelColor(20, 10)), 0x00FF00u);
    EXPECT_TRUE(frame.widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(Menu, ItemsClickAndTickOnlyByCode) {
    QMainWindow window;
    Menu MenView{window, "View"};
    Menu MenScale100{MenView, "100%"};
    Menu MenSep{MenView, "-"};
    Menu MenScale125{MenView, "125%"};
    int clicks = 0;
    MenScale125.onClick = [&] { ++clicks; };
    MenScale100.setChecked(true);
    EXPECT_TRUE(MenScale100.action()->isChecked());
    EXPECT_TRUE(MenSep.action()->isSeparator());

    MenScale125.action()->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(MenScale125.Checked());
    MenScale100.action()->trigger();  // choosing a ticked item does not untick it
    EXPECT_TRUE(MenScale100.action()->isChecked());

    MenScale125.setEnabled(false);
    MenScale125.Click();
    EXPECT_EQ(clicks, 1);
    MenScale125.setVisible(false);
    EXPECT_FALSE(MenScale125.action()->isVisible());
    EXPECT_EQ(window.menuBar()->actions().size(), 1);
}

TEST(Keys, CodesFollowTheVirtualKeyNumbers) {
    struct Case { int qt; bool keypad; int code; };
    for (const Case& c : {Case{Qt::Key_A, false, 65}, Case{Qt::Key_Z, false, 90},
                          Case{Qt::Key_5, false, 53}, Case{Qt::Key_5, true, 101},
                          Case{Qt::Key_Return, false, 13}, Case{Qt::Key_Enter, true, 13},
                          Case{Qt::Key_Escape, false, 27}, Case{Qt::Key_F1, false, 112},
                          Case{Qt::Key_F12, false, 123}, Case{Qt::Key_Left, false, 37},
                          Case{Qt::Key_Delete, false, 46}, Case{Qt::Key_Shift, false, 16},
                          Case{Qt::Key_QuoteLeft, false, 192}, Case{Qt::Key_unknown, false, 0}}) {
        EXPECT_EQ(keyCodeFromQt(c.qt, c.keypad), c.code) << c.qt;
    }
    EXPECT_EQ(shiftFromQt(Qt::ShiftModifier | Qt::AltModifier), 5);
}

// Controls take their window's face at 8.25 points; a family named explicitly wins while it is
// installed, and a missing one falls back to the face's own family.
TEST(Type, ControlsTakeTheirWindowsFaceAndNamedFamiliesWhenInstalled) {
    ASSERT_TRUE(type::installed(TypeFace::Regular)) << "fonts-liberation is missing (scripts/setup)";
    ASSERT_TRUE(type::installed(TypeFace::Narrow)) << "fonts-liberation is missing (scripts/setup)";
    Form plain;
    Form dense(nullptr, TypeFace::Narrow);
    Label a{plain};
    Label b{dense};
    struct Case {
        const char* name;
        Label& label;
        QString setFamily;   // empty: none set
        QString expected;
    };
    const Case cases[] = {
        {"regular window", a, {}, "Liberation Sans"},
        {"narrow window", b, {}, "Liberation Sans Narrow"},
        {"named and installed", b, "DejaVu Sans", "DejaVu Sans"},
        {"named but missing", a, "No Such Family 123", "Liberation Sans"},
    };
    for (const Case& c : cases) {
        if (!c.setFamily.isEmpty()) c.label.setFontName(c.setFamily);
        EXPECT_EQ(QFontInfo(c.label.widget()->font()).family(), c.expected) << c.name;
        EXPECT_DOUBLE_EQ(c.label.FontSize(), type::DefaultPoints) << c.name;
    }
    // The narrow face is what makes the dense panels fit: the same caption takes less room.
    EXPECT_LT(Label{dense}.TextWidth("EIGHT CHAIN THRU") * 1.1, Label{plain}.TextWidth("EIGHT CHAIN THRU"));
    // Each face falls back to a condensed sans and then the desktop's sans.
    for (TypeFace face : {TypeFace::Regular, TypeFace::Narrow})
        EXPECT_EQ(type::families(face).mid(1), QStringList({"DejaVu Sans Condensed", "Sans Serif"}));
}

// A label that cannot show its caption whole (a long routine name) shows it as its tool tip,
// unless the label has a tip of its own.
TEST(Label, CaptionCutOffShowsWholeAsToolTip) {
    Twips::setLogicalDpi(96, 96);
    Form form;
    form.Move(0, 0, 6000, 3000);
    Label name{form};
    name.Move(90, 90, 1200, 210);
    form.show();
    QApplication::processEvents();
    const QString longName = "EQUIV: TRADE, CTRS TRADE = SWING THRU";
    struct Case {
        QString caption, ownTip, expected;
    };
    const Case cases[] = {
        {longName, {}, longName},
        {"ZOOM", {}, {}},
        {longName, "ROUTINE NAME", "ROUTINE NAME"},
    };
    for (const Case& c : cases) {
        name.setCaption(c.caption);
        name.setToolTipText(c.ownTip);
        const QPoint at = name.widget()->rect().center();
        QToolTip::showText(name.widget()->mapToGlobal(at), "-");   // a tip that no label shows
        QHelpEvent help(QEvent::ToolTip, at, name.widget()->mapToGlobal(at));
        QApplication::sendEvent(name.widget(), &help);
        const QString shown = QToolTip::text() == "-" ? QString() : QToolTip::text();
        EXPECT_EQ(shown, c.expected) << qPrintable(c.caption);
    }
    QToolTip::hideText();
    Twips::setLogicalDpi(std::nullopt, std::nullopt);
}
