#include "ui/ScreenObjManager.h"

namespace ScreenObjFrameWork {

void ScreenObjManager::Show(const std::string& id) { currentScreenId = id; }

}  // namespace ScreenObjFrameWork
