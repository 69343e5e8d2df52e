#pragma once
// The road graph of one map and the route search over it. The node objects are the direct children of the
// GPS object, each with a `PointEdit`; `LoadGPSData` bakes them into `points` and builds the search nodes.
// Guidance follows `origemT` along the route: every `limiteTempo` of accumulated frame time a check re-routes
// when the origin comes nearest to a node off the route, drops the first node once the icon is past it, and
// switches guidance off on arrival; between checks the line is redrawn through the icon and the route.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/freight/Point.h"
#include "game/freight/Ponto.h"
#include "game/freight/RouteDrawer.h"

namespace game {

class GPS : public engine::Component {
public:
    // One entry of the open list, which is kept as a binary heap on (fCost, order of entry): the node it yields
    // is the one a scan of the open list in entry order would pick first.
    struct OpenEntry {
        int64_t fCost;
        uint32_t order;
        Ponto* ponto;
    };

    // The object the minimap icon follows (truck or driver on foot).
    engine::Ref<engine::GameObject> playerReal;
    engine::Ref<engine::GameObject> playerIcone;
    std::vector<Point> points;
    // Arrival distance, world units.
    float distanciadestino = 20.0f;
    engine::Ref<engine::GameObject> origemT;
    engine::Ref<engine::GameObject> destinoT;
    // Search nodes of the current bake, in `points` order. All share one node block.
    std::vector<std::shared_ptr<Ponto>> pontos;
    // The current route, first node first. Its nodes outlive a new bake.
    std::vector<std::shared_ptr<Ponto>> rota;
    // The line drawer on this object, found at creation.
    engine::Ref<RouteDrawer> routeDrawer;
    // Seconds since the last guidance check.
    float tempo = 0.0f;
    // Period of the guidance check, seconds.
    float limiteTempo = 0.1f;
    bool gpsAtivado = false;
    float distanciadestinosqr = 0.0f;
    std::vector<engine::Vec3> posicoes;
    std::shared_ptr<Ponto> ultimoPonto;
    std::vector<OpenEntry> listaAberta;
    // Nodes expanded by the last search, in expansion order.
    std::vector<Ponto*> listaFechada;

    GPS() = default;
    // A copy takes the settings and the baked records and builds search nodes of its own when created.
    GPS(const GPS& o);

    void awake() override;
    void start() override;
    // The icon follows `playerReal`, guidance on or not; then, with guidance on, the redraw or the check.
    void update() override;

    // Starts guidance from `origem` to `destino`. With no route between them (or no nodes) the route and the
    // line are cleared and guidance stays off. `tempo` is left as it is.
    void LigarGPS(engine::GameObject* origem, engine::GameObject* destino);
    // Guidance off and the line hidden; the route, `ultimoPonto` and the two objects are kept.
    void DesligarGPS();

    // Rebuilds `points` from the child objects and then the search nodes.
    void LoadGPSData();
    // The first of the nearest search nodes in array order; empty when there are none.
    std::shared_ptr<Ponto> FindNearestPoint(engine::Vec3 position) const;
    // The search from `inicio` to `destino`, both nodes of the current bake. On success `rota` becomes the path
    // and is shown, and true is returned; otherwise `rota` is left as it was.
    bool FindRoute(const std::shared_ptr<Ponto>& inicio, const std::shared_ptr<Ponto>& destino);
    // Squared distance between the two nodes, truncated towards zero; saturates at kMaxRouteCost.
    static int64_t CalcularDistancia(const Ponto& origem, const Ponto& destino);
    // The first node in list order whose fCost is strictly smaller than that of every node before it.
    static Ponto* MenorFCost(const std::vector<Ponto*>& verticesListaAberta);
    // `destino` and its chain of `origem` nodes, from the start node to `destino`.
    std::vector<std::shared_ptr<Ponto>> RetornarCaminho(const std::shared_ptr<Ponto>& destino) const;
    // Puts the positions of the route's nodes in `posicoes` and hands them to the line when the route has at
    // least 2 nodes.
    void MostrarRota();

private:
    void findRouteDrawer();
    // The check of a route of 2 or more nodes: re-route, or drop the first node.
    void checkRoute();
    // With 1 node or none: arrival.
    void checkArrival();
    // The line through the icon (when there is one) and every route node.
    void redrawThroughIcon();
    void stopGuidance(const char* why);
    void drawLine(const std::vector<engine::Vec3>& linha);
    void buildSearchNodes(int droppedLinks);
    bool ownsNode(const Ponto* p) const;
    void openNode(Ponto& p, uint32_t& nextOrder);
    // Starts a search: a new stamp, so that every node reads as not reached until `reach` meets it.
    void newSearch();
    // The node as this search sees it: reset (no origin, not reached, in no list) when first met.
    Ponto& reach(Ponto& p) const;

    uint32_t searchStamp_ = 0;
};

}  // namespace game
