/*
 * Drives a PopupManager with real Popup components through Show, Hide, CloseActivePopup and
 * simulated time, and checks which ids are active, what the close callbacks receive and how the
 * objects end up. The list of active ids and the callbacks are settled inside the call itself,
 * while a fade or zoom needs 0.3 s of frames. Tests therefore read ids and callbacks straight
 * away, but call Seconds before they look at final alpha, scale or activeSelf. A popup has to be
 * in popupInfos before it can be shown by id.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "support/EngineFixture.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

using PopUpFrameWork::Popup;
using PopUpFrameWork::PopupManager;

namespace {

// One call of a close callback with its output already cast to strings, so a test can count calls
// and compare values later.
struct Closing {
    bool cancelled = false;
    std::vector<std::string> out;
};

// Two real popups, "a" (fade) and "b" (zoom), listed with a manager.
class PopupManagerTest : public EngineFixture {
protected:
    // The manager has to exist before the popups, because MakePopup adds each one to its
    // popupInfos.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Scene::Batch batch(*scene);
        engine::GameObject* canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        manager = canvas->CreateChild("PopupManager")->AddComponent<PopupManager>();
        a = MakePopup(*canvas, "a", Popup::AnimType::Fade);
        b = MakePopup(*canvas, "b", Popup::AnimType::Zoom);
    }
    // The object is switched off last, so each popup starts hidden and Show has to activate it.
    // Its listed id is the bare "a" or "b", without the prefix of the object's name.
    Popup* MakePopup(engine::GameObject& canvas, const char* id, Popup::AnimType type) {
        engine::GameObject* obj = canvas.CreateChild(std::string("Popup_") + id);
        auto* popup = obj->AddComponent<Popup>();
        popup->animType = type;
        popup->animDuration = 0.3f;
        popup->animContainer = &obj->CreateChild("Panel")->rect();
        obj->SetActive(false);
        manager->popupInfos.push_back({id, popup});
        return popup;
    }
    // The callback keeps a reference to the vector, which must outlive any popup that can still
    // close. The cast throws std::bad_any_cast unless a value holds exactly a std::string.
    Popup::PopupClosed Recorder(std::vector<Closing>& into) {
        return [&into](bool cancelled, const Popup::Data& data) {
            Closing c{cancelled, {}};
            for (const std::any& v : data) c.out.push_back(std::any_cast<std::string>(v));
            into.push_back(c);
        };
    }
    // Open, fully faded in and taking part.
    static bool Open(Popup* p) { return p->isShowing && p->gameObject().activeSelf() && p->CG()->alpha == 1.0f; }
    PopupManager* manager = nullptr;
    Popup* a = nullptr;
    Popup* b = nullptr;
};

TEST_F(PopupManagerTest, ShowsByIdWithDataAndClosesOnceWithItsOutput) {
    AllowLog("[PopupController] Popup with id nope does not exist");
    std::vector<Closing> closed;
    std::vector<std::string> received;
    struct Receiver : Popup {
        std::vector<std::string>* got = nullptr;
        using Popup::OnShowing;
        void OnShowing(const Data& in) override {
            for (const std::any& v : in) got->push_back(std::any_cast<std::string>(v));
        }
    };
    engine::GameObject* obj = scene->Find("Canvas")->CreateChild("Popup_r");
    auto* r = obj->AddComponent<Receiver>();
    // Must be set before Show, since OnShowing runs inside that call and writes through this
    // pointer.
    r->got = &received;
    manager->popupInfos.push_back({"r", r});
    manager->Show("r", Popup::Data{std::string("hello")}, Recorder(closed));
    EXPECT_EQ(received, (std::vector<std::string>{"hello"}));
    EXPECT_EQ(manager->ActivePopupIds(), (std::vector<std::string>{"r"}));

    r->HideWithAction("x");
    r->Hide(true);  // already hidden: no second call
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_FALSE(closed[0].cancelled);
    EXPECT_EQ(closed[0].out, (std::vector<std::string>{"x"}));
    EXPECT_TRUE(manager->ActivePopupIds().empty());
    Seconds(0.4f);
    EXPECT_FALSE(obj->activeSelf());

    manager->Show("nope");
    EXPECT_TRUE(engine::Log::Contains("[PopupController] Popup with id nope does not exist", engine::LogLevel::Error));
}

TEST_F(PopupManagerTest, APopupShownTwiceIsListedOnceAndOneHideClosesIt) {
    manager->Show("a");
    manager->Show("b");
    // Showing "a" again moves it to the end: [a, b] becomes [b, a]. The order is that of the
    // latest show, oldest first.
    manager->Show("a");
    EXPECT_EQ(manager->ActivePopupIds(), (std::vector<std::string>{"b", "a"}));
    manager->Hide("a");
    EXPECT_EQ(manager->ActivePopupIds(), (std::vector<std::string>{"b"}));
    Seconds(0.4f);
    EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(PopupManagerTest, AHideCallbackThatShowsThePopupAgainKeepsItOpen) {
    int shows = 0;
    // Calls Show from inside the Hide that is still closing the popup. The counter limits this to
    // the first call.
    std::function<void(bool, const Popup::Data&)> again = [&](bool, const Popup::Data&) {
        if (++shows == 1) manager->Show("a");
    };
    manager->Show("a", Popup::Data{}, again);
    a->Hide(false);
    Seconds(0.5f);
    EXPECT_TRUE(Open(a));
    EXPECT_EQ(manager->ActivePopupIds(), (std::vector<std::string>{"a"}));
}

TEST_F(PopupManagerTest, APopupShownAgainWhileFadingOutEndsOpen) {
    for (Popup* p : {a, b}) {
        const std::string id = manager->IdOf(p);
        SCOPED_TRACE(id);
        manager->Show(id);
        Seconds(0.4f);
        manager->Hide(id);
        // The new Show comes 0.1 s into a 0.3 s closing animation. The 0.5 s wait below runs past
        // the moment that closing would have ended, so one left running would show up as a closed
        // popup.
        Seconds(0.1f);
        manager->Show(id);
        Seconds(0.5f);
        EXPECT_TRUE(Open(p));
        EXPECT_EQ(p->animContainer->localScale.x, 1.0f);
        EXPECT_EQ(manager->ActivePopupIds(), (std::vector<std::string>{id}));
        // Empties the active list again, since the next pass expects its own id alone.
        manager->Hide(id);
        Seconds(0.4f);
    }
}

TEST_F(PopupManagerTest, ZoomGrowsFromNothing) {
    manager->Show("b");
    // Read before any frame has run: Show itself writes the start values, so the panel is not seen
    // at full size first.
    EXPECT_EQ(b->CG()->alpha, 0.0f);
    EXPECT_EQ(b->animContainer->localScale.x, 0.0f);
    EXPECT_EQ(b->animContainer->localScale.y, 0.0f);
    Seconds(0.35f);
    EXPECT_TRUE(Open(b));
    EXPECT_EQ(b->animContainer->localScale.x, 1.0f);
    EXPECT_EQ(b->animContainer->localScale.y, 1.0f);
}

TEST_F(PopupManagerTest, CloseActivePopupClosesTheNewestWhenItMay) {
    EXPECT_FALSE(manager->CloseActivePopup());
    std::vector<Closing> closed, closedB;
    manager->Show("a", Popup::Data{}, Recorder(closed));
    manager->Show("b", Popup::Data{}, Recorder(closedB));
    b->canAndroidBackClosePopup = false;
    // True although "b" refuses to close: the result says that a popup was active, not that it
    // closed. The older "a" is not closed in its place.
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_EQ(manager->ActivePopupIds(), (std::vector<std::string>{"a", "b"}));
    // Hiding the older leaves the newer as the newest.
    manager->Hide("a");
    EXPECT_EQ(manager->ActivePopupIds(), (std::vector<std::string>{"b"}));
    b->canAndroidBackClosePopup = true;
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_TRUE(manager->ActivePopupIds().empty());
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_FALSE(closed[0].cancelled);
    ASSERT_EQ(closedB.size(), 1u);
    // CloseActivePopup reports the close as cancelled, while Hide by id above does not.
    EXPECT_TRUE(closedB[0].cancelled);
}

}  // namespace
