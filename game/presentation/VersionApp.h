#pragma once
// The version label: "v", the application's version and "(64 Bit)", with no blank between them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class VersionApp : public engine::Component {
public:
    engine::Ref<engine::Text> txtVersion;

    void awake() override;

    static std::string texto();
};

}  // namespace game
