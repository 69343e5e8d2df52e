/*
 * Searches a graph of road nodes for a path between two objects and keeps a line drawn along it
 * while the first one moves. Baked records become linked nodes in one shared block; the nodes
 * nearest to both ends feed the search, whose back links are turned into the route and then the
 * line. From there update alternates plain redraws with checks that may search again, trim the
 * route or end guidance. Search state lives in the nodes themselves, so searches on one graph must
 * not overlap.
 */
#include "game/freight/GPS.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/freight/PointEdit.h"

namespace game {

namespace {

// Heap order: the entry with the smallest (fCost, order) comes out first. A function object, so that the heap
// operations inline it.
struct ComesLater {
    bool operator()(const GPS::OpenEntry& a, const GPS::OpenEntry& b) const {
        // The standard heap keeps its greatest element in front, so the comparison is reversed to
        // bring out the smallest. Entries (70, 0), (50, 3) and (50, 1) come out as (50, 1), (50,
        // 3), (70, 0).
        if (a.fCost != b.fCost) return a.fCost > b.fCost;
        return a.order > b.order;
    }
};
constexpr ComesLater comesLater;

}  // namespace

// Nodes, route, drawer and search lists are left out: they belong to the source's bake, and two
// objects sharing nodes would overwrite each other's search state. awake builds new nodes from the
// copied points.
GPS::GPS(const GPS& o)
    : Component(o),
      playerReal(o.playerReal),
      playerIcone(o.playerIcone),
      points(o.points),
      distanciadestino(o.distanciadestino),
      origemT(o.origemT),
      destinoT(o.destinoT),
      tempo(o.tempo),
      limiteTempo(o.limiteTempo),
      gpsAtivado(o.gpsAtivado),
      distanciadestinosqr(o.distanciadestinosqr) {}

void GPS::awake() {
    distanciadestinosqr = distanciadestino * distanciadestino;
    buildSearchNodes(0);
    findRouteDrawer();
}

// A scene adds the drawer after the GPS; it is looked for again once both exist.
void GPS::start() { findRouteDrawer(); }

void GPS::findRouteDrawer() {
    // Looks only while the reference is empty, so it is cheap to call before every draw.
    if (!routeDrawer) routeDrawer = engine::Ref<RouteDrawer>(getComponent<RouteDrawer>());
}

void GPS::update() {
    if (playerIcone && playerReal) {
        engine::Transform& icone = playerIcone->transform();
        const engine::Transform& real = playerReal->transform();
        // The icon gets the player's offset from this object, without rotation or scale: a player
        // at (110, 0, 50) with this object at (100, 0, 0) puts the icon at (10, 0, 50).
        icone.setPosition(real.position() - transform().position());
        icone.setRotation(engine::Quat::lookRotation(real.forward()));
    }
    if (!gpsAtivado) return;
    tempo += engine().time().deltaTime;
    // A route this short has no segment to follow or trim, so the arrival distance is tested every
    // frame without waiting for limiteTempo.
    if (rota.size() < 2) {
        checkArrival();
        return;
    }
    // With a period of 0.1 and frames of 0.016 s, six frames reach 0.096 and only redraw; the
    // seventh reaches 0.112, resets the time to 0 and runs the check.
    if (tempo < limiteTempo) {
        redrawThroughIcon();
        return;
    }
    tempo = 0;
    checkRoute();
}

void GPS::checkRoute() {
    if (pontos.empty()) return stopGuidance("the road graph has no nodes");
    if (!origemT || !destinoT) return stopGuidance("the origin or destination object is gone");
    std::shared_ptr<Ponto> maisPerto = FindNearestPoint(origemT->transform().position());
    // ultimoPonto is the node dropped last. The origin can still be nearest to it just after the
    // drop, and without this exception the route would be searched again from a node already
    // passed.
    if (maisPerto != rota.front() && maisPerto != ultimoPonto) {
        // A failed re-route keeps the old route.
        FindRoute(maisPerto, FindNearestPoint(destinoT->transform().position()));
        return;
    }
    if (!playerIcone) return;
    engine::Vec3 icone = playerIcone->transform().position();
    // The first node counts as passed once the icon is closer to the second node than the first
    // node is. With nodes 10 units apart the limit is 100: an icon 9 units from the second node
    // gives 81 and trims, one at 12 gives 144 and does not.
    float paraSegundo = (icone - rota[1]->posicao).sqrLength();
    float entreNos = (rota[0]->posicao - rota[1]->posicao).sqrLength();
    if (paraSegundo < entreNos) {
        ultimoPonto = rota.front();
        rota.erase(rota.begin());
        redrawThroughIcon();
    }
}

void GPS::checkArrival() {
    if (!origemT || !destinoT) return stopGuidance("the origin or destination object is gone");
    engine::Vec3 d = origemT->transform().position() - destinoT->transform().position();
    // Both sides are squared, which saves a root: for an arrival distance of 20 the limit is 400,
    // and exactly 20 units away is not yet an arrival.
    if (d.sqrLength() < distanciadestinosqr) DesligarGPS();
}

void GPS::redrawThroughIcon() {
    posicoes.clear();
    if (playerIcone) posicoes.push_back(playerIcone->transform().position());
    for (const auto& p : rota) posicoes.push_back(p->posicao);
    drawLine(posicoes);
}

void GPS::stopGuidance(const char* why) {
    engine::Log::warning("GPS: \"", gameObject().name(), "\" guidance off: ", why);
    DesligarGPS();
}

void GPS::drawLine(const std::vector<engine::Vec3>& linha) {
    findRouteDrawer();
    if (routeDrawer) routeDrawer->DesenharRota(linha);
}

void GPS::LigarGPS(engine::GameObject* origem, engine::GameObject* destino) {
    origemT = engine::Ref<engine::GameObject>(origem);
    destinoT = engine::Ref<engine::GameObject>(destino);
    findRouteDrawer();
    bool found = false;
    if (origem && destino) {
        std::shared_ptr<Ponto> inicio = FindNearestPoint(origem->transform().position());
        std::shared_ptr<Ponto> fim = FindNearestPoint(destino->transform().position());
        found = FindRoute(inicio, fim);
    }
    if (!found) {
        // The old route would lead to the previous job's destination: cleared, and guidance stays off.
        engine::Log::warning("GPS: \"", gameObject().name(), "\" found no route; guidance stays off");
        rota.clear();
        ultimoPonto.reset();
        posicoes.clear();
        drawLine(posicoes);
        DesligarGPS();
        return;
    }
    // A one-node route draws nothing in MostrarRota: the line is emptied so it does not show the last route.
    if (rota.size() < 2) {
        posicoes.clear();
        drawLine(posicoes);
    }
    // A route that was found holds at least the destination, so front is valid even when both ends
    // fall on the same node.
    ultimoPonto = rota.front();
    gpsAtivado = true;
    if (routeDrawer) routeDrawer->AtivarLinhas();
}

void GPS::DesligarGPS() {
    gpsAtivado = false;
    findRouteDrawer();
    if (routeDrawer) routeDrawer->DesativarLinhas();
}

void GPS::LoadGPSData() {
    engine::GameObject& holder = gameObject();
    // Filled aside and moved into points at the end, one record per child in child order.
    std::vector<Point> baked(holder.childCount());
    int droppedLinks = 0;
    for (size_t i = 0; i < baked.size(); ++i) {
        engine::GameObject* child = holder.child(i);
        const PointEdit* node = child->getComponent<PointEdit>();
        if (!node) {
            // Kept as a node without links so that the numbers of the nodes after it stay right.
            engine::Log::error("GPS: \"", child->name(), "\" has no PointEdit; baked as a node without links");
            baked[i].position = child->transform().position();
            continue;
        }
        baked[i].position = node->position;
        baked[i].weight = node->weight;
        baked[i].neighbours.reserve(node->neighbours.size());
        // The stored index is later used as a position in points, so a PointEdit's index has to
        // match its place among the children, or links lead to the wrong nodes.
        for (const auto& link : node->neighbours) {
            if (link)
                baked[i].neighbours.push_back(link->index);
            else
                ++droppedLinks;  // the linked node was destroyed
        }
    }
    points = std::move(baked);
    // The count is passed on so that one warning covers both destroyed links and numbers out of
    // range.
    buildSearchNodes(droppedLinks);
}

void GPS::buildSearchNodes(int droppedLinks) {
    const size_t n = points.size();
    // One block per bake: a node held by a route keeps its whole bake, links included, alive.
    std::shared_ptr<Ponto[]> block = std::make_shared<Ponto[]>(n);
    pontos.clear();
    pontos.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Ponto& p = block[i];
        p.posicao = points[i].position;
        p.peso = points[i].weight;
        p.Destinos.reserve(points[i].neighbours.size());
        // The whole block already exists, so a link may point at a node that a later turn of the
        // outer loop fills in.
        for (int32_t k : points[i].neighbours) {
            if (k >= 0 && size_t(k) < n)
                p.Destinos.push_back(&block[size_t(k)]);
            else
                ++droppedLinks;
        }
        // Points at one node but shares ownership of the whole block, so no node has a lifetime of
        // its own.
        pontos.emplace_back(block, &p);
    }
    // Both lists hold raw pointers into the previous block, which may just have been freed.
    listaAberta.clear();
    listaFechada.clear();
    if (droppedLinks > 0) engine::Log::warning("GPS: ", droppedLinks, " links to missing nodes ignored");
}

