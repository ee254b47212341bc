// What the COMBI CALL panel asks of the program beyond its floor: the list of the routines
// editor, which a stored routine's combination lines are loaded into as well as the floor's
// routine list. The window owner's composition answers (floor/ModesWiring.cpp).
#pragma once

namespace platform::ui { class ListBox; }

namespace combination {

class CombiNeighbours {
public:
    virtual ~CombiNeighbours() = default;

    virtual platform::ui::ListBox& EditorList() = 0;   // the routines editor's PList
};

}  // namespace combination
