/*
 * Shows or hides one hint letter by switching completedObj; no separate flag is kept, so Show
 * reads the answer back from that object.
 */
#include "hints/WordHintTile.h"

#include "ui/UIAnimation.h"

void WordHintTile::SetUp(const std::string& letter, bool visible) {
    VisibleWord(visible);
    if (hintText) hintText->text = letter;
}

void WordHintTile::ShowHintWord() {
    VisibleWord(true);
    if (rectText) StartRoutine(UIAnimation::ScaleAnimation(rectText, 1.35f));
}

void WordHintTile::VisibleWord(bool visible) {
    if (completedObj) completedObj->SetActive(visible);
}

bool WordHintTile::Show() const { return completedObj && completedObj->activeSelf(); }
