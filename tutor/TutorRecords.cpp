#include "tutor/TutorRecords.h"

#include "engine/EngineMath.h"
#include "shell/Globals.h"
#include "shell/database/Tables.h"

namespace tutor {

std::optional<StartFormation> ReadFormation(int formID) {
    if (formID <= 0 || formID > 999) return std::nullopt;
    Tables& logo = tables();
    logo.FormOpen(static_cast<int16_t>(formID));
    if (CancelFlag == -1) return std::nullopt;
    auto& f = logo.FmData;
    StartFormation s;
    s.formID = formID;
    for (int k = 1; k <= 8; ++k) s.dancer[static_cast<size_t>(k)] = f.text(k);
    for (int k = 1; k <= 12; ++k) s.act[static_cast<size_t>(k)] = f.text(8 + k);
    s.name = f.text(QStringLiteral("Name"));
    s.fgroup = static_cast<int>(engine::FieldNumber(f.text(QStringLiteral("FGroup")), 1, 12));
    s.index = f.field(QStringLiteral("Index")).toInt();
    s.asym = f.field(QStringLiteral("Asym")).toInt();
    s.arrCode = f.text(QStringLiteral("ArrCode"));
    s.rev = f.fieldIndex(QStringLiteral("Rev")) >= 0 ? f.text(QStringLiteral("Rev")) : QString();
    return s;
}

QString FormationName(int formID) {
    const auto form = ReadFormation(formID);
    if (!form) return QString();
    Tables& logo = tables();
    logo.GroupOpen(static_cast<int16_t>(form->fgroup));
    if (CancelFlag == -1) return form->name;
    return form->name + u' ' + logo.FmGData.text(QStringLiteral("Name"));
}

}  // namespace tutor
