#include "shell/ScaleLayout.h"

#include "platform/ui/Control.h"

#include <cmath>

namespace scaling {

namespace {
// The four sizes are exact binary fractions, so comparing them exactly is safe.
constexpr double Factors[4] = {1.0, 1.25, 1.5, 1.75};

double halfEven(double v) {
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}
}  // namespace

double factorOfOption(int value) { return value >= 1 && value <= 4 ? Factors[value - 1] : 1.0; }

int optionOfFactor(double factor) {
    for (int i = 0; i < 4; ++i)
        if (factor == Factors[i]) return i + 1;
    return 0;
}

int labelIndexOf(double factor) { return optionOfFactor(factor) - 1; }

double scaled(double value, double factor) { return std::trunc(value * factor); }

int fontGrowth(double factor) {
    switch (optionOfFactor(factor)) {
    case 2: return 2;
    case 3: return 4;
    case 4: return 6;
    default: return 0;
    }
}

double grownFont(double points, double factor) { return halfEven(points) + fontGrowth(factor); }

QString backSource(int16_t bit) {
    int low = 0, high = 0;
    switch (bit) {
    case SquareBit: low = 999, high = 4000; break;
    case TouchBit: low = 3999, high = 5000; break;
    case HexBit: low = 4999, high = 6000; break;
    default: return {};
    }
    return QStringLiteral("SELECT * FROM Fields WHERE Index > %1 AND Index < %2 ORDER BY Index;").arg(low).arg(high);
}

BaseRow readControl(const platform::ui::Control& control, int16_t Index) {
    BaseRow row;
    row.Index = Index;
    if (control.hasGeometry()) {
        row.left = control.Left();
        row.top = control.Top();
        row.width = control.Width();
        row.height = control.Height();
    }
    row.fontSize = control.FontSize();
    return row;
}

BaseRow readWindow(const platform::ui::Form& window, int16_t Index) {
    BaseRow row;
    row.Index = Index;
    row.left = window.Left();
    row.top = window.Top();
    row.width = window.Width();
    row.height = window.Height();
    return row;
}

void restoreControl(platform::ui::Control& control, const BaseRow& row) {
    if (row.fontSize != 0 && control.hasFont()) control.setFontSize(row.fontSize);
    if (!control.hasGeometry()) return;
    control.Move(row.left.value_or(control.Left()), row.top.value_or(control.Top()),
                 row.width.value_or(control.Width()), row.height.value_or(control.Height()));
}

void restoreWindow(platform::ui::Form& window, const BaseRow& row) {
    window.Move(row.left.value_or(window.Left()), row.top.value_or(window.Top()),
                row.width.value_or(window.Width()), row.height.value_or(window.Height()));
}

void scaleControl(platform::ui::Control& control, double factor) {
    if (control.hasGeometry())
        control.Move(scaled(control.Left(), factor), scaled(control.Top(), factor), scaled(control.Width(), factor),
                     scaled(control.Height(), factor));
    if (control.FontSize() != 0) control.setFontSize(grownFont(control.FontSize(), factor));
}

void scaleWindow(platform::ui::Form& window, double factor) {
    window.Move(scaled(window.Left(), factor), scaled(window.Top(), factor), scaled(window.Width(), factor),
                scaled(window.Height(), factor));
}

}  // namespace scaling
