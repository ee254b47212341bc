// The type a combo box's field shows an entry in.
#pragma once

#include <QFont>
#include <QString>

namespace platform::ui {

class ComboBox;

// The type the field of `box` shows `text` in when it is the selected entry: the box's own, or a
// narrower and smaller one for an entry too long for the field.
QFont comboFieldFont(const ComboBox& box, const QString& text);

}  // namespace platform::ui
