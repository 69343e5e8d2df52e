// Guidance over small road graphs at the runner's 1/64 s frames: the check timing, the redraw between checks,
// the icon, dropping passed nodes, re-routing, arrival, bakes during guidance and the failures that switch
// guidance off; the route line, the route holder and the icon billboards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/freight/BillBoardIcones.h"
#include "game/freight/ExemploGPS.h"
#include "game/freight/GPS.h"
#include "game/freight/PointEdit.h"
#include "game/freight/RouteDrawer.h"
#include "tests/common/TestWorld.h"

using engine::GameObject;
using engine::Vec3;
using game::GPS;
using game::Ponto;
using game::RouteDrawer;
using testing_support::TestWorld;

namespace {

Vec3 xz(float x, float z) { return {x, 0, z}; }

// Links are indices into the same vector and run one way, so a two-way road has to be listed at
// both ends.
struct NodeDesc {
    Vec3 pos;
    std::vector<int> links;
};

// Both directions of every link between consecutive nodes.
std::vector<NodeDesc> chain(const std::vector<Vec3>& at) {
    // Four positions give the links {1}, {0, 2}, {1, 3} and {2}. The end nodes get one link, and a
    // single position gets none.
    std::vector<NodeDesc> nodes;
    for (size_t i = 0; i < at.size(); ++i) {
        NodeDesc n{at[i], {}};
        if (i > 0) n.links.push_back(int(i) - 1);
        if (i + 1 < at.size()) n.links.push_back(int(i) + 1);
        nodes.push_back(n);
    }
    return nodes;
}

// A GPS object with its drawer and node children, an origin and destination, a followed object and its icon.
struct Guidance {
    // Declared first and so destroyed last; the plain pointers below refer to objects in its
    // scene.
    TestWorld w;
    GameObject* holder = nullptr;
    GPS* gps = nullptr;
    RouteDrawer* drawer = nullptr;
    GameObject* origem = nullptr;
    GameObject* destino = nullptr;
    GameObject* truck = nullptr;
    GameObject* icon = nullptr;

    explicit Guidance(const std::vector<NodeDesc>& nodes, Vec3 holderAt = {}) {
        holder = w.scene().createObject("GPS");
        holder->transform().setPosition(holderAt);
        gps = holder->addComponent<GPS>();
        // The drawer sits on the GPS object itself. Nothing here hands it to gps, yet line() and
        // lineShown() read it as gps->routeDrawer.
        drawer = holder->addComponent<RouteDrawer>();
        setNodes(nodes);
        origem = w.scene().createObject("Origin");
        destino = w.scene().createObject("Destination");
        truck = w.scene().createObject("Truck");
        icon = w.scene().createObject("Icon");
        gps->playerReal = engine::Ref<GameObject>(truck);
        gps->playerIcone = engine::Ref<GameObject>(icon);
        // Guidance is off during this frame, so tempo is still 0 when a test calls start() and
        // frame counts begin there.
        w.runFrames(1);  // start: the drawer makes its line
    }

    // Also used to swap the graph in the middle of guidance. Children are destroyed immediately,
    // so childCount falls within the loop and old nodes are not baked with the new ones.
    void setNodes(const std::vector<NodeDesc>& nodes) {
        while (holder->childCount() > 0) w.scene().destroyImmediate(holder->child(0));
        std::vector<game::PointEdit*> edits;
        for (size_t i = 0; i < nodes.size(); ++i) {
            auto* obj = w.scene().createObject("Point" + std::to_string(i), holder);
            auto* e = obj->addComponent<game::PointEdit>();
            e->position = nodes[i].pos;
            e->index = int(i);
            edits.push_back(e);
        }
        // A second pass, because a link may point to a node that comes later in the list.
        for (size_t i = 0; i < nodes.size(); ++i)
            for (int k : nodes[i].links) edits[i]->neighbours.emplace_back(edits[size_t(k)]);
        gps->LoadGPSData();
    }

    // Positions are set first because LigarGPS searches at once, from the node nearest the origin
    // to the one nearest the destination.
    void start(Vec3 from, Vec3 to) {
        origem->transform().setPosition(from);
        destino->transform().setPosition(to);
        gps->LigarGPS(origem, destino);
    }

