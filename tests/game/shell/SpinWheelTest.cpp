/*
 * Tests the prize wheel from its angle formulas up to the balance written to disk. WheelScene
 * builds a scene in which a press spins without an advertisement. Before a spin, a test seeds the
 * engine's random source and repeats the draw with expectedDraw, so it knows the slot, the resting
 * angle and the prize in advance. It then runs the clock past the three-second spin, or cuts the
 * spin short, and compares.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/Dinheiro.h"
#include "game/shell/PexloManager.h"
#include "game/shell/SpinWheel.h"
#include "tests/game/shell/ShellWorld.h"

using engine::GameObject;
using shell_test::ShellWorld;

namespace {
// One prize for each of the eight slots, all different, so the balance alone shows which slot was
// paid.
const std::vector<int> prizes = {500, 1000, 2000, 5000, 750, 1500, 3000, 10000};

struct WheelScene {
    game::SpinWheel* wheel = nullptr;
    game::Dinheiro* dinheiro = nullptr;
    game::PexloManager* pexlo = nullptr;
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    GameObject* host = nullptr;

    engine::Engine::SceneBuilder builder() {
        // The lambda captures `this`, so the WheelScene must outlive the load. When a restart runs
        // it again, it overwrites the pointers, which then refer to the new scene's objects.
        return [this](engine::Scene& scene) {
            GameObject* roda = scene.createObject("Roda");
            roda->addComponent<engine::RectTransform>();
            image = roda->addComponent<engine::Image>();
            button = scene.createObject("Girar")->addComponent<engine::Button>();
            GameObject* shell = scene.createObject("GameShell");
            dinheiro = shell->addComponent<game::Dinheiro>();
            dinheiro->chave = "0123456789ABCDEFGHIJKLMN";
            pexlo = shell->addComponent<game::PexloManager>();
            pexlo->ad = true;  // tester: a press spins at once
            host = scene.createObject("Roleta");
            wheel = host->addComponent<game::SpinWheel>();
            wheel->wheelImage = image;
            wheel->spinButton = button;
            wheel->dinheiro = dinheiro;
            wheel->premiosDinheiro = prizes;
            wheel->pexlo = pexlo;
            pexlo->roleta = wheel;
        };
    }
};

// The slot and revolutions a seeded source gives, drawn in the wheel's order: slot first, then turns.
std::pair<int, int> expectedDraw(uint64_t seed, int slots, int minTurns, int maxTurns) {
    // Must mirror the wheel's own calls in number, order and bounds; an extra or swapped draw
    // would give a different slot for the same seed.
    engine::Random r(seed);
    const int slot = r.range(0, slots - 1);
    return {slot, r.range(minTurns, maxTurns)};
}
}  // namespace

TEST(SpinWheel, FinalAngles) {
    struct Row {
        float offset;
        int slots, slot, turns;
        float angle;
    };
    // The angle is offset + slot * 360 / slots + 360 * turns. The first row gives 2 * 45 + 4 * 360
    // = 1530, the last 10 + 120 + 1800 = 1930.
    const Row rows[] = {{0, 8, 2, 4, 1530}, {0, 8, 0, 3, 1080}, {22.5f, 8, 7, 6, 2497.5f}, {0, 6, 5, 3, 1380},
                        {10, 3, 1, 5, 1930}};
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(game::SpinWheel::finalAngle(r.offset, r.slots, r.slot, r.turns), r.angle)
            << r.slots << " slots, slot " << r.slot;
    // Eased: slow at both ends, half way at half time.
    EXPECT_FLOAT_EQ(game::SpinWheel::easedAngle(0, 1000, 0, 3), 0);
    EXPECT_FLOAT_EQ(game::SpinWheel::easedAngle(0, 1000, 1.5f, 3), 500);
    // A constant speed would stand at 100 here and at 900 at 2.7 s, so the bounds of 50 and 950
    // hold only for an eased curve.
    EXPECT_LT(game::SpinWheel::easedAngle(0, 1000, 0.3f, 3), 0.05f * 1000);
    EXPECT_GT(game::SpinWheel::easedAngle(0, 1000, 2.7f, 3), 0.95f * 1000);
}

TEST(SpinWheel, SpinStartsAtTheCurrentAngleEndsOnTheDrawnSlotAndPaysIt) {
    ShellWorld w;
    WheelScene s;
    w.load(s.builder());
    w.runFrames(1);
    s.image->setRotation(100);
    // Seeded just before the press, so that nothing drawn during loading shifts the sequence.
    w.engine().random().seed(42);
    const auto [slot, turns] = expectedDraw(42, 8, 3, 6);

    s.button->onPointerClick({});
    ASSERT_TRUE(s.wheel->isSpinning);
    EXPECT_FALSE(s.button->interactable());
    EXPECT_FLOAT_EQ(s.image->rotation(), 100);  // the first frame shows the start angle
    s.wheel->Girar();                           // ignored while spinning
    // 2.9 s is just short of the spin's three seconds, and the further 0.15 s takes it past the
    // end.
    w.runFor(2.9);
    EXPECT_TRUE(s.wheel->isSpinning);
    w.runFor(0.15);
    EXPECT_FALSE(s.wheel->isSpinning);
    EXPECT_TRUE(s.button->interactable());

    // The start angle of 100 does not enter into it: slot 2 with 4 turns ends at 1530, which the
    // image reports as 90.
    const float final = 45.0f * float(slot) + 360.0f * float(turns);
    EXPECT_NEAR(s.image->rotation(), std::fmod(final, 360.0f), 1e-3f);
    EXPECT_EQ(s.dinheiro->dinheiro, 100000.0f + float(prizes[size_t(slot)]));
    // A count of one also shows that the second Girar() call neither started nor queued another
    // spin.
    EXPECT_EQ(w.log().count("Prêmio índice: " + std::to_string(slot) + " | Valor: " +
                            std::to_string(prizes[size_t(slot)])),
              1);
    // The balance file holds the prize.
    w.restart(s.builder());
    w.runFrames(1);
    EXPECT_EQ(s.dinheiro->dinheiro, 100000.0f + float(prizes[size_t(slot)]));
}

TEST(SpinWheel, HidingOrSwitchingOffMidSpinSettlesAtOnce) {
    enum class Cut { HideHost, SwitchOff, HidePanel };
    for (Cut cut : {Cut::HideHost, Cut::SwitchOff, Cut::HidePanel}) {
        const int hide = int(cut);
        ShellWorld w;
        WheelScene s;
        w.load(s.builder());
        w.runFrames(1);
        w.engine().random().seed(7);
        const auto [slot, turns] = expectedDraw(7, 8, 3, 6);
        s.wheel->Girar();
        w.runFor(1);
        if (cut == Cut::HideHost) s.host->setActive(false);
        if (cut == Cut::SwitchOff) s.wheel->setEnabled(false);
        if (cut == Cut::HidePanel) {
            // The image sits on a different object from the wheel component, so hiding it does not
            // disable the wheel. The wheel notices in its next update, hence the frame; the other
            // two cuts settle within the call.
            s.image->gameObject().setActive(false);
            w.runFrames(1);
        }
        EXPECT_FALSE(s.wheel->isSpinning) << hide;
        EXPECT_TRUE(s.button->interactable()) << hide;
        EXPECT_NEAR(s.image->rotation(), std::fmod(45.0f * float(slot) + 360.0f * float(turns), 360.0f), 1e-3f);
        // Longer than the two seconds that were left of the spin, so a prize paid a second time at
        // the regular end would show in the balance.
        w.runFor(3);
        EXPECT_EQ(s.dinheiro->dinheiro, 100000.0f + float(prizes[size_t(slot)])) << hide;
    }
}

TEST(SpinWheel, SettingsThatCannotSpinAreRefusedWithALogLine) {
    struct Row {
        const char* what;
        int slots;
        size_t prizeCount;
        int minTurns, maxTurns;
    };
    // Each row breaks one setting and keeps the others usable, so a refusal can be traced to that
    // setting.
    const Row rows[] = {{"short prize list", 8, 5, 3, 6}, {"no slots", 0, 8, 3, 6}, {"negative slots", -2, 8, 3, 6},
                        {"min above max", 8, 8, 6, 3}};
    for (const Row& row : rows) {
        ShellWorld w;
        WheelScene s;
        w.load(s.builder());
        w.runFrames(1);
        s.wheel->totalSlots = row.slots;
        // Changes this wheel's copy of the list; `prizes` itself is const and serves the other
        // tests.
        s.wheel->premiosDinheiro.resize(row.prizeCount);
        s.wheel->minExtraSpins = row.minTurns;
        s.wheel->maxExtraSpins = row.maxTurns;
        s.wheel->Girar();
        EXPECT_FALSE(s.wheel->isSpinning) << row.what;
        EXPECT_TRUE(w.log().contains("the wheel does not spin")) << row.what;
        EXPECT_EQ(s.dinheiro->dinheiro, 100000.0f) << row.what;
    }
}
