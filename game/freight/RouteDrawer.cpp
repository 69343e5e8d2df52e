/*
 * Draws a route as a line whose object is made once, on first need. Drawing and switching go
 * through `Init` first, so they also work before `start` has run.
 */
#include "game/freight/RouteDrawer.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace game {

void RouteDrawer::start() { Init(); }

void RouteDrawer::Init() {
    // Keeps `start` from making a second line object after an early drawing call.
    if (line) return;
    engine::GameObject* obj = scene().createObject(gameObject().name() + " Route");
    obj->setLayer(kMinimapLayer);
    obj->transform().setRotation(engine::Quat::euler(90, 0, 0));
    // Both keys carry the same width, so the line is equally wide from end to end: 2 m by default.
    curva = {{0.0f, larguraLinha}, {1.0f, larguraLinha}};
    auto* l = obj->addComponent<engine::LineRenderer>();
    l->startWidth = curva.front().width;
    l->endWidth = curva.back().width;
    if (materialLinha) l->setSharedMaterial(materialLinha);
    l->numCornerVertices = 4;
    l->numCapVertices = 4;
    l->alignment = engine::LineRenderer::Alignment::TransformZ;
    l->castShadows = false;
    l->receiveShadows = false;
    l->useWorldSpace = true;
    line = engine::Ref<engine::LineRenderer>(l);
}

void RouteDrawer::DesenharRota(const std::vector<engine::Vec3>& posicoes) {
    Init();
    line->setPositionCount(int(posicoes.size()));
    line->setPositions(posicoes);
}

void RouteDrawer::AtivarLinhas() {
    Init();
    line->setEnabled(true);
}

void RouteDrawer::DesativarLinhas() {
    Init();
    line->setEnabled(false);
}

}  // namespace game
