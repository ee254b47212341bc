// The companion's vocabulary as tables of values: phrases by level filter, spoken words, the
// grammar and the alias checks.
#include "voice/Recognition.h"
#include "voice/Vocabulary.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using voice::CommandRow;
using voice::Phrase;

const QList<CommandRow> Rows = {
    {20, 1, "SQUARE THRU", "square thru", true, {"", "", "", "", "", ""}},
    {24, 1, "SQUARE THRU 4", "  square thru four ", true, {" box four ", "", "", "", "", ""}},
    {75, 2, "SPIN CHAIN THRU", "", false, {"spin chain", "chain thru", "", "", "", ""}},
    {301, 3, "CHASE RIGHT", "chase right", true, {}},
    {1100, 12, "ALL", "", true, {"", "", "", "", "", ""}},
    {1401, 14, "STOP LISTENING", "stop listening", true, {}},
    {1417, 14, "YES", "yes", true, {}},
    {90, 0, "LOST", "lost", true, {}},
};

TEST(VoiceVocabulary, PhrasesFollowTheFilter) {
    struct Case {
        QString filter;
        QList<Phrase> expected;
    };
    const Phrase sq{"square thru", 20, "square thru"}, sq4{"square thru four", 24, "square thru four"},
        box4{"box four", 24, "square thru four"}, spin{"spin chain", 75, "SPIN CHAIN THRU"},
        chain{"chain thru", 75, "SPIN CHAIN THRU"}, chase{"chase right", 301, "chase right"},
        all{"ALL", 1100, "ALL"}, stop{"stop listening", 1401, "stop listening"}, yes{"yes", 1417, "yes"};
    const Case cases[] = {
        // The main program at MS only: the calls of MS, actives, and the always-on commands.
        {voice::MenuFilter(false, "10000000001000"), {sq, sq4, box4, all, stop}},
        // MS, PLUS: the default name of 75 is off, only its aliases are spoken.
        {voice::MenuFilter(false, "11000000001000"), {sq, sq4, box4, spin, chain, all, stop}},
        // The editor: every level and the companion's own commands.
        {voice::MenuFilter(true, "10000000001000"), {sq, sq4, box4, spin, chain, chase, all, stop, yes}},
        // Empty levels: the always-on commands alone.
        {"", {stop}},
        {voice::MenuFilter(false, ""), {all, stop}},
    };
    for (const Case& c : cases) EXPECT_EQ(voice::VocabularyPhrases(Rows, c.filter), c.expected) << qPrintable(c.filter);
    EXPECT_EQ(voice::MenuFilter(false, "11110010001000"), "11110010001110");
    EXPECT_EQ(voice::MenuFilter(true, "11110010001000"), voice::EditorFilter);
}

