#pragma once
// What the seven clothing selectors share: one kind of item, a list of alternative objects on the driver's model
// of which the one at `Index` is shown (an empty entry wears nothing), browsed by previous and next, each press
// saved at once through the driver's PlayerData. Each kind is its own class with its own public names.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerData;

class ClothingSelector : public engine::Component {
public:
    using Items = std::vector<engine::Ref<engine::GameObject>>;

    int32_t Index = 0;

    void awake() override;

protected:
    void hideAll();
    void showCurrent();
    void previous();
    void next();

    // The list that decides the length and which entries are empty.
    virtual const Items& items() const = 0;
    // Items worn together with the main one at the same index (the right shoe); read within its own length.
    virtual const Items* pairedItems() const { return nullptr; }

private:
    void afterBrowse();

    engine::Ref<PlayerData> SaveGame;
};

}  // namespace game
