// Building the navigation mesh of the physics benchmark's level (500 boxes).
#include <benchmark/benchmark.h>

#include "engine/nav/NavMeshBuilder.h"

namespace {

void BM_NavMeshBuild(benchmark::State& state) {
    engine::TriangleMesh mesh;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            glm::mat4 m(1.0f);
            // Centres run from -27 to 27 in steps of 6, the tile's width, so tiles meet edge to
            // edge.
            m[3] = glm::vec4(-27.0f + 6 * i, -0.1f, -27.0f + 6 * j, 1.0f);
            mesh.Append(engine::BoxMesh({6, 0.2f, 6}), m);
        }
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
            glm::mat4 m(1.0f);
            // Centred at 1.5, a box 3 high has its base at y = 0, level with the floor's top.
            m[3] = glm::vec4(-28.5f + 3 * i, 1.5f, -28.5f + 3 * j, 1.0f);
            mesh.Append(engine::BoxMesh({0.6f, 3, 0.6f}), m);
        }
    // One flag per triangle, hence the division by three indices.
    std::vector<bool> walkable(mesh.indices.size() / 3, true);
    engine::NavMeshParams params;
    // Benchmark arguments are integers, so cell size comes in hundredths: 15 gives 0.15.
    params.cellSize = float(state.range(0)) / 100.0f;
    int polygons = 0;
    for (auto _ : state) polygons = engine::BuildNavMesh(mesh, walkable, params).polygons;
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
