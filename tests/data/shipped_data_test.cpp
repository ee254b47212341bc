// The shipped data set: formations and calls as the engine and the console read them.
#include "platform/db/ConnectString.h"
#include "platform/db/Connection.h"
#include "tests/common/TestSupport.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

namespace {

struct Dancer {
    int x = 0, y = 0, facing = 0;
};

// A dancer column reads as left (characters 1-4), top (5-8) and facing (9-10).
bool parseField(const QString& text, Dancer* d) {
    if (text.size() != 10) return false;
    bool okX = false, okY = false, okF = false;
    d->x = text.mid(0, 4).trimmed().toInt(&okX);
    d->y = text.mid(4, 4).trimmed().toInt(&okY);
    d->facing = text.mid(8, 2).toInt(&okF);
    return okX && okY && okF;
}

struct Formation {
    int id = 0;
    QString name;
    int group = 0;
    int asym = 0;
    QVector<QString> fields;         // Dancer1..Dancer8
    QVector<QString> activeGroups;   // ActHD..ActBL
    QString cpl1, cpl2, arrCode;
    QVector<QString> outs;           // OutAL..OutHOME
};

struct Call {
    int id = 0, group = 0, var = 0, gen = 0, hex = 0;
    QString name, shortName, beats, definition;
};

class ShippedData : public SharedFixture<::testing::Test> {
protected:
    static void SetUpTestSuite() {
        SharedFixture::SetUpTestSuite();
        if (::testing::Test::HasFatalFailure()) return;
        const platform::ConnectionPtr& conn = *conn_;

        // Dancer and group columns are read by their ordinal position, as the floors read them.
        platform::Statement f(*conn, "SELECT * FROM Formations ORDER BY FormID");
        while (f.step()) {
            Formation r;
            r.id = f.column(0).toInt();
            for (int i = 1; i <= 8; ++i) r.fields.push_back(f.column(i).toString());
            for (int i = 9; i <= 18; ++i) r.activeGroups.push_back(f.column(i).toString());
            r.cpl1 = f.column(19).toString();
            r.cpl2 = f.column(20).toString();
            r.name = f.column(22).toString();
            r.group = f.column(23).toInt();
            for (int i = 25; i <= 28; ++i) r.outs.push_back(f.column(i).toString());
            r.asym = f.column(30).toInt();
            r.arrCode = f.column(31).toString();
            forms_.push_back(r);
        }
        platform::Statement g(*conn, "SELECT FGroup, Name FROM FormGroups");
        while (g.step()) groups_.insert(g.column(0).toInt(), g.column(1).toString());
        platform::Statement c(*conn, "SELECT CallID, CGroup, Var, Gen, Hex, Name, Short, Beats, Definition FROM Calls");
        while (c.step()) {
            Call r;
            r.id = c.column(0).toInt();
            r.group = c.column(1).toInt();
            r.var = c.column(2).toInt();
            r.gen = c.column(3).toInt();
            r.hex = c.column(4).toInt();
            r.name = c.column(5).toString();
            r.shortName = c.column(6).toString();
            r.beats = c.column(7).toString();
            r.definition = c.column(8).toString();
            calls_.push_back(r);
        }
        platform::Statement cg(*conn, "SELECT CGroup FROM CallGroups");
        while (cg.step()) callGroups_.insert(cg.column(0).toInt());
    }
    static const Formation* form(int id) {
        for (const auto& f : forms_)
            if (f.id == id) return &f;
        return nullptr;
    }
    static const Call* call(int id) {
        for (const auto& c : calls_)
            if (c.id == id) return &c;
        return nullptr;
    }

