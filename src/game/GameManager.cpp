#include "game/GameManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/WordHexaContainer.h"
#include "board/WordHexaContainerManager.h"
#include "board/WordHexaObj.h"
#include "board/BoosterManager.h"
#include "economy/EffectManager.h"
#include "economy/GoldMoveEffect.h"
#include "economy/SoundManager.h"
#include "economy/TextShowEffect.h"
#include "engine/core/Clock.h"
#include "engine/ui/EventSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "board/ShowWordSelected.h"
#include "hints/WordHintTile.h"
#include "hints/WordHintTileManager.h"
#include "levels/SplitIntoLayers.h"
#include "platform/AdsScript.h"
#include "save/ProfileSave.h"
#include "ui/PopupManager.h"
#include "ui/ScreenNotice.h"
#include "ui/ScreenObjManager.h"
#include "ui/Timer.h"
#include "ui/UIAnimation.h"
#include "text/Texts.h"

using ScreenObjFrameWork::ScreenObjManager;
using PopUpFrameWork::PopupManager;

void GameManager::UseSession(GameSession& session) {
    if (session_ && goldListener_) session_->goldChanged.RemoveListener(goldListener_);
    session_ = &session;
    session.Attach(*this, allLevel);
    engine::Ref<GameManager> self(this);
    goldListener_ = session.goldChanged.AddListener([self](int) {
        if (self && !self->holdCounter_) self->ShowGold();
    });
}

void GameManager::OnDestroy() {
    if (session_) session_->Detach(*this);
}

GameSession& GameManager::Session() const {
    if (!session_) {
        engine::Log::Error("[GameManager] No game session was handed over; one of its own stands in.");
        auto* self = const_cast<GameManager*>(this);
        self->stray_ = std::make_unique<GameSession>();
        self->UseSession(*self->stray_);
    }
    return *session_;
}

void GameManager::Awake() {
    LoadData();
    // Read now rather than on the first release of a long word, which would spend a frame on it.
    if (!makeLevelPosition) Session().BonusWords();
    // One finger at a time on the board.
    engine::EventSystem::Of(scene()).SetMultiTouchEnabled(false);
}

// ---- Profile --------------------------------------------------------------------------------------

void GameManager::LoadData() {
    GameSession& session = Session();
    const bool loaded = session.LoadProfile(engine::Clock::Now());
    profileWasNew_ = !loaded;
    UpdateGold(0, false);
    if (makeLevelPosition) return;
    if (!loaded) {
        OpenGiftPopup();
        return;
    }
    // Due from 00:00 of the day after the last gift's day. A date that is not a calendar date
    // cannot be compared, so the gift is simply due.
    const DataInGame& d = session.Profile();
    if (!engine::DateTime::IsValidDate(d.yearGift, d.monthGift, d.dayGift)) {
        OpenGiftPopup();
    } else {
        const engine::DateTime giftDay{d.yearGift, d.monthGift, d.dayGift, 0, 0, 0};
        if (engine::DateTime::DaysBetween(giftDay, engine::Clock::Now()) >= 1.0) OpenGiftPopup();
    }
}

void GameManager::LoadDataDefault() { Session().StartFreshProfile(engine::Clock::Now()); }

void GameManager::SaveData() { Session().SaveProfile(); }

void GameManager::OpenGiftPopup() {
    if (PopupManager* popups = PopupManager::Instance()) popups->Show("gift");
    else engine::Log::Error("[GameManager] No popup manager to open the daily gift.");
}

// ---- Starting a level -----------------------------------------------------------------------------

void GameManager::PlayGameLastLevel() {
    int level = GetDataInGame().lastLevel;
    const int count = static_cast<int>(allLevel.size());
    // After the last level is won lastLevel points one past the catalogue; rather than leave the
    // player on a dead button, the last level is played again.
    if (count > 0 && level > count) {
        engine::Log::Info("[GameManager] Level " + std::to_string(level) + " does not exist; every level is done, " +
                          "playing level " + std::to_string(count) + " again.");
        level = count;
    }
    SetUpGame(level - 1, false);
    if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show("game");
}

void GameManager::PlayGameSelectedLevel(int level) {
    SetUpGame(level - 1, false);
    if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show("game");
}

