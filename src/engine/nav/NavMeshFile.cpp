/*
 * Stores Detour tiles in one file per scene and opens meshes from them again, each found by the
 * hash of its inputs. Write lays out the tiles in map order; Read takes the whole file into memory
 * and checks each size before using it, so an object exists only for a file that parsed to its
 * last byte. Open then builds a mesh from a copy of one tile, leaving the stored bytes for further
 * calls.
 */
#include "engine/nav/NavMeshFile.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr char kMagic[4] = {'M', 'V', 'N', 'M'};
constexpr size_t kHeaderSize = 12;
constexpr size_t kEntryHeaderSize = 12;

// Copies instead of casting, because values can lie unaligned: the first hash starts at byte 12,
// no multiple of 8. The caller makes sure that the bytes are there.
template <typename T>
T ReadAt(const std::vector<unsigned char>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

template <typename T>
void WriteValue(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

std::string NavMeshFile::RelativePath(const std::string& scene) { return "navmesh/" + scene + ".navmesh"; }

// The block includes the polygon flags as they are now, so a tile taken while a door is shut has
// it shut.
std::vector<unsigned char> NavMeshFile::TileOf(const dtNavMesh& mesh) {
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->header) return {};
    return {tile->data, tile->data + tile->dataSize};
}

bool NavMeshFile::Write(const std::string& path, const Tiles& tiles, std::string& error) {
    if (tiles.empty()) {
        error = "no mesh to write";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(kMagic, sizeof kMagic);
    WriteValue(out, kVersion);
    WriteValue(out, uint32_t(tiles.size()));
    // The map runs in increasing hash order, which Read insists on.
    for (const auto& [hash, tile] : tiles) {
        WriteValue(out, hash);
        WriteValue(out, uint32_t(tile.size()));
        out.write(reinterpret_cast<const char*>(tile.data()), std::streamsize(tile.size()));
    }
    // A stream that failed to open stays failed through the writes, so this test catches that as
    // well.
    if (!out) {
        error = "cannot be written";
        return false;
    }
    return true;
}

std::optional<NavMeshFile> NavMeshFile::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "missing";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length comes first, so that neither the comparison nor the two header reads after it run
    // past the end.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a baked navigation mesh";
        return std::nullopt;
    }
    uint32_t version = ReadAt<uint32_t>(bytes, 4);
    if (version != kVersion) {
        error = "format version " + std::to_string(version) + ", expected " + std::to_string(kVersion);
        return std::nullopt;
    }
    uint32_t count = ReadAt<uint32_t>(bytes, 8);
    if (count == 0) {
        error = "no mesh in it";
        return std::nullopt;
    }
    NavMeshFile file;
    size_t at = kHeaderSize;
    // `at` never exceeds the file size, so the unsigned subtractions in the loop cannot wrap
    // round.
    for (uint32_t i = 0; i < count; ++i) {
        std::string where = "mesh " + std::to_string(i + 1) + " of " + std::to_string(count);
        if (bytes.size() - at < kEntryHeaderSize) {
            error = where + ": the file ends at byte " + std::to_string(bytes.size()) + ", inside its header";
            return std::nullopt;
        }
        uint64_t hash = ReadAt<uint64_t>(bytes, at);
        uint32_t size = ReadAt<uint32_t>(bytes, at + 8);
        at += kEntryHeaderSize;
        // The tile must at least hold the header Detour reads first, and must fit in what is left.
        // With 100 bytes left, a stated size of 101 is refused before anything is copied.
        if (size < sizeof(dtMeshHeader) || bytes.size() - at < size) {
            error = where + ": tile data of " + std::to_string(size) + " bytes, " +
                    std::to_string(bytes.size() - at) + " left in the file";
            return std::nullopt;
        }
        // Strictly increasing hashes also rule out repeats, which would otherwise overwrite an
        // earlier tile in the map.
        if (!file.tiles_.empty() && hash <= file.tiles_.rbegin()->first) {
            error = where + ": input hash out of order or repeated";
            return std::nullopt;
        }
        file.tiles_[hash].assign(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + size));
        at += size;
    }
    if (at != bytes.size()) {
        error = std::to_string(bytes.size() - at) + " bytes after the last mesh";
        return std::nullopt;
    }
    return file;
}

NavMeshResult NavMeshFile::Open(uint64_t inputHash) const {
    NavMeshResult result;
    auto found = tiles_.find(inputHash);
    if (found == tiles_.end()) {
        result.error = kOtherInputs;
        return result;
    }
    const std::vector<unsigned char>& tile = found->second;
    // Comes from dtAlloc because the mesh frees it with Detour's own free once init has taken it
    // over.
    auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
    std::memcpy(data, tile.data(), tile.size());
    NavMeshPtr mesh(dtAllocNavMesh());
    if (dtStatusFailed(mesh->init(data, int(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        result.error = "Detour refused the tile data";
        return result;
    }
    // The const reference picks the public getTile; the overload for a non-const mesh is private
    // in Detour.
    const dtNavMesh& opened = *mesh;
    result.polygons = opened.getTile(0)->header->polyCount;
    result.mesh = std::move(mesh);
    return result;
}

}  // namespace engine
