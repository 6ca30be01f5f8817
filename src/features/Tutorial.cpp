#include "text/Texts.h"
#include "features/Tutorial.h"

#include <algorithm>
#include <cmath>

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaObj.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "features/AchievementScreenObj.h"
#include "features/SettingPopup.h"
#include "game/GameManager.h"
#include "save/TutorialSave.h"
#include "ui/MotionPreference.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"

namespace {
constexpr double kSaveEvery = 15;  // seconds of play between writes of the count
constexpr float kArrowLift = 0.3f;  // world units above the letter where the still arrow points from
}  // namespace

void Tutorial::Awake() {
    HideHand();
    HideTip();
}

// After every Awake: the controller has loaded the profile by then and knows whether it is new.
void Tutorial::Start() {
    GameManager* game = gameManager.Peek();
    if (std::optional<TutorialData> stored = TutorialSave::Load()) {
        data_ = *stored;
    } else if (game && !game->ProfileWasNew()) {
        // A save from before the tutorial: its player knows the game, and is past the first minutes.
        data_.handDone = true;
        data_.tipsSeen = {kTipHint, kTipFullWord, kTipShuffle, kTipLevels, kTipDaily, kTipAchievements};
        data_.playSeconds = kCountPlayUpTo;
        Save();
    } else {
        Save();  // a new save: from now on it is one that has started the tutorial
    }
    if (game)
        wordListener_ = game->Session().wordFound.AddListener([self = engine::Ref<Tutorial>(this)](const std::string&) {
            if (Tutorial* t = self.get(); t && !t->data_.handDone) t->HandDone();
        });
    started_ = true;
}

void Tutorial::OnDestroy() {
    if (GameManager* game = gameManager.Peek(); game && wordListener_) game->Session().wordFound.RemoveListener(wordListener_);
    if (unsaved_ > 0) Save();
}

bool Tutorial::Seen(const std::string& tip) const {
    return std::find(data_.tipsSeen.begin(), data_.tipsSeen.end(), tip) != data_.tipsSeen.end();
}

void Tutorial::MarkSeen(const std::string& tip) {
    if (Seen(tip)) return;
    data_.tipsSeen.push_back(tip);
    Save();
}

void Tutorial::Save() {
    unsaved_ = 0;
    TutorialSave::Save(data_);
}

void Tutorial::Update() {
    if (!started_) return;
    CountPlayTime();
    // The open drawer lies over the screen and its own labels, and a popup over the whole game:
    // nothing of the tutorial on top of them, and a tip's seconds wait until they have gone.
    const bool drawerOpen = SettingPopup::Exists() && SettingPopup::Instance()->DrawerShowing();
    const bool covered = drawerOpen || PopupCovers();
    if (engine::GameObject* c = content.get(); c && c->activeSelf() == covered) c->SetActive(!covered);
    if (covered) return;
    UpdateHand();
    UpdateTips();
    // The hand's line stands where the word banner shows a selection: it steps aside while the
    // player spells.
    if (engine::GameObject* t = tip.get(); t && tipShowing_ == "hand") {
        const WordHexaContainerManager* b = board.Peek();
        const bool spelling = b && !b->wordHexaSelectedContainer.empty();
        if (t->activeSelf() == spelling) t->SetActive(!spelling);
    }
}

bool Tutorial::PopupCovers() {
    if (!PopUpFrameWork::PopupManager::Exists()) return false;
    // The achievement notice passes at the top of the screen, in nobody's way.
    for (const std::string& id : PopUpFrameWork::PopupManager::Instance()->ActivePopupIds())
        if (id != AchievementScreenObj::kPopupId) return true;
    return false;
}

void Tutorial::CountPlayTime() {
    if (data_.playSeconds >= kCountPlayUpTo) return;
    const double dt = engine::Time::unscaledDeltaTime();
    data_.playSeconds = std::min(kCountPlayUpTo, data_.playSeconds + dt);
    unsaved_ += dt;
    if (unsaved_ >= kSaveEvery || data_.playSeconds >= kCountPlayUpTo) Save();
}

// ---- the hand -----------------------------------------------------------------------------------

