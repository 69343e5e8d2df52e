#pragma once
// A driver wearing the seven clothing selectors with their record, in a world whose data folder is its
// temporary folder.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "game/driver/Bermuda.h"
#include "game/driver/Bone.h"
#include "game/driver/Camisetas.h"
#include "game/driver/Mochila.h"
#include "game/driver/Oculos.h"
#include "game/driver/PlayerData.h"
#include "game/driver/Relogio.h"
#include "game/driver/Sapatos.h"
#include "tests/common/TestWorld.h"

namespace clothes_test {

using namespace engine;
using namespace game;

// A world whose data folder is its temporary folder.
struct TestWorld : testing_support::TestWorld {
    TestWorld() { engine().setService<DataFolder>(std::make_unique<DataFolder>(dataDir())); }
};


struct Wardrobe {
    GameObject* driver = nullptr;
    PlayerData* data = nullptr;
    Bone* bone = nullptr;
    Sapatos* sapatos = nullptr;
    Camisetas* camisetas = nullptr;
    Bermuda* bermuda = nullptr;
    Oculos* oculos = nullptr;
    Mochila* mochila = nullptr;
    Relogio* relogio = nullptr;
    std::vector<GameObject*> caps;  // three caps and an empty entry
    std::vector<GameObject*> left, right;
};

inline ClothingSelector::Items itemsOf(Scene& s, GameObject* parent, const std::string& prefix, int n, bool emptyLast,
                                std::vector<GameObject*>* out = nullptr) {
    ClothingSelector::Items list;
    for (int i = 0; i < n; ++i) {
        GameObject* g = s.createObject(prefix + std::to_string(i), parent);
        list.push_back(g);
        if (out) out->push_back(g);
    }
    if (emptyLast) list.push_back(nullptr);
    return list;
}

// PlayerData first, then the seven selectors, on an object made inactive and switched on at the end, as the
// template's copy is.
inline Wardrobe makeWardrobe(Scene& s, int rightShoes = 2, const std::string& name = "Player(Clone)") {
    Wardrobe w;
    w.driver = s.createObject(name);
    w.driver->setTag("Player");
    w.driver->setActive(false);
    w.data = w.driver->addComponent<PlayerData>();
    w.bone = w.driver->addComponent<Bone>();
    w.bone->Bones = itemsOf(s, w.driver, "Bone", 3, true, &w.caps);
    w.sapatos = w.driver->addComponent<Sapatos>();
    w.sapatos->SapatoEsquerdo = itemsOf(s, w.driver, "SapatoE", 2, false, &w.left);
    w.sapatos->SapatoDireito = itemsOf(s, w.driver, "SapatoD", rightShoes, false, &w.right);
    w.camisetas = w.driver->addComponent<Camisetas>();
    w.camisetas->Camisetass = itemsOf(s, w.driver, "Camiseta", 3, false);
    w.bermuda = w.driver->addComponent<Bermuda>();
    w.bermuda->Bermudass = itemsOf(s, w.driver, "Bermuda", 2, false);
    w.oculos = w.driver->addComponent<Oculos>();
    w.oculos->oculos = itemsOf(s, w.driver, "Oculos", 1, true);
    w.mochila = w.driver->addComponent<Mochila>();
    w.mochila->mochila = itemsOf(s, w.driver, "Mochila", 1, true);
    w.relogio = w.driver->addComponent<Relogio>();
    w.relogio->relogio = itemsOf(s, w.driver, "Relogio", 2, true);
    w.camisetas->Index = 1;
    w.driver->setActive(true);
    return w;
}

}  // namespace clothes_test
