#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

// Pictures by name, loaded once from <contentDir>/images/<name>.png (any
// format stb_image reads) with mip levels made on the CPU (MakeMipChain).
// A picture that cannot be read is reported once through `report` and drawn
// plain white.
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

private:
    unsigned Load(const std::string& name);

    std::string dir_;
    Report report_;
    unsigned white_ = 0;
    std::map<std::string, unsigned, std::less<>> textures_;
};

}  // namespace engine