void GameManager::PlayDailyChallenge() {
    const int count = static_cast<int>(allLevel.size());
    if (count == 0) {
        engine::Log::Error("[GameManager] The catalogue has no level for the daily challenge.");
        return;
    }
    DataInGame& d = GetDataInGame();
    // A kept index comes from the save, which an older catalogue or a hand edit may have left out of range.
    const bool kept = !d.newLevelDailyChallenge && d.levelDaily >= 0 && d.levelDaily < count;
    if (!kept) {
        if (!d.newLevelDailyChallenge)
            engine::Log::Warning("[GameManager] The saved daily level " + std::to_string(d.levelDaily) +
                                 " is not in the catalogue; a new one is drawn.");
        d.levelDaily = engine::Random::Range(0, count - 1);
    }
    d.newLevelDailyChallenge = false;
    // Chosen from the menu: an unfinished earlier challenge's mode must not keep the choice from the store.
    SetDailyChallengeMode(false);
    SaveData();
    SetUpGame(allLevel[static_cast<std::size_t>(d.levelDaily)].ID - 1, true);
    if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show("game");
}

void GameManager::SetUpGame(int level, bool dailyChallenge) {
    ++setUpCount;
    textEffectIndex = 0;
    SetCurrentLevelData(level);
    LoadLayerLevelData();
    Session().BeginPlay();
    Play = true;
    wordsHexaSelected.clear();
    GetDataInGame().wordHintTileShowPosition = 0;
    selectedWord.clear();

    LevelData* currentLevelData = GetCurrentLevelData();
    const std::string name = currentLevelData ? currentLevelData->levelName : std::string();
    if (dailyChallenge) {
        ShowHeaderInfor({Texts::Get("header.daily"), name});
    } else {
        const std::string number = currentLevelData ? currentLevelData->textAsset.name : std::string();
        ShowHeaderInfor({Texts::Format("level.number", {{"n", number}}), name});
    }

    if (BoosterManager* boosters = boosterManager.get()) boosters->VisibleButtonBooster(false);
    if (WordHexaContainerManager* board = boardManager.get()) board->SetUp();
    if (WordHintTileManager* hints = hintManager.get()) hints->Reset();
    if (ShowWordSelected* banner = wordBanner.get()) banner->SetUp();
    SetDailyChallengeMode(dailyChallenge);
    Session().Report(AchievementsType::PLAYED, 1);
    SaveData();
}

void GameManager::SetCurrentLevelData(int level) {
    if (!Session().SelectLevel(level))
        engine::Log::Warning("[GameManager] There is no level at catalogue entry " + std::to_string(level) +
                             "; the current level stays.");
}

void GameManager::LoadLayerLevelData() {
    LevelData* level = Session().CurrentLevel();
    Session().SetLayers(level ? SplitIntoLayers(level->wordsInLevel) : std::vector<std::vector<WordData*>>{});
}

std::vector<std::vector<WordData*>> GameManager::SplitIntoLayers(std::vector<WordData>& words) {
    std::vector<std::string> texts;
    texts.reserve(words.size());
    for (const WordData& w : words) texts.push_back(w.word);
    std::vector<std::vector<WordData*>> layers;
    for (const auto& indexes : levels::SplitIntoLayers(texts, MAX_WORD_ON_ONE_WORD_HEXA_CONTAINER)) {
        std::vector<WordData*>& layer = layers.emplace_back();
        for (std::size_t i : indexes) layer.push_back(&words[i]);
    }
    return layers;
}

// ---- Screen ---------------------------------------------------------------------------------------

void GameManager::ShowHeaderInfor(const std::vector<std::string>& infors) {
    for (const auto& label : textInfors)
        if (label) label->gameObject().SetActive(false);
    for (std::size_t i = 0; i < infors.size() && i < textInfors.size(); ++i) {
        engine::Text* label = textInfors[i].get();
        if (!label) continue;
        label->text = infors[i];
        label->gameObject().SetActive(true);
    }
}

void GameManager::VisibleShowObjOnMenu(bool visible) {
    for (const auto& obj : objsNotShowOnMenu)
        if (obj) obj->SetActive(visible);
}

