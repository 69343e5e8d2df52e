// Baking the road graph from the GPS object's children, the search nodes built at creation, the nearest-node
// search, and what survives a new bake or a copy of the GPS object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/freight/GPS.h"
#include "game/freight/PointEdit.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using engine::Vec3;
using game::GPS;
using game::PointEdit;
using testing_support::TestWorld;

namespace {

// The pointers are borrowed from the TestWorld's scene, so a Graph must not be used after its
// world is gone. Entry i of nodes is the PointEdit on child i of holder.
struct Graph {
    GameObject* holder;
    GPS* gps;
    std::vector<PointEdit*> nodes;
};

// Leaves the graph unbaked, so a test can still set links and weights before it calls LoadGPSData.
Graph makeGraph(TestWorld& w, const std::vector<Vec3>& positions) {
    Graph g;
    g.holder = w.scene().createObject("GPS");
    g.gps = g.holder->addComponent<GPS>();
    for (size_t i = 0; i < positions.size(); ++i) {
        auto* e = w.scene().createObject("Point" + std::to_string(i), g.holder)->addComponent<PointEdit>();
        e->position = positions[i];
        // The bake turns a link into the index of the node it points at, so index has to match the
        // child number here for links to land on the right node.
        e->index = int(i);
        g.nodes.push_back(e);
    }
    return g;
}

}  // namespace

TEST(GPSGraph, LoadGPSDataBakesChildrenInChildOrder) {
    TestWorld w;
    Graph g = makeGraph(w, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    // Listed as 2 then 1, so the expected {2, 1} shows that a bake keeps link order instead of
    // sorting it.
    g.nodes[0]->neighbours = {g.nodes[2], g.nodes[1]};
    g.nodes[1]->neighbours = {g.nodes[0]};
    g.nodes[2]->weight = 7;
    g.gps->LoadGPSData();

    ASSERT_EQ(g.gps->points.size(), 3u);
    EXPECT_EQ(g.gps->points[0].neighbours, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(g.gps->points[1].neighbours, (std::vector<int32_t>{0}));
    EXPECT_TRUE(g.gps->points[2].neighbours.empty());
    EXPECT_EQ(g.gps->points[2].position, Vec3(10, 0, 10));
    EXPECT_EQ(g.gps->points[2].weight, 7);

    // Destinos holds plain pointers to nodes of the same bake, while pontos holds the shared
    // pointers that own them, hence the get() calls below.
    auto& p = g.gps->pontos;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0]->Destinos, (std::vector<game::Ponto*>{p[2].get(), p[1].get()}));
    EXPECT_EQ(p[1]->Destinos, (std::vector<game::Ponto*>{p[0].get()}));
    EXPECT_EQ(p[2]->posicao, Vec3(10, 0, 10));
    EXPECT_EQ(p[2]->peso, 7);
}

TEST(GPSGraph, BrokenNodesAreReportedAndKeepTheNumbering) {
    TestWorld w;
    Graph g = makeGraph(w, {{0, 0, 0}, {5, 0, 0}, {20, 0, 0}});
    // This is the fourth child, so it takes slot 3 and the three nodes before it keep their
    // numbers. Without a PointEdit its position comes from the transform.
    auto* bare = w.scene().createObject("Sinal", g.holder);  // no PointEdit
    bare->transform().setPosition({3, 0, 3});
    // Created outside holder, so it is a link target but takes no slot: the bake gives 4 nodes,
    // not 5.
    auto* gone = w.scene().createObject("Gone")->addComponent<PointEdit>();
    g.nodes[0]->neighbours = {g.nodes[2], gone};
    g.nodes[1]->neighbours = {g.nodes[0]};
    g.nodes[1]->index = 40;  // out of range: node 0's link back is fine, links *to* it are not
    g.nodes[2]->neighbours = {g.nodes[1], g.nodes[0]};
    w.scene().destroy(&gone->gameObject());
    // A frame passes so that node 0's second link refers to a destroyed object by the time of the
    // bake.
    w.runFrames(1);
    g.gps->LoadGPSData();

    ASSERT_EQ(g.gps->points.size(), 4u);
    auto& p = g.gps->pontos;
    EXPECT_EQ(p[0]->Destinos, (std::vector<game::Ponto*>{p[2].get()}));
    EXPECT_EQ(p[2]->Destinos, (std::vector<game::Ponto*>{p[0].get()}));
    EXPECT_EQ(p[3]->posicao, Vec3(3, 0, 3));
    EXPECT_TRUE(p[3]->Destinos.empty());
    EXPECT_TRUE(w.log().contains("GPS: \"Sinal\" has no PointEdit; baked as a node without links"));
    // The two are node 0's link to the destroyed object and node 2's link to node 1, whose index
    // 40 lies beyond the 4 slots.
    EXPECT_TRUE(w.log().contains("GPS: 2 links to missing nodes ignored"));
    EXPECT_TRUE(g.gps->FindRoute(p[2], p[0]));
}

