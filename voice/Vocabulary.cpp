#include "voice/Vocabulary.h"

#include <QRegularExpression>
#include <QSet>

namespace voice {

bool AlwaysInVocabulary(int callId) { return (callId >= 1401 && callId <= 1406) || callId == 1452 || callId == 1453; }

QString MenuFilter(bool editorOpen, const QString& programLevels) {
    if (editorOpen) return EditorFilter;
    return programLevels.left(8).leftJustified(8, '0') + "001110";
}

bool FilterWants(const QString& filter, int group) {
    return group >= 1 && group <= filter.size() && filter.at(group - 1) == '1';
}

QString DefaultPhrase(const CommandRow& row) {
    const QString spk = row.spk.trimmed();
    return spk.isEmpty() ? row.name.trimmed() : spk;
}

QList<Phrase> VocabularyPhrases(const QList<CommandRow>& rows, const QString& filter) {
    QList<Phrase> out;
    for (const CommandRow& row : rows) {
        if (!FilterWants(filter, row.group) && !AlwaysInVocabulary(row.callId)) continue;
        const QString description = DefaultPhrase(row);
        if (row.spkCheck && !description.isEmpty()) out.append({description, row.callId, description});
        for (const QString& alias : row.aliases) {
            const QString a = alias.trimmed();
            if (!a.isEmpty()) out.append({a, row.callId, description});
        }
    }
    return out;
}

QStringList SpokenWords(const QString& phrase) {
    static const QRegularExpression allowed(QStringLiteral("^[\\p{L}\\p{N}' \\-]*$"));
    static const QRegularExpression separators(QStringLiteral("[ \\-]+"));
    if (!allowed.match(phrase).hasMatch()) return {};
    QStringList words = phrase.toLower().split(separators, Qt::SkipEmptyParts);
    // A word of apostrophes alone says nothing.
    words.removeIf([](const QString& w) { return w.count('\'') == w.size(); });
    return words;
}

namespace {
// Everyday words of the talk around a square, none of them so short that it fits any sound. An
// utterance made of them is talk, not a command: the recogniser hears it as these words and no
// command carries them, so nothing is done.
constexpr const char* TalkWords[] = {
    "your", "going", "come", "let's", "there", "here", "now", "then", "when", "where", "why",
    "who", "how", "all", "some", "more", "time", "please", "sit", "down", "thank", "thanks",
    "very", "much", "hear", "back", "break", "drink", "wants", "lovely", "tip", "smile",
    "everybody", "music", "up", "little", "ready", "well", "good", "great", "nice", "again", "hey",
    "hello", "listen", "watch", "wait", "hold", "try", "other", "think", "know", "see", "say",
    "said", "make", "made", "love", "feel", "folks", "friends", "floor", "dance", "dancing",
    "dancers", "caller", "song", "minute", "minutes", "water", "coffee", "tea", "chair", "chairs",
    "room", "door", "light", "lights", "loud", "quiet", "sound", "slow", "slower", "fast",
    "faster", "big", "small", "thing", "things", "really", "maybe", "sure", "course", "everyone",
    "anyone", "someone", "nobody", "together", "about", "over", "under", "into", "than", "also",
    "still", "even", "never", "always", "often", "sometimes", "today", "tonight", "tomorrow",
    "evening", "night", "morning", "week",
};
}  // namespace

Grammar BuildGrammar(const QList<Phrase>& phrases, const KnowsWord& knows) {
    Grammar g;
    QStringList alternatives;
    for (const Phrase& p : phrases) {
        const QStringList words = SpokenWords(p.text);
        if (words.isEmpty()) {
            g.leftOut << "'" + p.text + "' holds characters that cannot be spoken.";
            continue;
        }
        QStringList unknown;
        for (const QString& w : words)
            if (!knows(w)) unknown << w;
        if (!unknown.isEmpty()) {
            g.leftOut << "'" + p.text + "' holds words the voice dictionary does not know: " + unknown.join(", ") + ".";
            continue;
        }
        const QString key = words.join(' ');
        if (g.commands.contains(key)) continue;
        g.commands.insert(key, p.callId);
        alternatives << key;
    }
    // Talk is heard as talk: beside the commands the grammar holds any run of everyday words that
    // are no command's words, so an utterance that is not a command matches no command.
    QSet<QString> commandWords;
    for (auto it = g.commands.cbegin(); it != g.commands.cend(); ++it)
        for (const QString& w : it.key().split(' ')) commandWords.insert(w);
    QStringList talk;
    for (const char* w : TalkWords) {
        const QString word = QString::fromLatin1(w);
        if (!commandWords.contains(word) && knows(word)) {
            talk << word;
            g.talk.insert(word);
        }
    }
    // Words are letters, digits and apostrophes only, so nothing in them is grammar syntax.
    g.jsgf = "#JSGF V1.0;\ngrammar velquorin;\n";
    if (alternatives.isEmpty()) return g;
    if (talk.isEmpty()) {
        g.jsgf += "public <command> = " + alternatives.join("\n  | ") + ";\n";
        return g;
    }
    g.jsgf += "<command> = " + alternatives.join("\n  | ") + ";\n";
    g.jsgf += "<word> = " + talk.join(" | ") + ";\n";
    g.jsgf += "<talk> = <word> [<talk>];\n";
    g.jsgf += "public <utterance> = <command> | <talk>;\n";
    return g;
}

int CommandFor(const Grammar& grammar, const QString& heard) {
    QStringList words = SpokenWords(heard);
    if (const int command = grammar.commands.value(words.join(' '), 0)) return command;
    // A breath or a click before a command is heard as one short word of talk: the command
    // after it counts; more talk than that is talk.
    if (words.size() < 2 || !grammar.talk.contains(words.first())) return 0;
    words.removeFirst();
    return grammar.commands.value(words.join(' '), 0);
}

QString AliasProblem(const QString& alias, const QStringList& own, const QList<UsedPhrase>& others,
                     const QStringList& patter, const KnowsWord& knows) {
    const QString a = alias.trimmed();
    if (a.size() < 3) return QStringLiteral("A command must have at least 3 characters.");
    if (a.size() > 50) return QStringLiteral("A command can have at most 50 characters.");
    for (const QString& o : own)
        if (o.trimmed().compare(a, Qt::CaseInsensitive) == 0) return "'" + a + "' already exists in this command.";
    for (const QString& p : patter)
        if (p.trimmed().compare(a, Qt::CaseInsensitive) == 0) return "'" + a + "' already exists as patter.";
    for (const UsedPhrase& u : others)
        if (u.phrase.trimmed().compare(a, Qt::CaseInsensitive) == 0)
            return "'" + a + "' already exists in " + u.owner.trimmed();
    const QStringList words = SpokenWords(a);
    if (words.isEmpty()) return "'" + a + "' may hold only letters, digits, blanks, apostrophes and hyphens.";
    QStringList unknown;
    for (const QString& w : words)
        if (!knows(w)) unknown << w;
    if (!unknown.isEmpty())
        return "'" + a + "' holds words the voice dictionary does not know: " + unknown.join(", ") + ".";
    return {};
}

}  // namespace voice
