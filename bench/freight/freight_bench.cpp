// Route search on generated road grids (1,000, 10,000 and 100,000 nodes) against the same search written
// plainly over flat arrays (the floor), both making the same routes. Short routes (a few blocks) on the smallest
// and largest grid show that a query costs no time per node of the graph.
// Counters: nodes expanded per query ("visited") and route length in nodes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/freight/GPS.h"
#include "game/freight/RouteCost.h"

namespace {

constexpr int kQueries = 32;

// One road graph with its test journeys. A query is a pair of indices into points, start first;
// the two may be equal.
struct RoadGrid {
    std::vector<game::Point> points;
    std::vector<std::pair<int, int>> queries;
    // Between corners at most three blocks apart each way.
    std::vector<std::pair<int, int>> shortQueries;
};

// A street grid with 10-unit blocks, corners jittered by up to 2 units, two-way links between adjacent corners.
RoadGrid makeGrid(int n) {
    // Looks for the largest divisor of n not above its square root, so that the grid is full and
    // close to square: 1,000 nodes make 25 rows of 40, and 100,000 make 250 of 400. For a positive
    // n the loop stops at 1 at the latest.
    int rows = int(std::sqrt(double(n)));
    while (n % rows != 0) --rows;
    const int cols = n / rows;
    // Seeded with the size, so a run of the program gets the same roads and journeys for that size
    // each time.
    std::mt19937 rng{static_cast<uint32_t>(n)};
    std::uniform_real_distribution<float> jitter(-2.0f, 2.0f);
    RoadGrid g;
    g.points.resize(size_t(n));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            auto& p = g.points[size_t(r * cols + c)];
            p.position = {float(c) * 10.0f + jitter(rng), 0.0f, float(r) * 10.0f + jitter(rng)};
            // Both searches take neighbours in the order they are pushed here, and that order
            // settles ties between equal costs.
            if (c > 0) p.neighbours.push_back(r * cols + c - 1);
            if (c + 1 < cols) p.neighbours.push_back(r * cols + c + 1);
            if (r > 0) p.neighbours.push_back((r - 1) * cols + c);
            if (r + 1 < rows) p.neighbours.push_back((r + 1) * cols + c);
        }
    std::uniform_int_distribution<int> node(0, n - 1);
    for (int q = 0; q < kQueries; ++q) g.queries.emplace_back(node(rng), node(rng));
    std::uniform_int_distribution<int> step(-3, 3);
    for (int q = 0; q < kQueries; ++q) {
        int from = node(rng);
        // The clamp keeps the goal on the grid, so a journey near an edge may be shorter. With 40
        // columns, node 41 is row 1, column 1; steps of -3 and +2 give row 0, column 3, which is
        // node 3.
        int r = std::clamp(from / cols + step(rng), 0, rows - 1), c = std::clamp(from % cols + step(rng), 0, cols - 1);
        g.shortQueries.emplace_back(from, r * cols + c);
    }
    return g;
}

// Builds each size once and keeps it. The reference points into the vector, and asking for a new
// size may move its contents, so callers fetch one grid and ask for no other while they use it.
const RoadGrid& grid(int n) {
    static std::vector<std::pair<int, RoadGrid>> cache;
    for (auto& [size, g] : cache)
        if (size == n) return g;
    cache.emplace_back(n, makeGrid(n));
    return cache.back().second;
}

// The object is switched off while the component is added and its points are filled in, because
// switching it on is what builds the nodes from them. The GPS returned lives in the engine's
// scene, so the engine must outlive its use.
game::GPS* makeGPS(engine::Engine& e, const RoadGrid& g) {
    game::GPS* gps = nullptr;
    e.loadScene([&](engine::Scene& s) {
        auto* holder = s.createObject("GPS");
        holder->setActive(false);
        gps = holder->addComponent<game::GPS>();
        gps->points = g.points;
        holder->setActive(true);  // creation builds the search nodes
    });
    return gps;
}

// Turns the route's node pointers into node numbers by their distance from the first node. This
// needs the nodes to lie in one array, in the order of the points.
std::vector<int32_t> routeIndices(const game::GPS& gps) {
    std::vector<int32_t> out;
    for (const auto& p : gps.rota) out.push_back(int32_t(p.get() - gps.pontos.front().get()));
    return out;
}

using Queries = std::vector<std::pair<int, int>> RoadGrid::*;

