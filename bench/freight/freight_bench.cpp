// Route search on generated road grids (1,000, 10,000 and 100,000 nodes) against a plain Dijkstra with a binary
// heap over the same graph and the same edge costs, both stopping when the goal comes out of the queue.
// Counters: nodes expanded per query ("visited") and route length in nodes.
#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/freight/GPS.h"

namespace {

constexpr int kQueries = 32;

struct RoadGrid {
    std::vector<game::Point> points;
    std::vector<std::pair<int, int>> queries;
};

// A street grid with 10-unit blocks, corners jittered by up to 2 units, two-way links between adjacent corners.
RoadGrid makeGrid(int n) {
    int rows = int(std::sqrt(double(n)));
    while (n % rows != 0) --rows;
    const int cols = n / rows;
    std::mt19937 rng{static_cast<uint32_t>(n)};
    std::uniform_real_distribution<float> jitter(-2.0f, 2.0f);
    RoadGrid g;
    g.points.resize(size_t(n));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            auto& p = g.points[size_t(r * cols + c)];
            p.position = {float(c) * 10.0f + jitter(rng), 0.0f, float(r) * 10.0f + jitter(rng)};
            if (c > 0) p.neighbours.push_back(r * cols + c - 1);
            if (c + 1 < cols) p.neighbours.push_back(r * cols + c + 1);
            if (r > 0) p.neighbours.push_back((r - 1) * cols + c);
            if (r + 1 < rows) p.neighbours.push_back((r + 1) * cols + c);
        }
    std::uniform_int_distribution<int> node(0, n - 1);
    for (int q = 0; q < kQueries; ++q) g.queries.emplace_back(node(rng), node(rng));
    return g;
}

const RoadGrid& grid(int n) {
    static std::vector<std::pair<int, RoadGrid>> cache;
    for (auto& [size, g] : cache)
        if (size == n) return g;
    cache.emplace_back(n, makeGrid(n));
    return cache.back().second;
}

void GPSFindRoute(benchmark::State& state) {
    const RoadGrid& g = grid(int(state.range(0)));
    engine::Engine e;
    game::GPS* gps = nullptr;
    e.loadScene([&](engine::Scene& s) {
        auto* holder = s.createObject("GPS");
        holder->setActive(false);
        gps = holder->addComponent<game::GPS>();
        gps->points = g.points;
        holder->setActive(true);  // creation builds the search nodes
    });
    int64_t visited = 0, routeNodes = 0, queries = 0;
    size_t q = 0;
    for (auto _ : state) {
        auto [from, to] = g.queries[q++ % g.queries.size()];
        bool found = gps->FindRoute(gps->pontos[size_t(from)], gps->pontos[size_t(to)]);
        benchmark::DoNotOptimize(found);
        visited += int64_t(gps->listaFechada.size());
        routeNodes += int64_t(gps->rota.size());
        ++queries;
    }
    state.counters["visited"] = double(visited) / double(queries);
    state.counters["route_nodes"] = double(routeNodes) / double(queries);
}

// Plain Dijkstra: compressed adjacency, a std::priority_queue with stale entries skipped, stop at the goal.
struct Reference {
    std::vector<int32_t> first, target;
    std::vector<int64_t> cost;
    std::vector<int64_t> dist;
    std::vector<int32_t> prev;
    std::vector<int32_t> path;

    explicit Reference(const std::vector<game::Point>& points) {
        first.push_back(0);
        for (const auto& p : points) {
            for (int32_t k : p.neighbours) {
                game::Ponto a, b;
                a.posicao = p.position;
                b.posicao = points[size_t(k)].position;
                target.push_back(k);
                cost.push_back(game::GPS::CalcularDistancia(a, b));
            }
            first.push_back(int32_t(target.size()));
        }
    }

    // Returns the number of nodes settled before the goal.
    int64_t search(int from, int to) {
        using Entry = std::pair<int64_t, int32_t>;
        const size_t n = first.size() - 1;
        dist.assign(n, INT64_MAX);
        prev.assign(n, -1);
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        dist[size_t(from)] = 0;
        open.emplace(0, from);
        int64_t settled = 0;
        path.clear();
        while (!open.empty()) {
            auto [d, u] = open.top();
            open.pop();
            if (d != dist[size_t(u)]) continue;
            if (u == to) {
                for (int32_t v = to; v != -1; v = prev[size_t(v)]) path.push_back(v);
                return settled;
            }
            ++settled;
            for (int32_t i = first[size_t(u)]; i < first[size_t(u) + 1]; ++i) {
                int32_t v = target[size_t(i)];
                int64_t nd = d + cost[size_t(i)];
                if (nd < dist[size_t(v)]) {
                    dist[size_t(v)] = nd;
                    prev[size_t(v)] = u;
                    open.emplace(nd, v);
                }
            }
        }
        return settled;
    }
};

void ReferenceDijkstra(benchmark::State& state) {
    const RoadGrid& g = grid(int(state.range(0)));
    Reference ref(g.points);
    int64_t visited = 0, routeNodes = 0, queries = 0;
    size_t q = 0;
    for (auto _ : state) {
        auto [from, to] = g.queries[q++ % g.queries.size()];
        visited += ref.search(from, to);
        benchmark::DoNotOptimize(ref.path.data());
        routeNodes += int64_t(ref.path.size());
        ++queries;
    }
    state.counters["visited"] = double(visited) / double(queries);
    state.counters["route_nodes"] = double(routeNodes) / double(queries);
}

}  // namespace

BENCHMARK(GPSFindRoute)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReferenceDijkstra)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"GPSFindRoute/1000", "ReferenceDijkstra/1000", "<= 1.0"},
                                 {"GPSFindRoute/10000", "ReferenceDijkstra/10000", "<= 1.0"},
                                 {"GPSFindRoute/100000", "ReferenceDijkstra/100000", "<= 1.0"}});
}
