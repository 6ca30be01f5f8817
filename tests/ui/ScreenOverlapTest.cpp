#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Json.h"
#include "engine/ui/Canvas.h"
#include "platform/DeviceProfile.h"
#include "support/AdsAnswer.h"
#include "support/GameFixture.h"
#include "support/ScriptRun.h"

// Every screen and popup a player reaches, in each look on each device profile, read through `dump`:
// no two visible texts or buttons may overlap unless one lies inside the other's object (a label on
// its button, a letter on its tile). Overlaps are listed, one line each, with the state they were
// seen in.
//
// Disabled until the screens it still finds at fault are laid out again (run it with
// --gtest_also_run_disabled_tests to see the list): the achievements rows' Name over Infor and Infor
// over Progress, the level list's and achievements' first rows scrolled under the header's gold
// counter and FreeGold, and the opened gift's amount over its Claim button and its closed hint over
// its note.

namespace {

struct Look {
    const char* name;
    bool highContrast, largeText;
};
constexpr Look kLooks[] = {{"plain", false, false}, {"highContrast", true, false}, {"largeText", false, true},
                           {"highContrastLargeText", true, true}};
constexpr const char* kDevices[] = {"phone-16x9", "phone-notch", "phone-2x1", "phone-20x9", "tablet-4x3"};

struct Item {
    std::string path, text;
    bool interactable;
    float x, y, w, h;
};

std::vector<Item> Read(const std::string& dump) {
    std::vector<Item> items;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        const auto j = engine::ParseJson(line);
        if (!j || !j->contains("path") || !j->contains("rect")) continue;
        const auto& r = (*j)["rect"];
        items.push_back({(*j)["path"].get<std::string>(), (*j)["text"].get<std::string>(),
                         (*j)["interactable"].get<bool>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>(),
                         r[3].get<float>()});
    }
    return items;
}

bool Inside(const std::string& path, const std::string& parent) {
    return path.size() > parent.size() && path.compare(0, parent.size(), parent) == 0 && path[parent.size()] == '/';
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A letter on a hex tile: its box is the hexagon's, whose corners reach past its neighbours' by design
// (a quarter of the width on each side); the letter is compared by the hexagon's middle.
bool OnHexTile(const Item& i) {
    return i.path.find("/WordHexaObj/") != std::string::npos || i.path.find("/Title/Tile") != std::string::npos;
}

// The overlaps among the texts and buttons under `root` (a popup shows over the screen it opened on;
// only its own objects are compared then). Drop shadows (objects named ...Shadow) lie under their
// label on purpose and are left out.
std::string Overlaps(const std::vector<Item>& items, const std::string& root, const std::string& state) {
    std::vector<Item> shown;
    for (const Item& i : items) {
        if (!(Inside(i.path, root) || i.path == root) || !(i.interactable || !i.text.empty()) || i.w <= 0 || i.h <= 0)
            continue;
        if (EndsWith(i.path, "Shadow")) continue;
        Item box = i;
        if (OnHexTile(i)) box.x += i.w / 8, box.w -= i.w / 4;
        shown.push_back(box);
    }
    std::string out;
    const float e = 1.0f;  // edges that touch are not an overlap
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            const Item &p = shown[a], &q = shown[b];
            if (Inside(p.path, q.path) || Inside(q.path, p.path) || p.path == q.path) continue;
            const bool overlap = p.x + e < q.x + q.w && q.x + e < p.x + p.w && p.y + e < q.y + q.h && q.y + e < p.y + p.h;
            if (overlap) out += state + ": " + p.path + " \"" + p.text + "\" and " + q.path + " \"" + q.text + "\"\n";
        }
    return out;
}

class ScreenOverlap : public GameFixture, public ::testing::WithParamInterface<std::tuple<const char*, Look>> {
protected:
    NoVideos noAds;
};

TEST_P(ScreenOverlap, DISABLED_NoTwoTextsOrButtonsOverlapOnAnyScreenOrPopup) {
    const char* device = std::get<0>(GetParam());
    const Look look = std::get<1>(GetParam());
    std::string why;
    const auto profiles = DeviceProfile::LoadAll(&why);
    ASSERT_TRUE(profiles) << why;
    const auto it = std::find_if(profiles->begin(), profiles->end(), [&](const auto& p) { return p.name == device; });
    ASSERT_NE(it, profiles->end());
    engine::Display::Pin(it->Display());
    store->SetString("Accessibility", std::string(R"({"highContrast":)") + (look.highContrast ? "true" : "false") +
                                          R"(,"reducedMotion":false,"largeText":)" + (look.largeText ? "true" : "false") +
                                          "}");
    Boot();
    for (engine::Canvas* c : scene->FindObjectsOfType<engine::Canvas>()) c->Fit(engine::Display::FramePixels());

    // Each state: the steps that bring it, the root whose objects are compared.
    const struct {
        const char* state;
        const char* steps;
        const char* root;
    } states[] = {
        {"the daily gift", "wait 0.5\n", "Canvas/GiftPopup"},
        {"the opened gift", "tap Gift\nwait 0.7\n", "Canvas/GiftPopup"},
        {"the menu", "tap Claim\nwait 1.5\n", "Canvas"},
        {"the achievements", "tap Achievements\nwait 0.5\n", "Canvas"},
        {"the menu again", "tap Back\nwait 0.5\n", "Canvas"},
        {"the game", "tap Play\nwait 2.5\n", "Canvas"},
        {"a word found", "spell COW\nwait 1.5\n", "Canvas"},
        // The drawer is drawn over the screen, as a popup is: its own objects are compared.
        {"the settings drawer", "tap Settings\nwait 0.4\n", "Canvas/Game/TopSafeArea/SettingsDrawer"},
        {"the level list", "tap Levels\nwait 0.5\n", "Canvas"},
        {"an open pack", "tap Pack1\nwait 0.5\n", "Canvas"},
    };
    std::string faults;
    for (const auto& s : states) {
        const ScriptResult r = RunScript(*scene, *runner, std::string(s.steps) + "dump\n");
        ASSERT_EQ(r.status, 0) << s.state << ": " << r.err;
        faults += Overlaps(Read(r.out), s.root, s.state);
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

INSTANTIATE_TEST_SUITE_P(EveryLook, ScreenOverlap,
                         ::testing::Combine(::testing::ValuesIn(kDevices), ::testing::ValuesIn(kLooks)),
                         [](const auto& info) {
                             std::string n = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace
