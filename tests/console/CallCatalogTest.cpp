// The call catalog's moves: read in one scan, and read again after every kind of write to the
// moves table, so that what the passes see is always what the database holds.
#include "tests/common/TestSupport.h"

#include "console/CallCatalog.h"
#include "console/MoveScan.h"
#include "platform/db/ConnectString.h"
#include "platform/db/TableCursor.h"
#include "shell/Forms.h"
#include "shell/Logo.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace console;

namespace {

// A move code with one block per head.
QString Code(int formID, const QStringList& heads) {
    QString t = QString::number(formID).rightJustified(3, u'0');
    for (const QString& h : heads) t += "X" + h + "00700Y1111004P004Z";
    return t;
}

QString MovesTsv() {
    QString t = "MvID\tCallID\tFormID\tMove\n";
    for (int form : {5, 6, 7})
        for (int call : {10, 11, 12}) {
            const QStringList heads = call == 11 ? QStringList{"2100", "1000"} : QStringList{"1000"};
            t += QStringLiteral("%1\t%2\t%3\t%4\n").arg(call * 1000 + form).arg(call).arg(form).arg(Code(form, heads));
        }
    t += "13005\t13\t5\t005X23A0007001\n";   // a damaged head
    // A code that is not plain ASCII: its blocks stand where its characters put them.
    t += "14006\t14\t6\t006X100000700Y1111004P\u00e9\u00e904ZX210000700Y1111004P004Z\n";
    return t;
}

// The moves as the database holds them: FormID -> MvID -> act blocks of the first row.
using Held = std::map<int32_t, std::map<int32_t, std::vector<ActBlock>>>;

Held FromDatabase(platform::Connection& conn) {
    Held out;
    platform::Statement st(conn, "SELECT FormID, MvID, Move FROM Moves ORDER BY rowid");
    while (st.step()) {
        auto& moves = out[static_cast<int32_t>(st.columnInt64(0))];
        const auto id = static_cast<int32_t>(st.columnInt64(1));
        if (moves.count(id)) continue;
        ParseActBlocks(st.columnText(2), moves[id]);
    }
    return out;
}

// The catalog holds exactly the database's moves for every formation named in either.
void ExpectSameMoves(CallCatalog& catalog, platform::Connection& conn, const std::set<int32_t>& formations,
                     const char* after) {
    const Held db = FromDatabase(conn);
    std::set<int32_t> forms = formations;
    for (const auto& [formID, moves] : db) forms.insert(formID);
    for (int32_t formID : forms) {
        const auto it = db.find(formID);
        const int count = it == db.end() ? 0 : static_cast<int>(it->second.size());
        EXPECT_EQ(catalog.Moves(formID).size(), count) << after << ": formation " << formID;
        if (it == db.end()) continue;
        for (const auto& [mvID, blocks] : it->second) {
            const auto held = catalog.Moves(formID).find(mvID);
            ASSERT_TRUE(held.has_value()) << after << ": move " << mvID;
            EXPECT_TRUE(std::equal(held->begin(), held->end(), blocks.begin(), blocks.end())) << after << ": move " << mvID;
        }
    }
}

class CallCatalogMoves : public ::testing::Test {
protected:
    void SetUp() override {
        base = std::make_unique<FixtureBase>(QMap<QString, QString>{{"Moves", MovesTsv()}});
        ASSERT_TRUE(base->ok()) << qPrintable(base->error());
        ASSERT_TRUE(openProgramOn(*base));
        catalog = std::make_unique<CallCatalog>(logo().ClData, logo().MvData);
    }
    static Logo& logo() { return forms().logo(); }
    platform::Connection& conn() { return *logo().MvData.connection(); }
    std::unique_ptr<FixtureBase> base;
    std::unique_ptr<CallCatalog> catalog;
};

TEST_F(CallCatalogMoves, OneScanHoldsEveryFormationAsTheDatabaseDoes) {
    catalog->ReadMoves();
    EXPECT_EQ(catalog->moveReads(), 1);
    ExpectSameMoves(*catalog, conn(), {1, 5, 6, 7}, "start");
    EXPECT_EQ(catalog->moveReads(), 1) << "every formation came from the one scan";
    const auto two = catalog->Moves(5).find(11005);
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(ScanActBlocks(*two, PlainRule(1000, false, false, false)).head, 1000) << "the second block fits";
    EXPECT_TRUE(ScanActBlocks(*catalog->Moves(5).find(13005), PlainRule(2300, false, false, false)).damaged);
    EXPECT_GT(catalog->moveBytes(), 0u);
}

// Every way of writing the moves table makes the catalog read it again, and then it holds what
// the database holds.
TEST_F(CallCatalogMoves, ReadsAgainAfterEveryWriteToTheMovesTable) {
    using Write = std::function<bool()>;
    struct WriteCase {
        const char* name;
        Write write;
    };
    auto& mv = logo().MvData;
    const WriteCase cases[] = {
        {"a row added through the move cursor",
         [&] {
             mv.setRecordSource("Moves");
             return mv.Refresh() && mv.AddNew() && mv.setField("MvID", 20006) && mv.setField("CallID", 20) &&
                    mv.setField("FormID", 6) && mv.setField("Move", Code(6, {"2100"})) && mv.Update();
         }},
        {"a move code changed through the move cursor",
         [&] {
             mv.setRecordSource("Moves");
             return mv.Refresh() && mv.FindFirst("MvID = 11007") && !mv.NoMatch() && mv.Edit() &&
                    mv.setField("Move", Code(7, {"3300", "2200"})) && mv.Update();
         }},
        {"a move moved to another formation",
         [&] {
             mv.setRecordSource("Moves");
             return mv.Refresh() && mv.FindFirst("MvID = 12007") && !mv.NoMatch() && mv.Edit() &&
                    mv.setField("FormID", 9) && mv.Update();
         }},
        {"a row deleted through the move cursor",
         [&] {
             mv.setRecordSource("Moves");
             return mv.Refresh() && mv.FindFirst("MvID = 10006") && !mv.NoMatch() && mv.Delete();
         }},
        {"rows added by a statement in a transaction",
         [&] {
             return platform::inTransaction(conn(), [&] {
                 platform::Statement st(conn(), "INSERT INTO Moves (MvID, CallID, FormID, Move) VALUES (?1, ?2, 8, ?3)");
                 for (int call : {30, 31}) {
                     st.reset();
                     st.bind(1, call * 1000 + 8);
                     st.bind(2, call);
                     st.bind(3, Code(8, {"1000"}));
                     if (!st.exec()) return false;
                 }
                 return true;
             });
         }},
        {"rows added and rolled back",
         [&] {
             if (!conn().begin()) return false;
             platform::Statement st(conn(), "INSERT INTO Moves (MvID, CallID, FormID, Move) VALUES (40005, 40, 5, '005')");
             if (!st.exec()) return false;
             ExpectSameMoves(*catalog, conn(), {5}, "inside the transaction");
             conn().rollback();
             return true;
         }},
        {"the table emptied by a script", [&] { return conn().execScript("DELETE FROM Moves;"); }},
    };
    for (const WriteCase& c : cases) {
        catalog->ReadMoves();
        const int reads = catalog->moveReads();
        catalog->Moves(5);
        EXPECT_EQ(catalog->moveReads(), reads) << "nothing written yet: " << c.name;
        ASSERT_TRUE(c.write()) << c.name << ": " << qPrintable(mv.lastError());
        ExpectSameMoves(*catalog, conn(), {5, 6, 7, 8, 9}, c.name);
        EXPECT_GT(catalog->moveReads(), reads) << c.name;
    }
}

// A write to another table leaves the moves as read.
TEST_F(CallCatalogMoves, AWriteToAnotherTableKeepsTheMoves) {
    catalog->ReadMoves();
    auto& cl = logo().ClData;
    cl.setRecordSource("Calls");
    ASSERT_TRUE(cl.Refresh() && cl.Edit() && cl.setField("Short", "NEW") && cl.Update());
    catalog->Moves(5);
    EXPECT_EQ(catalog->moveReads(), 1);
}

// The cursor bound to another database: the moves are that database's.
TEST_F(CallCatalogMoves, AnotherDatabaseIsReadAfresh) {
    catalog->ReadMoves();
    FixtureBase other(QMap<QString, QString>{{"Moves", "MvID\tCallID\tFormID\tMove\n50005\t50\t5\t" + Code(5, {"1000"}) + "\n"}});
    ASSERT_TRUE(other.ok());
    QString error;
    platform::ConnectionPtr conn2 = other.connect(&error);
    ASSERT_TRUE(conn2) << qPrintable(error);
    auto& mv = logo().MvData;
    const platform::ConnectionPtr keep = mv.connection();
    mv.setConnection(conn2);
    EXPECT_TRUE(catalog->Moves(5).has(50005));
    EXPECT_FALSE(catalog->Moves(5).has(10005));
    ExpectSameMoves(*catalog, *conn2, {5, 6, 7}, "another database");
    mv.setConnection(keep);
    EXPECT_TRUE(catalog->Moves(5).has(10005));
}

}  // namespace