// Shared body of the two GPS benchmarks; the member pointer picks the journeys. They are taken in
// turn and start over after the last, and the counters are averages over the queries made.
void GPSRoutes(benchmark::State& state, Queries which) {
    const RoadGrid& g = grid(int(state.range(0)));
    const auto& queries = g.*which;
    engine::Engine e;
    game::GPS* gps = makeGPS(e, g);
    int64_t visited = 0, routeNodes = 0, count = 0;
    size_t q = 0;
    for (auto _ : state) {
        auto [from, to] = queries[q++ % queries.size()];
        bool found = gps->FindRoute(gps->pontos[size_t(from)], gps->pontos[size_t(to)]);
        benchmark::DoNotOptimize(found);
        visited += int64_t(gps->listaFechada.size());
        routeNodes += int64_t(gps->rota.size());
        ++count;
    }
    state.counters["visited"] = double(visited) / double(count);
    state.counters["route_nodes"] = double(routeNodes) / double(count);
}
void GPSFindRoute(benchmark::State& state) { GPSRoutes(state, &RoadGrid::queries); }
void GPSShortRoute(benchmark::State& state) { GPSRoutes(state, &RoadGrid::shortQueries); }

// The same search written plainly: compressed adjacency and node state in flat arrays indexed by node number,
// a binary heap of (fCost, order of entry) with stale entries skipped, generation stamps instead of a reset of
// every node, and the route as node numbers with their positions. It makes the same routes as the GPS (checked
// before timing).
class FlatSearch {
public:
    // The route from start to goal, both included, with positions in step with it. A search that
    // finds nothing leaves the previous route here, so read them after a search that returned
    // true.
    std::vector<int32_t> path;
    std::vector<engine::Vec3> positions;
    int64_t closedCount = 0;

    // Packs the neighbour lists end to end: those of node u are target_[first_[u]] up to, not
    // including, target_[first_[u + 1]]. Lists {1} and {0, 2} give first_ = {0, 1, 3} and target_
    // = {1, 0, 2}. The leading 0 lets node 0 follow the same rule.
    explicit FlatSearch(const std::vector<game::Point>& points) {
        first_.push_back(0);
        for (const auto& p : points) {
            for (int32_t k : p.neighbours) target_.push_back(k);
            first_.push_back(int32_t(target_.size()));
            position_.push_back(p.position);
            weight_.push_back(p.weight);
        }
        state_.resize(points.size());
    }

    bool search(int32_t from, int32_t to) {
        // When the counter wraps round to 0, old stamps could match new ones, so the nodes are all
        // cleared once and counting restarts at 1.
        if (++stamp_ == 0) {
            for (auto& s : state_) s.stamp = 0;
            stamp_ = 1;
        }
        heap_.clear();
        closedCount = 0;
        uint32_t nextOrder = 0;
        const engine::Vec3 goal = position_[size_t(to)];
        Node& start = reach(from);
        start.g = 0;
        start.h = game::squaredDistanceCost(position_[size_t(from)], goal);
        // The costs must be set before this call, since open reads them to work out the entry's
        // place in the heap.
        open(from, nextOrder);
        while (!heap_.empty()) {
            std::pop_heap(heap_.begin(), heap_.end(), comesLater);
            const int32_t u = heap_.back().node;
            heap_.pop_back();
            Node& cur = state_[size_t(u)];
            // A node whose cost improved has several entries in the heap. The cheapest comes out
            // first and closes it; the others are dropped here.
            if (cur.closed) continue;
            // The goal is tested when it leaves the heap, not when it is first reached, and before
            // it is counted as closed. Moving the test would change closedCount, which must equal
            // the GPS's count.
            if (u == to) {
                makePath(to);
                return true;
            }
            cur.closed = true;
            ++closedCount;
            const engine::Vec3 at = position_[size_t(u)];
            for (int32_t i = first_[size_t(u)]; i < first_[size_t(u) + 1]; ++i) {
                const int32_t v = target_[size_t(i)];
                Node& next = reach(v);
                // A closed node is not opened again, even if a cheaper way to it turns up.
                if (next.closed) continue;
                const int64_t g = game::addCost(cur.g, game::squaredDistanceCost(at, position_[size_t(v)]));
                // A fresh node starts at the unreached cost, so its first visit passes. On a tie
                // the origin found first stays.
                if (g < next.g) {
                    next.origin = u;
                    next.g = g;
                    next.h = game::squaredDistanceCost(position_[size_t(v)], goal);
                    open(v, nextOrder);
                }
            }
        }
        return false;
    }

private:
    struct Node {
        int64_t g = game::kUnreachedCost;
        int64_t h = 0;
        // -1 marks the start of a route; makePath stops there.
        int32_t origin = -1;
        uint32_t order = 0;
        uint32_t stamp = 0;
        bool opened = false;
        bool closed = false;
    };
    struct Entry {
        int64_t f;
        uint32_t order;
        int32_t node;
    };
    // The standard heap keeps the greatest entry in front, so the comparison is turned round to
    // bring out the lowest f, and among equals the node opened first.
    struct ComesLater {
        bool operator()(const Entry& a, const Entry& b) const {
            if (a.f != b.f) return a.f > b.f;
            return a.order > b.order;
        }
    };
    static constexpr ComesLater comesLater{};

