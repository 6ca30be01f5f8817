#include "model/GameSession.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "save/AchievementSave.h"
#include "save/LevelProgressSave.h"
#include "save/ProfileSave.h"
#include "save/SaveBatch.h"

namespace {
// Used only to keep an unattached session from crashing; its use is logged as an error.
const GameSettings kUnattached;

int* OwnedField(DataInGame& profile, BoosterType type) {
    switch (type) {
        case BoosterType::WORD_HINT_TILE: return &profile.boosterWordHintTile;
        case BoosterType::SHOW_FULL_WORD: return &profile.boosterShowFullWord;
        case BoosterType::SHUFFLE: return &profile.boosterShuffle;
        case BoosterType::NONE: break;
    }
    return nullptr;
}
}  // namespace

void GameSession::Attach(const GameSettings& settings, std::vector<LevelData>& catalogue) {
    // A new scene's controller: nothing of the last one's play carries over; the profile is read anew.
    settings_ = &settings;
    catalogue_ = &catalogue;
    current_ = nullptr;
    layers_.clear();
    daily_ = false;
    winRecorded_ = false;
}

void GameSession::Detach(const GameSettings& settings) {
    if (settings_ != &settings) return;
    settings_ = nullptr;
    catalogue_ = nullptr;
    current_ = nullptr;
    layers_.clear();
    daily_ = false;
    winRecorded_ = false;
}

const GameSettings& GameSession::Settings() const {
    if (settings_) return *settings_;
    engine::Log::Error("[GameSession] No settings attached; the built-in values are used.");
    return kUnattached;
}

// ---- Profile

bool GameSession::LoadProfile(const engine::DateTime& today) {
    const GameSettings& s = Settings();
    const int levels = catalogue_ ? static_cast<int>(catalogue_->size()) : 0;
    if (!s.makeLevelPosition && ProfileSave::Load(s.dataDefaultFirstPlayGame, levels, profile_) == ProfileSave::Loaded::Read) {
        if (profile_.ProgressEarnReward > s.COMPLETED_STAGES_EARN_GOLD)
            profile_.ProgressEarnReward -= s.COMPLETED_STAGES_EARN_GOLD;
        ForgetDaysAfter(today);
        return true;
    }
    StartFreshProfile(today);
    return false;
}

void GameSession::ForgetDaysAfter(const engine::DateTime& today) {
    // A day stored more than a day after today was taken while the clock ran ahead (set forward once,
    // then put right): kept, it would lock the gift or the challenge out until that date. Time zones
    // and a clock a little fast stay within the day allowed.
    const engine::DateTime midnight{today.year, today.month, today.day, 0, 0, 0};
    auto ahead = [&](int year, int month, int day) {
        return engine::DateTime::IsValidDate(year, month, day) &&
               engine::DateTime::DaysBetween(midnight, {year, month, day, 0, 0, 0}) > 1.0;
    };
    if (ahead(profile_.yearGift, profile_.monthGift, profile_.dayGift)) {
        engine::Log::Warning("[GameManager] The daily gift was last taken on a day after today (the clock was wrong); "
                             "it is due again.");
        profile_.dayGift = profile_.monthGift = profile_.yearGift = 0;
    }
    if (ahead(profile_.yearChallenge, profile_.monthChallenge, profile_.dayChallenge)) {
        engine::Log::Warning("[GameManager] The daily challenge was last played on a day after today (the clock was "
                             "wrong); it is open again.");
        profile_.dayChallenge = profile_.monthChallenge = profile_.yearChallenge = 0;
    }
}

void GameSession::StartFreshProfile(const engine::DateTime& today) {
    profile_ = Settings().dataDefaultFirstPlayGame;
    profile_.dayGift = today.day;
    profile_.monthGift = today.month;
    profile_.yearGift = today.year;
    profile_.newLevelDailyChallenge = false;
}

void GameSession::SaveProfile() { ProfileSave::Save(profile_); }

void GameSession::SetDailyChallengeMode(bool daily) {
    daily_ = daily;
    if (current_) current_->unsaved = daily;
}

// ---- The level in play

