// Route search: the path the search yields (with its tie rules and squared costs), unreachable goals and costs
// beyond 32 bits, and agreement with a literal scan-the-open-list search on random graphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/freight/GPS.h"
#include "game/freight/PointEdit.h"
#include "tests/common/TestWorld.h"

using engine::Vec3;
using game::GPS;
using game::Ponto;
using testing_support::TestWorld;

namespace {

struct NodeDesc {
    Vec3 pos;
    std::vector<int> links;  // followed only in this direction
    int weight = 0;
};

// Builds a GPS object whose children are the given nodes and bakes it.
GPS& buildGraph(TestWorld& w, const std::vector<NodeDesc>& nodes) {
    auto* holder = w.scene().createObject("GPS");
    auto* gps = holder->addComponent<GPS>();
    std::vector<game::PointEdit*> edits;
    for (size_t i = 0; i < nodes.size(); ++i) {
        auto* obj = w.scene().createObject("Point" + std::to_string(i), holder);
        auto* e = obj->addComponent<game::PointEdit>();
        e->position = nodes[i].pos;
        e->weight = nodes[i].weight;
        e->index = int(i);
        edits.push_back(e);
    }
    for (size_t i = 0; i < nodes.size(); ++i)
        for (int k : nodes[i].links) edits[i]->neighbours.emplace_back(edits[size_t(k)]);
    gps->LoadGPSData();
    return *gps;
}

std::vector<int> indicesOf(const GPS& gps, const std::vector<std::shared_ptr<Ponto>>& route) {
    std::vector<int> out;
    for (auto& p : route) out.push_back(int(p.get() - gps.pontos.front().get()));
    return out;
}

std::vector<int> indicesOf(const GPS& gps, const std::vector<Ponto*>& nodes) {
    std::vector<int> out;
    for (auto* p : nodes) out.push_back(int(p - gps.pontos.front().get()));
    return out;
}

struct RouteCase {
    std::string name;
    std::vector<NodeDesc> nodes;
    int from, to;
    std::optional<std::vector<int>> route;  // none: no route
    std::vector<int> closed = {};           // expansion order, checked when given
    int64_t goalCost = -1;                  // checked when not -1
};

Vec3 xz(float x, float z) { return {x, 0, z}; }

const std::vector<RouteCase>& routeCases() {
    static const std::vector<RouteCase> cases = {
        {"StraightLine",
         {{xz(0, 0), {1}}, {xz(10, 0), {0, 2}}, {xz(20, 0), {1, 3}}, {xz(30, 0), {2}}},
         0, 3, std::vector<int>{0, 1, 2, 3}, {0, 1, 2}, 300},
        {"ChainOfShortLinksBeatsOneLongLink",
         {{xz(0, 0), {2, 1}}, {xz(10, 0), {2}}, {xz(20, 0), {}}},
         0, 2, std::vector<int>{0, 1, 2}, {0, 1}, 200},
        {"DetourAroundOneWayLink",
         {{xz(0, 0), {1, 3}}, {xz(10, 0), {0}}, {xz(20, 0), {1}}, {xz(10, 10), {2}}},
         0, 2, std::vector<int>{0, 3, 2}, {0, 1, 3}, 400},
        // The estimate (squared distance to the goal) outweighs the cheaper way round: the route is the one the
        // search yields, 0-2-1 at cost 1000, not 0-3-4-5-1 at cost 600.
        {"EstimateLeadsPastCheaperRoute",
         {{xz(0, 0), {2, 3}}, {xz(40, 0), {}}, {xz(30, 0), {1}}, {xz(10, 10), {4}}, {xz(20, 10), {5}},
          {xz(30, 10), {1}}},
         0, 1, std::vector<int>{0, 2, 1}, {0, 2}, 1000},
        {"UnreachableComponent",
         {{xz(0, 0), {1}}, {xz(10, 0), {0}}, {xz(20, 0), {3}}, {xz(30, 0), {2}}},
         0, 3, std::nullopt, {0, 1}},
        {"OneWayLinkNotFollowedBack", {{xz(0, 0), {1}}, {xz(10, 0), {}}}, 1, 0, std::nullopt, {1}},
        // Equal fCost: the node that entered the open list first is expanded first.
        {"TieFirstLinkedSideWins",
         {{xz(0, 0), {2, 1}}, {xz(10, 10), {3}}, {xz(10, -10), {3}}, {xz(20, 0), {}}},
         0, 3, std::vector<int>{0, 2, 3}, {0, 2, 1}, 400},
        {"TieOtherLinkOrder",
         {{xz(0, 0), {1, 2}}, {xz(10, 10), {3}}, {xz(10, -10), {3}}, {xz(20, 0), {}}},
         0, 3, std::vector<int>{0, 1, 3}, {0, 1, 2}, 400},
        // Node 1 (weight 150) ties with the goal once node 2 has reached it; node 1 entered first, so it is
        // expanded first and gives the goal a cheaper way in.
        {"TieBetweenOpenNodeAndGoal",
         {{xz(0, 0), {2, 1}}, {xz(10, 5), {3}, 150}, {xz(10, -10), {3}}, {xz(20, 0), {}}},
         0, 3, std::vector<int>{0, 1, 3}, {0, 2, 1}, 250},
        // The weight delays node 1 behind the dead end 3 but is not carried into the goal's cost.
        {"WeightDelaysNodeButAddsNoCost",
         {{xz(0, 0), {1, 3}}, {xz(10, 0), {2}, 1000}, {xz(20, 0), {}}, {xz(0, -10), {}}},
         0, 2, std::vector<int>{0, 1, 2}, {0, 3, 1}, 200},
        {"OneNodeRoute", {{xz(0, 0), {1}}, {xz(10, 0), {0}}}, 0, 0, std::vector<int>{0}, {}, 0},
        // 1e5 units: squared lengths beyond 32 bits. The long direct link must not wrap into a cheap one.
        {"LargeCosts",
         {{xz(0, 0), {2, 1}}, {xz(1e5f, 0), {2}}, {xz(2e5f, 0), {}}},
         0, 2, std::vector<int>{0, 1, 2}, {0, 1}, 20000000000},
        {"SaturatedCostsStillRoute",
         {{xz(0, 0), {1}}, {xz(1e10f, 0), {2}}, {xz(2e10f, 0), {}}},
         0, 2, std::vector<int>{0, 1, 2}, {0, 1}, game::kMaxRouteCost},
    };
    return cases;
}

}  // namespace

