#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "save/DataInGame.h"
#include "model/LevelData.h"
#include "model/PackData.h"
#include "save/WordData.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"
#include "model/GameSettings.h"
#include "model/GameSession.h"
#include "board/BoardController.h"
#include "ui/Link.h"

class BoosterManager;
class ScreenNotice;
class ShowWordSelected;
class WordHexaContainerManager;
class WordHexaObj;
class WordHintTileManager;

// The game controller: the level catalogue, the player profile, the current level and its mode, the
// word check and the gold account. Its authored tuning values are the GameSettings it carries.
class GameManager : public BoardController, public GameSettings {
public:
    ENGINE_COMPONENT(GameManager)

    // Tiles of one placed word, in letter order, keyed by the word.
    using WordHexaLayerMap = std::map<std::string, std::vector<engine::Ref<WordHexaObj>>>;

    static constexpr int MAX_LEVEL_IN_PACK = 10;
    static constexpr int MAX_WORD_ON_ONE_ROW = 14;
    static constexpr float SIZE_WORD_HINT_TILE = 60.0f;
    static constexpr int MAX_WORD_ON_ONE_WORD_HEXA_CONTAINER = 25;

    // Authored catalogue and references.
    std::vector<PackData> packsData;
    std::vector<LevelData> allLevel;
    std::vector<engine::Ref<engine::Text>> textInfors;
    std::vector<engine::Ref<engine::GameObject>> objsNotShowOnMenu;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::RectTransform> goldContainer;
    engine::Ref<engine::RectTransform> goldIconPoint;
    engine::Ref<engine::RectTransform> freeGoldPoint;
    engine::Ref<engine::RectTransform> bonusJarPoint;  // where the jar's gold flies from
    // The game screen's parts it drives.
    Link<WordHexaContainerManager> boardManager;
    Link<WordHintTileManager> hintManager;
    Link<ShowWordSelected> wordBanner;
    Link<BoosterManager> boosterManager;

    // Run-time state. The catalogue never changes size, so the session's pointers into it stay valid.
    int setUpCount = 0;  // SetUpGame calls so far; the game screen tells a fresh set-up from a stale board

    // Word check.
    std::string selectedWord;
    WordHexaLayerMap wordsHexaLayer;
    int textEffectIndex = 0;

    // Profile.
    void LoadData();
    void LoadDataDefault();
    void SaveData();

    // Read-only access for the other parts.
    const std::vector<LevelData>& GetAllLevel() const { return allLevel; }
    const std::vector<PackData>& GetPacksData() const { return packsData; }
    bool IsDailyChallengeMode() const { return Session().DailyChallengeMode(); }
    void SetDailyChallengeMode(bool daily) { Session().SetDailyChallengeMode(daily); }

    // The rules and state this view shows, handed over by the scene set-up before the controller
    // wakes; it works on this controller's settings and catalogue.
    void UseSession(GameSession& session);
    GameSession& Session() const override;
    bool GetMakeLevelPosition() const { return makeLevelPosition; }
    // No saved profile was found at start-up: this run began a new save.
    bool ProfileWasNew() const { return profileWasNew_; }
    engine::RectTransform* GetGoldIconPoint() const { return goldIconPoint.get(); }

    // Starting a level.
    void PlayGameLastLevel();
    void PlayGameSelectedLevel(int level);
    void PlayDailyChallenge();
    void SetUpGame(int level, bool dailyChallenge);
    void SetCurrentLevelData(int level);
    void LoadLayerLevelData();
    // The greedy split into layers of at most 25 letters, in word order (also used by the level tools).
    static std::vector<std::vector<WordData*>> SplitIntoLayers(std::vector<WordData>& words);

    // Screen.
    void ShowHeaderInfor(const std::vector<std::string>& infors);
    void VisibleShowObjOnMenu(bool visible);

    // Board and word check.
    void AddWordHexaLayer(const WordHexaLayerMap& map) override;
    void ShowWord(WordHexaObj* wordHexa, bool useBooster) override;
    bool IsWordInLevel();
    void RemoveWord(WordHexaObj* wordHexa) override;
    void SelectedWrongWord() override;
    // A released selection that spells a bonus word: its tiles and the banner flash, it drops into the
    // jar, and a full jar pays through the reward flight. False, nothing done, for any other word.
    bool TakeBonusWord();

    // End of a level.
    void WinGame() override;

    // Gold account. The counter shows the balance less the claimed gold still flying to it.
    void UpdateGold(int value, bool useSound);
    bool CanBuy(int value) override;
    // Runs `claim` (a session call that credits gold) with the counter held where it is, and returns
    // what it returns; the gold credited is then on its way, shown as its coins land.
    template <class Claim>
    auto ClaimReward(Claim&& claim) {
        GameSession& session = Session();
        const int before = session.Profile().gold;
        holdCounter_ = true;
        auto result = claim(session);
        holdCounter_ = false;
        goldOnTheWay_ += session.Profile().gold - before;
        return result;
    }
    // Flies `total` of claimed gold to the counter in three coins, each counting its share as it lands.
    engine::Routine FlyClaimedGold(int total, engine::Vec3 position);
    // A coin of claimed gold landed: heard, counted as earned and shown, as a paid share is.
    void ClaimedGoldLanded(int share);
    void OnEventEarnFreeGold();
    // The free-gold reward itself, once the rewarded video has been watched.
    void EarnFreeGold();

    void Awake() override;
    void OnDestroy() override;

private:
    void OpenGiftPopup();
    // The scene's notice line, found on first use.
    ScreenNotice* Notice();
    engine::Ref<ScreenNotice> notice_;

    GameSession* session_ = nullptr;
    std::unique_ptr<GameSession> stray_;  // stands in, loudly, for a session never handed over
    engine::Event<int>::Id goldListener_ = 0;
    void ShowGold();
    int goldOnTheWay_ = 0;  // credited by a claim, its coins not landed yet
    bool holdCounter_ = false;
    bool profileWasNew_ = false;
};
