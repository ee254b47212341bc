// docs/floor-map.md maps each name of the floor windows to the class that has it now and the file
// that declares it: the map stays true, each name declared where it says.
#include "tests/structure/SourceTree.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Row {
    std::string name, owner, file;
    std::string work;   // the code's name that does the work of a name no member carries
    int line = 0;
};

std::string Trim(std::string s) {
    const auto b = s.find_first_not_of(" \t`");
    const auto e = s.find_last_not_of(" \t`");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

const std::string kWithoutMember = "## Names no member carries";

// The rows of the map's tables: those of the section "Names no member carries" (name | file, or
// name | file | work) when `withoutMember`, else those of every other section (name | class |
// file). The header and rule rows are skipped.
std::vector<Row> ReadMap(const std::string& text, bool withoutMember) {
    const size_t minCells = withoutMember ? 2 : 3, maxCells = 3;
    std::vector<Row> rows;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool inSection = !withoutMember;
    while (std::getline(lines, line)) {
        ++number;
        if (line.rfind("## ", 0) == 0) inSection = (line.rfind(kWithoutMember, 0) == 0) == withoutMember;
        if (!inSection || line.rfind("|", 0) != 0) continue;
        std::vector<std::string> cell;
        std::string part;
        std::istringstream in(line.substr(1));
        while (std::getline(in, part, '|')) cell.push_back(Trim(part));
        if (!cell.empty() && cell.back().empty()) cell.pop_back();
        if (cell.size() < minCells || cell.size() > maxCells || cell[0] == "name" ||
            cell[0].find("---") != std::string::npos)
            continue;
        Row row;
        row.name = cell[0];
        row.line = number;
        if (!withoutMember) {
            row.owner = cell[1];
            row.file = cell[2];
        } else {
            row.file = cell[1];
            row.work = cell.size() > 2 ? cell[2] : std::string();
        }
        rows.push_back(row);
    }
    return rows;
}

// The text without its comments, so a name in a comment is no declaration.
std::string WithoutComments(const std::string& text) {
    static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(text, comments, " ");
}

bool Declares(const std::string& code, const std::string& name) {
    const std::regex declared("\\b" + name + "\\b\\s*(\\(|\\{|;|=|\\[)");
    return std::regex_search(code, declared);
}

bool DeclaresClass(const std::string& code, const std::string& owner) {
    const std::string bare = owner.substr(owner.rfind(':') == std::string::npos ? 0 : owner.rfind(':') + 1);
    const std::regex declared("\\b(class|struct)\\s+" + bare + "\\b[^;]");
    return std::regex_search(code, declared);
}

TEST(FloorMap, EachNameIsDeclaredWhereTheMapSays) {
    const fs::path root = structure::SourceRoot();
    const std::string map = structure::ReadText(root / "docs/floor-map.md");
    ASSERT_FALSE(map.empty()) << "docs/floor-map.md is missing";
    const auto rows = ReadMap(map, false);
    ASSERT_GT(rows.size(), 250u);
    for (const Row& row : rows) {
        const std::string code = WithoutComments(structure::ReadText(root / row.file));
        ASSERT_FALSE(code.empty()) << "line " << row.line << ": " << row.file << " is missing";
        EXPECT_TRUE(Declares(code, row.name)) << "line " << row.line << ": " << row.name << " is not declared in "
                                              << row.file;
        EXPECT_TRUE(DeclaresClass(code, row.owner))
            << "line " << row.line << ": " << row.file << " declares no " << row.owner;
    }
}

// The product's source files (not the tests' nor the benchmarks'), without their comments.
std::map<std::string, std::string> ProductSources(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const char* folder : {"platform", "shell", "engine", "console", "routines", "exchange", "modes",
                               "formation_editor", "call_editor", "tutor", "links", "floor", "viewer3d",
                               "voice", "installer", "tools"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            out[fs::relative(entry.path(), root).generic_string()] = WithoutComments(structure::ReadText(entry.path()));
        }
    }
    return out;
}

// Names of the floor that no member carries: the map's second table names the file that does the
// work and, where the code calls that work by a name of its own, that name in a third cell. The
// name that does the work (the third cell, else the name itself) is declared in the named file.
TEST(FloorMap, NamesWithoutAMemberSayWhereTheWorkLives) {
    const fs::path root = structure::SourceRoot();
    const std::string map = structure::ReadText(root / "docs/floor-map.md");
    const auto rows = ReadMap(map, true);
    ASSERT_GT(rows.size(), 50u);
    const auto sources = ProductSources(root);
    for (const Row& row : rows) {
        const auto file = sources.find(row.file);
        ASSERT_NE(file, sources.end()) << "line " << row.line << ": " << row.file << " is missing";
        const std::string work = row.work.empty() ? row.name : row.work;
        if (Declares(file->second, work)) continue;
        std::string elsewhere;
        for (const auto& [path, code] : sources)
            if (Declares(code, work)) elsewhere += " " + path;
        ADD_FAILURE() << "line " << row.line << ": " << work << " is not declared in " << row.file
                      << (elsewhere.empty() ? std::string(" (nor anywhere else: name the code's function in a third cell)")
                                            : " but in" + elsewhere);
    }
}

TEST(FloorMap, ReadsDeclarationsNotComments) {
    const std::string code = WithoutComments("// void ListActs();\nclass Display {\n  void ZCall(int32_t MvID);\n};\n");
    EXPECT_TRUE(Declares(code, "ZCall"));
    EXPECT_FALSE(Declares(code, "ListActs"));
    EXPECT_TRUE(DeclaresClass(code, "Display"));
    EXPECT_FALSE(DeclaresClass(code, "HexDisp"));
}

}  // namespace