// ---- Board and word check -------------------------------------------------------------------------

void GameManager::AddWordHexaLayer(const WordHexaLayerMap& map) { wordsHexaLayer = map; }

// Adds the tile's letter and accepts the word the moment it matches, while the finger may still be down.
void GameManager::ShowWord(WordHexaObj* wordHexa, bool useBooster) {
    if (!wordHexa) return;
    selectedWord += wordHexa->GetWord();
    wordsHexaSelected.emplace_back(engine::Ref<WordHexaObj>(wordHexa), wordHexa->GetWord());
    if (ShowWordSelected* banner = wordBanner.get()) banner->ShowWord(selectedWord);
    if (!IsWordInLevel()) return;

    const std::string accepted = selectedWord;
    // The accepted tiles leave the selection now: a release or a further tile before the removal step
    // must neither shake them back nor be sent away with them.
    std::vector<engine::Ref<WordHexaObj>> tiles;
    for (auto& [tile, letter] : wordsHexaSelected) tiles.push_back(tile);
    wordsHexaSelected.clear();
    selectedWord.clear();

    // Any tile laid out for another word makes the selection cross words, even when all its tiles
    // share one word (a prefix spelled on the start of a longer word): the layer must be re-dealt, or
    // the longer word could never be finished.
    const bool mixed = std::any_of(tiles.begin(), tiles.end(),
                                   [&](const engine::Ref<WordHexaObj>& t) { return t && t->GetFullWord() != accepted; });
    if (mixed) {
        // The tiles fly to the hint tiles of the word actually spelled.
        std::vector<engine::Ref<WordHintTile>> targets;
        if (auto it = wordsHexaLayer.find(accepted); it != wordsHexaLayer.end())
            for (const auto& own : it->second) targets.push_back(own ? own->Target : engine::Ref<WordHintTile>());
        for (std::size_t j = 0; j < tiles.size() && j < targets.size(); ++j)
            if (tiles[j]) tiles[j]->Target = targets[j];
        Timer::Schedule(this, 1.0f, [this] {
            if (BoosterManager* boosters = boosterManager.get()) boosters->OnEventBoosterShuffle(true);
        });
    }
    if (WordHintTileManager* hints = hintManager.get(); hints && Session().CurrentLevel())
        hints->ClueFound(accepted);
    Session().FindWord(accepted);

    // The tiles are counted on the layer they were spelled on, and only while that layer still holds
    // this deal and is the one in play: a re-deal (Reset bumps the generation) has reused the tiles for
    // other letters, and another layer may be current by the time the step runs.
    WordHexaContainerManager* board = boardManager.get();
    engine::Ref<WordHexaContainer> ownLayer(board ? board->GetCurrentWordHexaLayer() : nullptr);
    const int deal = ownLayer ? ownLayer->boosterGeneration : 0;
    std::vector<engine::Ref<WordHintTile>> slots;
    for (const auto& tile : tiles) slots.push_back(tile ? tile->Target : engine::Ref<WordHintTile>());

    Timer::Schedule(this, useBooster ? 0.1f : 0.02f, [this, tiles, ownLayer, deal, slots] {
        if (SoundManager* sounds = SoundManager::Instance()) sounds->SoundPlayOneShot("word_correct");
        WordHexaContainerManager* now = boardManager.get();
        const bool current = ownLayer && now && now->GetCurrentWordHexaLayer() == ownLayer.get();
        if (ownLayer && ownLayer->boosterGeneration == deal) {
            for (const auto& tile : tiles) {
                if (!tile) continue;
                tile->DestroyWord();
                if (current) ownLayer->RemoveWordHexaFound(tile.get());
            }
        } else if (current) {
            // Re-dealt in the meantime without this word: it is found and saved, so its slot shows it.
            for (const auto& slot : slots)
                if (slot) slot->VisibleWord(true);
        }
        Timer::Schedule(this, 0.3f, [this] {
            if (ShowWordSelected* banner = wordBanner.get()) banner->ShowWord(selectedWord);
        });
        if (TextShowEffect* praise = TextShowEffect::Instance()) praise->ShowTextEffect(textEffectIndex);
        ++textEffectIndex;
    });
}

