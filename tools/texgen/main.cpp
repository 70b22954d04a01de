// texgen OUTDIR: paints every texture of the game into OUTDIR as PNG files.
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "Catalog.h"

// Exit status is 2 for a wrong argument count, 1 if the directory or any texture failed, otherwise
// 0.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: texgen OUTDIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "texgen: %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // The jobs refer to dir by reference; it is declared first, so it outlives these futures,
    // whose destructors wait for their threads.
    std::vector<std::future<std::string>> jobs;
    for (const texgen::TextureRecipe& recipe : texgen::Catalog())
        jobs.push_back(std::async(std::launch::async, [&dir, &recipe] {
            texgen::Image image(recipe.width, recipe.height);
            recipe.paint(image);
            return texgen::WritePng(image, (dir / (recipe.name + ".png")).string());
        }));
    int failures = 0;
    // An empty string means success. A failed texture is reported and counted, and the remaining
    // jobs are still collected.
    for (auto& job : jobs)
        if (std::string error = job.get(); !error.empty()) {
            std::fprintf(stderr, "texgen: %s\n", error.c_str());
            ++failures;
        }
    return failures == 0 ? 0 : 1;
}
