#include "scene/TutorialSceneBuilder.h"

#include <string>

#include "economy/SpriteManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/Tutorial.h"
#include "scene/ListScreenWidgets.h"

using engine::GameObject;
using ListScreenWidgets::Call;
using ListScreenWidgets::Centre;
using ListScreenWidgets::MakeButton;
using ListScreenWidgets::Picture;
using ListScreenWidgets::WrappingLabel;

namespace {

constexpr float kTipFromBottom = 370;  // above the booster strip and the banner

GameObject* FindNamed(GameObject& root, const std::string& name) {
    if (root.name == name) return &root;
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (GameObject* found = FindNamed(*root.child(i), name)) return found;
    return nullptr;
}

}  // namespace

Tutorial* BuildTutorial(GameObject& canvas) {
    GameObject* root = canvas.CreateChild("Tutorial");
    root->rect().Stretch();
    auto* tutorial = root->AddComponent<Tutorial>();

    // The hand takes no touch: the finger it shows the way to goes straight through to the board.
    GameObject* hand = root->CreateChild("TutorialHand");
    hand->rect().sizeDelta = {150, 188};
    auto* image = hand->AddComponent<engine::Image>();
    image->raycastTarget = false;
    tutorial->handSprite = SpriteManager::LoadArt("hand");
    tutorial->arrowSprite = SpriteManager::LoadArt("arrow");
    image->sprite = tutorial->handSprite;
    tutorial->hand = &hand->rect();
    tutorial->handImage = image;
    hand->SetActive(false);

    // The tip line: only it takes a tap, which skips what it explains.
    GameObject* tip = root->CreateChild("TutorialTip");
    tip->rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    tip->rect().sizeDelta = {900, 120};
    tip->rect().anchoredPosition = {0, kTipFromBottom};
    Picture(*tip, "banner_word", true);
    MakeButton(*tip, Call(tutorial, &Tutorial::OnEventSkip));
    GameObject* text = Centre(*tip, "Text", {820, 90}, {0, 4});
    tutorial->tipText = WrappingLabel(*text, "", 44, ListScreenWidgets::kInk);
    GameObject* pointer = Centre(*tip, "Pointer", {70, 56}, {0, -92});
    pointer->rect().localEulerAngles = {0, 0, -90};
    Picture(*pointer, "arrow");
    tutorial->tip = tip;
    tutorial->tipPointer = &pointer->rect();
    tip->SetActive(false);
    return tutorial;
}

void LinkTutorialBoosters(Tutorial& tutorial, GameObject& gameScreen) {
    for (const char* name : {Tutorial::kTipHint, Tutorial::kTipFullWord, Tutorial::kTipShuffle})
        if (GameObject* button = FindNamed(gameScreen, name)) tutorial.boosters.emplace_back(name, &button->rect());
}
