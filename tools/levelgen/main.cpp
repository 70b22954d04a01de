// levelgen LEVELDIR: expands every level description LEVELDIR/<Name>.level.json
// into the scene file ../scenes/<scene>.json and its templates into
// ../templates/<Template>.json, beside LEVELDIR. A file is rewritten only when
// its text changes. A malformed description stops it with the file and the place.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Expander.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes `text` unless the file already holds it; false on a write error.
bool WriteIfChanged(const fs::path& file, const std::string& text) {
    if (fs::exists(file) && Read(file) == text) return true;
    std::ofstream out(file, std::ios::binary);
    out << text;
    return bool(out);
}

std::string Generated(const std::string& source, const nlohmann::json& body) {
    return "// Written by tools/levelgen from levels/" + source + ": change that file, not this one.\n" +
           body.dump(1) + "\n";
}

// Expands one description; an error message naming the file, or empty.
std::string ExpandFile(const fs::path& file, const fs::path& contentDir) {
    std::string source = file.filename().string();
    nlohmann::json description;
    try {
        description = nlohmann::json::parse(Read(file), nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        return file.string() + ": " + e.what();
    }
    levelgen::Expansion expansion;
    try {
        expansion = levelgen::Expand(description);
    } catch (const levelgen::DescriptionError& e) {
        return file.string() + ": " + e.what();
    } catch (const nlohmann::json::exception& e) {
        return file.string() + ": " + e.what();
    }
    std::vector<std::pair<fs::path, std::string>> outputs = {
        {contentDir / "scenes" / (description["scene"].get<std::string>() + ".json"), Generated(source, expansion.scene)}};
    for (const auto& [name, body] : expansion.templates)
        outputs.push_back({contentDir / "templates" / (name + ".json"), Generated(source, body)});
    for (const auto& [path, text] : outputs)
        if (!WriteIfChanged(path, text)) return path.string() + ": cannot write";
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelgen LEVELDIR\n");
        return 2;
    }
    fs::path dir = argv[1];
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().string().ends_with(".level.json")) files.push_back(entry.path());
    if (ec) {
        std::fprintf(stderr, "levelgen: %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    int failures = 0;
    for (const fs::path& file : files)
        if (std::string error = ExpandFile(file, dir.parent_path()); !error.empty()) {
            std::fprintf(stderr, "levelgen: %s\n", error.c_str());
            ++failures;
        }
    return failures == 0 ? 0 : 1;
}
