#include "engine/nav/NavMeshFile.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr char kMagic[4] = {'M', 'V', 'N', 'M'};
constexpr size_t kHeaderSize = 20;

template <typename T>
T ReadAt(const std::vector<unsigned char>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

std::string NavMeshFile::RelativePath(const std::string& scene) { return "navmesh/" + scene + ".navmesh"; }

bool NavMeshFile::Write(const std::string& path, uint64_t inputHash, const dtNavMesh& mesh, std::string& error) {
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->header) {
        error = "the mesh has no tile to write";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    uint32_t size = uint32_t(tile->dataSize);
    out.write(kMagic, sizeof kMagic);
    out.write(reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
    out.write(reinterpret_cast<const char*>(&inputHash), sizeof inputHash);
    out.write(reinterpret_cast<const char*>(&size), sizeof size);
    out.write(reinterpret_cast<const char*>(tile->data), tile->dataSize);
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
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a baked navigation mesh";
        return std::nullopt;
    }
    uint32_t version = ReadAt<uint32_t>(bytes, 4);
    if (version != kVersion) {
        error = "format version " + std::to_string(version) + ", expected " + std::to_string(kVersion);
        return std::nullopt;
    }
    uint32_t size = ReadAt<uint32_t>(bytes, 16);
    if (size < sizeof(dtMeshHeader) || bytes.size() != kHeaderSize + size) {
        error = "tile data of " + std::to_string(bytes.size() - kHeaderSize) + " bytes, the header says " +
                std::to_string(size);
        return std::nullopt;
    }
    NavMeshFile file;
    file.inputHash_ = ReadAt<uint64_t>(bytes, 8);
    file.tile_.assign(bytes.begin() + kHeaderSize, bytes.end());
    return file;
}

NavMeshResult NavMeshFile::Open() const {
    NavMeshResult result;
    auto* data = static_cast<unsigned char*>(dtAlloc(int(tile_.size()), DT_ALLOC_PERM));
    std::memcpy(data, tile_.data(), tile_.size());
    NavMeshPtr mesh(dtAllocNavMesh());
    if (dtStatusFailed(mesh->init(data, int(tile_.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        result.error = "Detour refused the tile data";
        return result;
    }
    const dtNavMesh& opened = *mesh;
    result.polygons = opened.getTile(0)->header->polyCount;
    result.mesh = std::move(mesh);
    return result;
}

}  // namespace engine