TEST(VoiceVocabulary, SpokenWordsAndTheGrammar) {
    struct Case {
        QString phrase;
        QStringList words;
    };
    const Case cases[] = {
        {"Square Thru Four", {"square", "thru", "four"}},
        {"  right-and-left   grand ", {"right", "and", "left", "grand"}},
        {"don't stop", {"don't", "stop"}},
        {"1/2 tag", {}},             // a slash cannot be spoken
        {"heads <x> | sides", {}},   // nor grammar syntax
        {"a;b", {}},
        {"Grüß Gott", {"grüß", "gott"}},
        {"' -- '", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(voice::SpokenWords(c.phrase), c.words) << qPrintable(c.phrase);

    const QList<Phrase> phrases = {{"square thru four", 24, ""}, {"Square-Thru four", 99, ""},
                                   {"dosado", 30, ""},          {"swing your zorbl", 31, ""},
                                   {"1/2 tag", 32, ""},        {"heads", 1110, ""}};
    const voice::Grammar g = voice::BuildGrammar(phrases, [](const QString& w) { return w != "zorbl"; });
    EXPECT_EQ(g.jsgf, "#JSGF V1.0;\ngrammar velquorin;\npublic <command> = square thru four\n  | dosado\n  | heads;\n");
    EXPECT_EQ(voice::CommandFor(g, "square thru four"), 24) << "the first of two phrases spoken alike wins";
    EXPECT_EQ(voice::CommandFor(g, "SQUARE THRU FOUR"), 24);
    EXPECT_EQ(voice::CommandFor(g, "heads"), 1110);
    EXPECT_EQ(voice::CommandFor(g, "swing your zorbl"), 0);
    ASSERT_EQ(g.leftOut.size(), 2);
    EXPECT_EQ(g.leftOut[0], "'swing your zorbl' holds words the voice dictionary does not know: zorbl.");
    EXPECT_EQ(g.leftOut[1], "'1/2 tag' holds characters that cannot be spoken.");
    EXPECT_TRUE(voice::BuildGrammar({}, [](const QString&) { return true; }).empty());
}

TEST(VoiceVocabulary, AliasChecks) {
    const QStringList own = {"square thru four", "box four", ""};
    const QList<voice::UsedPhrase> others = {{"swing thru", "swing thru"}, {"ocean", "pass the ocean"}};
    const QStringList patter = {"Hey Hey", ""};
    auto knows = [](const QString& w) { return w != "zorbl"; };
    struct Case {
        QString alias, problem;
    };
    const Case cases[] = {
        {"go", "A command must have at least 3 characters."},
        {"  go  ", "A command must have at least 3 characters."},
        {QString(51, 'a'), "A command can have at most 50 characters."},
        {"Square Thru Four", "'Square Thru Four' already exists in this command."},
        {"BOX FOUR", "'BOX FOUR' already exists in this command."},
        {"hey hey", "'hey hey' already exists as patter."},
        {"Ocean", "'Ocean' already exists in pass the ocean"},
        {"swing <thru>", "'swing <thru>' may hold only letters, digits, blanks, apostrophes and hyphens."},
        {"zorbl now", "'zorbl now' holds words the voice dictionary does not know: zorbl."},
        {"four square", ""},
        {QString(50, 'a').replace(10, 1, ' '), ""},  // exactly 50 characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(voice::AliasProblem(c.alias, own, others, patter, knows), c.problem) << qPrintable(c.alias);
}

// Every spoken name of the shipped calls and commands, A1 and A2 included, is made of words the real
// recogniser's dictionary knows, so that none of them is left out of the vocabulary (and the
// companion does not start with a list of the words it does not know).
TEST(VoiceVocabulary, EveryShippedSpokenNameIsInTheDictionary) {
    QString error;
    std::unique_ptr<voice::Recogniser> recogniser = voice::MakeSphinxRecogniser(&error);
    ASSERT_TRUE(recogniser) << qPrintable(error);
    QFile file(QStringLiteral(VQ_SOURCE_DATA_DIR) + "/rows/Calls.tsv");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList head = lines.first().split(u'\t');
    const int group = int(head.indexOf("CGroup")), spoken = int(head.indexOf("Spk")), name = int(head.indexOf("Name"));
    ASSERT_GE(group, 0);
    ASSERT_GE(spoken, 0);
    int checked = 0;
    for (const QString& line : lines.mid(1)) {
        const QStringList f = line.split(u'\t');
        if (line.startsWith(u'#') || f.size() <= spoken || f[spoken].trimmed().isEmpty()) continue;
        if (f[group] == "3" || f[group] == "4") ++checked;
        for (const QString& word : f[spoken].split(u' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(recogniser->knows(word)) << qPrintable(f[name]) << ": " << qPrintable(word);
    }
    EXPECT_GE(checked, 69);
}

// The recogniser starts with the words it needs only; any other word of the English dictionary is
// known when asked (an alias being typed), whether its grammar holds it yet or not, with the same
// answer before and after; a grammar with such words is taken, and the words of square dancing
// the dictionary lacks are known as before.
TEST(VoiceVocabulary, WordsOutsideTheVocabularyAreKnownFromTheDictionary) {
    QString error;
    std::unique_ptr<voice::Recogniser> recogniser = voice::MakeSphinxRecogniser(&error);
    ASSERT_TRUE(recogniser) << qPrintable(error);
    const auto knows = [&](const QString& w) { return recogniser->knows(w); };
    struct Case {
        const char* word;
        bool known;
    };
    const Case cases[] = {{"lighthouse", true}, {"zebra", true}, {"o'clock", true}, {"flutterwheel", true},
                          {"dosado", true},     {"zorbl", false}, {"to(2)", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(recogniser->knows(QString::fromLatin1(c.word)), c.known) << c.word;
    const voice::Grammar g =
        voice::BuildGrammar({{"lighthouse zebra", 7, {}}, {"zorbl now", 8, {}}, {"square thru four", 9, {}}}, knows);
    EXPECT_EQ(g.commands.value("lighthouse zebra"), 7);
    EXPECT_EQ(g.commands.value("zorbl now"), 0);
    ASSERT_TRUE(recogniser->setGrammar(g.jsgf, &error)) << qPrintable(error);
    for (const Case& c : cases) EXPECT_EQ(recogniser->knows(QString::fromLatin1(c.word)), c.known) << c.word << " after";
}

}  // namespace
