// docs/floor-map.md maps each name of the floor windows to the class that has it now and the file
// that declares it: the map stays true, each name declared where it says.
#include "tests/structure/SourceTree.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Row {
    std::string name, owner, file;
    int line = 0;
};

std::string Trim(std::string s) {
    const auto b = s.find_first_not_of(" \t`");
    const auto e = s.find_last_not_of(" \t`");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The rows of the map's tables with three cells (name | class | file); the header and rule rows
// are skipped.
std::vector<Row> ReadMap(const std::string& text, size_t cells) {
    std::vector<Row> rows;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.rfind("|", 0) != 0) continue;
        std::vector<std::string> cell;
        std::string part;
        std::istringstream in(line.substr(1));
        while (std::getline(in, part, '|')) cell.push_back(Trim(part));
        if (!cell.empty() && cell.back().empty()) cell.pop_back();
        if (cell.size() != cells || cell[0] == "name" || cell[0].find("---") != std::string::npos) continue;
        rows.push_back({cell[0], cell[1], cells == 3 ? cell[2] : cell[1], number});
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
    const auto rows = ReadMap(map, 3);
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

// Names of the floor that no member carries: the map's second table names the file that does the
// work; the name itself appears in no source file.
TEST(FloorMap, NamesWithoutAMemberSayWhereTheWorkLives) {
    const fs::path root = structure::SourceRoot();
    const std::string map = structure::ReadText(root / "docs/floor-map.md");
    const auto rows = ReadMap(map, 2);
    ASSERT_FALSE(rows.empty());
    for (const Row& row : rows) {
        EXPECT_TRUE(fs::exists(root / row.file)) << "line " << row.line << ": " << row.file << " is missing";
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