TEST(GPSGraph, CreationBuildsSearchNodesFromSceneRecords) {
    TestWorld w;
    auto* holder = w.scene().createObject("GPS");
    // Adding the component to an inactive object puts off its creation step, so the fields set
    // below are in place when setActive(true) triggers it.
    holder->setActive(false);
    auto* gps = holder->addComponent<GPS>();
    gps->distanciadestino = 5;
    // A record lists neighbours, position and weight: node 0 links to 1, and node 1 links back
    // with weight 3.
    gps->points = {{{1}, {0, 0, 0}, 0}, {{0}, {0, 0, 10}, 3}};
    holder->setActive(true);

    EXPECT_FLOAT_EQ(gps->distanciadestinosqr, 25.0f);
    ASSERT_EQ(gps->pontos.size(), 2u);
    EXPECT_EQ(gps->pontos[1]->peso, 3);
    EXPECT_TRUE(gps->FindRoute(gps->pontos[0], gps->pontos[1]));
    EXPECT_EQ(gps->rota.size(), 2u);

    // With nothing set, the squared arrival distance is 400, which is a default of 20 units.
    auto* plain = w.scene().createObject("Other")->addComponent<GPS>();
    EXPECT_FLOAT_EQ(plain->distanciadestinosqr, 400.0f);
}

