// The exchange's reads and writes of a database.
#include "exchange/ExchangeStore.h"

#include "routines/RoutineFormat.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace exchange {

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr int MaxModID = 32767;
constexpr int MaxTagLength = 255;

QString tableOf(bool rectangle) { return rectangle ? QStringLiteral("HexModules") : QStringLiteral("Modules"); }

bool hasControl(const QString& s, bool allowLineEnds = false) {
    for (QChar c : s) {
        if (allowLineEnds && (c == u'\r' || c == u'\n' || c == u'\t')) continue;
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    }
    return false;
}

bool digits(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return !s.isEmpty();
}

QString field(platform::Statement& st, const QStringList& columns, const QString& name) {
    const int i = columns.indexOf(name);
    return i < 0 ? QString() : st.columnText(i);
}

RoutineRow rowOf(platform::Statement& st, const QStringList& cols, bool rectangle, bool withProperties) {
    RoutineRow r;
    r.rectangle = rectangle;
    r.modID = field(st, cols, QStringLiteral("ModID")).toInt();
    r.name = field(st, cols, QStringLiteral("Name"));
    r.code = field(st, cols, QStringLiteral("Code"));
    r.program = field(st, cols, QStringLiteral("CGroup")).toInt();
    r.type = field(st, cols, QStringLiteral("MGroup")).toInt();
    if (withProperties) {
        r.tag = field(st, cols, QStringLiteral("Tag"));
        r.text = field(st, cols, QStringLiteral("Text"));
        r.gen = field(st, cols, QStringLiteral("Gen")).toInt();
        r.forms = field(st, cols, QStringLiteral("Forms"));
    }
    return r;
}

std::vector<VoiceCall> readCalls(platform::Connection& conn, bool* complete = nullptr) {
    std::vector<VoiceCall> out;
    platform::Statement st(conn, QStringLiteral(
        "SELECT * FROM Calls WHERE CGroup <> 9 AND Gen < 2 AND Hex < 2 AND Var > -1 ORDER BY CallID;"));
    const QStringList cols = conn.columns(QStringLiteral("Calls"));
    while (st.step()) {
        VoiceCall c;
        c.callID = field(st, cols, QStringLiteral("CallID")).toInt();
        c.spk = field(st, cols, QStringLiteral("Spk"));
        c.spkCheckDE = field(st, cols, QStringLiteral("SpkCheckDE")).toInt() != 0;
        for (int i = 1; i <= 6; ++i) {
            c.english << field(st, cols, QStringLiteral("Voice%1").arg(i));
            c.german << field(st, cols, QStringLiteral("Voice%1DE").arg(i));
        }
        out.push_back(c);
    }
    if (complete) *complete = st.done();
    return out;
}

std::vector<PatterRow> readPatter(platform::Connection& conn, bool* complete = nullptr) {
    std::vector<PatterRow> out;
    platform::Statement st(conn, QStringLiteral("SELECT ID, Name FROM Patter ORDER BY ID;"));
    while (st.step()) out.push_back({int(st.columnInt64(0)), st.columnText(1)});
    if (complete) *complete = st.done();
    return out;
}

bool writeCall(platform::Connection& conn, const VoiceCall& c, bool spkCheck) {
    QString sql = QStringLiteral("UPDATE Calls SET SpkCheckDE = ?");
    for (int i = 1; i <= 6; ++i) sql += QStringLiteral(", Voice%1 = ?, Voice%1DE = ?").arg(i);
    if (spkCheck) sql += QStringLiteral(", SpkCheck = -1");
    sql += QStringLiteral(" WHERE CallID = ?;");
    platform::Statement st(conn, sql);
    st.bind(1, c.spkCheckDE);
    for (int i = 0; i < 6; ++i) {
        st.bind(2 + 2 * i, c.english.value(i));
        st.bind(3 + 2 * i, c.german.value(i));
    }
    st.bind(14, c.callID);
    return st.exec();
}

}  // namespace

// ---- Routines -----------------------------------------------------------------------------------------

std::vector<RoutineRow> ListRoutines(platform::Connection& conn, bool withRectangle, QString* failure) {
    std::vector<RoutineRow> out;
    ForEachRoutine(conn, withRectangle, [&out](RoutineRow&& row) {
        out.push_back(std::move(row));
        return true;
    }, failure);
    return out;
}

