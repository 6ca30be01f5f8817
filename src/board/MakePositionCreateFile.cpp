/*
 * Both methods have empty bodies, so calling them has no effect.
 */
#include "board/MakePositionCreateFile.h"

void MakePositionCreateFile::CreateFileJson() {}

void MakePositionCreateFile::CreateGameLevelJson(const std::string&, const std::string&) {}
