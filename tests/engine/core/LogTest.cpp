/*
 * Logs one entry from a component, one from an object and one without context, then checks that a
 * sink and the world's own log both receive them. After the object is destroyed, the copies kept
 * in the test must still be readable.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/common/TestWorld.h"

namespace {
class Marker : public engine::Component {};
}  // namespace

TEST(Log, EntriesCarryTheirContextToSinksAndCaptures) {
    testing_support::TestWorld w;
    engine::GameObject* object = nullptr;
    Marker* marker = nullptr;
    w.load([&](engine::Scene& scene) {
        object = scene.createObject("Camera");
        marker = object->addComponent<Marker>();
    });
    std::vector<engine::LogEntry> seen;
    const int sink = engine::Log::addSink([&](const engine::LogEntry& e) { seen.push_back(e); });
    engine::Log::warningFrom(*marker, "lento: ", 3);
    engine::Log::infoFrom(*object, "pronto");
    engine::Log::info("sem contexto");
    // The sink writes to a local vector by reference, so it must be removed before that vector
    // goes out of scope.
    engine::Log::removeSink(sink);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(seen[0].text, "lento: 3");
    EXPECT_EQ(seen[0].context.get(), marker);
    // An entry logged from a component carries the name of its object.
    EXPECT_EQ(seen[0].context.name, "Camera");
    EXPECT_EQ(seen[1].context.get(), object);
    EXPECT_FALSE(seen[2].context);
    // The world's log may already hold other entries, so the test counts back from the end: size -
    // 3 is the warning.
    const auto lines = w.log().lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3].context.get(), marker);
    // The entry outlives what it names: its handle reads empty, its name stays.
    w.scene().destroyImmediate(object);
    EXPECT_EQ(seen[0].context.get(), nullptr);
    EXPECT_EQ(seen[0].context.name, "Camera");
}
