#pragma once
#include <optional>
#include <string>
#include <vector>

#include "save/DataInGame.h"
#include "model/LevelData.h"
#include "save/WordData.h"
#include "save/AchievementData.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "model/GameSettings.h"
#include "model/BoosterType.h"
#include "model/BonusWordList.h"
#include "save/AchievementsType.h"


// The game's rules and its live state, apart from any screen: the profile, the level in play and its
// layers, and the calls that change them. Views call it and listen to its events.
class GameSession {
public:
    // What winning the level in play did.
    struct Win {
        bool daily = false;
        bool newlyCompleted = false;  // normal play's first win of the level: progress moved on
        int progressBefore = 0;       // the bonus counter before the win
    };

    engine::Event<int> goldChanged;                // the new balance
    engine::Event<const std::string&> wordFound;   // a word of the level in play was found
    engine::Event<const Win&> levelWon;
    engine::Event<int> bonusJarChanged;            // the jar's new count
    // Something the achievements count happened (a level played, a booster bought, gold earned), by
    // how much. The views report it; whoever keeps the counts listens.
    engine::Event<AchievementsType, int> activity;
    void Report(AchievementsType type, int amount) { activity.Invoke(type, amount); }

    // The tuning values and the catalogue the rules work on, until the next Attach; the level in play
    // and its mode start over.
    void Attach(const GameSettings& settings, std::vector<LevelData>& catalogue);
    bool Attached() const { return settings_ != nullptr; }
    // What Attach handed in is going away (its scene closes): the session lets go of it, so nothing
    // reads a catalogue that is gone. A later Attach has replaced it already when `settings` is not
    // what is attached.
    void Detach(const GameSettings& settings);
    const GameSettings& Settings() const;

    // ---- Profile
    DataInGame& Profile() { return profile_; }
    const DataInGame& Profile() const { return profile_; }
    // Reads the stored profile; false when there is none or it cannot be read (the profile is then the
    // first start's, its gift dated `today`).
    bool LoadProfile(const engine::DateTime& today);
    void StartFreshProfile(const engine::DateTime& today);
    // Saved at once, in every mode: boosters, gold and settings changed during a daily challenge are
    // the player's as much as any.
    void SaveProfile();

    // ---- The level in play
    bool DailyChallengeMode() const { return daily_; }
    // The daily mode keeps the level's own words and hints out of the save; everything else is saved.
    void SetDailyChallengeMode(bool daily);
    LevelData* CurrentLevel() const { return current_; }
    // Test seam: plays `level` without the catalogue.
    void SetCurrentLevel(LevelData* level) { current_ = level; }
    const std::vector<std::vector<WordData*>>& Layers() const { return layers_; }
    // Makes catalogue entry `index` the level in play, with its saved words (fresh when it was won
    // before); false, the level unchanged, when there is no such entry.
    bool SelectLevel(int index);
    void SetLayers(std::vector<std::vector<WordData*>> layers) { layers_ = std::move(layers); }
    // Starts a play of the current level: a new win may be recorded.
    void BeginPlay() { winRecorded_ = false; }

    // ---- Word check
    static bool IsUnfoundWord(const std::vector<WordData*>& layerWords, const std::string& word);
    // Marks every unfound entry of `word` in the level in play found and saves it.
    void FindWord(const std::string& word);

