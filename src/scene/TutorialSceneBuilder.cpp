/*
 * Builds the tutorial's overlay in code and fills in the fields of the Tutorial component that
 * drives it. BuildTutorial has to come first, because the two link functions write into the
 * component it returns, adding objects that belong to other parts of the screen. The hand and the
 * tip both sit under one "Content" object, so switching that object off hides them together
 * without touching the active state of either.
 */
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

// Searches depth first and tests the root itself before its children. When several objects share a
// name, the first in child order wins; null means that nothing in the subtree has it.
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
    // What the tutorial shows, put away while the settings drawer lies over the screen.
    GameObject* content = root->CreateChild("Content");
    content->rect().Stretch();
    tutorial->content = content;

    // The hand takes no touch: the finger it shows the way to goes straight through to the board.
    GameObject* hand = content->CreateChild("TutorialHand");
    hand->rect().sizeDelta = {120, 150};
    auto* image = hand->AddComponent<engine::Image>();
    image->raycastTarget = false;
    tutorial->handSprite = SpriteManager::LoadArt("hand");
    tutorial->arrowSprite = SpriteManager::LoadArt("arrow");
    image->sprite = tutorial->handSprite;
    tutorial->hand = &hand->rect();
    tutorial->handImage = image;
    hand->SetActive(false);

    // The tip line takes no touch (what it lies over still gets it) but on its small skip button.
    GameObject* tip = content->CreateChild("TutorialTip");
    tip->rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    tip->rect().sizeDelta = {900, 164};
    tip->rect().anchoredPosition = {0, 370};
    Picture(*tip, "banner_word", false);
    // With centred pivots the text spans -426 to 294 across the 900 wide tip, and the skip button,
    // centred 78 in from the right edge, spans 306 to 438. Widening either one uses up the 12
    // units between them.
    GameObject* text = Centre(*tip, "Text", {720, 144}, {-66, 4});
    tutorial->tipText = WrappingLabel(*text, "", 42, ListScreenWidgets::kInk);
    GameObject* skip = Centre(*tip, "TutorialSkip", {132, 132}, {0, 0});
    skip->rect().SetAnchors({1, 0.5f}, {1, 0.5f});
    skip->rect().anchoredPosition = {-78, 0};
    Picture(*skip, "button_round", true);
    MakeButton(*skip, Call(tutorial, &Tutorial::OnEventSkip));
    Picture(*Centre(*skip, "Icon", {70, 70}, {0, 5}), "close");
    GameObject* pointer = Centre(*tip, "Pointer", {64, 52}, {0, -100});
    pointer->rect().localEulerAngles = {0, 0, -90};
    Picture(*pointer, "arrow");
    tutorial->tip = tip;
    tutorial->tipPointer = &pointer->rect();
    tip->SetActive(false);
    return tutorial;
}

void LinkTutorialBoosters(Tutorial& tutorial, GameObject& gameScreen) {
    // The tip names double as the names of the button objects. A name without an object is passed
    // over and gets no entry, and since entries are appended, a second call would list the same
    // buttons twice.
    for (const char* name : {Tutorial::kTipHint, Tutorial::kTipFullWord, Tutorial::kTipShuffle})
        if (GameObject* button = FindNamed(gameScreen, name)) tutorial.boosters.emplace_back(name, &button->rect());
}

void LinkTutorialHintPanel(Tutorial& tutorial, GameObject& hintPanel) { tutorial.hintPanel = &hintPanel.rect(); }