TEST(GPSRoute, SearchTable) {
    for (const auto& c : routeCases()) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        GPS& gps = buildGraph(w, c.nodes);
        bool found = gps.FindRoute(gps.pontos[size_t(c.from)], gps.pontos[size_t(c.to)]);
        EXPECT_EQ(found, c.route.has_value());
        if (c.route) {
            EXPECT_EQ(indicesOf(gps, gps.rota), *c.route);
        } else {
            EXPECT_TRUE(gps.rota.empty());
        }
        if (!c.closed.empty()) {
            EXPECT_EQ(indicesOf(gps, gps.listaFechada), c.closed);
        }
        if (c.goalCost != -1) {
            EXPECT_EQ(gps.pontos[size_t(c.to)]->gCost, c.goalCost);
        }
    }
}

TEST(GPSRoute, RouteShownOnlyWithTwoNodesOrMore) {
    TestWorld w;
    GPS& gps = buildGraph(w, {{xz(0, 0), {1}}, {xz(10, 0), {2}}, {xz(20, 0), {}}});
    ASSERT_TRUE(gps.FindRoute(gps.pontos[0], gps.pontos[2]));
    EXPECT_EQ(gps.posicoes, (std::vector<Vec3>{xz(0, 0), xz(10, 0), xz(20, 0)}));

    ASSERT_TRUE(gps.FindRoute(gps.pontos[1], gps.pontos[1]));
    EXPECT_EQ(indicesOf(gps, gps.rota), std::vector<int>{1});
    EXPECT_EQ(gps.posicoes.size(), 3u) << "a one-node route draws nothing";
}

