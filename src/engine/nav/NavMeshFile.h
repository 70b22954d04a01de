#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"

namespace engine {

// A navigation mesh baked at build time: content/navmesh/<Scene>.navmesh,
//   bytes 0-3    "MVNM"
//   bytes 4-7    format version (uint32)
//   bytes 8-15   hash of the inputs it was built from (uint64, NavMeshInput::Hash)
//   bytes 16-19  size N of the tile data (uint32)
//   bytes 20-    the Detour tile data, N bytes
// all numbers in the machine's byte order (little-endian on every target).
class NavMeshFile {
public:
    static constexpr uint32_t kVersion = 1;

    // "navmesh/<scene>.navmesh", relative to the content folder.
    static std::string RelativePath(const std::string& scene);
    // Writes the single tile of `mesh`; false with `error` saying why.
    static bool Write(const std::string& path, uint64_t inputHash, const dtNavMesh& mesh, std::string& error);
    // Nothing, with `error` saying why, for a missing, short or foreign file.
    static std::optional<NavMeshFile> Read(const std::string& path, std::string& error);

    uint64_t InputHash() const { return inputHash_; }
    // A Detour mesh on a copy of the tile data; no mesh and an error when Detour refuses it.
    NavMeshResult Open() const;

private:
    uint64_t inputHash_ = 0;
    std::vector<unsigned char> tile_;
};

}  // namespace engine