bool GameSession::SelectLevel(int index) {
    if (!catalogue_ || index < 0 || index >= static_cast<int>(catalogue_->size())) return false;
    if (current_) current_->unsaved = false;
    current_ = &(*catalogue_)[static_cast<std::size_t>(index)];
    current_->unsaved = daily_;
    current_->SetUp();
    // Read before a replay clears the words: the clearing save carries them on.
    current_->LoadBonusWords();
    if (current_->IsLevelCompleted()) current_->ClearDataWhenReplay();
    else current_->LoadFoundWord();
    return true;
}

// ---- Word check

bool GameSession::IsUnfoundWord(const std::vector<WordData*>& layerWords, const std::string& word) {
    for (const WordData* w : layerWords)
        if (w && !w->completed && w->word == word) return true;
    return false;
}

void GameSession::FindWord(const std::string& word) {
    if (!current_) return;
    current_->FoundWord(word);
    wordFound.Invoke(word);
}

// ---- Bonus words

bool GameSession::IsBonusWord(const std::string& word) const {
    if (!current_ || engine::Utf8::Length(word) < BonusWordList::kMinLetters) return false;
    for (const WordData& answer : current_->wordsInLevel)
        if (answer.word == word) return false;
    return BonusWords().Contains(word);
}

GameSession::Bonus GameSession::TakeBonusWord(const std::string& word, int* paid) {
    if (paid) *paid = 0;
    if (!IsBonusWord(word)) return Bonus::None;
    if (current_->HasBonusWord(word)) return Bonus::TakenBefore;
    // The word, the jar and what a full jar pays, in one save: a game ended in between leaves no
    // full jar unpaid.
    SaveBatch take;
    current_->AddBonusWord(word);
    profile_.bonusJar += 1;
    SaveProfile();
    bonusJarChanged.Invoke(profile_.bonusJar);
    const int gold = ClaimBonusJar();
    take.Commit();
    if (paid) *paid = gold;
    return Bonus::Taken;
}

int GameSession::ClaimBonusJar() {
    if (!BonusJarFull()) return 0;
    // The jar's new count goes in the save that credits the gold: never one without the other.
    profile_.bonusJar -= kBonusJarWords;
    profile_.gold += kBonusJarGold;
    SaveProfile();
    goldChanged.Invoke(profile_.gold);
    bonusJarChanged.Invoke(profile_.bonusJar);
    return kBonusJarGold;
}

// ---- Gold

void GameSession::ChangeGold(int delta) {
    // Kept in range whatever a reward or a save says: no sum can overflow, no balance go below nothing.
    const long long sum = static_cast<long long>(profile_.gold) + delta;
    profile_.gold = static_cast<int>(std::clamp<long long>(sum, 0, DataInGame::kMaxCount));
    SaveProfile();
    goldChanged.Invoke(profile_.gold);
}

// ---- Boosters

int GameSession::Owned(BoosterType type) const {
    const int* field = OwnedField(const_cast<DataInGame&>(profile_), type);
    return field ? *field : 0;
}

void GameSession::AddBooster(BoosterType type, int count) {
    if (int* field = OwnedField(profile_, type))
        *field = static_cast<int>(std::clamp<long long>(static_cast<long long>(*field) + count, 0, DataInGame::kMaxCount));
    SaveProfile();
}

bool GameSession::BuyBooster(BoosterType type, int price) {
    if (!CanAfford(price) || !OwnedField(profile_, type)) return false;
    SaveBatch purchase;
    AddBooster(type, 1);
    ChangeGold(-price);
    purchase.Commit();
    return true;
}

// ---- End of a level and rewards

GameSession::Win GameSession::WinLevel() {
    if (winRecorded_) return lastWin_;
    winRecorded_ = true;
    lastWin_ = {};
    lastWin_.daily = daily_;
    lastWin_.progressBefore = profile_.ProgressEarnReward;
    // Progress is normal play's alone: a daily challenge may be any level of the catalogue, and
    // counting it would move the player past levels never played.
    lastWin_.newlyCompleted = !daily_ && current_ && !current_->IsLevelCompleted();
    // The next level follows from the level won, not from the marks: a profile out of step with them
    // (an older save, an import) still moves on past a level already marked.
    const int next = !daily_ && current_ ? std::max(profile_.lastLevel, current_->ID + 1) : profile_.lastLevel;
    if (lastWin_.newlyCompleted || next != profile_.lastLevel) {
        SaveBatch win;
        profile_.lastLevel = next;
        if (lastWin_.newlyCompleted) {
            profile_.ProgressEarnReward += 1;
            current_->Save();
        }
        SaveProfile();
        win.Commit();
    }
    levelWon.Invoke(lastWin_);
    return lastWin_;
}

