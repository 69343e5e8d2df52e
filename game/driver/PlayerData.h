#pragma once
// The driver's clothes record: the seven selectors' indices, saved to "<driver name>_save.txt" in the data
// folder on every change and read back 0.3 s after the driver is created. It must come before the selectors on
// the driver's object, so that its creation runs first.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Json.h"

namespace game {

class Bone;
class Sapatos;
class Camisetas;
class Bermuda;
class Oculos;
class Mochila;
class Relogio;

class PlayerData : public engine::Component {
public:
    static constexpr double kFirstLoad = 0.3;  // seconds after creation
    static constexpr double kRetry = 0.2;      // seconds, while the file is missing

    int32_t IndexBone = 0;
    int32_t IndexSapato = 0;
    int32_t IndexCamiseta = 0;
    int32_t IndexBermud = 0;
    int32_t IndexOculos = 0;
    int32_t IndexMochila = 0;
    int32_t IndexRelogio = 0;

    void awake() override;
    void update() override;

    void SaveClothes();
    void LoadClothes();

    const std::string& filePath() const { return path; }

private:
    void copyIndices();
    engine::Json toJson() const;
    void readJson(const engine::Json& file);
    void dress();

    std::string path;
    engine::Ref<Bone> Bones;
    engine::Ref<Sapatos> sapatos;
    engine::Ref<Camisetas> camiset;
    engine::Ref<Bermuda> bermud;
    engine::Ref<Oculos> oculos;
    engine::Ref<Mochila> mochila;
    engine::Ref<Relogio> relogio;
};

}  // namespace game
