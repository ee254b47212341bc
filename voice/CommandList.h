// The editor's command list and search as plain functions: the entries of the list for a filter
// and the ALIAS and INDENT boxes, the hits of a search, and the filter of the ticked levels.
#pragma once

#include "voice/Vocabulary.h"

namespace voice {

// An entry of the command list: its text and the command's CallID, negative when the command's
// default name is off.
struct ListEntry {
    QString text;
    int id = 0;
    bool operator==(const ListEntry&) const = default;
};

// The entries of the rows whose group the filter wants, sorted by text (case ignored): names
// only (alias off), names and aliases as entries of their own (alias on, indent off), or each
// name followed by its aliases indented by four blanks (indent on).
QList<ListEntry> CommandListEntries(const QList<CommandRow>& rows, const QString& filter, bool alias, bool indent);

// The hits of a search among the entries: each entry that begins with the search text (case
// ignored) and is longer than it; from the third character typed also an entry once for every
// later position at which the text occurs in it. *first is the index of the first entry that
// begins with the text (-1 when none).
QList<ListEntry> SearchHits(const QList<ListEntry>& entries, const QString& search, int* first);

// The list filter of the ticked level boxes MS, PLUS, A1, A2, EXTRA, CUST: groups 1-4, 7, 8, and
// 11 with any of them.
QString SelectedLevels(const bool ticked[6]);

}  // namespace voice
