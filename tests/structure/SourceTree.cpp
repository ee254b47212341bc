/*
 * Builds a graph of which modules include which others' headers and groups the modules that
 * include each other in a circle. ReadIncludeGraph walks the folders and uses ReadText for each
 * file's lines; StronglyConnected takes the finished graph, so a component of two or more names is
 * an include cycle.
 */
#include "tests/structure/SourceTree.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace structure {

namespace fs = std::filesystem;

fs::path SourceRoot() { return fs::path(VQ_SOURCE_DATA_DIR).parent_path(); }

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // A file that did not open adds no characters here, so the result is an empty string.
    text << in.rdbuf();
    return text.str();
}

IncludeGraph ReadIncludeGraph(const fs::path& root, const std::vector<std::string>& folders) {
    IncludeGraph graph;
    std::vector<std::pair<std::string, fs::path>> files;   // module, file
    for (const std::string& folder : folders) {
        const fs::path dir = root / folder;
        // A folder that does not exist is skipped without an error and adds no modules.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            fs::path stem = fs::relative(entry.path(), root);
            stem.replace_extension();
            files.emplace_back(stem.generic_string(), entry.path());
            // X.h and X.cpp give the same stem, which the set keeps once. All modules must be
            // known before the edge loop below, which drops targets not in this set.
            graph.modules.insert(stem.generic_string());
        }
    }
    // The quoted path must be spelled from the root to match a module name. Angle-bracket includes
    // and lines starting with // do not match.
    static const std::regex include(R"(^[ \t]*#[ \t]*include[ \t]+"([^"]+)\.h")");
    for (const auto& [module, file] : files) {
        std::istringstream lines(ReadText(file));
        std::string line;
        std::smatch m;
        while (std::getline(lines, line)) {
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1].str();
            if (target != module && graph.modules.count(target)) graph.edges[module].insert(target);
        }
    }
    return graph;
}

std::vector<std::vector<std::string>> StronglyConnected(const IncludeGraph& graph) {
    // Tarjan's algorithm.
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> components;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        const auto out = graph.edges.find(v);
        if (out != graph.edges.end()) {
            for (const std::string& w : out->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    // With A -> B -> A, A gets index 0 and B 1; B then sees A on the stack and its
                    // low drops to 0, so only A closes a component, {A, B}.
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        if (low[v] == index[v]) {
            std::vector<std::string> component;
            std::string w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                component.push_back(w);
            } while (w != v);
            // Sorted by name, so the order of the visit does not show within a component.
            std::sort(component.begin(), component.end());
            components.push_back(component);
        }
    };
    for (const std::string& v : graph.modules)
        if (!index.count(v)) visit(v);
    return components;
}

}  // namespace structure
