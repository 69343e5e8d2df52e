#pragma once
// Search node of the GPS, one per baked `Point`. The links (`origem`, `Destinos`) point into the same bake's
// node block, which stays alive while anyone holds one of its nodes (a route survives a new bake).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/freight/RouteCost.h"

namespace game {

class GPS;

struct Ponto {
    // The node from which the last search reached this one; none for the start node. `origem` and `gCost` are
    // those of the last search only on the nodes it reached: a search resets a node when it first reaches it
    // (not every node up front), so a short route costs no time per node of the graph.
    Ponto* origem = nullptr;
    std::vector<Ponto*> Destinos;
    engine::Vec3 posicao;
    int32_t peso = 0;
    int64_t gCost = kUnreachedCost;
    int64_t hCost = 0;

    // The weight ranks the node but is not carried into the gCost of the nodes reached through it.
    int64_t fCost() const { return addCost(addCost(gCost, hCost), peso); }

private:
    friend class GPS;
    enum class SearchList : uint8_t { None, Open, Closed };
    SearchList list_ = SearchList::None;
    // Position in this search's open list: nodes enter it once, so it breaks fCost ties.
    uint32_t openOrder_ = 0;
    // The search that last reached this node (see GPS::reach); 0: none.
    uint32_t searchStamp_ = 0;
};

}  // namespace game
