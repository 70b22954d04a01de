// The include rules of docs/architecture.md: every file under src/ includes
// only folders its row allows, and the folders form a one-way order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folder keys and reported file names are paths relative to this root, such as "src/world", which
// is the form the document's table uses.
const fs::path kRoot = MIREVA_SOURCE_DIR;

// Folder -> the folders it may include besides itself; "src/engine/*" stands for
// every folder below src/engine.
using Rules = std::map<std::string, std::set<std::string>>;

// A file that cannot be opened reads as an empty string. For the document that means no rules,
// which the ASSERT in the first test turns into a clear message.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Text outside the backticks is dropped, so the commas between folders need no parsing, and a cell
// without backticks gives an empty list.
std::vector<std::string> Backticked(const std::string& cell) {
    std::vector<std::string> names;
    static const std::regex quoted("`([^`]+)`");
    for (std::sregex_iterator it(cell.begin(), cell.end(), quoted), end; it != end; ++it) names.push_back((*it)[1]);
    return names;
}

// Every row of every "| folder | may include |" table of the document.
Rules ReadRules(const std::string& markdown) {
    Rules rules;
    std::istringstream lines(markdown);
    bool inTable = false;
    for (std::string line; std::getline(lines, line);) {
        // A line that does not start with a pipe ends the table. Rows of a later table with
        // another header are then ignored until the include header turns up again.
        if (line.rfind("|", 0) != 0) {
            inTable = false;
            continue;
        }
        if (line.find("| folder | may include |") == 0) {
            inTable = true;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        // The search starts at 1 to skip the leading pipe. In "| `src/world` | `src/shell` |" it
        // finds the pipe at 14, so the first cell is the 13 characters after position 0.
        size_t split = line.find('|', 1);
        std::vector<std::string> folder = Backticked(line.substr(1, split - 1));
        if (folder.size() != 1) continue;
        auto allowed = Backticked(line.substr(split + 1));
        // Inserting merges the rows when a folder is listed twice. The key is created even when
        // the second cell names nothing, so such a folder counts as listed but may include only
        // itself.
        rules[folder.front()].insert(allowed.begin(), allowed.end());
    }
    return rules;
}

// "engine/core/Engine.h" -> "src/engine/core"; "GameTypes.h" -> "src".
std::string FolderOfInclude(const std::string& include) {
    // Quoted paths are taken as relative to src/, not to the including file: "Menu.h" counts as
    // folder "src" even when a file in src/shell includes it.
    size_t slash = include.rfind('/');
    return slash == std::string::npos ? "src" : "src/" + include.substr(0, slash);
}

// `from` must have a row, because at() throws for an unknown key; Forbidden checks that before it
// calls this.
bool Allowed(const Rules& rules, const std::string& from, const std::string& to) {
    if (from == to) return true;
    const std::set<std::string>& allowed = rules.at(from);
    if (allowed.count(to)) return true;
    // The slash at the end of the prefix matters: "src/engine/core" passes through the wildcard,
    // while "src/engine" itself needs its own entry.
    return allowed.count("src/engine/*") && to.rfind("src/engine/", 0) == 0;
}

// One line per include of `text` (the file `file` of folder `folder`) that the rules forbid.
std::vector<std::string> Forbidden(const Rules& rules, const std::string& file, const std::string& folder,
                                   const std::string& text) {
    std::vector<std::string> found;
    // Returning here gives one message per file and keeps Allowed from being called for a folder
    // without a row.
    if (!rules.count(folder)) {
        found.push_back(file + ": its folder " + folder + " has no row in docs/architecture.md");
        return found;
    }
    // Only quoted includes match, so system headers in angle brackets pass unchecked. The raw
    // string needs its own delimiter because the pattern contains a parenthesis followed by a
    // quote.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before the match test, so lines without an include also move the number on and
        // it agrees with an editor's line number.
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        std::string to = FolderOfInclude(m[1]);
        if (!Allowed(rules, folder, to))
            found.push_back(file + ":" + std::to_string(number) + ": includes \"" + m[1].str() + "\", but " +
                            folder + " may not include " + to);
    }
    return found;
}