    // Resets a node on its first touch in a search, which spares a sweep of the whole graph. Code
    // that may be first to touch a node must come through here; search and open index state_
    // directly only for nodes already reached.
    Node& reach(int32_t v) {
        Node& n = state_[size_t(v)];
        if (n.stamp != stamp_) n = Node{.stamp = stamp_};
        return n;
    }
    void open(int32_t v, uint32_t& nextOrder) {
        Node& n = state_[size_t(v)];
        // A node keeps the order number of its first opening. One opened third has order 2 and
        // still has it when a better cost pushes it again.
        if (!n.opened) {
            n.opened = true;
            n.order = nextOrder++;
        }
        // The weight counts towards the node's place in the heap but is not added to g, so it does
        // not build up along the route.
        heap_.push_back({game::addCost(game::addCost(n.g, n.h), weight_[size_t(v)]), n.order, v});
        std::push_heap(heap_.begin(), heap_.end(), comesLater);
    }
    void makePath(int32_t to) {
        path.clear();
        for (int32_t v = to; v != -1; v = state_[size_t(v)].origin) path.push_back(v);
        std::reverse(path.begin(), path.end());
        positions.clear();
        for (int32_t v : path) positions.push_back(position_[size_t(v)]);
    }

    std::vector<int32_t> first_, target_;
    std::vector<engine::Vec3> position_;
    std::vector<int32_t> weight_;
    std::vector<Node> state_;
    std::vector<Entry> heap_;
    // Raised before a search uses it, so the zero stamp of untouched nodes never matches a running
    // search.
    uint32_t stamp_ = 0;
};

void FlatSearchFloor(benchmark::State& state) {
    const RoadGrid& g = grid(int(state.range(0)));
    FlatSearch flat(g.points);
    {
        // Same routes and same expansions as the GPS, or the comparison means nothing.
        engine::Engine e;
        game::GPS* gps = makeGPS(e, g);
        for (auto [from, to] : g.queries) {
            gps->rota.clear();
            bool found = gps->FindRoute(gps->pontos[size_t(from)], gps->pontos[size_t(to)]);
            // The flat search runs in the first test, so its path and closedCount belong to this
            // query when the later tests read them.
            if (found != flat.search(from, to) || (found && routeIndices(*gps) != flat.path) ||
                int64_t(gps->listaFechada.size()) != flat.closedCount) {
                state.SkipWithError(("the floor differs from the GPS on " + std::to_string(from) + "->" +
                                     std::to_string(to)).c_str());
                return;
            }
        }
    }
    int64_t visited = 0, routeNodes = 0, queries = 0;
    size_t q = 0;
    for (auto _ : state) {
        auto [from, to] = g.queries[q++ % g.queries.size()];
        bool found = flat.search(from, to);
        benchmark::DoNotOptimize(found);
        // Keeps the writing of the positions within the measured work.
        benchmark::DoNotOptimize(flat.positions.data());
        visited += flat.closedCount;
        routeNodes += int64_t(flat.path.size());
        ++queries;
    }
    state.counters["visited"] = double(visited) / double(queries);
    state.counters["route_nodes"] = double(routeNodes) / double(queries);
}

}  // namespace

// The size becomes part of the name, as in "GPSFindRoute/1000", and main finds its pairs by those
// names.
BENCHMARK(GPSFindRoute)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FlatSearchFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GPSShortRoute)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"GPSFindRoute/1000", "FlatSearchFloor/1000", "at most 1.3"},
                                 {"GPSFindRoute/10000", "FlatSearchFloor/10000", "at most 1.3"},
                                 {"GPSFindRoute/100000", "FlatSearchFloor/100000", "at most 1.3"},
                                 {"GPSShortRoute/100000", "GPSShortRoute/1000", "about 1: no cost per graph node"}});
}
