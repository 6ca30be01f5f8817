/*
 * Keeps one day number in the preferences store; nothing stored reads as 0.
 */
#include "save/DailyPassSave.h"

int DailyPassSave::PaidDay() { return engine::Prefs::GetInt(kKey, 0); }
void DailyPassSave::SetPaidDay(int day) { engine::Prefs::SetInt(kKey, day); }