TEST(GPSRoute, FailedSearchKeepsPreviousRoute) {
    TestWorld w;
    GPS& gps = buildGraph(w, {{xz(0, 0), {1}}, {xz(10, 0), {}}, {xz(50, 0), {}}});
    ASSERT_TRUE(gps.FindRoute(gps.pontos[0], gps.pontos[1]));
    auto before = gps.rota;
    EXPECT_FALSE(gps.FindRoute(gps.pontos[0], gps.pontos[2]));
    EXPECT_EQ(gps.rota, before);
    EXPECT_FALSE(gps.FindRoute(nullptr, gps.pontos[1]));
    EXPECT_EQ(gps.rota, before);
}

TEST(GPSRoute, DistanceIsTruncatedSquaredLengthThatSaturates) {
    struct Row {
        Vec3 a, b;
        int64_t expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Row rows[] = {
        {{0, 0, 0}, {3, 4, 0}, 25},
        {{-3, 0, 0}, {0, 0, 4}, 25},
        {{0, 0, 0}, {0.5f, 0, 0}, 0},
        {{0, 0, 0}, {1.5f, 1.5f, 0}, 4},
        {{0, 0, 0}, {1e5f, 0, 0}, 10000000000},
        {{0, 0, 0}, {1e10f, 0, 0}, game::kMaxRouteCost},
        {{0, 0, 0}, {inf, 0, 0}, game::kMaxRouteCost},
    };
    for (const auto& r : rows) {
        Ponto a, b;
        a.posicao = r.a;
        b.posicao = r.b;
        EXPECT_EQ(GPS::CalcularDistancia(a, b), r.expected) << r.b.x << "," << r.b.y << "," << r.b.z;
    }
}

TEST(GPSRoute, MenorFCostTakesFirstOfEqualNodes) {
    Ponto a, b, c;
    a.gCost = 10, a.hCost = 5, a.peso = 5;  // 20
    b.gCost = 5, b.hCost = 5, b.peso = 0;   // 10
    c.gCost = 0, c.hCost = 10, c.peso = 0;  // 10
    EXPECT_EQ(GPS::MenorFCost({&a, &b, &c}), &b);
    EXPECT_EQ(GPS::MenorFCost({&a, &c, &b}), &c);
    EXPECT_EQ(GPS::MenorFCost({}), nullptr);
}

namespace {

// The search written out as stated: the open list scanned with MenorFCost, membership by looking through the
// lists. The component's search must pick the same nodes in the same order.
std::optional<std::vector<int>> literalSearch(GPS& gps, int from, int to, std::vector<int>& closedOut) {
    Ponto* base = gps.pontos.front().get();
    Ponto* inicio = base + from;
    Ponto* destino = base + to;
    std::vector<Ponto*> open{inicio}, closed;
    for (auto& p : gps.pontos) {
        p->origem = nullptr;
        p->gCost = game::kUnreachedCost;
    }
    inicio->gCost = 0;
    inicio->hCost = GPS::CalcularDistancia(*inicio, *destino);
    auto contains = [](const std::vector<Ponto*>& l, Ponto* p) { return std::find(l.begin(), l.end(), p) != l.end(); };
    while (!open.empty()) {
        Ponto* cur = GPS::MenorFCost(open);
        if (cur == destino) {
            std::vector<int> path;
            for (Ponto* p = destino; p; p = p->origem) path.push_back(int(p - base));
            std::reverse(path.begin(), path.end());
            for (auto* p : closed) closedOut.push_back(int(p - base));
            return path;
        }
        open.erase(std::find(open.begin(), open.end(), cur));
        closed.push_back(cur);
        for (Ponto* n : cur->Destinos) {
            if (contains(closed, n)) continue;
            int64_t t = game::addCost(cur->gCost, GPS::CalcularDistancia(*cur, *n));
            if (t < n->gCost) {
                n->origem = cur;
                n->gCost = t;
                n->hCost = GPS::CalcularDistancia(*n, *destino);
                if (!contains(open, n)) open.push_back(n);
            }
        }
    }
    for (auto* p : closed) closedOut.push_back(int(p - base));
    return std::nullopt;
}

}  // namespace

TEST(GPSRoute, MatchesLiteralSearchOnRandomGraphs) {
    std::mt19937 rng(7);
    const int weights[] = {0, 0, 0, 0, 40, 300, -30};
    for (int graph = 0; graph < 150; ++graph) {
        TestWorld w;
        auto* holder = w.scene().createObject("GPS");
        holder->setActive(false);
        auto* gps = holder->addComponent<GPS>();
        const int n = 30;
        gps->points.resize(n);
        for (auto& p : gps->points) {
            // A coarse lattice, so equal costs and equal estimates are common.
            p.position = {float(rng() % 5) * 10.0f, 0.0f, float(rng() % 5) * 10.0f};
            p.weight = weights[rng() % 7];
            for (unsigned k = rng() % 5; k > 0; --k) p.neighbours.push_back(int32_t(rng() % n));
        }
        holder->setActive(true);  // creation builds the search nodes from the scene's records
        ASSERT_EQ(gps->pontos.size(), size_t(n));
        for (int q = 0; q < 10; ++q) {
            int from = int(rng() % n), to = int(rng() % n);
            SCOPED_TRACE("graph " + std::to_string(graph) + " " + std::to_string(from) + "->" + std::to_string(to));
            std::vector<int> expectedClosed;
            auto expected = literalSearch(*gps, from, to, expectedClosed);
            gps->rota.clear();
            bool found = gps->FindRoute(gps->pontos[size_t(from)], gps->pontos[size_t(to)]);
            ASSERT_EQ(found, expected.has_value());
            if (found) {
                EXPECT_EQ(indicesOf(*gps, gps->rota), *expected);
            }
            EXPECT_EQ(indicesOf(*gps, gps->listaFechada), expectedClosed);
        }
    }
}

// A search resets only the nodes it reaches. Many queries on one long-lived GPS, with unreachable goals among
// them and rebakes in between, must give what a GPS built afresh for each query gives: the same answer, route,
// expansion order and goal cost.
TEST(GPSRoute, RepeatedQueriesOnOneGraphMatchFreshGraphs) {
    std::mt19937 rng(11);
    const int weights[] = {0, 0, 0, 25, -10};
    int unreachableThenFound = 0, rebakes = 0;
    for (int graph = 0; graph < 40; ++graph) {
        TestWorld w;
        const int n = 25;
        std::vector<NodeDesc> nodes(n);
        for (auto& d : nodes) {
            d.pos = {float(rng() % 6) * 10.0f, 0.0f, float(rng() % 6) * 10.0f};
            d.weight = weights[rng() % 5];
            for (unsigned k = rng() % 3; k > 0; --k) d.links.push_back(int(rng() % n));  // sparse: dead ends
        }
        GPS& kept = buildGraph(w, nodes);
        bool lastUnreachable = false;
        for (int q = 0; q < 30; ++q) {
            if (q % 10 == 9) {
                kept.LoadGPSData();  // new nodes; the stamps of the old ones must not matter
                ++rebakes;
            }
            const int from = int(rng() % n), to = int(rng() % n);
            SCOPED_TRACE("graph " + std::to_string(graph) + " query " + std::to_string(q) + ": " +
                         std::to_string(from) + "->" + std::to_string(to));
            TestWorld freshWorld;
            GPS& fresh = buildGraph(freshWorld, nodes);
            const bool expected = fresh.FindRoute(fresh.pontos[size_t(from)], fresh.pontos[size_t(to)]);
            kept.rota.clear();
            ASSERT_EQ(kept.FindRoute(kept.pontos[size_t(from)], kept.pontos[size_t(to)]), expected);
            EXPECT_EQ(indicesOf(kept, kept.listaFechada), indicesOf(fresh, fresh.listaFechada));
            if (expected) {
                EXPECT_EQ(indicesOf(kept, kept.rota), indicesOf(fresh, fresh.rota));
                EXPECT_EQ(kept.pontos[size_t(to)]->gCost, fresh.pontos[size_t(to)]->gCost);
                if (lastUnreachable) ++unreachableThenFound;
            }
            lastUnreachable = !expected;
        }
    }
    // The table above did meet the cases it is about.
    EXPECT_GT(unreachableThenFound, 20);
    EXPECT_GT(rebakes, 0);
}
