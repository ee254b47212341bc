// The back colours of the call editors' choice labels.
#pragma once

#include <cstdint>

namespace calleditor {

constexpr uint32_t SelectedColour = 0xFFC4F0;    // a chosen label
constexpr uint32_t AvailableColour = 0xFFFFFF;   // a label that can be chosen

}  // namespace calleditor
