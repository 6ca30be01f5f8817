/*
 * Checks how SingletonComponent keeps one recorded instance per type: EagerManager is recorded on
 * creation, LazyManager on the first call of Instance. Exists reports what is recorded and does
 * not search, whereas Instance also looks through the scene and returns null with a warning when
 * it finds nothing.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "ui/ScreenObjManager.h"
#include "ui/SingletonComponent.h"

namespace {
class EagerManager : public SingletonComponent<EagerManager> {
public:
    int created = 0;
    // Counts set-up per object, so it also shows that an instance which was not recorded has still
    // been set up.
    void OnAwake() override { ++created; }
};
class LazyManager : public SingletonComponent<LazyManager> {
protected:
    bool RegistersOnCreate() const override { return false; }
};
class SingletonComponentTest : public EngineFixture {};
}  // namespace

TEST_F(SingletonComponentTest, RecordsTheFirstInstanceAndWarnsAboutASecond) {
    AllowLog("[SingletonComponent]");
    EXPECT_EQ(EagerManager::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains(
        "[SingletonComponent] Returning null instance for component of type EagerManager.", engine::LogLevel::Warning));
    auto* first = scene->CreateObject("a")->AddComponent<EagerManager>();
    EXPECT_TRUE(EagerManager::Exists());
    EXPECT_EQ(first->created, 1);  // the derived creation step still runs
    // The second instance brings a warning, but it stays in the scene and does not replace the
    // first.
    auto* second = scene->CreateObject("b")->AddComponent<EagerManager>();
    EXPECT_TRUE(engine::Log::Contains("[SingletonComponent] Instance already set for type EagerManager",
                                      engine::LogLevel::Warning));
    EXPECT_EQ(EagerManager::Instance(), first);
    EXPECT_EQ(second->created, 1);

    // A destroyed instance is never handed out; the next use finds the one left in the scene.
    engine::Destroy(&first->gameObject());
    // The destruction is carried out by running a frame. After it the record is empty until
    // Instance searches again.
    Frames(1);
    EXPECT_FALSE(EagerManager::Exists());
    EXPECT_EQ(EagerManager::Instance(), second);
}

TEST_F(SingletonComponentTest, LazyOnesAreFoundOnFirstUseAndNamedWithoutNamespace) {
    AllowLog("[SingletonComponent] Returning null instance");
    auto* lazy = scene->CreateObject("lazy")->AddComponent<LazyManager>();
    EXPECT_FALSE(LazyManager::Exists());
    EXPECT_EQ(LazyManager::Instance(), lazy);
    EXPECT_TRUE(LazyManager::Exists());

    // Without this, the match below could come from an earlier message.
    engine::Log::Clear();
    EXPECT_EQ(ScreenObjFrameWork::ScreenObjManager::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("for component of type ScreenObjManager.", engine::LogLevel::Warning));
}