    // ---- Bonus words: real words the board lets a player trace that are not answers
    enum class Bonus { None, Taken, TakenBefore };
    // Every kBonusJarWords bonus words the jar pays kBonusJarGold.
    static constexpr int kBonusJarWords = 10;
    static constexpr int kBonusJarGold = 30;
    // Test seam: the word list the rule reads (nullptr: the shipped one).
    void UseBonusWords(const BonusWordList* words) { bonusWords_ = words; }
    const BonusWordList& BonusWords() const { return bonusWords_ ? *bonusWords_ : BonusWordList::Shipped(); }
    // Whether `word` (as the tiles spell it) is a listed word of kMinLetters or more that is none of
    // the answers of the level in play, found or not.
    bool IsBonusWord(const std::string& word) const;
    // A bonus word of the level in play: Taken the first time (into the jar, saved with the level and
    // the jar in one save), TakenBefore after that; None, nothing changed, for any other word. It
    // never finds an answer or moves the level on. A word that fills the jar also claims it in that
    // same save, its gold in `paid` (0 otherwise).
    Bonus TakeBonusWord(const std::string& word, int* paid = nullptr);
    int BonusJar() const { return profile_.bonusJar; }
    bool BonusJarFull() const { return profile_.bonusJar >= kBonusJarWords; }
    // The jar's gold once it holds kBonusJarWords (TakeBonusWord claims it so): the jar loses that
    // many words and the gold is credited with it, in one save. The gold paid; 0 when not due.
    int ClaimBonusJar();

    // ---- Gold
    bool CanAfford(int price) const { return profile_.gold >= price; }
    void ChangeGold(int delta);

    // ---- Boosters
    int Owned(BoosterType type) const;
    void AddBooster(BoosterType type, int count);
    // Takes `price` for one more owned booster, in one save; false when the gold falls short.
    bool BuyBooster(BoosterType type, int price);

    // ---- End of a level and rewards
    // Records the win of the level in play, once per play: normal play's first win of a level moves
    // lastLevel and the bonus counter on and marks it completed, all in one save.
    Win WinLevel();
    // ---- Rewards claimed: the gold is credited with the state it pays for, in one transaction.
    // The win bonus when the counter has reached its target: the counter starts over and the bonus
    // is credited. The gold paid; 0 when not due.
    int ClaimWinBonus();
    // The daily challenge's reward claimed: the day is recorded, the level's words cleared and daily
    // play ends, with the reward credited, all in one transaction. `doubled`, for the doubled reward
    // after a video, leaves the second half due for ClaimDoubledDailyReward; a video that never ends
    // leaves the base reward paid. The gold paid now.
    int ClaimDailyChallenge(const engine::DateTime& today, bool doubled = false);
    // The second half of a doubled daily reward, once the video's reward has come; once per doubled
    // claim. The gold paid.
    int ClaimDoubledDailyReward();
    // The daily gift opened: taken for `today` and its amount (drawn from all but the last of the
    // settings' amounts; 0 when there are none) paid, in one transaction, so the day is never spent
    // without its gold. Returns the amount.
    int OpenDailyGift(const engine::DateTime& today);
    // The opened gift taken, once per opening: its gold was paid at the opening, so this pays nothing
    // and returns the amount (for the coins to fly). `doubled`: the player chose the video; the
    // second half waits for ClaimDoubledGift.
    int ClaimDailyGift(bool doubled);
    // The gift's second half, once the video's reward has come; once per doubled gift. The gold paid.
    int ClaimDoubledGift();
    // A completed, unclaimed tier of `data`: marked claimed and moved on to the next of `tiers` (a final
    // tier stays, claimed), `reward` (the kind's gold in the tier table, never the save's) credited, and
    // `all` (every kind's record, `data` among them) saved with the gold. The gold paid; nothing when
    // the tier cannot be claimed.
    std::optional<int> ClaimAchievement(AchievementData& data, const std::vector<AchievementObject>& tiers, int reward,
                                        const std::vector<AchievementData>& all);
    // The free gold a watched video pays. Returns the gold paid.
    int ClaimFreeGold();

private:
    // Gift and challenge days later than `today` by more than a day are dropped (logged): due again.
    void ForgetDaysAfter(const engine::DateTime& today);

    const GameSettings* settings_ = nullptr;
    std::vector<LevelData>* catalogue_ = nullptr;
    DataInGame profile_;
    LevelData* current_ = nullptr;
    std::vector<std::vector<WordData*>> layers_;
    bool daily_ = false;
    bool winRecorded_ = false;
    Win lastWin_;
    int giftDrawn_ = 0;
    bool giftOpen_ = false;
    bool doubledGiftDue_ = false;
    bool doubledDailyDue_ = false;
    const BonusWordList* bonusWords_ = nullptr;
};
