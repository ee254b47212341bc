// The formation windows (the editors, the viewers, the search window) handed the program around
// them: the window owner calls these right after it made the window.
#pragma once

class FormEditor;
class FormView;
class SearchFrame;

namespace floorparts {

class ProgramWindows;

void WireFormationEditor(FormEditor& editor, ProgramWindows& windows);
void WireFormationViewer(FormView& viewer, ProgramWindows& windows);
void WireSearchFrame(SearchFrame& search, ProgramWindows& windows);

}  // namespace floorparts
