/*
 * Checks how a scene drives its objects: the order of component callbacks, activation, deferred
 * destruction, the parent tree, rectangle layout and fixed time steps. Components defined here
 * record what reaches them, either in a shared list of call names or in their own fields, and the
 * tests compare that record after running whole frames. Creating objects and adding components
 * acts at once, while destruction and fixed steps need a frame to pass, so the place of each frame
 * call matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Shared by all probes, so the list shows the order of calls across objects as well as within one.
// It outlives a single test and must be cleared between them.
std::vector<std::string> g_calls;

struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

class SceneTest : public EngineFixture {
protected:
    // The list is cleared after the base set-up, so nothing recorded before the test body counts.
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }
};
}  // namespace

TEST_F(SceneTest, LifecycleOrderAcrossOneFrame) {
    GameObject* go = scene->CreateObject("a");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();
    Frames(1);
    // 1/60 s is less than one fixed step: no FixedUpdate in the first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    g_calls.clear();
    // The passes above imply a step of 0.02 s: 0.05 s holds two whole steps and leaves 0.01 s
    // over. Calls are counted here because Update and LateUpdate are in the list too.
    Frames(2);  // 3/60 s total = 0.05 s: two fixed steps have become due
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.FixedUpdate"), 2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.Start"), 0);
}

TEST_F(SceneTest, InactiveObjectsGetNoCallsAndAwakeWaitsForActivation) {
    GameObject* parent = scene->CreateObject("parent");
    parent->SetActive(false);
    // The child is never switched off itself; only its parent's state holds its callbacks back.
    GameObject* child = parent->CreateChild("child");
    child->AddComponent<Probe>("c");
    Frames(3);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_calls.clear();
    parent->SetActive(false);
    // No Start appears, since no frame ran between activation and deactivation.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(SceneTest, BatchDelaysAwakeUntilTreeIsWired) {
    // Awake writes through a pointer that is null until the test sets it, so an Awake run directly
    // by AddComponent would dereference null.
    struct Wired : Component {
        int* seen = nullptr;
        int value = 0;
        void Awake() override { *seen = value; }
    };
    int seen = -1;
    {
        // The inner braces matter: the held-back Awake runs when the batch goes out of scope,
        // after both fields are set.
        Scene::Batch batch(*scene);
        auto* w = scene->CreateObject("w")->AddComponent<Wired>();
        w->seen = &seen;
        w->value = 42;
        EXPECT_EQ(seen, -1);
    }
    EXPECT_EQ(seen, 42);
}

TEST_F(SceneTest, DestroyIsDeferredAndHandlesReadNull) {
    GameObject* go = scene->CreateObject("doomed");
    auto* p = go->AddComponent<Probe>("d");
    GameObject* kid = go->CreateChild("kid");
    // Handles are taken while the objects live; after the second frame the raw pointers must not
    // be used, only the handles.
    Ref<GameObject> ref(go);
    Ref<Probe> pref(p);
    Ref<GameObject> kidRef(kid);
    Frames(1);
    g_calls.clear();
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_FALSE(kidRef);
    EXPECT_EQ(g_calls.back(), "d.OnDestroy");
    EXPECT_EQ(scene->root().childCount(), 0u);
}

TEST_F(SceneTest, SiblingOrderAndReparenting) {
    AllowLog("Cannot parent");
    GameObject* a = scene->CreateObject("a");
    GameObject* b = scene->CreateObject("b");
    GameObject* c = scene->CreateObject("c");
    // Order a, b, c becomes b, c, a.
    a->SetAsLastSibling();
    EXPECT_EQ(scene->root().child(0), b);
    EXPECT_EQ(scene->root().child(2), a);
    c->SetParent(b);
    EXPECT_EQ(b->child(0), c);
    EXPECT_EQ(scene->Find("b/c"), c);
    b->SetParent(c);  // refused: would make a cycle
    EXPECT_EQ(b->parent(), &scene->root());
    EXPECT_TRUE(Log::Contains("under itself", LogLevel::Error));
}

TEST_F(SceneTest, WorldPositionStaysOnReparent) {
    GameObject* a = scene->CreateObject("a");
    a->rect().anchoredPosition = {100, 50};
    a->rect().localScale = {2, 2, 1};
    GameObject* b = scene->CreateObject("b");
    b->rect().anchoredPosition = {10, 10};
    // Passing true keeps the world placement. Under a parent at (100, 50) with scale 2, b needs a
    // local offset of (-45, -20) and a local scale of 0.5.
    b->SetParent(a, true);
    EXPECT_NEAR(b->rect().position().x, 10, 1e-4);
    EXPECT_NEAR(b->rect().position().y, 10, 1e-4);
    EXPECT_NEAR(b->rect().lossyScale().x, 1, 1e-5);
}

TEST_F(SceneTest, EveryObjectIsGivenATransformThatLivesAsLongAsTheObject) {
    AllowLog("cannot be destroyed on its own");
    GameObject* a = scene->CreateObject("a");
    GameObject* b = a->CreateChild("b");
    for (GameObject* g : {&scene->root(), a, b}) {
        ASSERT_EQ(g->components().size(), 1u) << g->name;
        EXPECT_EQ(g->transform(), g->components().front().get());
        EXPECT_EQ(dynamic_cast<RectTransform*>(g->transform()), &g->rect());
    }
    Destroy(&b->rect());
    // A destroy is carried out at the end of a frame, so a zero-length frame gives a wrongly
    // accepted one the chance to take effect.
    scene->Frame(0.f);
    EXPECT_EQ(b->GetComponent<RectTransform>(), &b->rect());
    EXPECT_TRUE(Log::Contains("A RectTransform cannot be destroyed on its own", LogLevel::Error));
}

TEST_F(SceneTest, RectAnchorsPivotAndWorldMapping) {
    GameObject* parent = scene->CreateObject("parent");
    parent->rect().sizeDelta = {400, 200};
    GameObject* child = parent->CreateChild("child");
    auto& r = child->rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};  // stretched along the bottom edge
    r.pivot = {0.5f, 0};
    r.sizeDelta = {-20, 50};
    r.anchoredPosition = {0, 10};
    // Width is the 400 between the anchors minus 20; height is 50 alone, as both anchors share one
    // y.
    EXPECT_EQ(r.rect().size(), (Vec2{380, 50}));
    // Measured from the parent's centre, the bottom edge is at -100, and the offset of 10 gives
    // -90.
    EXPECT_EQ(r.localPosition(), (Vec3{0, -90, 0}));
    parent->rect().localScale = {0.5f, 0.5f, 1};
    parent->rect().localEulerAngles.z = 90;
    // Scaling (0, -90) by 0.5 gives (0, -45), and the quarter turn carries that to (45, 0).
    const Vec3 world = r.position();
    EXPECT_NEAR(world.x, 45, 1e-4);
    EXPECT_NEAR(world.y, 0, 1e-4);
    r.SetPosition({0, 0, 0});
    EXPECT_NEAR(r.position().x, 0, 1e-4);
    // The parent's centre is 100 above the bottom-edge anchor in unscaled parent units.
    EXPECT_NEAR(r.anchoredPosition.y, 100, 1e-3);
}

// Callbacks that change the tree while the frame walks it: an Update that destroys a later object and
// creates a new one, and an OnDestroy that destroys another object in the same end-of-frame pass.
TEST_F(SceneTest, CallbacksMayChangeTheTreeWhileItIsWalked) {
    struct Reaper : Component {
        Ref<GameObject> victim;
        GameObject* spawned = nullptr;
        void Update() override {
            if (victim) Destroy(victim.get());
            // The null check limits this to one new object however many frames run.
            if (!spawned) spawned = gameObject().scene().CreateObject("spawned");
            victim = nullptr;
        }
    };
    struct Chain : Component {
        Ref<GameObject> next;
        void OnDestroy() override {
            if (next) Destroy(next.get());
        }
    };
    g_calls.clear();
    auto* reaper = scene->CreateObject("reaper")->AddComponent<Reaper>();
    GameObject* first = scene->CreateObject("first");
    GameObject* second = scene->CreateObject("second");
    first->AddComponent<Chain>()->next = second;
    second->AddComponent<Probe>("s");
    reaper->victim = first;
    Ref<GameObject> firstRef(first), secondRef(second);
    Frames(1);
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(secondRef);  // taken down by first's OnDestroy in the same pass
    EXPECT_EQ(g_calls.back(), "s.OnDestroy");
    ASSERT_NE(reaper->spawned, nullptr);
    EXPECT_EQ(scene->root().childCount(), 2u);  // reaper and spawned
}

// A long frame runs at most maxFixedStepsPerFrame steps and drops the rest of the backlog, but keeps
// the part of a step already begun.
TEST_F(SceneTest, FixedStepBacklogIsCappedWithoutLosingTheStartedStep) {
    struct Steps : Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* s = scene->CreateObject("s")->AddComponent<Steps>();
    scene->Frame(0.f);  // Start
    scene->Frame(0.31f);  // 15.5 steps due
    // Holds only while the cap is at most 15, the number of whole steps due.
    EXPECT_EQ(s->n, scene->maxFixedStepsPerFrame);
    // The kept 0.01 s plus this 0.01 s makes exactly one step; a kept backlog would run more.
    scene->Frame(0.01f);  // the half step carried over completes
    EXPECT_EQ(s->n, scene->maxFixedStepsPerFrame + 1);
}
