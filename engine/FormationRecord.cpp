#include "engine/FormationRecord.h"

#include "engine/RecognitionKeys.h"
#include "platform/db/TableCursor.h"

namespace engine {

RecordDancer ParseDancerField(const QString& field) {
    return {static_cast<int16_t>(NumericValue(Chars(field, 1, 4))),
            static_cast<int16_t>(NumericValue(Chars(field, 5, 4))),
            static_cast<int16_t>(NumericValue(Chars(field, 9, 2)))};
}

QString FormatDancerField(int left, int top, int facing) {
    return QString::number(left).left(4).leftJustified(4, QLatin1Char(' ')) +
           QString::number(top).left(4).leftJustified(4, QLatin1Char(' ')) + Digits(facing, 2);
}

RecordDancer FormationRecord::dancer(int position) const {
    if (position < 1 || position > 8) return {};
    return ParseDancerField(Dancers[position - 1]);
}

FormationRecord ReadFormation(const platform::TableCursor& c) {
    FormationRecord r;
    r.FormID = static_cast<int16_t>(c.field("FormID").toInt());
    for (int i = 0; i < 8; ++i) r.Dancers[i] = c.text(1 + i);
    for (int i = 0; i < 10; ++i) r.Groups[i] = c.text(9 + i);
    r.Cpl1 = c.text(19);
    r.Cpl2 = c.text(20);
    r.MirrDef = c.text(21);
    r.Name = c.text("Name");
    r.FGroup = c.field("FGroup").toDouble();
    r.Index = static_cast<int16_t>(c.field("Index").toInt());
    r.Asym = static_cast<int16_t>(c.field("Asym").toInt());
    r.ArrCode = c.text("ArrCode");
    r.SGroup = c.text("SGroup");
    r.Key1 = c.text("Key1");
    r.Key2 = c.text("Key2");
    r.Rev = c.text("Rev");
    r.CTName = c.text("CTName");
    return r;
}

std::vector<FormationRecord> LoadFormations(platform::TableCursor& cursor) {
    std::vector<FormationRecord> records;
    if (cursor.recordSource().isEmpty()) cursor.setRecordSource(QStringLiteral("Formations"));
    if (cursor.Refresh()) {
        for (cursor.MoveFirst(); !cursor.isEOF(); cursor.MoveNext()) records.push_back(ReadFormation(cursor));
    }
    cursor.setRecordSource(QStringLiteral("Formations"));
    cursor.Refresh();
    return records;
}

const FormationRecord* FindRecord(const std::vector<FormationRecord>& records, int formID) {
    for (const FormationRecord& r : records)
        if (r.FormID == formID) return &r;
    return nullptr;
}

FloorDancer PlaceByFlip(const RecordDancer& d, int flip, int size) {
    FloorDancer p;
    switch (((flip % 4) + 4) % 4) {
    case 0: p.x = d.left; p.y = d.top; break;
    case 1: p.x = d.top; p.y = static_cast<int16_t>(size - d.left); break;
    case 2: p.x = static_cast<int16_t>(size - d.left); p.y = static_cast<int16_t>(size - d.top); break;
    default: p.x = static_cast<int16_t>(size - d.top); p.y = d.left; break;
    }
    p.facing = WrapFacing(d.facing + 8 * (((flip % 4) + 4) % 4));
    return p;
}

SquareDancers PlaceFormation(const FormationRecord& record, int flip) {
    SquareDancers out;
    for (int i = 0; i < 8; ++i) out[i] = PlaceByFlip(record.dancer(i + 1), flip);
    return out;
}

StartPlacement PlaceStartFormation(const FormationRecord& record, int flip,
                                   const QString& sexPattern, const QString& sequenceText) {
    StartPlacement result;
    result.dancers = PlaceFormation(record, flip);
    int boys = 0, girls = 0;
    for (int g = 0; g < 8; ++g) {
        const int sex = NumericValue(Chars(sexPattern, g + 1, 1)) == 2 ? 2 : 1;
        int couple = 0;
        if (sex == 1) {
            ++boys;
            couple = NumericValue(Chars(sequenceText, boys, 1));
            if (boys <= 2 && g < 4) result.CoupleKind[g + 1] = 1;
        } else {
            ++girls;
            couple = girls <= 4 ? NumericValue(Chars(sequenceText, girls + 4, 1)) : 0;
            if (girls <= 2 && g < 4) result.CoupleKind[g + 1] = 2;
        }
        result.dancers[g].code = MakeDancerCode(sex, couple, result.dancers[g].facing);
    }
    return result;
}

EndFormationMatch MatchEndFormation(const FormationRecord& record, const SquareDancers& floor,
                                    int flip) {
    EndFormationMatch m;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int f = (((flip + attempt) % 4) + 4) % 4;
        const SquareDancers placed = PlaceFormation(record, f);
        std::array<int, 8> standing{};
        std::array<bool, 8> used{};
        bool ok = true;
        for (int k = 0; k < 8 && ok; ++k) {
            standing[k] = -1;
            for (int s = 0; s < 8; ++s) {
                if (used[s]) continue;
                const FloorDancer& d = floor[s];
                if (d.x == placed[k].x && d.y == placed[k].y && WrapFacing(d.facing) == placed[k].facing) {
                    standing[k] = s;
                    used[s] = true;
                    break;
                }
            }
            ok = standing[k] >= 0;
        }
        if (!ok) continue;
        m.matched = true;
        m.flip = f;
        for (int k = 0; k < 8; ++k) {
            const FloorDancer& d = floor[standing[k]];
            m.dancers[k] = placed[k];
            m.dancers[k].code = MakeDancerCode(CodeSex(d.code), CodeCouple(d.code), placed[k].facing);
            m.slotMap[standing[k]] = static_cast<int8_t>(k);
        }
        return m;
    }
    return m;
}

SettledFloor SettleEndFormation(const FormationRecord* endRecord, const SquareDancers& before,
                                int formBefore, int flipBefore, const SquareDancers& after) {
    if (endRecord) {
        const EndFormationMatch m = MatchEndFormation(*endRecord, after, flipBefore);
        if (m.matched) return {true, endRecord->FormID, m.flip, m.dancers};
    }
    return {false, formBefore, flipBefore, before};
}

}  // namespace engine
