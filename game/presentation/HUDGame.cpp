#include "game/presentation/HUDGame.h"

#include "engine/core/Log.h"

namespace game {

void HUDGame::mensagem(const std::string& text) { engine::Log::info("[mensagem] ", text); }

}  // namespace game