// The document is parsed on the first call, and the tests that check the real tree share the
// result.
const Rules& DocumentedRules() {
    static const Rules rules = ReadRules(ReadText(kRoot / "docs" / "architecture.md"));
    return rules;
}

TEST(Architecture, EveryIncludeUnderSrcIsOneItsFolderMayUse) {
    ASSERT_FALSE(DocumentedRules().empty()) << "no include table in docs/architecture.md";
    std::vector<std::string> forbidden;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
        // generic_string() writes forward slashes on any platform, so the folder compares equal to
        // the names in the document.
        std::string file = fs::relative(path, kRoot).generic_string();
        std::string folder = fs::relative(path.parent_path(), kRoot).generic_string();
        auto more = Forbidden(DocumentedRules(), file, folder, ReadText(path));
        forbidden.insert(forbidden.end(), more.begin(), more.end());
    }
    // The violations of the whole tree are gathered into one message, so a single run shows them
    // together.
    std::string report;
    for (const std::string& line : forbidden) report += line + "\n";
    EXPECT_TRUE(forbidden.empty()) << report;
}

TEST(Architecture, EveryRowNamesAFolderThatExists) {
    for (const auto& [folder, allowed] : DocumentedRules()) {
        EXPECT_TRUE(fs::is_directory(kRoot / folder)) << folder;
        for (const std::string& other : allowed) {
            if (other == "src/engine/*") continue;
            EXPECT_TRUE(fs::is_directory(kRoot / other)) << folder << " -> " << other;
        }
    }
}

// A folder above may use one below, never the other way round, not even through a third.
TEST(Architecture, TheFoldersDependOneWay) {
    const Rules& rules = DocumentedRules();
    // A depth-first search along the rows. It is a std::function held by reference because the
    // lambda has to call itself.
    std::function<bool(const std::string&, const std::string&, std::set<std::string>&)> reaches =
        [&](const std::string& from, const std::string& to, std::set<std::string>& seen) {
            // The insert both marks the folder and tells whether it was visited before, so a loop
            // that does not pass through `to` still ends. A name without a row, which the wildcard
            // may be, ends its branch.
            if (!rules.count(from) || !seen.insert(from).second) return false;
            // The target is compared with the next folder, not with `from`, so starting at the
            // target is no hit by itself. With a -> b and b -> a, the search from a goes to b and
            // finds a there.
            for (const std::string& next : rules.at(from))
                if (next == to || reaches(next, to, seen)) return true;
            return false;
        };
    for (const auto& [folder, allowed] : rules) {
        std::set<std::string> seen;
        EXPECT_FALSE(reaches(folder, folder, seen)) << folder << " may include itself through another folder";
    }
}

TEST(Architecture, AForbiddenIncludeIsNamedWithItsFileAndLine) {
    const Rules rules = ReadRules(
        "## Game folders\n\n"
        "| folder | may include |\n"
        "|---|---|\n"
        "| `src/world` | `src/shell`, `src/engine/*` |\n"
        "| `src/shell` | `src/engine/*` |\n");
    const std::string text =
        "#include \"world/Eventos.h\"\n"
        "#include <vector>\n"
        "#include \"engine/core/Engine.h\"\n"
        "#include \"world/Eventos.h\"\n"
        "  #include \"antagonist/ConejoPatrol.h\"\n";
    auto found = Forbidden(rules, "src/world/Eventos.cpp", "src/world", text);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(),
              "src/world/Eventos.cpp:5: includes \"antagonist/ConejoPatrol.h\", but src/world may not include "
              "src/antagonist");
    // src/world may use src/shell in the table above, and this shows that the permission does not
    // work backwards.
    auto upward = Forbidden(rules, "src/shell/Menu.cpp", "src/shell", "#include \"world/Eventos.h\"\n");
    ASSERT_EQ(upward.size(), 1u);
    EXPECT_NE(upward.front().find("src/shell/Menu.cpp:1:"), std::string::npos);
    // The text is empty, so the missing row alone must cause the message.
    auto unlisted = Forbidden(rules, "src/audio/Musica.cpp", "src/audio", "");
    ASSERT_EQ(unlisted.size(), 1u);
    EXPECT_NE(unlisted.front().find("src/audio has no row"), std::string::npos);
}

}  // namespace
