// The floor engine sits below the parts of the floor window: engine/ includes nothing from the
// parts' folders, nor a shell module that includes engine/, and no include circle runs through it.
#include "tests/structure/SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <utility>

namespace {

const std::vector<std::string> kFolders = {"platform", "shell",  "engine", "console",          "routines",
                                           "exchange", "modes",  "links",  "formation_editor", "call_editor",
                                           "tutor",    "floor"};

const std::vector<std::string> kAbove = {"console/",    "routines/", "modes/", "links/", "call_editor/",
                                         "tutor/",      "exchange/", "formation_editor/", "floor/"};

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool IsEngine(const std::string& module) { return StartsWith(module, "engine/"); }

// The edges of engine/ modules that still reach above the engine, each to be cut by moving the
// work it does into a part or behind an event. The test below fails when one is cut and still
// listed, so the list stays the true list of what is left.
const std::set<std::pair<std::string, std::string>>& NotYetSeparated() {
    static const std::set<std::pair<std::string, std::string>> edges = {
#include "tests/structure/NotYetSeparated.inc"
    };
    return edges;
}

std::set<std::pair<std::string, std::string>> UpwardEdges(const structure::IncludeGraph& graph) {
    std::set<std::string> shellAbove;   // shell modules that include engine/
    for (const auto& [module, targets] : graph.edges)
        if (StartsWith(module, "shell/") && std::any_of(targets.begin(), targets.end(), IsEngine))
            shellAbove.insert(module);
    std::set<std::pair<std::string, std::string>> upward;
    for (const auto& [module, targets] : graph.edges) {
        if (!IsEngine(module)) continue;
        for (const std::string& target : targets) {
            const bool above = std::any_of(kAbove.begin(), kAbove.end(),
                                           [&](const std::string& folder) { return StartsWith(target, folder); });
            if (above || shellAbove.count(target)) upward.insert({module, target});
        }
    }
    return upward;
}

TEST(IncludeGraph, ReadsTheSourceTree) {
    const auto graph = structure::ReadIncludeGraph(structure::SourceRoot(), kFolders);
    ASSERT_TRUE(graph.modules.count("engine/Display"));
    ASSERT_TRUE(graph.modules.count("engine/FloorEvents"));
    ASSERT_TRUE(graph.modules.count("floor/FloorParts"));
    EXPECT_TRUE(graph.edges.at("floor/FloorComposition").count("engine/Display"));
    EXPECT_TRUE(graph.edges.at("engine/Display").count("engine/FloorEvents"));
}

TEST(IncludeGraph, TheEngineIncludesNothingAboveIt) {
    const auto graph = structure::ReadIncludeGraph(structure::SourceRoot(), kFolders);
    const auto upward = UpwardEdges(graph);
    for (const auto& [from, to] : upward)
        EXPECT_TRUE(NotYetSeparated().count({from, to})) << from << " includes " << to << ", which lies above the engine";
    for (const auto& [from, to] : NotYetSeparated())
        EXPECT_TRUE(upward.count({from, to})) << from << " -> " << to << " is cut: take it off the list";
}

TEST(IncludeGraph, NoCircleRunsThroughTheEngine) {
    auto graph = structure::ReadIncludeGraph(structure::SourceRoot(), kFolders);
    for (const auto& [from, to] : NotYetSeparated()) graph.edges[from].erase(to);
    for (const auto& component : structure::StronglyConnected(graph)) {
        if (component.size() < 2) continue;
        std::string engineModules, all;
        for (const std::string& m : component) {
            all += m + " ";
            if (IsEngine(m)) engineModules += m + " ";
        }
        EXPECT_TRUE(engineModules.empty()) << "include circle through " << engineModules << "(" << component.size()
                                           << " modules: " << all << ")";
    }
}

// The parts reach each other through the narrow interfaces the composition hands them, and the
// platform's services through their own small headers: no include circle of more than two modules
// anywhere, platform/ included (a window and its own helper module may include each other).
TEST(IncludeGraph, NoCircleOfMoreThanTwoModules) {
    const auto graph = structure::ReadIncludeGraph(structure::SourceRoot(), kFolders);
    for (const auto& component : structure::StronglyConnected(graph)) {
        if (component.size() <= 2) continue;
        std::string all;
        for (const std::string& m : component) all += m + " ";
        ADD_FAILURE() << "include circle of " << component.size() << " modules: " << all;
    }
}

// The engine reads no register of the program's other parts: it includes no shell/Globals.h.
TEST(IncludeGraph, TheEngineIncludesNoProgramGlobals) {
    const auto graph = structure::ReadIncludeGraph(structure::SourceRoot(), kFolders);
    for (const auto& [module, targets] : graph.edges)
        if (IsEngine(module)) {
            EXPECT_FALSE(targets.count("shell/Globals")) << module << " includes shell/Globals.h";
        }
}

// The floor's parts are held by the composition alone: only floor/ includes FloorParts.h.
TEST(IncludeGraph, OnlyTheCompositionHoldsTheFloorParts) {
    const auto graph = structure::ReadIncludeGraph(structure::SourceRoot(), kFolders);
    for (const auto& [module, targets] : graph.edges)
        if (!StartsWith(module, "floor/")) {
            EXPECT_FALSE(targets.count("floor/FloorParts")) << module << " includes floor/FloorParts.h";
        }
}

// The call panel's controls are the call panel's own (console/CallPanelControls.h): the floor
// window declares none of them.
TEST(IncludeGraph, TheFloorWindowDeclaresNoCallPanelControl) {
    const std::string text = structure::ReadText(structure::SourceRoot() / "engine" / "Display.h");
    ASSERT_FALSE(text.empty());
    const std::regex member(R"((^|\n)\s*[\w:<>]+\s+(CLab|VList|CFrame|CList|OList|CmList|LabFrame|KList|SLab|OFrame|)"
                            R"(CmFrame|ListFrame|RCheck|LModeFrame|LOpt|KeyFrame|KOpt|SCheck|ACheck|KCheck|SizeLab|)"
                            R"(CallLab)\s*[{;])");
    std::smatch found;
    EXPECT_FALSE(std::regex_search(text, found, member)) << "engine/Display.h declares" << found.str();
}

// The test's own reading of a circle: a small graph with one circle through engine/.
TEST(IncludeGraph, FindsACircle) {
    structure::IncludeGraph g;
    g.modules = {"engine/A", "console/B", "shell/C", "platform/D"};
    g.edges["engine/A"] = {"console/B"};
    g.edges["console/B"] = {"shell/C"};
    g.edges["shell/C"] = {"engine/A", "platform/D"};
    size_t biggest = 0;
    for (const auto& c : structure::StronglyConnected(g)) biggest = std::max(biggest, c.size());
    EXPECT_EQ(biggest, 3u);
    g.edges["shell/C"] = {"platform/D"};
    biggest = 0;
    for (const auto& c : structure::StronglyConnected(g)) biggest = std::max(biggest, c.size());
    EXPECT_EQ(biggest, 1u);
}

}  // namespace
