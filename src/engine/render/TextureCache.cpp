/*
 * Turns picture names into GL textures in two steps. Decode reads the file and builds the mip
 * levels without touching GL, so the reader thread can run it; Upload then makes the texture on
 * the caller's thread. Get joins the two, taking a prefetched picture from the reader or decoding
 * on the spot, and remembers the id by name.
 */
#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <cstdint>

#include "engine/render/MipChain.h"

namespace engine {

// The reader's job carries its own copy of the directory, made from dir_, which is declared ahead
// of reader_ and so already set.
TextureCache::TextureCache(std::string contentDir, Report report)
    : dir_(std::move(contentDir)),
      report_(std::move(report)),
      reader_([dir = dir_](const std::string& name, const std::atomic<bool>*) { return Decode(dir, name); }) {
    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    // Names that failed to load share white_, so it is skipped here and deleted once below.
    for (auto& [name, id] : textures_)
        if (id != white_) glDeleteTextures(1, &id);
    glDeleteTextures(1, &white_);
}

unsigned TextureCache::Get(const std::string& name) {
    if (name.empty()) return white_;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    // A failed picture is stored as white_ as well, so it is neither read nor reported again.
    return textures_[name] = Upload(reader_.Has(name) ? reader_.Take(name) : Decode(dir_, name));
}

void TextureCache::Prefetch(const std::string& name) {
    if (!name.empty() && !Has(name)) reader_.Queue(name);
}

TextureCache::Picture TextureCache::Decode(const std::string& dir, const std::string& name) {
    Picture picture;
    std::string path = dir + "/images/" + name + ".png";
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!pixels) {
        picture.error = "texture '" + name + "': cannot read " + path + " (" + stbi_failure_reason() + ")";
        return picture;
    }
    picture.rgba.assign(pixels, pixels + size_t(picture.width) * size_t(picture.height) * 4);
    stbi_image_free(pixels);
    picture.levels = MakeMipChain(picture.width, picture.height, picture.rgba.data());
    return picture;
}

unsigned TextureCache::Upload(const Picture& picture) {
    if (!picture.error.empty()) {
        report_(picture.error);
        return white_;
    }
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    const std::vector<MipLevel>& levels = picture.levels;
    for (size_t i = 0; i < levels.size(); ++i)
        glTexImage2D(GL_TEXTURE_2D, GLint(i + 1), GL_RGBA8, levels[i].width, levels[i].height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, levels[i].rgba.data());
    // Levels below the picture are numbered from 1, so 3 of them make 3 the highest; with this
    // limit GL needs no further levels to sample the texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

}  // namespace engine