// Whether selectedWord is an unfound word of the current layer.
bool GameManager::IsWordInLevel() {
    WordHexaContainerManager* board = boardManager.get();
    WordHexaContainer* layer = board ? board->GetCurrentWordHexaLayer() : nullptr;
    if (!layer) return false;
    return GameSession::IsUnfoundWord(layer->GetWordData(), selectedWord);
}

// Drops the tile's letter when the path is shortened.
void GameManager::RemoveWord(WordHexaObj* wordHexa) {
    std::erase_if(wordsHexaSelected, [&](const auto& entry) { return entry.first.get() == wordHexa; });
    selectedWord.clear();
    for (const auto& [tile, letter] : wordsHexaSelected) selectedWord += letter;
    if (ShowWordSelected* banner = wordBanner.get()) banner->ShowWord(selectedWord);
}

// Ends a selection on release, whatever it spelled.
void GameManager::SelectedWrongWord() {
    if (TakeBonusWord()) return;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SoundPlayOneShot("word_wrong");
    for (const auto& [tile, letter] : wordsHexaSelected)
        if (tile) tile->SetSelected(false, true);
    wordsHexaSelected.clear();
    selectedWord.clear();
    Timer::Schedule(this, 0.02f, [this] {
        if (ShowWordSelected* banner = wordBanner.get()) banner->ShowWord(selectedWord);
    });
}

// Taken on release, not on the last letter as answers are: a bonus word may begin an answer.
bool GameManager::TakeBonusWord() {
    if (!Play || selectedWord.empty()) return false;
    // Held as a reward claim: the word that fills the jar pays it at once, and the gold flies.
    int paid = 0;
    const std::string word = selectedWord;
    const GameSession::Bonus taken =
        ClaimReward([&](GameSession& session) { return session.TakeBonusWord(word, &paid); });
    if (taken == GameSession::Bonus::None) return false;
    const bool fresh = taken == GameSession::Bonus::Taken;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SoundPlayOneShot(fresh ? "word_correct" : "tile_select");
    for (const auto& [tile, letter] : wordsHexaSelected) {
        if (!tile) continue;
        tile->SetSelected(false, false);
        tile->PlayBonusFlash();
    }
    if (ShowWordSelected* banner = wordBanner.get()) banner->FlashBonus(selectedWord, fresh);
    wordsHexaSelected.clear();
    selectedWord.clear();
    if (paid > 0)
        StartRoutine(FlyClaimedGold(paid, bonusJarPoint ? bonusJarPoint->position() : rectTransform().position()));
    return true;
}

// ---- End of a level -------------------------------------------------------------------------------

void GameManager::WinGame() {
    Play = false;
    // Saved now, whatever becomes of the popup that shows it.
    Session().WinLevel();
    engine::Prefs::CheckpointSoon();  // the level's saves go to disk off the frame thread
    Timer::Schedule(this, 1.2f, [this] {
        ScreenObjManager* screens = ScreenObjManager::Instance();
        if (!screens || screens->CurrentScreenId() != "game") return;
        ShowHeaderInfor({""});
        if (PopupManager* popups = PopupManager::Instance()) popups->Show("win");
        Session().Report(IsDailyChallengeMode() ? AchievementsType::WIN_DAILY_GAME : AchievementsType::WIN_GAME, 1);
    });
}

// ---- Gold account ---------------------------------------------------------------------------------

void GameManager::UpdateGold(int value, bool useSound) {
    if (useSound)
        if (SoundManager* sound = SoundManager::Instance()) sound->SoundPlayOneShot("gold_earn");
    if (value > 0) Session().Report(AchievementsType::EARN_COIN, value);
    Session().ChangeGold(value);
}

void GameManager::ShowGold() {
    if (goldText) goldText->text = std::to_string(Session().Profile().gold - goldOnTheWay_);
}

void GameManager::ClaimedGoldLanded(int share) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SoundPlayOneShot("gold_earn");
    if (share > 0) Session().Report(AchievementsType::EARN_COIN, share);
    goldOnTheWay_ -= share;
    ShowGold();
}