bool Tutorial::BoardInPlay() const {
    GameManager* game = gameManager.Peek();
    WordHexaContainerManager* b = board.Peek();
    auto* screens = ScreenObjFrameWork::ScreenObjManager::Exists() ? ScreenObjFrameWork::ScreenObjManager::Instance()
                                                                    : nullptr;
    if (!game || !b || !game->Play || !screens || screens->CurrentScreenId() != "game") return false;
    const WordHexaContainer* layer = b->GetCurrentWordHexaLayer();
    return layer && b->gameState == GameState::NONE && layer->FinishAnimation;
}

std::vector<WordHexaObj*> Tutorial::TraceWord() {
    WordHexaContainerManager* b = board.Peek();
    WordHexaContainer* layer = b ? b->GetCurrentWordHexaLayer() : nullptr;
    if (!layer) return {};
    auto usable = [](const WordHexaObj* t) { return t && !t->isCompleted && t->gameObject().activeInHierarchy(); };
    // The word traced so far while it is still there, so the hand does not jump about.
    auto whole = [&](const std::string& word) {
        std::vector<WordHexaObj*> tiles;
        const auto it = layer->wordHexasLayer.find(word);
        if (it == layer->wordHexasLayer.end() || it->second.empty()) return tiles;
        for (const auto& t : it->second) {
            if (!usable(t.get())) return std::vector<WordHexaObj*>{};
            tiles.push_back(t.get());
        }
        return tiles;
    };
    if (!handWord_.empty())
        if (auto tiles = whole(handWord_); !tiles.empty()) return tiles;
    for (const auto& entry : layer->wordHexasLayer)
        if (auto tiles = whole(entry.first); !tiles.empty()) {
            handWord_ = entry.first;
            return tiles;
        }
    return {};
}

bool Tutorial::HandShowing() const {
    const engine::RectTransform* h = hand.get();
    return h && h->gameObject().activeSelf();
}

void Tutorial::HideHand() {
    if (engine::RectTransform* h = hand.get()) h->gameObject().SetActive(false);
}

void Tutorial::UpdateHand() {
    GameManager* game = gameManager.Peek();
    const LevelData* level = game ? game->Session().CurrentLevel() : nullptr;
    const bool wanted = !data_.handDone && BoardInPlay() && level &&
                        (replay_ || (level->ID == 1 && !game->IsDailyChallengeMode()));
    std::vector<WordHexaObj*> tiles = wanted ? TraceWord() : std::vector<WordHexaObj*>{};
    engine::RectTransform* h = hand.get();
    if (tiles.empty() || !h) {
        if (HandShowing()) {
            HideHand();
            if (tipShowing_ == "hand") HideTip();
        }
        return;
    }
    if (!HandShowing()) {
        handClock_ = 0;
        h->gameObject().SetActive(true);
        ShowTip("hand", Texts::Get("tutorial.hand"), nullptr);
    }

    const bool still = MotionPreference::Reduced();
    if (engine::Image* image = handImage.get()) image->sprite = still ? arrowSprite : handSprite;
    if (still) {
        // An arrow pointing down at the first letter, standing still.
        const engine::Vec3 at = tiles.front()->GetRectT()->position();
        h->localEulerAngles = {0, 0, -90};
        h->pivot = {1.0f, 0.5f};
        h->sizeDelta = {110, 88};
        h->SetPosition({at.x, at.y + kArrowLift, at.z});
        return;
    }
    h->localEulerAngles = {0, 0, 0};
    h->pivot = {0.35f, 0.96f};  // the fingertip
    h->sizeDelta = {120, 150};
    handClock_ += engine::Time::unscaledDeltaTime();
    const float steps = static_cast<float>(tiles.size() - 1);
    const float loop = steps * kStepSeconds + kHoldSeconds;
    const float t = loop > 0 ? std::fmod(handClock_, loop) : 0;
    const float along = std::min(steps, t / kStepSeconds);
    const std::size_t from = std::min(tiles.size() - 1, static_cast<std::size_t>(along));
    const std::size_t to = std::min(tiles.size() - 1, from + 1);
    const float f = along - static_cast<float>(from);
    const engine::Vec3 a = tiles[from]->GetRectT()->position();
    const engine::Vec3 b = tiles[to]->GetRectT()->position();
    h->SetPosition({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z});
}

void Tutorial::HandDone() {
    data_.handDone = true;
    replay_ = false;
    handWord_.clear();
    Save();
    HideHand();
    if (tipShowing_ == "hand") HideTip();
}

// ---- the tips -----------------------------------------------------------------------------------

