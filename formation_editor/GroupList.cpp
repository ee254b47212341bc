#include "formation_editor/GroupList.h"

namespace formeditor {

int FillGroupList(platform::ui::ComboBox& list, const QList<QPair<int32_t, QString>>& rows, int32_t fgroup) {
    list.Clear();
    int pick = -1;
    for (const auto& [id, name] : rows) {
        list.AddItem(name);
        list.setItemData(list.NewIndex(), id);
        if (pick < 0 && id == fgroup) pick = list.NewIndex();
    }
    return pick;
}

}  // namespace formeditor