    // Turns nodes into indices by their distance from the first node of pontos. That needs nodes
    // from the current bake, so after setNodes a test must look at rota directly until a re-route
    // has happened. An empty route is fine even without nodes, as front() is then not reached.
    std::vector<int> route() const {
        std::vector<int> out;
        for (auto& p : gps->rota) out.push_back(int(p.get() - gps->pontos.front().get()));
        return out;
    }
    std::vector<Vec3> line() const { return gps->routeDrawer->line->positions(); }
    // Separate from line(): a hidden line may still hold points. Both need the drawer's line,
    // which exists once the constructor's frame has run.
    bool lineShown() const { return gps->routeDrawer->line->enabled(); }
};

// Ends 30 units apart, beyond the arrival distance of 20, so guidance with origin and destination
// at the two ends does not finish by itself.
const std::vector<Vec3> kStraight = {xz(0, 0), xz(10, 0), xz(20, 0), xz(30, 0)};

TEST(GPSGuidance, FirstCheckInTheSeventhFrameFromTempoZero) {
    Guidance g(chain(kStraight));
    g.start(xz(0, 0), xz(30, 0));
    ASSERT_EQ(g.route(), (std::vector<int>{0, 1, 2, 3}));
    // Nearest to node 2, which is on the route but neither its first node nor the one left behind: a check
    // re-routes from it.
    g.origem->transform().setPosition(xz(20, 1));
    // Six frames bring tempo to 6/64 = 0.09375 without a check. The seventh brings 7/64 =
    // 0.109375, which is enough.
    g.w.runFrames(6);
    EXPECT_EQ(g.route(), (std::vector<int>{0, 1, 2, 3})) << "no check in the first six frames";
    g.w.runFrames(1);
    EXPECT_EQ(g.route(), (std::vector<int>{2, 3}));
    // The check sets tempo back to 0 and carries no remainder, so the next one is again seven
    // frames away.
    EXPECT_FLOAT_EQ(g.gps->tempo, 0.0f);
}

TEST(GPSGuidance, TempoCarriedOverFromEarlierGuidanceBringsTheCheckSooner) {
    Guidance g(chain(kStraight));
    g.start(xz(0, 0), xz(30, 0));
    g.w.runFrames(3);
    g.gps->DesligarGPS();
    g.w.runFrames(5);  // off: tempo does not grow
    EXPECT_FLOAT_EQ(g.gps->tempo, 3.0f / 64.0f);
    g.start(xz(0, 0), xz(30, 0));
    EXPECT_FLOAT_EQ(g.gps->tempo, 3.0f / 64.0f) << "LigarGPS does not reset tempo";
    g.origem->transform().setPosition(xz(20, 1));
    // 3/64 carried over plus three frames makes 6/64, still too little; the fourth frame reaches
    // 7/64 and the check runs.
    g.w.runFrames(3);
    EXPECT_EQ(g.route().size(), 4u);
    g.w.runFrames(1);
    EXPECT_EQ(g.route(), (std::vector<int>{2, 3}));
}

TEST(GPSGuidance, BetweenChecksTheLineRunsThroughTheIconAndEveryNode) {
    Guidance g(chain(kStraight));
    g.start(xz(0, 0), xz(30, 0));
    EXPECT_EQ(g.line(), kStraight) << "the route as found, without the icon";
    EXPECT_TRUE(g.lineShown());
    g.truck->transform().setPosition(xz(-3, 2));
    g.w.runFrames(1);
    // The GPS object is at the origin, so the icon has the same position as the truck. It goes in
    // front of the four nodes, giving five points.
    std::vector<Vec3> expected = {xz(-3, 2)};
    expected.insert(expected.end(), kStraight.begin(), kStraight.end());
    EXPECT_EQ(g.line(), expected);
    g.truck->transform().setPosition(xz(-4, 1));
    g.w.runFrames(1);
    // The icon's point is replaced, not added to: the line still has five points after the second
    // frame.
    expected[0] = xz(-4, 1);
    EXPECT_EQ(g.line(), expected);
}

TEST(GPSGuidance, IconFollowsThePlayerMinusTheGPSObjectWithGuidanceOff) {
    Guidance g(chain(kStraight), Vec3{5, 1, 5});
    g.truck->transform().setPosition({12, 3, 3});
    g.truck->transform().setRotation(engine::Quat::euler(0, 90, 0));
    g.w.runFrames(1);
    EXPECT_FALSE(g.gps->gpsAtivado);
    // The player at (12, 3, 3) minus the GPS object at (5, 1, 5) gives (7, 2, -2).
    Vec3 at = g.icon->transform().position();
    EXPECT_NEAR(at.x, 7, 1e-5);
    EXPECT_NEAR(at.y, 2, 1e-5);
    EXPECT_NEAR(at.z, -2, 1e-5);
    // Compares directions instead of Euler angles, since different angles can describe the same
    // rotation.
    Vec3 f = g.icon->transform().forward(), want = g.truck->transform().forward();
    EXPECT_NEAR((f - want).length(), 0, 1e-5);
    // The icon is updated with guidance off, but tempo grows only while guidance is on.
    EXPECT_FLOAT_EQ(g.gps->tempo, 0.0f);
}

TEST(GPSGuidance, IconWhoseFollowedObjectIsGoneStaysWhereItWas) {
    Guidance g(chain(kStraight));
    g.truck->transform().setPosition(xz(4, 4));
    g.w.runFrames(1);
    g.w.scene().destroyImmediate(g.truck);
    g.w.runFrames(2);
    EXPECT_EQ(g.icon->transform().position(), xz(4, 4));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct DropCase {
    std::string name;
    Vec3 icon;
    bool dropped;
};

class GPSDrop : public testing::TestWithParam<DropCase> {};

// Nodes 10 apart: the first node is dropped when the icon is strictly nearer than 10 to the second.
TEST_P(GPSDrop, FirstNodeDroppedAtTheCheckOnlyWhenTheIconIsStrictlyNearerToTheSecond) {
    Guidance g(chain(kStraight));
    g.start(xz(0, 0), xz(30, 0));
    // Only the truck moves. The origin stays at node 0, which is either still first on the route
    // or has just been left behind, so a re-route cannot blur the result.
    g.truck->transform().setPosition(GetParam().icon);
    g.w.runFrames(6);
    EXPECT_EQ(g.route().size(), 4u) << "not before the check";
    g.w.runFrames(1);
    if (GetParam().dropped) {
        EXPECT_EQ(g.route(), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(g.gps->ultimoPonto.get(), g.gps->pontos[0].get());
        // A drop redraws the line within the same check, through the icon and without the dropped
        // node.
        EXPECT_EQ(g.line(), (std::vector<Vec3>{GetParam().icon, xz(10, 0), xz(20, 0), xz(30, 0)}));
    } else {
        EXPECT_EQ(g.route(), (std::vector<int>{0, 1, 2, 3}));
    }
}

// The measure is the spacing between the nodes, not the midpoint: at (0.5, 0) the icon is 9.5 from
// node 1, under 10, and node 0 goes. At (0, 0) and (10, 10) it is exactly 10 away and at (-1, 0)
// it is 11, so node 0 stays. On node 1 the icon is exactly 10 from node 2, so no second node is
// dropped.
INSTANTIATE_TEST_SUITE_P(Cases, GPSDrop,
                         testing::Values(DropCase{"JustPastHalfway", xz(0.5f, 0), true},
                                         DropCase{"OnTheSecondNode", xz(10, 0), true},
                                         DropCase{"EqualDistanceKept", xz(0, 0), false},
                                         DropCase{"BehindTheFirstNodeKept", xz(-1, 0), false},
                                         DropCase{"BesideEqualKept", xz(10, 10), false}),
                         [](const auto& i) { return i.param.name; });

TEST(GPSGuidance, PassingNodesNeverDropsBelowOne) {
    Guidance g(chain({xz(0, 0), xz(10, 0)}));
    // The destination lies far beyond the last node, so its nearest node is still 1 while arrival
    // stays out of reach.
    g.start(xz(0, 0), xz(100, 0));
    g.truck->transform().setPosition(xz(10, 0));
    g.w.runFrames(7);
    EXPECT_EQ(g.route(), (std::vector<int>{1}));
    // Thirty more frames hold four checks, in frames 14, 21, 28 and 35. With one node left there
    // is no second node to measure against, so it is kept.
    g.w.runFrames(30);
    EXPECT_EQ(g.route(), (std::vector<int>{1}));
    EXPECT_TRUE(g.gps->gpsAtivado) << "the origin is still 100 units away";
}

// 0 - 1 - 2 along X, and 3 off the route, linked to 2.
const std::vector<NodeDesc> kDetour = {
    {xz(0, 0), {1}}, {xz(10, 0), {0, 2}}, {xz(20, 0), {1}}, {xz(10, 30), {2}}};

TEST(GPSGuidance, ReRoutesWhenTheOriginComesNearestToAnOffRouteNode) {
    Guidance g(kDetour);
    g.start(xz(0, 0), xz(20, 0));
    ASSERT_EQ(g.route(), (std::vector<int>{0, 1, 2}));
    auto left = g.gps->ultimoPonto;
    // One unit from node 3 and 29 from node 1. The squared distance to the destination is 100 +
    // 841 = 941, above 400, so arrival does not interfere.
    g.origem->transform().setPosition(xz(10, 29));
    g.w.runFrames(7);
    EXPECT_EQ(g.route(), (std::vector<int>{3, 2}));
    EXPECT_EQ(g.gps->ultimoPonto, left) << "a re-route leaves ultimoPonto alone";
    EXPECT_EQ(g.line(), (std::vector<Vec3>{xz(10, 30), xz(20, 0)})) << "the check does not redraw through the icon";
}

TEST(GPSGuidance, NoReRouteWhenTheNearestNodeIsTheOneLeftBehind) {
    Guidance g(chain(kStraight));
    g.start(xz(0, 0), xz(30, 0));
    // The icon is 1 unit from node 1, so node 0 is dropped, and 11 from node 2, so node 1 stays.
    g.truck->transform().setPosition(xz(9, 0));
    g.w.runFrames(7);
    ASSERT_EQ(g.route(), (std::vector<int>{1, 2, 3}));
    // Origin still nearest to node 0, now ultimoPonto; the icon is far from node 2.
    g.truck->transform().setPosition(xz(0, 0));
    // Node 0 is nearest to the origin but no longer on the route. Were ultimoPonto not exempt,
    // this check would search again and bring back {0, 1, 2, 3}.
    g.w.runFrames(7);
    EXPECT_EQ(g.route(), (std::vector<int>{1, 2, 3}));
}

TEST(GPSGuidance, FailedReRouteKeepsTheOldRoute) {
    std::vector<NodeDesc> nodes = kDetour;
    nodes[3].links.clear();  // node 3 leads nowhere
    Guidance g(nodes);
    g.start(xz(0, 0), xz(20, 0));
    // The origin is nearest to node 3, so the check tries a search from there and fails. A failed
    // re-route keeps route and guidance, whereas a failed LigarGPS clears the route and leaves
    // guidance off.
    g.origem->transform().setPosition(xz(10, 29));
    g.w.runFrames(7);
    EXPECT_EQ(g.route(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(g.gps->gpsAtivado);
}

TEST(GPSGuidance, OneNodeRouteShowsAnEmptyLineAndEndsWithinTwentyUnits) {
    Guidance g(chain(kStraight));
    g.start(xz(0, 0), xz(30, 0));
    ASSERT_FALSE(g.line().empty());
    // The squared distance from (2, 25) is 629 to node 0 and 689 to node 1, so start and goal are
    // the same node.
    g.start(xz(0, 0), xz(2, 25));  // both nearest to node 0
    EXPECT_EQ(g.route(), (std::vector<int>{0}));
    EXPECT_TRUE(g.line().empty()) << "not the previous route's points";
    EXPECT_TRUE(g.gps->gpsAtivado);
    // These frames cover the checks in frames 7 and 14. The single frame run further down is the
    // 21st, which brings the third check.
    g.w.runFrames(20);
    EXPECT_TRUE(g.gps->gpsAtivado) << "25 units away";
    EXPECT_TRUE(g.line().empty()) << "a one-node route is not redrawn";
    // 19.5 squared is 380.25, below the limit of 400. Arrival is measured from the origin object
    // to the destination object, not from the icon or the nodes.
    g.origem->transform().setPosition(xz(2, 5.5f));  // 19.5 away
    g.w.runFrames(1);
    EXPECT_FALSE(g.gps->gpsAtivado);
    EXPECT_FALSE(g.lineShown());
}

TEST(GPSGuidance, DesligarHidesTheLineAndKeepsTheRoute) {
    Guidance g(chain(kStraight));
    g.start(xz(0, 0), xz(30, 0));
    g.gps->DesligarGPS();
    EXPECT_FALSE(g.gps->gpsAtivado);
    EXPECT_FALSE(g.lineShown());
    EXPECT_EQ(g.route(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(g.gps->origemT.get(), g.origem);
    // Long enough for two checks if guidance were on, so the unchanged route shows that none ran.
    g.w.runFrames(20);
    EXPECT_EQ(g.route(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(GPSGuidance, BakeDuringGuidanceReRoutesOverTheNewNodesAtTheNextCheck) {
    Guidance g(chain(kStraight));
    g.start(xz(0, 0), xz(30, 0));
    // Two frames here and five after the bake add up to seven: a bake does not restart tempo.
    g.w.runFrames(2);
    g.setNodes(chain({xz(0, 0), xz(15, 5), xz(30, 0)}));
    // The held nodes are not part of the new pontos, so route() cannot be used until the check has
    // run.
    EXPECT_EQ(g.gps->rota.size(), 4u) << "the held route outlives the bake";
    EXPECT_EQ(g.gps->rota[1]->posicao, xz(10, 0));
    g.w.runFrames(5);
    // The new node 0 has the old one's position but is a different object, so it is not found on
    // the held route and the check searches again.
    EXPECT_EQ(g.route(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(g.gps->rota[1].get(), g.gps->pontos[1].get());
    EXPECT_TRUE(g.gps->gpsAtivado);
}

TEST(GPSGuidance, BakeToNoNodesSwitchesGuidanceOffAtTheNextCheck) {
    Guidance g(chain(kStraight));
    g.start(xz(0, 0), xz(30, 0));
    g.setNodes({});
    // The bake leaves guidance on. It ends in the seventh frame, when the check finds no nearest
    // node.
    g.w.runFrames(6);
    EXPECT_TRUE(g.gps->gpsAtivado);
    g.w.runFrames(1);
    EXPECT_FALSE(g.gps->gpsAtivado);
    EXPECT_FALSE(g.lineShown());
    EXPECT_TRUE(g.w.log().contains("guidance off"));
}

TEST(GPSGuidance, UnreachableGoalClearsTheRouteAndStaysOff) {
    std::vector<NodeDesc> nodes = chain(kStraight);
    // Node 4 has no links in either direction, so it can be the nearest node to a destination but
    // cannot be reached.
    nodes.push_back({xz(100, 0), {}});
    Guidance g(nodes);
    // A route that works is made first, so that the empty rota and line afterwards show clearing
    // and not just a fresh state.
    g.start(xz(0, 0), xz(30, 0));
    g.gps->DesligarGPS();
    g.start(xz(0, 0), xz(100, 0));
    EXPECT_FALSE(g.gps->gpsAtivado);
    EXPECT_TRUE(g.gps->rota.empty());
    EXPECT_TRUE(g.line().empty());
    EXPECT_FALSE(g.lineShown());
    EXPECT_TRUE(g.w.log().contains("found no route"));
    g.w.runFrames(10);
    EXPECT_FALSE(g.gps->gpsAtivado);
}

TEST(GPSGuidance, LigarOnAGPSWithoutNodesStaysOff) {
    Guidance g({});
    // Without nodes there is nothing near the origin to start from, so guidance does not come on
    // at all.
    g.start(xz(0, 0), xz(30, 0));
    EXPECT_FALSE(g.gps->gpsAtivado);
    EXPECT_TRUE(g.gps->rota.empty());
    g.w.runFrames(10);
    EXPECT_FALSE(g.gps->gpsAtivado);
}

TEST(GPSGuidance, OriginOrDestinationDestroyedDuringGuidanceSwitchesItOff) {
    for (bool origin : {true, false}) {
        Guidance g(chain(kStraight));
        g.start(xz(0, 0), xz(30, 0));
        g.w.scene().destroyImmediate(origin ? g.origem : g.destino);
        g.w.runFrames(7);
        EXPECT_FALSE(g.gps->gpsAtivado) << (origin ? "origin" : "destination");
        EXPECT_TRUE(g.w.log().contains("is gone"));
        // Switching off this way keeps the route, just as DesligarGPS does. No bake has happened,
        // so route() may be used.
        EXPECT_EQ(g.route().size(), 4u);
    }
}

TEST(RouteDrawer, LineLiesFlatOnTheMinimapLayer) {
    TestWorld w;
    auto* obj = w.scene().createObject("GPS");
    auto* d = obj->addComponent<RouteDrawer>();
    // Set before the frame below, because the line takes its material when it is made there.
    d->materialLinha = std::make_shared<engine::Material>();
    w.runFrames(1);
    ASSERT_TRUE(d->line);
    engine::LineRenderer& l = *d->line;
    EXPECT_EQ(l.gameObject().layer(), 31);
    // The line has an object of its own, so its layer and rotation do not affect the GPS object.
    EXPECT_NE(&l.gameObject(), obj);
    Vec3 e = l.transform().eulerAngles();
    // A quarter turn about X makes the line's local Z axis vertical. With the TransformZ alignment
    // checked below, the strip then lies flat in the XZ plane.
    EXPECT_NEAR(e.x, 90, 1e-3);
    EXPECT_NEAR(e.y, 0, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
    ASSERT_EQ(d->curva.size(), 2u);
    EXPECT_FLOAT_EQ(d->curva[0].time, 0);
    EXPECT_FLOAT_EQ(d->curva[1].time, 1);
    EXPECT_FLOAT_EQ(l.startWidth, 2);
    EXPECT_FLOAT_EQ(l.endWidth, 2);
    EXPECT_EQ(l.sharedMaterial(), d->materialLinha);
    EXPECT_EQ(l.numCornerVertices, 4);
    EXPECT_EQ(l.numCapVertices, 4);
    EXPECT_EQ(l.alignment, engine::LineRenderer::Alignment::TransformZ);
    EXPECT_FALSE(l.castShadows);
    EXPECT_FALSE(l.receiveShadows);
    EXPECT_TRUE(l.useWorldSpace);
    std::vector<Vec3> pts = {xz(1, 2), xz(3, 4), xz(5, 6)};
    d->DesenharRota(pts);
    EXPECT_EQ(l.positionCount(), 3);
    // The line's transform is rotated, so points stored as local positions without conversion
    // would come out elsewhere.
    EXPECT_EQ(l.worldPositions(), pts) << "points are world positions";
    d->DesativarLinhas();
    EXPECT_FALSE(l.enabled());
    d->AtivarLinhas();
    EXPECT_TRUE(l.enabled());
}

TEST(RouteDrawer, WidthFollowsLarguraLinha) {
    TestWorld w;
    auto* d = w.scene().createObject("GPS")->addComponent<RouteDrawer>();
    // Has to be set before the first frame, in which the line is made with this width at both
    // ends.
    d->larguraLinha = 3.5f;
    w.runFrames(1);
    EXPECT_FLOAT_EQ(d->line->startWidth, 3.5f);
    EXPECT_FLOAT_EQ(d->line->endWidth, 3.5f);
}

TEST(ExemploGPS, LoadGPSRoutesFromItsOriginToItsDestination) {
    Guidance g(kDetour);
    // Two units from node 3, while (1, 1) below is nearest to node 0. Links 3 to 2, 2 to 1 and 1
    // to 0 then give the full route backwards.
    g.origem->transform().setPosition(xz(10, 28));
    g.destino->transform().setPosition(xz(1, 1));
    auto* holder = g.w.scene().createObject("Route holder")->addComponent<game::ExemploGPS>();
    holder->origem = engine::Ref<GameObject>(g.origem);
    holder->destino = engine::Ref<GameObject>(g.destino);
    holder->gps = engine::Ref<GPS>(g.gps);
    // Called directly with no frame in between: the route and the active guidance are there as
    // soon as it returns.
    holder->LoadGPS();
    EXPECT_EQ(g.route(), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(g.gps->gpsAtivado);
    EXPECT_EQ(g.gps->destinoT.get(), g.destino);
}

TEST(BillBoardIcones, EveryIconLooksAtTheMinimapCamera) {
    TestWorld w;
    auto* camera = w.scene().createObject("Minimap camera");
    camera->transform().setPosition({3, 80, -2});
    auto* b = w.scene().createObject("Icons")->addComponent<game::BillBoardIcones>();
    b->cameraMinimapa = engine::Ref<GameObject>(camera);
    // The third icon is straight below the camera, so it has to look straight up. That is the
    // awkward case for a look-at rotation, as the view direction is parallel to the usual up axis.
    for (Vec3 at : {xz(0, 0), xz(40, -10), Vec3{3, 0, -2}}) {
        auto* icon = w.scene().createObject("Icon");
        icon->transform().setPosition(at);
        b->icones.emplace_back(icon);
    }
    w.runFrames(1);
    for (auto& icon : b->icones) {
        Vec3 want = (camera->transform().position() - icon->transform().position()).normalized();
        // Checks the viewing direction and says nothing about how an icon is rolled around it.
        EXPECT_NEAR((icon->transform().forward() - want).length(), 0, 1e-4);
    }
}

}  // namespace
