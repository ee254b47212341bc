// The call editors stand above the rest of the program's windows: no module of call_editor/ is in
// an include circle of more than two modules, and none of them includes the window owner or the
// windows the editors only reach through their host.
#include "tests/structure/SourceTree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::vector<std::string> kFolders = {"platform", "shell",  "engine", "console",          "routines",
                                           "exchange", "modes",  "links",  "formation_editor", "call_editor",
                                           "tutor",    "floor"};

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

TEST(CallEditorGraph, NoCallEditorModuleIsInACircleOfMoreThanTwo) {
    const auto graph = structure::ReadIncludeGraph(structure::SourceRoot(), kFolders);
    ASSERT_TRUE(graph.modules.count("call_editor/tools/CallEditor"));
    for (const auto& component : structure::StronglyConnected(graph)) {
        if (component.size() <= 2) continue;
        for (const std::string& m : component)
            EXPECT_FALSE(StartsWith(m, "call_editor/")) << m << " is in an include circle of " << component.size() << " modules";
    }
}

TEST(CallEditorGraph, TheEditorsReachTheProgramOnlyThroughTheirHost) {
    const auto graph = structure::ReadIncludeGraph(structure::SourceRoot(), kFolders);
    const std::vector<std::string> reachedThroughTheHost = {"shell/Forms",    "shell/MainFrame", "shell/HelpFrame", "shell/Logo",
                                                            "shell/Messenger", "floor/FloorParts"};
    for (const auto& [module, targets] : graph.edges) {
        if (!StartsWith(module, "call_editor/")) continue;
        for (const std::string& t : reachedThroughTheHost) EXPECT_FALSE(targets.count(t)) << module << " includes " << t;
    }
}

}  // namespace
