#include "ui/PopupManager.h"

namespace PopUpFrameWork {

PopupManager* PopupManager::instance = nullptr;

void PopupManager::Show(const std::string& id, const void*, std::function<void(bool, const void*)>) { lastShownId = id; }

}  // namespace PopUpFrameWork