void Tutorial::ShowTip(const std::string& name, const std::string& text, engine::RectTransform* pointAt) {
    tipShowing_ = name;
    tipLeft_ = kTipSeconds;
    if (tipText) tipText->text = text;
    engine::GameObject* t = tip.get();
    if (!t) return;
    t->SetActive(true);
    engine::RectTransform& r = t->rect();
    r.anchoredPosition = {0, tipFromBottom};
    r.sizeDelta.x = pointAt ? tipWidthNarrow : tipWidth;
    if (tipText) tipText->rectTransform().sizeDelta.x = r.sizeDelta.x - 180;
    const engine::Vec3 now = r.position();
    if (name == "hand" && hintPanel) {
        // Just under the hint panel, above the board: the panel holds only its rows now, and the
        // header above it must stay readable.
        engine::EventSystem& events = engine::EventSystem::Of(scene());
        const engine::Vec2 centre = events.ScreenToWorld(events.ScreenCenterOf(*hintPanel));
        r.SetPosition({now.x, centre.y, now.z});
        r.anchoredPosition.y -= hintPanel->rect().height / 2 + r.sizeDelta.y / 2 + 12;
    } else if (pointAt) {
        // Right above its booster, as near its side of the screen as the line allows.
        const engine::Vec3 at = pointAt->position();
        r.SetPosition({at.x, at.y, now.z});
        r.anchoredPosition.y += tipAboveBooster;
        const float room = (canvasWidth - r.sizeDelta.x) / 2 - 20;
        r.anchoredPosition.x = std::clamp(r.anchoredPosition.x, -room, room);
    }
    if (engine::RectTransform* p = tipPointer.get()) {
        p->gameObject().SetActive(pointAt != nullptr);
        if (pointAt) {
            const engine::Vec3 at = pointAt->position();
            const engine::Vec3 now = p->position();
            p->SetPosition({at.x, now.y, now.z});
        }
    }
}

void Tutorial::HideTip() {
    tipShowing_.clear();
    if (engine::GameObject* t = tip.get()) t->SetActive(false);
}

void Tutorial::OnEventSkip() {
    if (tipShowing_ == "hand" || HandShowing()) {
        HandDone();
        return;
    }
    HideTip();
}

void Tutorial::UpdateTips() {
    auto* screens = ScreenObjFrameWork::ScreenObjManager::Exists() ? ScreenObjFrameWork::ScreenObjManager::Instance()
                                                                    : nullptr;
    const std::string screen = screens ? screens->CurrentScreenId() : std::string();
    const bool screenChanged = screen != lastScreen_;
    lastScreen_ = screen;

    if (!tipShowing_.empty() && tipShowing_ != "hand") {
        tipLeft_ -= engine::Time::unscaledDeltaTime();
        // A tip belongs to where it was shown: leaving the screen takes it away.
        if (tipLeft_ <= 0 || screenChanged) HideTip();
        else return;
    }
    if (!tipShowing_.empty()) return;  // the hand's line stays with the hand

    GameManager* game = gameManager.Peek();
    if (screen == "levels" && !Seen(kTipLevels)) {
        MarkSeen(kTipLevels);
        ShowTip(kTipLevels, Texts::Get("tutorial.levels"), nullptr);
        return;
    }
    if (screen == "achievements" && !Seen(kTipAchievements)) {
        MarkSeen(kTipAchievements);
        ShowTip(kTipAchievements, Texts::Get("tutorial.achievements"), nullptr);
        return;
    }
    if (!BoardInPlay() || !data_.handDone) return;
    if (game && game->IsDailyChallengeMode() && !Seen(kTipDaily)) {
        MarkSeen(kTipDaily);
        ShowTip(kTipDaily, Texts::Get("tutorial.daily"), nullptr);
        return;
    }
    // The boosters, one at a time, while the board waits for the player.
    for (const auto& [name, button] : boosters) {
        if (Seen(name) || !button) continue;
        MarkSeen(name);
        const std::string text = name == kTipHint ? Texts::Get("tutorial.hint") : name == kTipFullWord ? Texts::Get("tutorial.fullWord") : Texts::Get("tutorial.shuffle");
        ShowTip(name, text, button.get());
        return;
    }
}

void Tutorial::Replay() {
    data_.handDone = false;
    data_.tipsSeen.clear();
    replay_ = true;
    handWord_.clear();
    Save();
    HideTip();
}
