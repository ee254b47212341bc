// Screen scaling as plain rules and values: the four sizes, how a size multiplies geometry and
// grows fonts, the rows of table Fields that hold the base (100 %) layout, and the reading,
// restoring and enlarging of one window's controls by their place in the window's control list.
// The main frame's scaling (shell/frame/FrameScale.h) runs these over the registered windows.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::ui {
class Control;
class Form;
}  // namespace platform::ui

namespace scaling {

// Fields rows of the base layout. Rows below 1000 (the call-label layout) and from 9000 (the
// voice companion's window) belong to others and are never touched here.
constexpr int16_t FirstBaseRow = 1000;
constexpr int16_t LastBaseRow = 8999;
constexpr int16_t MainWindowRow = 1000;
constexpr int16_t SquareFirstRow = 2000, SquareLastRow = 2998, SquareWindowRow = 2999;
constexpr int16_t ReverseFirstRow = 3000, ReverseLastRow = 3099;
constexpr int16_t EditorFirstRow = 3100, EditorLastRow = 3299;
constexpr int16_t TouchFirstRow = 4000, TouchLastRow = 4999;
constexpr int16_t HexFirstRow = 5000, HexLastRow = 5998, HexWindowRow = 5999;

// The windows of a scaling pass, as a bit set.
constexpr int16_t SquareBit = 1;   // the square floor with its reverse-search and routines-editor windows
constexpr int16_t TouchBit = 2;
constexpr int16_t HexBit = 4;

// Options key 14: 1 = 100 %, 2 = 125 %, 3 = 150 %, 4 = 175 %; any other value means 100 %.
double factorOfOption(int value);
// The option value of a factor (1..4), 0 when the factor is none of the four sizes.
int optionOfFactor(double factor);
// The scale label of a factor (0..3), -1 when the factor is none of the four sizes.
int labelIndexOf(double factor);

// A scaled place: the integer part of value x factor.
double scaled(double value, double factor);
// Points a font grows by at a factor: 2 at 125 %, 4 at 150 %, 6 at 175 %, else 0.
int fontGrowth(double factor);
// A font size at a factor: the 100 % size read as a whole number (halves to even) plus the growth.
double grownFont(double points, double factor);

// The record source that reads the rows a scale-back of one bit needs, in Index order.
QString backSource(int16_t bit);

// One row of the base layout. A property the control lacks (a timer's place) is empty.
struct BaseRow {
    int16_t Index = 0;
    std::optional<double> left, top, width, height;
    double fontSize = 0;   // 0 when the control has no font (or none to restore)
};

// The row of a control at position Index (its font size only when it has a non-zero one).
BaseRow readControl(const platform::ui::Control& control, int16_t Index);
// The row of a window itself (left, top, width, height; no font).
BaseRow readWindow(const platform::ui::Form& window, int16_t Index);
// Puts a row back: the font first (only a non-zero one), then each place the row holds.
void restoreControl(platform::ui::Control& control, const BaseRow& row);
void restoreWindow(platform::ui::Form& window, const BaseRow& row);
// Multiplies a control's place by the factor and grows its font.
void scaleControl(platform::ui::Control& control, double factor);
void scaleWindow(platform::ui::Form& window, double factor);

}  // namespace scaling
