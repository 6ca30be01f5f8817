#pragma once
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Link.h"
#include "ui/MonoHandler.h"

class ArrowDirectionObj;
class CurveMove;
class WordHexaBoard;
class WordHintTile;

// One hexagonal tile of a board layer. The template places it on the grid (its holder carries the grid
// position; the tile rests at anchored (0, 0) inside it) and lists its neighbours.
class WordHexaObj : public MonoHandler {
public:
    ENGINE_COMPONENT(WordHexaObj)

    engine::Ref<engine::RectTransform> wordHexaBKGObj;  // the background, which shakes
    engine::Ref<engine::Image> wordImage;       // letter plate: the letter shows exactly while it is active
    int x = 0;
    int y = 0;
    std::vector<engine::Ref<WordHexaObj>> wordsHexaConnectAround;
    int keyWord = 0;
    engine::Ref<engine::RectTransform> rectT;
    Link<WordHexaBoard> boardManager;  // set by the board when it makes the tile's layer
    engine::Vec2 originPosition{0, 0};
    std::string word;
    std::string fullWord;
    engine::Ref<ArrowDirectionObj> arrowDirectionObj;
    engine::Ref<engine::Image> wordHexaImage;
    engine::Ref<CurveMove> wordHexaMoveEffect;
    float scaleOrigin = 1.0f;
    engine::Ref<engine::Text> wordText;
    engine::Ref<WordHintTile> Target;
    bool HasWord = false;
    bool isCompleted = false;

    // Raised height of a selected tile, canvas pixels.
    static constexpr float kSelectedRise = 5.0f;

    void Awake() override;

    void Setup(const std::string& word, const std::string& fullWord, int keyWord);
    void Reset();
    void SetSelected(bool selected, bool shakeAnimation);
    void SelectedWordAnimation(bool selected, bool shakeAnimation);
    void VisibleWord(bool visible);
    void ShowText() { VisibleWord(true); }
    bool CanConnect(const WordHexaObj* other) const;
    std::vector<WordHexaObj*> GetRemainWordHexaConnect() const;
    void ShowArrowDirection(engine::Vec3 direction);
    // The arrow keeps its place with the board's scale, but its picture is never drawn thinner than
    // this across, so that the path still reads on a large board.
    static constexpr float kConnectorLeastDp = 20;
    void HideArrow();
    void DestroyWord();
    // Ends a found tile's way to the hint panel at once: its hint letter shows and it leaves the board.
    void LandInSlot();
    void SetXY(int x, int y);
    // The tile's appear animation: grows from nothing to full size and ends with the letter shown.
    void PlayAppear();
    // The background's shake after a wrong word.
    void PlayShake();
    // A bonus word's tiles: the plate lights up gold and fades back, the tile staying where it is.
    void PlayBonusFlash();

    static constexpr float kAppearDuration = 0.2f;
    static constexpr float kShakeDuration = 0.3f;
    static constexpr float kBonusFlashDuration = 0.5f;

    engine::Text* GetWordText();
    int GetKeyWord() const { return keyWord; }
    const std::string& GetWord() const { return word; }
    const std::string& GetFullWord() const { return fullWord; }
    int GetX() const { return x; }
    int GetY() const { return y; }
    engine::RectTransform* GetRectT();
    engine::Image* GetWordHexaImage();

private:
    void ApplyLook(bool selected);
    void FadeIntoSlot();
};
