/*
 * Turns command rows into a speech grammar, and heard words back into a command number.
 * VocabularyPhrases picks the rows a level filter wants, BuildGrammar reduces each phrase to
 * lower-case words and keeps the phrases whose words are known, and CommandFor looks up what was
 * heard. SpokenWords is the shared step: grammar keys, lookups and alias checks pass through it,
 * so a phrase is split the same way on both sides. Nothing is kept between calls except two
 * compiled patterns.
 */
#include "voice/Vocabulary.h"

#include <QRegularExpression>

namespace voice {

bool AlwaysInVocabulary(int callId) { return (callId >= 1401 && callId <= 1406) || callId == 1452 || callId == 1453; }

QString MenuFilter(bool editorOpen, const QString& programLevels) {
    if (editorOpen) return EditorFilter;
    // Short levels are padded with '0' so that the filter keeps its 14 characters: "11" gives
    // "11000000001110", which wants groups 1, 2, 11, 12 and 13.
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
        // Worked out even when spkCheck is off, because the aliases carry it as their description.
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
    // Empty parts are dropped, so "Call-Out " gives the two words call and out, and a phrase of
    // hyphens gives none.
    QStringList words = phrase.toLower().split(separators, Qt::SkipEmptyParts);
    // A word of apostrophes alone says nothing.
    words.removeIf([](const QString& w) { return w.count('\'') == w.size(); });
    return words;
}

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
        // "Call-Out" and "call out" share the key "call out"; the later phrase is dropped here
        // without an entry in leftOut.
        if (g.commands.contains(key)) continue;
        g.commands.insert(key, p.callId);
        alternatives << key;
    }
    // Words are letters, digits and apostrophes only, so nothing in them is grammar syntax.
    g.jsgf = "#JSGF V1.0;\ngrammar velquorin;\n";
    // A rule needs at least one alternative, so an empty vocabulary gets the header alone.
    if (!alternatives.isEmpty()) g.jsgf += "public <command> = " + alternatives.join("\n  | ") + ";\n";
    return g;
}

int CommandFor(const Grammar& grammar, const QString& heard) {
    // Words that cannot be spoken give an empty key, which BuildGrammar never inserts, so the
    // result is 0.
    return grammar.commands.value(SpokenWords(heard).join(' '), 0);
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
