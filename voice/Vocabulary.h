// The companion's vocabulary as plain functions on values: the phrases of the speech menu built
// from the command rows of table Calls for a level filter, the words a phrase is spoken as, the
// recognition grammar made of them, and the checks an alias passes before it is stored.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace voice {

// The level filters: 14 characters, character k "1" when call group k is wanted.
inline const QString EditorFilter = QStringLiteral("11110011001111");

// One row of the vocabulary query.
struct CommandRow {
    int callId = 0;
    int group = 0;
    QString name;       // Name
    QString spk;        // Spk, the spoken name
    bool spkCheck = true;
    QStringList aliases;  // Voice1..Voice6 as stored (untrimmed, possibly empty)
};

// A phrase of the speech menu: what is said, the command it carries and its description (the
// command's default phrase).
struct Phrase {
    QString text;
    int callId = 0;
    QString description;
    bool operator==(const Phrase&) const = default;
};

// The companion's own commands that are recognisable whatever the filter: listening, editor,
// TOP and DOCK on and off.
bool AlwaysInVocabulary(int callId);

// The filter the speech menu is built with: with the editor open EditorFilter, otherwise the main
// program's levels (characters 1-8) followed by "001110".
QString MenuFilter(bool editorOpen, const QString& programLevels);

// Whether the filter wants call group `group` (1-based; outside 1..length: not wanted).
bool FilterWants(const QString& filter, int group);

// The default phrase of a row: Spk trimmed, or Name when Spk is empty.
QString DefaultPhrase(const CommandRow& row);

// The phrases of the rows the filter takes, in row order: the default phrase when the default
// name is on, then each non-empty alias, all trimmed and carrying the row's CallID.
QList<Phrase> VocabularyPhrases(const QList<CommandRow>& rows, const QString& filter);

// The words a phrase is spoken as: lower case, split at blanks and hyphens. Empty when the phrase
// holds any other character than letters, digits, apostrophes, blanks and hyphens (such a phrase
// cannot go into the grammar).
QStringList SpokenWords(const QString& phrase);

// Whether the recogniser knows how a word is pronounced.
using KnowsWord = std::function<bool(const QString& word)>;

// The grammar of a vocabulary: its JSGF text, the command each spoken word sequence carries (the
// first phrase wins when two are spoken alike) and the phrases left out, each with the reason.
struct Grammar {
    QString jsgf;
    QMap<QString, int> commands;  // words joined by one blank -> CallID
    QStringList leftOut;
    bool empty() const { return commands.isEmpty(); }
};
Grammar BuildGrammar(const QList<Phrase>& phrases, const KnowsWord& knows);

// The command a recognised word sequence carries, 0 when none.
int CommandFor(const Grammar& grammar, const QString& heard);

// A phrase already in use by another command: the phrase and that command's spoken name.
struct UsedPhrase {
    QString phrase;
    QString owner;
};

// The message for an alias that cannot be stored, empty when it can. `own` holds the default name
// and the other alias boxes of the same command, `others` the spoken names and aliases of every
// other command, `patter` the patter phrases; all are compared without regard to case.
QString AliasProblem(const QString& alias, const QStringList& own, const QList<UsedPhrase>& others,
                     const QStringList& patter, const KnowsWord& knows);

}  // namespace voice