bool ForEachRoutine(platform::Connection& conn, bool withRectangle, const std::function<bool(RoutineRow&&)>& take,
                    QString* failure) {
    for (bool rect : {false, true}) {
        if (rect && !withRectangle) break;
        const QString table = tableOf(rect);
        if (conn.tableName(table).isEmpty()) continue;
        platform::Statement st(conn, QStringLiteral("SELECT * FROM %1 WHERE ModID > 0;").arg(table));
        const QStringList cols = conn.columns(table);
        while (st.step())
            if (!take(rowOf(st, cols, rect, false))) return false;
        if (!st.done() && failure && failure->isEmpty()) *failure = conn.lastErrorReason();
    }
    return true;
}

std::optional<RoutineRow> ReadRoutine(platform::Connection& conn, bool rectangle, int modID, bool withProperties) {
    const QString table = tableOf(rectangle);
    if (conn.tableName(table).isEmpty()) return std::nullopt;
    platform::Statement st(conn, QStringLiteral("SELECT * FROM %1 WHERE ModID = ?;").arg(table));
    st.bind(1, modID);
    if (!st.step()) return std::nullopt;
    return rowOf(st, conn.columns(table), rectangle, withProperties);
}

bool CheckImportedRoutine(RoutineRow& row, QString* why) {
    auto refuse = [&](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    if (row.name.trimmed().isEmpty() || hasControl(row.name)) return refuse(QStringLiteral("its name is empty or damaged"));
    if (row.program < 0 || row.program > 8 || row.type < 0 || row.type > 8)
        return refuse(QStringLiteral("its program or type is unknown"));
    if (const QString tooLong = RoutineLengthRefusal(row.code, row.rectangle); !tooLong.isEmpty()) return refuse(tooLong);
    const routines::RoutineCodeReading code = routines::ReadRoutineCode(row.code, row.rectangle);
    if (!code.ok) return refuse(QStringLiteral("its code is damaged: ") + code.error);
    if (row.tag.size() > MaxTagLength || hasControl(row.tag) || (!row.tag.isEmpty() && !digits(row.tag.left(3))))
        return refuse(QStringLiteral("its tags are damaged"));
    bool formsOk = row.forms.size() % 4 == 0;
    for (int i = 0; formsOk && i < row.forms.size(); i += 4) {
        const QString entry = row.forms.mid(i, 4);
        formsOk = digits(entry) || entry == QStringLiteral("    ");
    }
    if (!formsOk || row.gen < 0 || row.gen > MaxModID) {
        row.gen = 0;
        row.forms.clear();
    }
    return true;
}

KnownIds ReadKnownIds(platform::Connection& conn) {
    KnownIds known;
    auto ids = [&](const QString& sql, QSet<int>& into) {
        platform::Statement st(conn, sql);
        while (st.step()) into.insert(int(st.columnInt64(0)));
    };
    ids(QStringLiteral("SELECT CallID FROM Calls;"), known.calls);
    ids(QStringLiteral("SELECT FormID FROM Formations;"), known.formations);
    if (!conn.tableName(QStringLiteral("HexForms")).isEmpty())
        ids(QStringLiteral("SELECT FormID FROM HexForms;"), known.rectangleFormations);
    return known;
}

QStringList MissingNames(const KnownIds& known, const RoutineRow& row) {
    QStringList missing;
    const routines::RoutineCodeReading code = routines::ReadRoutineCode(row.code, row.rectangle);
    if (!code.ok || code.records.isEmpty()) return missing;
    const int start = routines::RoutineStartFormID(code.records.first(), row.rectangle);
    if (start > 0 && !(row.rectangle ? known.rectangleFormations : known.formations).contains(start))
        missing << QStringLiteral("formation %1").arg(start);
    for (const QString& record : code.records) {
        const int call = routines::StepCallID(record, row.rectangle);
        if (call <= 0 || known.calls.contains(call)) continue;   // 0: a state line, -1: a manual step
        // 991..997 turn the square and 998, 999 check a split square's formation: steps of the
        // routine itself, never rows of the calls.
        if (call >= 991 && call <= 999) continue;
        const QString name = QStringLiteral("call %1").arg(call);
        if (!missing.contains(name)) missing << name;
    }
    return missing;
}

RoutineImport AddRoutines(platform::Connection& target, const std::vector<RoutineRow>& rows, RoutineSource source,
                          const Ask& ask, const Progress& progress) {
    RoutineImport result;
    int sharedHighest = 0;
    bool cancelled = false;
    auto fail = [&](const QString& why) {
        result = RoutineImport{};
        result.failed = true;
        result.failure = why;
        return false;
    };
    // Each table's rows are read once: their codes (in ModID order) and the highest id; the rows
    // this import adds join them, so that a file of many routines costs one pass, not one per entry.
    struct Known {
        bool read = false;
        int highest = 0;
        QHash<QString, QList<QPair<int, QString>>> byCode;   // code -> (ModID, Name)
    };
    Known known[2];
    auto tableRows = [&](bool rectangle) -> Known* {
        Known& k = known[rectangle ? 1 : 0];
        if (k.read) return &k;
        platform::Statement st(target, QStringLiteral("SELECT ModID, Name, Code FROM %1 ORDER BY ModID;").arg(tableOf(rectangle)));
        while (st.step()) {
            const int id = int(st.columnInt64(0));
            k.highest = std::max(k.highest, id);
            k.byCode[st.columnText(2)].append({id, st.columnText(1)});
        }
        if (!st.done()) return nullptr;
        k.read = true;
        return &k;
    };
    const bool stored = platform::inTransaction(target, [&]() -> bool {
        int done = 0;
        for (const RoutineRow& row : rows) {
            if (progress) progress(done++, int(rows.size()));
            if (cancelled) break;
            const QString table = tableOf(row.rectangle);
            Known* k = tableRows(row.rectangle);
            if (!k) return fail(target.lastErrorReason());
            bool skip = false;
            for (const auto& [id, name] : k->byCode.value(row.code)) {
                if (skip || cancelled) break;
                if (source == RoutineSource::File && id <= 0) continue;
                QString text;
                if (source == RoutineSource::File)
                    text = row.rectangle ? u'\'' + row.name + QStringLiteral("' already exists as:") + CrLf + CrLf + name + CrLf +
                                               CrLf + QStringLiteral("Add this Rectangle Routine?")
                                         : u'\'' + row.name + QStringLiteral("' is identical to existing routine:") + CrLf +
                                               CrLf + name + CrLf + CrLf + QStringLiteral("Add this Square Routine?");
                else
                    text = u'\'' + row.name + QStringLiteral("' already exists as: ") + CrLf + CrLf + name +
                           (row.rectangle ? QStringLiteral(" in Rectangle.") : QStringLiteral(" in Square.")) + CrLf + CrLf +
                           QStringLiteral("Add this Routine?");
                const int answer = ask ? ask(text, QStringLiteral("0001144")) : 7;
                if (answer == 2) cancelled = true;
                else if (answer != 6) skip = true;
            }
            if (skip || cancelled) continue;
            const int highest = source == RoutineSource::Database ? std::max(sharedHighest, k->highest) : k->highest;
            const int id = std::max(highest, 0) + 1;
            if (id > MaxModID) return fail(QStringLiteral("there is no free routine number left"));
            platform::Statement ins(target, QStringLiteral("INSERT INTO %1 (ModID, Name, Code, CGroup, MGroup, Tag, Text, "
                                                           "Gen, Forms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?);").arg(table));
            const bool props = source == RoutineSource::Database;
            ins.bindAll({id, row.name, row.code, row.program, row.type, props ? QVariant(row.tag) : QVariant(),
                         props ? QVariant(row.text) : QVariant(), props ? row.gen : 0,
                         props ? QVariant(row.forms) : QVariant()});
            if (!ins.exec()) return fail(target.lastErrorReason());
            k->highest = std::max(k->highest, id);
            k->byCode[row.code].append({id, row.name});
            if (source == RoutineSource::Database) sharedHighest = id;
            ++(row.rectangle ? result.rectangle : result.square);
        }
        if (progress) progress(int(rows.size()), int(rows.size()));
        return true;
    });
    // A refused BEGIN or COMMIT stored nothing, whatever was counted inside.
    if (!stored && !result.failed) fail(target.lastErrorReason());
    return result;
}

// ---- Voice data -----------------------------------------------------------------------------------------

std::vector<VoiceCall> ReadVoiceCalls(platform::Connection& conn) { return readCalls(conn); }

std::vector<PatterRow> ReadPatter(platform::Connection& conn) { return readPatter(conn); }

VoiceFileData VoiceExportData(const std::vector<VoiceCall>& calls, const std::vector<PatterRow>& patter,
                              VoiceExportCounts* counts) {
    VoiceExportCounts n;
    VoiceFileData data;
    for (const VoiceCall& c : calls) {
        VoiceCallEntry entry{c.callID, {}};
        auto add = [&](const QStringList& slotTexts, QChar marker, int& count) {
            for (const QString& a : slotTexts) {
                if (a.isEmpty()) continue;
                ++count;
                const QString alias = a.trimmed();
                if (alias.isEmpty()) continue;
                if (alias.size() > MaxAliasLength || !ToAnsi(alias)) {
                    ++n.leftOut;
                    continue;
                }
                entry.aliases.append({marker, alias});
            }
        };
        add(c.english, u'<', n.english);
        add(c.german, c.spkCheckDE ? u'{' : u'[', n.german);
        if (!entry.aliases.isEmpty()) data.calls.append(entry);
    }
    for (const PatterRow& p : patter) {
        if (p.id > 0 && p.id < 1500) {
            const QString phrase = p.name.trimmed();
            if (phrase.isEmpty()) continue;
            if (phrase.size() > MaxPhraseLength || !ToAnsi(phrase)) ++n.leftOut;
            else {
                data.phrases << phrase;
                ++n.phrases;
            }
        } else if (p.id > 1500) {
            if (p.name.trimmed().isEmpty()) continue;
            if (!ValidVoiceModule(p.name) || p.name.size() > MaxModuleLength || !ToAnsi(p.name)) ++n.leftOut;
            else {
                data.modules << p.name;
                ++n.modules;
            }
        }
    }
    if (counts) *counts = n;
    return data;
}

VoiceImportResult ImportVoice(platform::Connection& conn, const VoiceFileData& data, const VoiceChoice& choice) {
    VoiceImportResult result;
    auto fail = [&](const QString& why) {
        result = VoiceImportResult{};
        result.failed = true;
        result.failure = why;
        return false;
    };
    const bool stored = platform::inTransaction(conn, [&]() -> bool {
        if (choice.replaceAll) {
            if (!conn.execScript(QStringLiteral("DELETE FROM Patter WHERE (ID > 0 AND ID < 1500) OR ID > 1500;")))
                return fail(conn.lastErrorReason());
        }
        bool callsRead = false, patterRead = false;
        std::vector<VoiceCall> calls = readCalls(conn, &callsRead);
        const std::vector<PatterRow> patter = readPatter(conn, &patterRead);
        // What is stored decides the new ids and the names in use: it must be read whole.
        if (!callsRead || !patterRead) return fail(conn.lastErrorReason());
        if (choice.replaceAll) {
            for (VoiceCall& c : calls) {
                const bool any = std::any_of(c.english.begin(), c.english.end(), [](const QString& s) { return !s.isEmpty(); }) ||
                                 std::any_of(c.german.begin(), c.german.end(), [](const QString& s) { return !s.isEmpty(); });
                if (!any) continue;
                for (int i = 0; i < 6; ++i) c.english[i] = c.german[i] = QString();
                if (!writeCall(conn, c, false)) return fail(conn.lastErrorReason());
            }
        }
        // Names in use.
        QSet<QString> names, namesDE;
        auto key = [](const QString& s) { return s.trimmed().toLower(); };
        for (const VoiceCall& c : calls) {
            if (!c.spk.isEmpty()) {
                names.insert(key(c.spk));
                namesDE.insert(key(c.spk));
            }
            if (choice.keepAliases) {
                for (const QString& a : c.english) if (!a.isEmpty()) names.insert(key(a));
                for (const QString& a : c.german) if (!a.isEmpty()) namesDE.insert(key(a));
            }
        }
        int highestPhrase = 0, highestAny = 1500;
        for (const PatterRow& p : patter) {
            if (p.id < 1500) highestPhrase = std::max(highestPhrase, p.id);
            highestAny = std::max(highestAny, p.id);
            if (p.id > 0 && p.id < 1500 && choice.keepPatter) names.insert(key(p.name));
            if (p.id > 1500 && choice.keepModules) names.insert(key(p.name.mid(21)));
        }
        if (choice.aliases) {
            for (const VoiceCallEntry& entry : data.calls) {
                auto it = std::find_if(calls.begin(), calls.end(), [&](const VoiceCall& c) { return c.callID == entry.callID; });
                if (it == calls.end()) continue;
                VoiceCall& call = *it;
                int en = 1, de = 1;
                for (const VoiceAlias& a : entry.aliases) {
                    call.spkCheckDE = a.marker == u'{';
                    const bool english = a.marker == u'<';
                    int& counter = english ? en : de;
                    QStringList& slotTexts = english ? call.english : call.german;
                    if ((english ? names : namesDE).contains(key(a.text))) {
                        ++counter;
                        continue;
                    }
                    int slot = counter;
                    if (choice.keepAliases)
                        while (slot <= 6 && !slotTexts[slot - 1].trimmed().isEmpty()) ++slot;
                    if (slot > 6) continue;
                    slotTexts[slot - 1] = a.text;
                    counter = slot + 1;
                    ++(english ? result.english : result.german);
                }
                if (!writeCall(conn, call, false)) return fail(conn.lastErrorReason());
            }
        }
        auto insert = [&](int id, const QString& name) {
            platform::Statement st(conn, QStringLiteral("INSERT INTO Patter (ID, Name) VALUES (?, ?);"));
            st.bindAll({id, name});
            return st.exec();
        };
        if (choice.patter) {
            int next = highestPhrase + 1;
            for (const QString& phrase : data.phrases) {
                if (names.contains(key(phrase))) continue;
                if (next > 200) {
                    ++result.phrasesDropped;
                    continue;
                }
                if (!insert(next++, phrase)) return fail(conn.lastErrorReason());
                ++result.phrases;
            }
        }
        if (choice.modules) {
            int next = highestAny + 1;
            for (const QString& module : data.modules) {
                if (names.contains(key(module.mid(21)))) continue;
                if (next > 1700) {
                    ++result.modulesDropped;
                    continue;
                }
                if (!insert(next++, module)) return fail(conn.lastErrorReason());
                ++result.modules;
            }
        }
        return true;
    });
    if (!stored && !result.failed) fail(conn.lastErrorReason());
    return result;
}

VoiceRemoval RemoveAliases(platform::Connection& conn) {
    VoiceRemoval r;
    const bool ok = platform::inTransaction(conn, [&]() -> bool {
        bool read = false;
        const std::vector<VoiceCall> calls = readCalls(conn, &read);
        if (!read) return false;
        for (VoiceCall c : calls) {
            for (int i = 0; i < 6; ++i) {
                if (!c.english[i].isEmpty()) ++r.english;
                if (!c.german[i].isEmpty()) ++r.german;
                c.english[i] = c.german[i] = QString();
            }
            if (!writeCall(conn, c, true)) return false;
        }
        return true;
    });
    if (!ok) {
        r = VoiceRemoval{};
        r.failed = true;
        r.failure = conn.lastErrorReason();
    }
    return r;
}

VoiceRemoval RemovePatter(platform::Connection& conn, bool phrases, bool modules) {
    VoiceRemoval r;
    for (const PatterRow& p : ReadPatter(conn)) {
        if (p.id > 0 && p.id < 1500) ++(phrases ? r.phrases : r.phrasesKept);
        if (p.id > 1500) ++(modules ? r.modules : r.modulesKept);
    }
    QString where;
    if (phrases) where = QStringLiteral("(ID > 0 AND ID < 1500)");
    if (modules) where += (where.isEmpty() ? QString() : QStringLiteral(" OR ")) + QStringLiteral("ID > 1500");
    if (where.isEmpty()) return r;
    const bool ok = platform::inTransaction(conn, [&] {
        return conn.execScript(QStringLiteral("DELETE FROM Patter WHERE ") + where + u';');
    });
    if (!ok) {
        r = VoiceRemoval{};
        r.failed = true;
        r.failure = conn.lastErrorReason();
    }
    return r;
}

QString RemovalReport(const VoiceRemoval& a, const VoiceRemoval& p) {
    QStringList lines;
    if (a.english + a.german > 0)
        lines << QStringLiteral("%1/%2 EN/DE alias names have been removed.").arg(a.english).arg(a.german);
    else if (a.aliasesKept > 0)
        lines << QStringLiteral("%1 alias names have been kept.").arg(a.aliasesKept);
    else
        lines << QStringLiteral("No alias names have been found.");
    if (p.phrases > 0) lines << QStringLiteral("%1 patter phrases have been removed.").arg(p.phrases);
    else if (p.phrasesKept > 0) lines << QStringLiteral("%1 patter phrases have been kept.").arg(p.phrasesKept);
    else lines << QStringLiteral("No patter phrases have been found.");
    if (p.modules > 0) lines << QStringLiteral("%1 voice modules have been removed.").arg(p.modules);
    else if (p.modulesKept > 0) lines << QStringLiteral("%1 voice modules have been kept.").arg(p.modulesKept);
    else lines << QStringLiteral("No voice modules have been found.");
    return lines.join(CrLf);
}

}  // namespace exchange
