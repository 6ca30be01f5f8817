#pragma once
#include "engine/scene/GameObject.h"

class Tutorial;

// The first-time tutorial's overlay under `canvas` (the hand and the tip line, neither shown until
// needed); the caller links it to the game controller, the board and the booster buttons.
Tutorial* BuildTutorial(engine::GameObject& canvas);
// Where the hand's tip line stands: over the hint panel, whose slots are empty while it shows.
void LinkTutorialHintPanel(Tutorial& tutorial, engine::GameObject& hintPanel);
// Points the tutorial's booster tips at the strip's buttons under `gameScreen`.
void LinkTutorialBoosters(Tutorial& tutorial, engine::GameObject& gameScreen);
