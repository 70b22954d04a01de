#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// The RGBA pixels of the frame just drawn (before the buffer swap), top row first.
std::vector<unsigned char> ReadFramePixels(glm::ivec2 size);

// Writes RGBA pixels (top row first) as a PNG; false with `error` naming the file.
bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<unsigned char>& rgba, std::string& error);

// Writes the frame just drawn as a PNG; false with `error` naming the file.
bool SaveScreenshot(const std::string& path, glm::ivec2 size, std::string& error);

}  // namespace engine