bool GameManager::CanBuy(int value) {
    if (Session().CanAfford(value)) return true;
    if (goldContainer) StartRoutine(UIAnimation::ScaleAnimation(goldContainer, 1.2f));
    // Said in words too, with the way to more gold when a video is there to give it.
    if (ScreenNotice* notice = Notice()) {
        const AdsScript* ads = AdsScript::Exists() ? AdsScript::Instance() : nullptr;
        if (ads && ads->CheckRewardBasedVideo())
            notice->ShowOffer(Texts::Get("notice.notEnoughGoldOffer"), Texts::Get("notice.watch"),
                              [self = engine::Ref<GameManager>(this)] {
                                  if (GameManager* gm = self.get()) gm->OnEventEarnFreeGold();
                              });
        else
            notice->ShowNotice(Texts::Get("notice.notEnoughGold"));
    }
    return false;
}

ScreenNotice* GameManager::Notice() {
    if (!notice_) notice_ = scene().FindObjectOfType<ScreenNotice>(true);
    return notice_.get();
}

namespace {

// Shares of a reward not yet handed to a coin. A routine stopped early (its host closed) still lands
// them, at once, rather than lose them.
struct UnpaidShares {
    engine::Ref<GameManager> game;
    int remaining = 0;
    UnpaidShares(engine::Ref<GameManager> g, int total) : game(std::move(g)), remaining(total) {}
    UnpaidShares(const UnpaidShares&) = delete;
    UnpaidShares& operator=(const UnpaidShares&) = delete;
    ~UnpaidShares() {
        if (remaining != 0 && game) game->ClaimedGoldLanded(remaining);
    }
};

void LaunchCoin(const engine::Ref<GameManager>& game, int share, engine::Vec3 from) {
    EffectManager* effects = EffectManager::Exists() ? EffectManager::Instance() : nullptr;
    GoldMoveEffect* coin = effects ? effects->RegisterGoldMove() : nullptr;
    if (!coin) {
        engine::Log::Info("[GameManager] No coin to fly; its " + std::to_string(share) + " gold is paid at once.");
        game->ClaimedGoldLanded(share);
        return;
    }
    coin->GetRect()->SetPosition(from);
    if (coin->rewardListener) coin->updateGold.RemoveListener(coin->rewardListener);
    coin->rewardListener = coin->updateGold.AddListener([game](int value) {
        if (GameManager* gm = game.get()) gm->ClaimedGoldLanded(value);
    });
    const engine::RectTransform* icon = game->GetGoldIconPoint();
    coin->Move(icon ? icon->position() : from, share);
}

engine::Routine FlyCoins(engine::Ref<GameManager> game, int total, engine::Vec3 from) {
    // The last coin carries the remainder.
    const int third = static_cast<int>(std::floor(static_cast<double>(total) / 3.0));
    const int shares[] = {third, third, total - 2 * third};
    UnpaidShares unpaid(game, total);
    for (int share : shares) {
        if (!game) co_return;
        unpaid.remaining -= share;
        LaunchCoin(game, share, from);
        co_await engine::Wait(0.04);
    }
}

}  // namespace

engine::Routine GameManager::FlyClaimedGold(int total, engine::Vec3 position) {
    return FlyCoins(engine::Ref<GameManager>(this), total, position);
}

void GameManager::OnEventEarnFreeGold() {
    AdsScript* ads = AdsScript::Exists() ? AdsScript::Instance() : nullptr;
    if (!ads || !ads->CheckRewardBasedVideo()) {
        if (!ads) engine::Log::Info("[GameManager] No ads service: the free-gold video cannot be shown, no gold is paid.");
        if (ScreenNotice* notice = Notice()) notice->ShowNotice(Texts::Get("notice.noVideo"));
        return;
    }
    engine::Ref<GameManager> self(this);
    ads->ShowRewardBasedVideo([self] {
        if (GameManager* gm = self.get()) gm->EarnFreeGold();
    });
}

void GameManager::EarnFreeGold() {
    const engine::Vec3 from = freeGoldPoint ? freeGoldPoint->position() : rectTransform().position();
    const int paid = ClaimReward([](GameSession& session) { return session.ClaimFreeGold(); });
    StartRoutine(FlyClaimedGold(paid, from));
}
