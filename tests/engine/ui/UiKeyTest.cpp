#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/KeyEvents.h"
#include "engine/ui/RectMask2D.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// A grid of buttons as a screen lays them out:
//   A   B      (a row; B a little lower, still the same row)
//     C
//   D (disabled)   E (under a cover)
class UiKeyTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        for (const auto& [name, pos] : std::vector<std::pair<const char*, Vec2>>{
                 {"A", {-300, 600}}, {"B", {300, 580}}, {"C", {0, 200}}, {"D", {-300, -300}}, {"E", {300, -300}}}) {
            GameObject* g = Element(name, pos, {200, 150});
            g->GetComponent<Image>()->raycastTarget = true;
            auto* b = g->AddComponent<Button>();
            b->onClick.AddListener([this, n = std::string(name)] { clicks.push_back(n); });
        }
        canvasObject->Find("D")->GetComponent<Button>()->interactable = false;
        GameObject* cover = Element("Cover", {300, -300}, {400, 400});
        cover->GetComponent<Image>()->raycastTarget = true;
        keyListener = events->onKey.AddListener([this](KeyEventData& e) { keys.push_back(std::string(KeyName(e.key))); });
        events->onTextInput.AddListener([this](const std::string& t) { typed += t; });
        Frames(1);
    }
    void Key(engine::Key key, bool shift = false) {
        events->InjectKeyDown(key, shift);
        Frames(1);
    }
    std::string Focus() const {
        GameObject* g = events->focused();
        return g ? g->name : "-";
    }
    std::vector<std::string> clicks, keys;
    std::string typed;
    std::size_t keyListener = 0;
};

TEST_F(UiKeyTest, TabWalksWhatATapCouldReachInReadingOrderAndWraps) {
    std::vector<std::string> order;
    for (GameObject* g : events->FocusableObjects()) order.push_back(g->name);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));  // D is disabled, E is covered
    std::vector<std::string> walked;
    for (int i = 0; i < 4; ++i) {
        Key(engine::Key::Tab);
        walked.push_back(Focus());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"A", "B", "C", "A"}));
    Key(engine::Key::Tab, true);
    EXPECT_EQ(Focus(), "C");
    EXPECT_TRUE(keys.empty());  // Tab belongs to the focus
}

TEST_F(UiKeyTest, ArrowsGoToTheNearestButtonThatWay) {
    Key(engine::Key::Down);  // nothing focused yet: the first
    EXPECT_EQ(Focus(), "A");
    Key(engine::Key::Right);
    EXPECT_EQ(Focus(), "B");
    Key(engine::Key::Down);
    EXPECT_EQ(Focus(), "C");
    Key(engine::Key::Down);  // nothing below that can be reached: the focus stays, the key goes on
    EXPECT_EQ(Focus(), "C");
    Key(engine::Key::Left);  // A is up and to the left, within 60 degrees of left
    EXPECT_EQ(Focus(), "A");
    Key(engine::Key::Up);
    EXPECT_EQ(Focus(), "A");
    EXPECT_EQ(keys, (std::vector<std::string>{"Down", "Up"}));
}

TEST_F(UiKeyTest, EnterAndSpacePressTheFocusedButtonOtherwiseTheKeyGoesOn) {
    Key(engine::Key::Enter);
    EXPECT_TRUE(clicks.empty());
    Key(engine::Key::Tab);
    Key(engine::Key::Enter);
    Key(engine::Key::Space);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "A"}));
    Key(engine::Key::Backspace);
    events->InjectTextInput("çi");
    Frames(1);
    EXPECT_EQ(keys, (std::vector<std::string>{"Enter", "Backspace"}));
    EXPECT_EQ(typed, "çi");

    // A focused button that goes out of reach loses the focus; a press of the pointer drops it too.
    canvasObject->Find("A")->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(events->focused(), nullptr);
    Key(engine::Key::Enter);
    EXPECT_EQ(clicks.size(), 2u);
    Key(engine::Key::Tab);
    EXPECT_EQ(Focus(), "B");
    Press({0, -800});
    Frames(1);
    EXPECT_EQ(events->focused(), nullptr);
}

TEST(KeyNames, RoundTripAndRefuseOthers) {
    for (Key k : {Key::Tab, Key::Enter, Key::Space, Key::Backspace, Key::Escape, Key::Left, Key::Right, Key::Up,
                  Key::Down})
        EXPECT_EQ(KeyFromName(KeyName(k)), k);
    EXPECT_FALSE(KeyFromName("tab"));
    EXPECT_FALSE(KeyFromName("F1"));
}

TEST_F(UiKeyTest, EscapeIsTheBackKey) {
    int backs = 0;
    events->onBackKey.AddListener([&] { ++backs; });
    Key(engine::Key::Escape);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(keys.empty());
}

}  // namespace
