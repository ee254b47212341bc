// Every help a control opens exists: each window of the program is opened, every control that
// offers help ("?", a caption or tip that says help) is clicked, and so are the menus' help
// items, and the help viewer must then show a topic of the shipped help rows - never the
// fall-back that stands in for a missing one.
#include "tests/startup/EveryWindow.h"
#include "tests/startup/StartupSupport.h"

#include "platform/ui/Controls.h"
#include "shell/HelpFrame.h"
#include "tests/common/UserInput.h"

#include <QCoreApplication>
#include <QFile>

#include <map>
#include <set>

namespace {

using platform::ui::Control;

// The shipped topics: id -> title.
std::map<int, QString> shippedTopics() {
    std::map<int, QString> out;
    QFile f(sourceDataDir() + "/rows/Help.tsv");
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cols = lines[i].split(u'\t');
        bool number = false;
        const int id = cols.value(0).toInt(&number);
        if (number) out[id] = cols.value(1);
    }
    return out;
}

QString captionOf(const Control& c) {
    if (auto* l = dynamic_cast<const platform::ui::Label*>(&c)) return l->Caption();
    if (auto* b = dynamic_cast<const platform::ui::CommandButton*>(&c)) return b->Caption();
    return {};
}

// A label or command button that offers help: "?", or a short caption or a tool tip that speaks
// of help (a note that mentions help is no control of it).
bool offersHelp(const Control& c) {
    if (!dynamic_cast<const platform::ui::Label*>(&c) && !dynamic_cast<const platform::ui::CommandButton*>(&c))
        return false;
    const QString caption = captionOf(c).trimmed();
    if (caption == QLatin1String("?")) return true;
    if (caption.size() > 12) return false;
    return caption.contains(QLatin1String("help"), Qt::CaseInsensitive) ||
           c.ToolTipText().contains(QLatin1String("help"), Qt::CaseInsensitive);
}

class HelpControls : public RunningTest {
protected:
    // The topic the viewer shows after `open` ran: the id of the selected row of its list. The
    // viewer stands on `Prime` before, a topic no control opens: a missing topic leaves it there.
    static constexpr int Prime = 953;
    int topicAfter(const std::function<void()>& open) {
        HelpFrame& help = forms().helpFrame();
        help.ShowHelp(Prime);
        open();
        QCoreApplication::processEvents();
        const int row = help.HList.ListIndex();
        if (!help.isVisible() || row < 0) return -1;
        if (help.HTitle.Caption().trimmed().isEmpty() || help.HText.Text().trimmed().isEmpty()) return -2;
        return int(help.HList.ItemData(row));
    }
    void expectShipped(int topic, const QString& what) {
        EXPECT_NE(topic, Prime) << qPrintable(what) << " opened a topic that does not exist";
        EXPECT_TRUE(topics.count(topic)) << qPrintable(what) << " shows " << topic;
        if (topic >= 0) shown.insert(topic);
    }
    const std::map<int, QString> topics = shippedTopics();
    std::set<int> shown;
};

TEST_F(HelpControls, EveryHelpAControlOpensExists) {
    ASSERT_TRUE(topics.count(Prime));
    MainFrame& frame = forms().mainFrame();
    int clicked = 0;
    QStringList windows;
    const QStringList missing = visitEveryWindow([&](platform::ui::Form& w, const QString& name) {
        windows << name;
        if (&w == &forms().helpFrame()) return;   // the help viewer's own controls show what it holds
        for (Control* c : w.controls()) {
            if (!offersHelp(*c)) continue;
            bool done = false;
            const int topic = topicAfter([&] { done = userinput::Click(*c); });
            if (!done) continue;   // hidden or greyed in this state of the window
            ++clicked;
            expectShipped(topic, QStringLiteral("%1: \"%2\" at %3,%4")
                                     .arg(name, captionOf(*c))
                                     .arg(c->Left())
                                     .arg(c->Top()));
        }
        // The menu's Full Help opens the topic of the window shown.
        expectShipped(topicAfter([&] { frame.MenFullHelp.Click(); }), name + ": Full Help");
    });
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(", "));
    for (platform::ui::Menu* m : {&frame.MenVoiceHelp, &frame.MenNetWhat})
        expectShipped(topicAfter([&] { m->Click(); }), m->Caption());
    // The touch floor's "?" pair, the collection player's Help, the call editor's "?" and the
    // formation editor's three were among them; Full Help without a floor shown opens topic 0.
    EXPECT_GE(clicked, 20) << qPrintable(windows.join(", "));
    for (int topic : {0, 110, 130, 800, 730, 740, 750, 510, 520, 530, 182, 320, 900, 100, 210, 410, 610, 710})
        EXPECT_TRUE(shown.count(topic)) << "no control opened topic " << topic;
}

// The fall-back topic is a topic of its own (the touch floor's options panel) that sends the
// caller on to the list; no topic is called "not found".
TEST(ShippedHelpRows, NoTopicIsNamedNotFound) {
    for (const auto& [id, title] : shippedTopics())
        EXPECT_FALSE(title.contains(QLatin1String("NOT FOUND"), Qt::CaseInsensitive)) << id;
}

}  // namespace