TEST(GPSGraph, NearestNodeTakesFirstOfEquallyNearInChildOrder) {
    struct Row {
        std::vector<Vec3> nodes;
        Vec3 query;
        int expected;
    };
    // In the first row node 1 wins with squared distance 4 + 1 = 5 against 65 for node 2. The next
    // two rows swap two nodes that are both 10 away, and index 0 wins either time. The last row
    // shows that a far node still counts: there is no distance limit.
    const Row rows[] = {
        {{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {12, 0, 1}, 1},
        {{{10, 0, 0}, {-10, 0, 0}}, {0, 0, 0}, 0},
        {{{-10, 0, 0}, {10, 0, 0}}, {0, 0, 0}, 0},
        {{{50, 0, 0}, {0, 0, 7}, {0, 7, 0}, {0, 0, 2}}, {0, 0, 0}, 3},
        {{{5, 5, 5}}, {1000, 0, 0}, 0},
    };
    for (const auto& r : rows) {
        TestWorld w;
        Graph g = makeGraph(w, r.nodes);
        g.gps->LoadGPSData();
        auto nearest = g.gps->FindNearestPoint(r.query);
        ASSERT_TRUE(nearest);
        EXPECT_EQ(nearest, g.gps->pontos[size_t(r.expected)]) << "query " << r.query.x << "," << r.query.z;
    }
}

TEST(GPSGraph, EmptyGraphGivesNoNodeAndNoRoute) {
    TestWorld w;
    Graph g = makeGraph(w, {{0, 0, 0}, {10, 0, 0}});
    g.nodes[0]->neighbours = {g.nodes[1]};
    g.gps->LoadGPSData();
    ASSERT_TRUE(g.gps->FindRoute(g.gps->pontos[0], g.gps->pontos[1]));

    // Goes from the last child to the first, so a removal does not shift the children still to be
    // visited.
    for (size_t i = g.holder->childCount(); i > 0; --i) w.scene().destroyImmediate(g.holder->child(i - 1));
    g.gps->LoadGPSData();
    EXPECT_TRUE(g.gps->points.empty());
    EXPECT_TRUE(g.gps->pontos.empty());
    EXPECT_FALSE(g.gps->FindNearestPoint({0, 0, 0}));
    // Both arguments are null here, and the refused search must leave rota as it was for the next
    // check.
    EXPECT_FALSE(g.gps->FindRoute(g.gps->FindNearestPoint({0, 0, 0}), g.gps->FindNearestPoint({9, 0, 0})));
    // rota shares ownership of its nodes, so they live on after pontos has been emptied.
    ASSERT_EQ(g.gps->rota.size(), 2u) << "the route survives a new bake";
    EXPECT_EQ(g.gps->rota[1]->posicao, Vec3(10, 0, 0));
}

TEST(GPSGraph, NewBakeReplacesNodesAndRefusesOldOnes) {
    TestWorld w;
    Graph g = makeGraph(w, {{0, 0, 0}, {10, 0, 0}});
    g.nodes[0]->neighbours = {g.nodes[1]};
    g.gps->LoadGPSData();
    ASSERT_TRUE(g.gps->FindRoute(g.gps->pontos[0], g.gps->pontos[1]));
    // This copy keeps the old nodes alive, so their addresses cannot be reused and the comparison
    // of fresh with oldRoute[1] means something.
    auto oldRoute = g.gps->rota;
    g.gps->ultimoPonto = oldRoute[0];

    g.nodes[1]->position = {0, 0, 30};
    g.gps->LoadGPSData();
    // One unit from the moved node 1 and 29 from node 0, so the hit proves that the new position
    // was baked.
    auto fresh = g.gps->FindNearestPoint({0, 0, 29});
    EXPECT_EQ(fresh, g.gps->pontos[1]);
    EXPECT_NE(fresh, oldRoute[1]);
    EXPECT_EQ(g.gps->rota[1]->posicao, Vec3(10, 0, 0));
    EXPECT_EQ(g.gps->rota[0]->Destinos[0], g.gps->rota[1].get()) << "old nodes keep their own links";

    // The start belongs to the old bake and the goal to the new one. Such a mixed pair is refused
    // and the held route stays.
    EXPECT_FALSE(g.gps->FindRoute(oldRoute[0], g.gps->pontos[1]));
    EXPECT_EQ(g.gps->rota, oldRoute);
    ASSERT_TRUE(g.gps->FindRoute(g.gps->pontos[0], g.gps->pontos[1]));
    EXPECT_EQ(g.gps->rota[1]->posicao, Vec3(0, 0, 30));
    EXPECT_EQ(g.gps->ultimoPonto->posicao, Vec3(0, 0, 0));
}

TEST(GPSGraph, CopyOfGPSObjectSearchesItsOwnNodes) {
    TestWorld w;
    Graph g = makeGraph(w, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    g.nodes[0]->neighbours = {g.nodes[1]};
    g.nodes[1]->neighbours = {g.nodes[2]};
    g.gps->LoadGPSData();
    // Set after the original was created, so the 64 found in the copy (8 squared) shows that
    // instantiating derives the square anew from the copied field.
    g.gps->distanciadestino = 8;

    auto* copy = w.scene().instantiate(*g.holder)->getComponent<GPS>();
    ASSERT_EQ(copy->pontos.size(), 3u);
    EXPECT_NE(copy->pontos[0], g.gps->pontos[0]);
    EXPECT_FLOAT_EQ(copy->distanciadestinosqr, 64.0f);
    ASSERT_TRUE(copy->FindRoute(copy->pontos[0], copy->pontos[2]));
    EXPECT_EQ(copy->rota.size(), 3u);
    // The search on the copy must not write into the template: its route stays empty and its goal
    // node still has the cost of an unreached node.
    EXPECT_TRUE(g.gps->rota.empty());
    EXPECT_EQ(g.gps->pontos[2]->gCost, game::kUnreachedCost);

    copy->LoadGPSData();  // the copied nodes link to each other, not to the template's
    EXPECT_EQ(copy->points[1].neighbours, (std::vector<int32_t>{2}));
    EXPECT_EQ(copy->gameObject().child(0)->getComponent<PointEdit>()->neighbours[0].get(),
              copy->gameObject().child(1)->getComponent<PointEdit>());
}
