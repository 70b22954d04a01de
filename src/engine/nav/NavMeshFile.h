#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"

namespace engine {

// The navigation meshes baked at build time for one scene, one for each set of
// inputs the level shows (its sections switched, objects moved by the story):
// content/navmesh/<Scene>.navmesh,
//   bytes 0-3    "MVNM"
//   bytes 4-7    format version (uint32)
//   bytes 8-11   number M of meshes (uint32, at least 1)
//   then M times, in increasing hash order:
//     8 bytes    hash of the inputs the mesh was built from (uint64, NavMeshInput::Hash)
//     4 bytes    size N of the tile data (uint32)
//     N bytes    the Detour tile data
// all numbers in the machine's byte order (little-endian on every target).
class NavMeshFile {
public:
    static constexpr uint32_t kVersion = 2;
    // Why Open gives no mesh for inputs the file has none for.
    static constexpr const char* kOtherInputs = "baked from other inputs than the scene has now";
    // Tile data by the hash of the inputs it was built from.
    using Tiles = std::map<uint64_t, std::vector<unsigned char>>;

    // "navmesh/<scene>.navmesh", relative to the content folder.
    static std::string RelativePath(const std::string& scene);
    // The data of the single tile of `mesh`; empty when it has none.
    static std::vector<unsigned char> TileOf(const dtNavMesh& mesh);
    // Writes `tiles` (at least one); false with `error` saying why.
    static bool Write(const std::string& path, const Tiles& tiles, std::string& error);
    // Nothing, with `error` saying why, for a missing, short, foreign or malformed file.
    static std::optional<NavMeshFile> Read(const std::string& path, std::string& error);

    bool Has(uint64_t inputHash) const { return tiles_.count(inputHash) != 0; }
    const Tiles& GetTiles() const { return tiles_; }
    // A Detour mesh on a copy of the tile baked from `inputHash`; no mesh and an
    // error when there is none or Detour refuses it.
    NavMeshResult Open(uint64_t inputHash) const;

private:
    Tiles tiles_;
};

}  // namespace engine
