/*
 * Reduces a content folder to one 64-bit digest. It collects the relative paths of the files that
 * count, sorts them, then feeds each path and its bytes through Digest. An error on the way gives
 * an empty string rather than a digest of part of the folder.
 */
#include "app/ContentFingerprint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// FNV-1a, 64 bits: plenty to tell two content folders apart.
struct Digest {
    uint64_t value = 14695981039346656037ull;
    void Add(const char* data, size_t size) {
        // The cast matters where char is signed: without it, bytes from 128 up would spread ones
        // over the high bits.
        for (size_t i = 0; i < size; ++i) value = (value ^ uint8_t(data[i])) * 1099511628211ull;
    }
};

bool Drawn(const fs::path& relative) {
    // Only the top folder counts, so scenes/images/a.json is still digested.
    std::string top = relative.begin()->string();
    return top == "images" || top == "fonts" || top == "scenarios";
}

}  // namespace

std::string ContentFingerprint(const std::string& contentDir) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path relative = it->path().lexically_relative(contentDir);
        if (it->is_regular_file(ec) && !Drawn(relative)) files.push_back(relative);
    }
    if (ec) return {};
    // Directory order is unspecified and the digest depends on order.
    std::sort(files.begin(), files.end());
    Digest digest;
    std::array<char, 1 << 16> buffer;
    for (const fs::path& file : files) {
        std::string name = file.generic_string();
        // The extra byte is the terminating zero, which parts the name from the bytes: "ab"
        // holding "c" differs from "a" holding "bc".
        digest.Add(name.c_str(), name.size() + 1);
        std::ifstream in(fs::path(contentDir) / file, std::ios::binary);
        if (!in) return {};
        while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) digest.Add(buffer.data(), size_t(in.gcount()));
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest.value));
    return hex;
}
