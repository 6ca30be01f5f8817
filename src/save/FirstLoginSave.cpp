/*
 * Stores one flag as an integer: 0 until MarkOpened writes 1.
 */
#include "save/FirstLoginSave.h"

int FirstLoginSave::Load() { return engine::Prefs::GetInt(kKey, 0); }
void FirstLoginSave::MarkOpened() { engine::Prefs::SetInt(kKey, 1); }
