/*
 * Turns command rows into the lines of a list, searches such lines and builds a level filter,
 * keeping no state between calls. CommandListEntries filters the rows, makes records to sort,
 * sorts them and only then splits them into display lines, each with its command's signed CallID.
 * SearchHits runs over such lines and copies the matching ones, ids included.
 */
#include "voice/CommandList.h"

#include "platform/ui/ListControls.h"

#include <algorithm>

namespace voice {

QList<ListEntry> CommandListEntries(const QList<CommandRow>& rows, const QString& filter, bool alias, bool indent) {
    constexpr int Field = 50;
    QList<ListEntry> sorted;
    for (const CommandRow& row : rows) {
        if (!FilterWants(filter, row.group)) continue;
        const int id = row.spkCheck ? row.callId : -row.callId;
        const QString name = DefaultPhrase(row);
        QStringList aliases;
        for (const QString& a : row.aliases)
            if (!a.trimmed().isEmpty()) aliases << a.trimmed();
        if (!alias) {
            sorted.append({name, id});
        } else if (!indent) {
            sorted.append({name, id});
            for (const QString& a : aliases) sorted.append({a, id});
        } else {
            QString record;
            // Name and aliases share one record of 50-character fields, cut or padded, so that
            // sorting moves a command and its aliases as one block. A name with two aliases gives
            // 150 characters, which are split again below at 0, 50 and 100.
            for (const QString& t : QStringList{name} + aliases) record += t.left(Field).leftJustified(Field, ' ');
            sorted.append({record, id});
        }
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const ListEntry& a, const ListEntry& b) {
        return platform::ui::ListItems::compare(a.text, b.text) < 0;
    });
    QList<ListEntry> out;
    for (const ListEntry& e : sorted) {
        if (!(alias && indent)) {
            out.append({e.text.trimmed(), e.id});
            continue;
        }
        out.append({e.text.left(Field).trimmed(), e.id});
        for (qsizetype at = Field; at < e.text.size(); at += Field) {
            const QString field = e.text.mid(at, Field).trimmed();
            if (!field.isEmpty()) out.append({"    " + field, e.id});
        }
    }
    return out;
}

QList<ListEntry> SearchHits(const QList<ListEntry>& entries, const QString& search, int* first) {
    const QString text = search.toUpper();
    QList<ListEntry> hits;
    if (first) *first = -1;
    if (text.trimmed().isEmpty()) return hits;
    for (int k = 0; k < entries.size(); ++k) {
        const QString trimmed = entries[k].text.trimmed();
        const QString listed = entries[k].text.toUpper();
        if (text.size() < trimmed.size() && listed.startsWith(text)) {
            hits.append(entries[k]);
            if (first && *first < 0) *first = k;
        }
        // DOWN sought in DOWN DOWN gives two hits, one for the beginning and one at offset 5;
        // these later hits leave *first alone.
        if (text.size() >= 3 && trimmed.size() > 2) {
            // Positions 2 .. the trimmed length, counted in the entry as listed.
            for (qsizetype at = listed.indexOf(text, 1); at >= 1 && at < trimmed.size(); at = listed.indexOf(text, at + 1))
                hits.append(entries[k]);
        }
    }
    return hits;
}

QString SelectedLevels(const bool ticked[6]) {
    QString levels(14, '0');
    const int groups[6] = {1, 2, 3, 4, 7, 8};
    for (int k = 0; k < 6; ++k)
        if (ticked[k]) {
            // MS and EXTRA ticked set characters 1, 7 and 11, giving 10000010001000; with nothing
            // ticked all 14 stay 0.
            levels[groups[k] - 1] = '1';
            levels[10] = '1';
        }
    return levels;
}

}  // namespace voice
