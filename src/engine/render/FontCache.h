#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace engine {

// Opened fonts by file name and pixel size. A font name is a DejaVu font of
// fonts-dejavu-core ("DejaVuSans-Bold", ...); empty means "DejaVuSans". A font
// that cannot be opened falls back to the default, with a message on stderr.
class FontCache {
public:
    static FontCache& Shared();
    ~FontCache();

    // Null only when not even the default font opens.
    _TTF_Font* Get(const std::string& font, int size);

private:
    FontCache();
    _TTF_Font* Open(const std::string& font, int size);

    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;  // a fallback sits under several keys
    std::vector<_TTF_Font*> opened_;
    bool ready_ = false;
};

}  // namespace engine