std::shared_ptr<Ponto> GPS::FindNearestPoint(engine::Vec3 position) const {
    if (pontos.empty()) return {};
    size_t best = 0;
    float bestSqr = (pontos[0]->posicao - position).sqrLength();
    for (size_t i = 1; i < pontos.size(); ++i) {
        float d = (pontos[i]->posicao - position).sqrLength();
        if (d < bestSqr) {
            bestSqr = d;
            best = i;
        }
    }
    return pontos[best];
}

// Works because the nodes lie side by side in one block. std::less gives a valid order even for
// pointers into different blocks, where a plain < does not.
bool GPS::ownsNode(const Ponto* p) const {
    if (!p || pontos.empty()) return false;
    const Ponto* first = pontos.front().get();
    std::less<const Ponto*> before;
    return !before(p, first) && before(p, first + pontos.size());
}

void GPS::openNode(Ponto& p, uint32_t& nextOrder) {
    // The order number is given once, when the node first enters the open list; a later, cheaper
    // entry keeps it, so the node does not lose its place among equal costs.
    if (p.list_ != Ponto::SearchList::Open) {
        p.list_ = Ponto::SearchList::Open;
        p.openOrder_ = nextOrder++;
    }
    // An improved node gets a fresh entry; its older entries rank later and are skipped once it is closed.
    listaAberta.push_back({p.fCost(), p.openOrder_, &p});
    std::push_heap(listaAberta.begin(), listaAberta.end(), comesLater);
}

