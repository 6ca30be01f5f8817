#include "game/ShowWordSelected.h"

void ShowWordSelected::SetUp() {}

void ShowWordSelected::ShowWord(const std::string&) {}
