#include "game/trucks/Data.h"

namespace game {

void Data::pegarScripts() {}

}  // namespace game