void GPS::newSearch() {
    if (++searchStamp_ != 0) return;
    // Once in 2^32 searches the stamp comes round: clear the stamps of the current bake (the only nodes a search
    // can meet) so that none of them looks reached.
    for (auto& p : pontos) p->searchStamp_ = 0;
    searchStamp_ = 1;
}

// Resetting a node when it is first met spares a pass over the whole graph before each search.
// Search state must be read only after this call, or values from an earlier search would be taken
// as current.
Ponto& GPS::reach(Ponto& p) const {
    if (p.searchStamp_ != searchStamp_) {
        p.searchStamp_ = searchStamp_;
        p.origem = nullptr;
        p.gCost = kUnreachedCost;
        p.list_ = Ponto::SearchList::None;
    }
    return p;
}

bool GPS::FindRoute(const std::shared_ptr<Ponto>& inicio, const std::shared_ptr<Ponto>& destino) {
    // Nodes of an earlier bake (or none) cannot be searched: no route.
    if (!ownsNode(inicio.get()) || !ownsNode(destino.get())) return false;
    listaAberta.clear();
    listaFechada.clear();
    newSearch();
    // Also clears the start node's origem, which is where RetornarCaminho's walk back ends.
    reach(*inicio);
    uint32_t nextOrder = 0;
    inicio->gCost = 0;
    inicio->hCost = CalcularDistancia(*inicio, *destino);
    openNode(*inicio, nextOrder);

    while (!listaAberta.empty()) {
        std::pop_heap(listaAberta.begin(), listaAberta.end(), comesLater);
        Ponto& atual = *listaAberta.back().ponto;
        listaAberta.pop_back();
        // A node queued at 90 and then improved to 70 has two entries: the one at 70 comes out
        // first and closes it, and the one at 90 is dropped here.
        if (atual.list_ == Ponto::SearchList::Closed) continue;
        // Tested when the node leaves the heap, not when it is first reached, so a cheaper way in
        // found while it waits still replaces its origem.
        if (&atual == destino.get()) {
            rota = RetornarCaminho(destino);
            MostrarRota();
            return true;
        }
        atual.list_ = Ponto::SearchList::Closed;
        listaFechada.push_back(&atual);
        for (Ponto* ligado : atual.Destinos) {
            Ponto* vizinho = &reach(*ligado);
            if (vizinho->list_ == Ponto::SearchList::Closed) continue;
            int64_t custo = addCost(atual.gCost, CalcularDistancia(atual, *vizinho));
            if (custo < vizinho->gCost) {
                vizinho->origem = &atual;
                vizinho->gCost = custo;
                vizinho->hCost = CalcularDistancia(*vizinho, *destino);
                openNode(*vizinho, nextOrder);
            }
        }
    }
    return false;
}

// Nodes 2.5 units apart cost 6, from 6.25. Squares favour short links: one link of 10 units costs
// 100, while two of 5 cost 25 + 25 = 50, so the search takes the two.
int64_t GPS::CalcularDistancia(const Ponto& origem, const Ponto& destino) {
    return squaredDistanceCost(origem.posicao, destino.posicao);
}

Ponto* GPS::MenorFCost(const std::vector<Ponto*>& verticesListaAberta) {
    Ponto* menor = nullptr;
    int64_t menorF = 0;
    for (Ponto* p : verticesListaAberta) {
        int64_t f = p->fCost();
        if (!menor || f < menorF) {
            menor = p;
            menorF = f;
        }
    }
    return menor;
}

std::vector<std::shared_ptr<Ponto>> GPS::RetornarCaminho(const std::shared_ptr<Ponto>& destino) const {
    std::vector<std::shared_ptr<Ponto>> caminho;
    // Every node of the chain lies in destino's bake, so it shares destino's ownership.
    for (Ponto* p = destino.get(); p; p = p->origem) caminho.emplace_back(destino, p);
    // The walk runs from the destination back to the start, so C, B, A becomes A, B, C.
    std::reverse(caminho.begin(), caminho.end());
    return caminho;
}

void GPS::MostrarRota() {
    // A shorter route leaves both posicoes and the drawn line untouched; LigarGPS empties them
    // itself in that case.
    if (rota.size() < 2) return;
    posicoes.clear();
    for (const auto& p : rota) posicoes.push_back(p->posicao);
    drawLine(posicoes);
}

}  // namespace game