    static inline QVector<Formation> forms_;
    static inline QMap<int, QString> groups_;
    static inline QVector<Call> calls_;
    static inline QSet<int> callGroups_;
};

TEST_F(ShippedData, FormationDancersStandOnTheFloorInTheirOwnCells) {
    ASSERT_FALSE(forms_.isEmpty());
    for (const auto& f : forms_) {
        SCOPED_TRACE(f.id);
        QVector<Dancer> ds;
        for (const auto& text : f.fields) {
            Dancer d;
            ASSERT_TRUE(parseField(text, &d)) << '"' << qPrintable(text) << '"';
            EXPECT_TRUE(d.x >= 0 && d.x <= 4400 && d.y >= 0 && d.y <= 4400) << qPrintable(text);
            EXPECT_EQ(d.x % 100, 0);
            EXPECT_EQ(d.y % 100, 0);
            EXPECT_TRUE(d.facing >= 0 && d.facing <= 31);
            ds.push_back(d);
        }
        // Cells are 600 x 600 twips: two dancers closer than that in both axes overlap.
        for (int i = 0; i < ds.size(); ++i)
            for (int j = i + 1; j < ds.size(); ++j)
                EXPECT_FALSE(std::abs(ds[i].x - ds[j].x) < 600 && std::abs(ds[i].y - ds[j].y) < 600)
                    << "dancers " << i + 1 << " and " << j + 1;
    }
}

TEST_F(ShippedData, SymmetricFormationsArePointSymmetric) {
    for (const auto& f : forms_) {
        if (f.asym != 0) continue;
        SCOPED_TRACE(f.id);
        for (int i = 0; i < 4; ++i) {
            Dancer a, b;
            ASSERT_TRUE(parseField(f.fields[i], &a));
            ASSERT_TRUE(parseField(f.fields[i + 4], &b));
            EXPECT_EQ(b.x, 4400 - a.x) << "dancer " << i + 1;
            EXPECT_EQ(b.y, 4400 - a.y) << "dancer " << i + 1;
            EXPECT_EQ(b.facing, (a.facing + 16) % 32) << "dancer " << i + 1;
        }
    }
}

TEST_F(ShippedData, ActiveGroupsNameOneDancerOfEachOppositePairInOrder) {
    for (const auto& f : forms_) {
        SCOPED_TRACE(f.id);
        QVector<QString> cols = f.activeGroups;
        cols << f.cpl1 << f.cpl2;
        for (const auto& g : cols) {
            int last = 0;
            QSet<int> pairs;
            for (QChar ch : g) {
                ASSERT_TRUE(ch >= '1' && ch <= '8') << qPrintable(g);
                int d = ch.digitValue();
                EXPECT_GT(d, last) << qPrintable(g);
                EXPECT_FALSE(pairs.contains((d - 1) % 4)) << "opposites both named in " << qPrintable(g);
                pairs.insert((d - 1) % 4);
                last = d;
            }
        }
        EXPECT_TRUE(f.cpl1.isEmpty() || f.cpl1.size() == 2);
        EXPECT_TRUE(f.cpl2.isEmpty() || f.cpl2.size() == 2);
        EXPECT_EQ(f.arrCode.size(), 6);
        for (const auto& o : f.outs)
            for (QChar ch : o) EXPECT_TRUE(ch >= '0' && ch <= '6') << qPrintable(o);
        EXPECT_TRUE(groups_.contains(f.group)) << "group " << f.group;
        EXPECT_EQ(f.name, f.name.toUpper());
    }
}

TEST_F(ShippedData, FormationNamesAreUniqueWithinTheirGroup) {
    QSet<QString> seen;
    for (const auto& f : forms_) {
        QString key = QString::number(f.group) + "/" + f.name;
        EXPECT_FALSE(seen.contains(key)) << qPrintable(key);
        seen.insert(key);
    }
}

// The formations added for the shapes calls end in (FormID 150 on) keep their names within the 19
// characters the formation combo shows whole.
TEST_F(ShippedData, AddedFormationNamesFitTheCombo) {
    for (const auto& f : forms_) {
        if (f.id >= 150) {
            EXPECT_LE(f.name.size(), 19) << f.id << " " << qPrintable(f.name);
        }
    }
}

TEST_F(ShippedData, FormationsWithAMeaningAreThere) {
    struct Case {
        int id;
        int group;   // 0: any
    };
    // Static square (start of set-ups), facing lines (square-state analysis), promenade (the
    // promenade home), circle (repeat counting), 2-couple start.
    for (const Case& c : {Case{2, 1}, Case{25, 0}, Case{11, 0}, Case{47, 0}, Case{48, 10}}) {
        const Formation* f = form(c.id);
        ASSERT_NE(f, nullptr) << c.id;
        if (c.group) {
            EXPECT_EQ(f->group, c.group) << c.id;
        }
    }
    // The 2-couple mode presses the CT button ("ALL 4"): formation 48 must offer it.
    EXPECT_FALSE(form(48)->activeGroups[2].isEmpty());
    // Couple 1 starts on the south spot, boy left of his girl, both facing up.
    Dancer b, g;
    ASSERT_TRUE(parseField(form(2)->fields[0], &b));
    ASSERT_TRUE(parseField(form(2)->fields[1], &g));
    EXPECT_GT(b.y, 2200);
    EXPECT_LT(b.x, g.x);
    EXPECT_EQ(b.facing, 0);
}

TEST_F(ShippedData, CallIdsAreUniqueAndFamiliesHaveHeads) {
    ASSERT_FALSE(calls_.isEmpty());
    QSet<int> ids;
    for (const auto& c : calls_) {
        EXPECT_FALSE(ids.contains(c.id)) << c.id;
        ids.insert(c.id);
    }
    for (const auto& c : calls_) {
        SCOPED_TRACE(c.id);
        // Groups 11..14 are the voice's rows: generic calls, actives, the program's buttons and the
        // voice companion's own commands; they have no call list of their own.
        EXPECT_TRUE(callGroups_.contains(c.group) || c.group == 0 || (c.group >= 11 && c.group <= 14)) << c.group;
        EXPECT_EQ(c.name, c.name.toUpper());
        EXPECT_EQ(c.shortName, c.shortName.toUpper());
        EXPECT_FALSE(c.shortName.isEmpty());
        EXPECT_EQ(c.beats.size(), 2) << qPrintable(c.beats);
        EXPECT_TRUE(c.gen == 0 || c.gen == 1);
        if (c.var > 0) {
            const Call* head = call(c.var);
            ASSERT_NE(head, nullptr) << "variant of missing family " << c.var;
            EXPECT_EQ(head->var, -1);
            EXPECT_EQ(head->group, c.group);
        }
        if (c.id >= 1000 && c.id <= 1099) {
            EXPECT_EQ(c.group, 11);
        }
        if (c.id >= 1100 && c.id <= 1199) {
            EXPECT_EQ(c.group, 12);
        }
        if (c.id >= 1300 && c.id <= 1399) {
            EXPECT_EQ(c.group, 13);
        }
        if (c.id >= 1400 && c.id <= 1499) {
            EXPECT_EQ(c.group, 14);
        }
        if (c.id <= 600) {
            EXPECT_TRUE(c.group >= 0 && c.group <= 7);
        }
    }
}

TEST_F(ShippedData, ShortNamesAreDistinctWithinAGroup) {
    QSet<QString> seen;
    for (const auto& c : calls_) {
        QString key = QString::number(c.group) + "/" + c.shortName;
        EXPECT_FALSE(seen.contains(key)) << qPrintable(key);
        seen.insert(key);
    }
}

TEST_F(ShippedData, CallsWithAMeaningCarryIt) {
    struct Case {
        int id;
        int group;
        int var;   // -2: any
        const char* shortName;
    };
    const Case cases[] = {
        {190, 1, 0, "SQUARE"}, {168, 1, 0, "AL"}, {5, 1, 0, "SW"}, {171, 1, 0, "SWPR"},
        {497, 1, 0, nullptr},  {498, 1, 0, nullptr}, {499, 1, 0, nullptr},
        {1, 1, -2, nullptr},   {2, 1, -2, nullptr},  {8, 1, -2, nullptr},
        {169, 0, 0, nullptr},  {170, 0, 0, nullptr}, {465, 1, 0, nullptr},
        {901, 9, 0, nullptr},  {904, 9, 0, nullptr}, {912, 9, 0, nullptr},
        {913, 9, 0, nullptr},  {914, 9, 0, nullptr}, {915, 9, 0, nullptr},
        {1100, 12, 0, "A"},    {1115, 12, 0, "HB"}, {1168, 12, 0, "VEBL"}, {1195, 12, 0, "AR"},
    };
    for (const Case& k : cases) {
        const Call* c = call(k.id);
        ASSERT_NE(c, nullptr) << k.id;
        EXPECT_EQ(c->group, k.group) << k.id;
        if (k.var != -2) {
            EXPECT_EQ(c->var, k.var) << k.id;
        }
        if (k.shortName) {
            EXPECT_EQ(c->shortName, QString(k.shortName)) << k.id;
        }
    }
    // The counted ids of the repeat collapse are members of the lead's part family.
    struct Chain {
        int part;
        QVector<int> counted;
    };
    for (const Chain& ch : {Chain{1, {161, 328, 327, 504, 505, 506, 507}},
                            Chain{2, {162, 330, 329, 508, 509, 510, 511}},
                            Chain{8, {7, 9, 172, 500, 501, 502, 503}}}) {
        const Call* part = call(ch.part);
        ASSERT_NE(part, nullptr);
        for (int id : ch.counted) {
            const Call* c = call(id);
            ASSERT_NE(c, nullptr) << id;
            EXPECT_EQ(c->var, part->var) << id;
        }
    }
    // HOME 905..913 belong to the rectangle; PROMENADE HOME to the square.
    for (int id = 905; id <= 913; ++id) EXPECT_EQ(call(id)->hex, 2) << id;
    EXPECT_EQ(call(914)->hex, 1);
    EXPECT_EQ(call(915)->hex, 1);
}

// The tutor and the call editor show a call's Definition; "*nnn" stands for call nnn's text.
TEST_F(ShippedData, EveryBasicAndMainstreamCallHasADefinition) {
    int defined = 0;
    for (const auto& c : calls_) {
        SCOPED_TRACE(c.id);
        if (c.group == 1) {
            EXPECT_FALSE(c.definition.trimmed().isEmpty()) << qPrintable(c.name);
        }
        if (!c.definition.isEmpty()) ++defined;
        if (!c.definition.startsWith(u'*')) continue;
        bool ok = false;
        const int other = c.definition.mid(1).toInt(&ok);
        ASSERT_TRUE(ok && c.definition.size() == 4) << qPrintable(c.definition);
        const Call* target = call(other);
        ASSERT_NE(target, nullptr) << qPrintable(c.definition);
        // One step only: the named call holds a text of its own.
        EXPECT_FALSE(target->definition.isEmpty() || target->definition.startsWith(u'*')) << other;
    }
    EXPECT_GT(defined, 150);
    // Variants point at their family's head, whose text covers them.
    for (int id : {1, 161, 56, 21, 41, 31, 525}) EXPECT_EQ(call(id)->definition, QStringLiteral("*%1").arg(call(id)->var, 3, 10, QChar(u'0'))) << id;
}

TEST_F(ShippedData, GenericPanelTakesTheFirstFiveMainstreamCalls) {
    platform::Statement s(**conn_, "SELECT CallID FROM Calls WHERE CGroup = 1 AND Var < 1 AND Gen < 2 ORDER BY \"Index\"");
    QVector<int> order;
    while (s.step()) order.push_back(s.column(0).toInt());
    ASSERT_GE(order.size(), 5);
    EXPECT_EQ(order.mid(0, 4), (QVector<int>{190, 168, 5, 171}));
    EXPECT_EQ(call(order[4])->var, -1);   // the GET-OUTS family opens its variant list
    EXPECT_LE(order.size(), 151);         // level MS has labels 0..150
}

TEST_F(ShippedData, EveryMainstreamLabelLiesInsideTheLevelPanel) {
    // Label n of level MS is the n-th call in teaching order (0..4 on the generic panel); labels
    // 5.. are placed by their Fields rows on the MS panel, which begins at 90 twips and ends where
    // the PLUS panel begins, at 2970: a label placed beyond it would not be seen.
    platform::Statement s(**conn_, "SELECT CallID FROM Calls WHERE CGroup = 1 AND Var < 1 AND Gen < 2 ORDER BY \"Index\"");
    int labels = 0;
    while (s.step()) ++labels;
    for (int n = 5; n < labels; ++n) {
        platform::Statement f(**conn_, QStringLiteral("SELECT Left, Width FROM Fields WHERE \"Index\" = %1").arg(n));
        ASSERT_TRUE(f.step()) << "label " << n << " has no place";
        EXPECT_LE(f.column(0).toInt() + f.column(1).toInt(), 2970 - 90) << "label " << n;
    }
}

TEST_F(ShippedData, EveryPlusLabelLiesInsideThePlusPanel) {
    // Label 151 + n is the n-th PLUS call in teaching order, placed by its Fields row on the PLUS
    // panel, 1545 twips wide: a label placed beyond it would not be seen.
    platform::Statement s(**conn_, "SELECT CallID FROM Calls WHERE CGroup = 2 AND Var < 1 AND Gen < 2 ORDER BY \"Index\"");
    int labels = 0;
    while (s.step()) ++labels;
    ASSERT_LE(labels, 50);   // level PLUS has labels 151..200
    for (int n = 151; n < 151 + labels; ++n) {
        platform::Statement f(**conn_, QStringLiteral("SELECT Left, Width FROM Fields WHERE \"Index\" = %1").arg(n));
        ASSERT_TRUE(f.step()) << "label " << n << " has no place";
        EXPECT_LE(f.column(0).toInt() + f.column(1).toInt(), 1545) << "label " << n;
    }
}

}  // namespace
