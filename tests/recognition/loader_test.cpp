// Formation records read from a database built like the shipped one.
#include "engine/FindForm.h"
#include "engine/FormationRecord.h"
#include "shell/Forms.h"
#include "shell/Logo.h"
#include "shell/database/BaseBuilder.h"
#include "tests/common/TestSupport.h"
#include "tests/recognition/Fixtures.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

QString FormationRows(const std::vector<FormationRecord>& records) {
    QStringList header{"FormID"};
    for (int i = 1; i <= 8; ++i) header << QString("Dancer%1").arg(i);
    header << "ActHD" << "ActSD" << "ActCT" << "ActEND" << "ActCPL1" << "ActCPL2" << "Name"
           << "FGroup" << "Index" << "Asym" << "ArrCode" << "SGroup" << "Key1" << "Key2";
    QString text = header.join('\t') + '\n';
    int index = 1;
    for (const FormationRecord& r : records) {
        QStringList f{QString::number(r.FormID)};
        for (const QString& d : r.Dancers) f << shell::escapeRowField(d);
        for (int g = 0; g < 4; ++g) f << shell::escapeRowField(r.Groups[g]);
        f << r.Cpl1 << r.Cpl2 << shell::escapeRowField(r.Name) << QString::number(r.FGroup)
          << QString::number(index++) << "0" << r.ArrCode << r.SGroup << r.Key1 << r.Key2;
        text += f.join('\t') + '\n';
    }
    return text;
}

}  // namespace

TEST(FormationLoader, ReadsEveryRowInTableOrder) {
    const auto made = fixtures::Library();
    FixtureBase base({{"Formations", FormationRows(made)}});
    ASSERT_TRUE(base.ok()) << qPrintable(base.error());
    ASSERT_TRUE(openProgramOn(base));
    platform::TableCursor& cursor = forms().logo().FmData;
    cursor.setRecordSource("SELECT * FROM Formations WHERE FGroup = 2;");  // left by someone else
    cursor.Refresh();
    const std::vector<FormationRecord> loaded = LoadFormations(cursor);
    ASSERT_EQ(loaded.size(), 2u) << "the cursor's own source is read";

    cursor.setRecordSource("Formations");
    const std::vector<FormationRecord> all = LoadFormations(cursor);
    ASSERT_EQ(all.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(all[i].FormID, made[i].FormID);
        EXPECT_EQ(all[i].Dancers, made[i].Dancers) << "blank-padded fields survive";
        EXPECT_EQ(all[i].Groups[0], made[i].Groups[0]);
        EXPECT_EQ(all[i].Cpl1, made[i].Cpl1);
        EXPECT_EQ(all[i].fgroup(), made[i].fgroup());
        EXPECT_EQ(all[i].ArrCode, "123456");
        // The stored keys are the keys computed from the stored dancers.
        QStringList fields(all[i].Dancers.begin(), all[i].Dancers.end());
        const FormationKeys keys = RecordKeys(fields, 4, all[i].Asym);
        EXPECT_EQ(all[i].Key1, keys.key1);
        EXPECT_EQ(all[i].Key2, keys.key2);
    }
    EXPECT_EQ(cursor.recordSource(), "Formations");

    FindFormInput in;
    in.dancers = PlaceFormation(fixtures::FacingLines(), 3);
    const FindFormResult r = FindForm(all, in);
    EXPECT_EQ(r.FormID, 11);
    EXPECT_EQ(r.FlipIncrement, 1);
    forms().reset();
}
