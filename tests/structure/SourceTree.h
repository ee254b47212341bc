// The program's source tree as the structure tests read it: its source files, their modules (the
// files with one path stem, X.h and X.cpp) and the include edges between the modules.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace structure {

// The source folder (the data folder's parent).
std::filesystem::path SourceRoot();

// The whole text of a file; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);

struct IncludeGraph {
    std::set<std::string> modules;                          // "engine/Display", ...
    std::map<std::string, std::set<std::string>> edges;     // module -> modules whose header it includes
};

// The modules of the main program's folders and their include edges ("B.h" included by a file
// of A makes A -> B; a module's include of its own header is no edge).
IncludeGraph ReadIncludeGraph(const std::filesystem::path& root, const std::vector<std::string>& folders);

// The strongly connected components of the graph (each module in exactly one).
std::vector<std::vector<std::string>> StronglyConnected(const IncludeGraph& graph);

}  // namespace structure