int GameSession::ClaimDailyChallenge(const engine::DateTime& today, bool doubled) {
    SaveBatch claim;
    profile_.dayChallenge = today.day;
    profile_.monthChallenge = today.month;
    profile_.yearChallenge = today.year;
    if (current_) current_->ClearData();
    daily_ = false;
    // The base reward is paid with the day it spends; a doubled one's second half comes only with the
    // video's reward, which a video closed early never gives.
    const int paid = Settings().GOLD_REWARD_DAILY_CHALLENGE;
    doubledDailyDue_ = doubled;
    if (paid != 0) ChangeGold(paid);  // saves the profile, the day with it
    else SaveProfile();
    claim.Commit();
    return paid;
}

int GameSession::ClaimDoubledDailyReward() {
    if (!doubledDailyDue_) return 0;
    doubledDailyDue_ = false;
    const int paid = Settings().GOLD_REWARD_DAILY_CHALLENGE;
    ChangeGold(paid);
    return paid;
}

int GameSession::ClaimWinBonus() {
    const GameSettings& s = Settings();
    if (profile_.ProgressEarnReward < s.COMPLETED_STAGES_EARN_GOLD) return 0;
    profile_.ProgressEarnReward = 0;
    // The counter starts over in the profile this writes: the bonus is never saved without it.
    ChangeGold(s.GOLD_REWARD_COMPLETED_WORD);
    return s.GOLD_REWARD_COMPLETED_WORD;
}

// ---- Rewards claimed

int GameSession::OpenDailyGift(const engine::DateTime& today) {
    const std::vector<int>& amounts = Settings().rewardDailyGifts;
    giftOpen_ = true;
    doubledGiftDue_ = false;
    // The last entry is never drawn; a list of one always gives that one.
    giftDrawn_ = amounts.empty()
                     ? 0
                     : amounts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(amounts.size()) - 1))];
    SaveBatch open;
    profile_.dayGift = today.day;
    profile_.monthGift = today.month;
    profile_.yearGift = today.year;
    // The day and its gold in one save: a game closed before the claim keeps both.
    if (giftDrawn_ != 0) ChangeGold(giftDrawn_);
    else SaveProfile();
    open.Commit();
    return giftDrawn_;
}

int GameSession::ClaimDailyGift(bool doubled) {
    if (!giftOpen_) return 0;
    giftOpen_ = false;
    doubledGiftDue_ = doubled && giftDrawn_ != 0;
    return giftDrawn_;
}

int GameSession::ClaimDoubledGift() {
    if (!doubledGiftDue_) return 0;
    doubledGiftDue_ = false;
    ChangeGold(giftDrawn_);
    return giftDrawn_;
}

std::optional<int> GameSession::ClaimAchievement(AchievementData& data, const std::vector<AchievementObject>& tiers,
                                                 int reward, const std::vector<AchievementData>& all) {
    AchievementObject& tier = data.achievementObject;
    if (!tier.IsComplete() || tier.clickedReward) return std::nullopt;
    SaveBatch claim;
    tier.clickedReward = true;
    const int next = tier.level;
    if (next >= 0 && next < static_cast<int>(tiers.size())) tier = tiers[static_cast<std::size_t>(next)];
    data.goldReward = std::clamp(reward, 0, DataInGame::kMaxCount);
    AchievementSave::Save(all);
    ChangeGold(data.goldReward);
    claim.Commit();
    return data.goldReward;
}

int GameSession::ClaimFreeGold() {
    const int paid = Settings().GOLD_REWARD_FREE_COIN;
    ChangeGold(paid);
    return paid;
}
