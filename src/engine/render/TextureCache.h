#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/OrderedReader.h"
#include "engine/render/MipChain.h"

namespace engine {

// Pictures by name, loaded once from <contentDir>/images/<name>.png (any
// format stb_image reads) with mip levels made on the CPU (MakeMipChain).
// A picture that cannot be read is reported once through `report` and drawn
// plain white. Pictures asked for ahead are decoded, mip levels and all, by a
// reader thread of the lowest priority; the GL upload stays on the GL thread.
class TextureCache {
public:
    using Report = std::function<void(const std::string&)>;
    TextureCache(std::string contentDir, Report report);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture of a picture; the white texture for an empty name.
    unsigned Get(const std::string& name);
    unsigned White() const { return white_; }
    bool Has(const std::string& name) const { return textures_.count(name) != 0; }
    // Starts decoding the picture ahead of its Get, unless it is uploaded or asked for already.
    void Prefetch(const std::string& name);
    // Whether Get would find the picture uploaded or decoded (no reading, no waiting).
    bool Ready(const std::string& name) const { return Has(name) || reader_.Done(name); }

private:
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        std::vector<MipLevel> levels;  // below the picture itself
        std::string error;             // set when it could not be read
    };
    static Picture Decode(const std::string& dir, const std::string& name);
    unsigned Upload(const Picture& picture);

    std::string dir_;
    Report report_;
    unsigned white_ = 0;
    std::map<std::string, unsigned, std::less<>> textures_;
    OrderedReader<Picture> reader_;
};

}  // namespace engine
