#pragma once
#include <string>

#include "ui/SingletonComponent.h"

namespace ScreenObjFrameWork {

// Full-screen views by id with a back stack. Transitions and the back stack come with the screens work;
// for now it records which screen was asked for.
class ScreenObjManager : public SingletonComponent<ScreenObjManager> {
public:
    ENGINE_COMPONENT(ScreenObjManager)
    void Show(const std::string& id);
    const std::string& CurrentScreenId() const { return currentScreenId; }

    std::string currentScreenId;
};

}  // namespace ScreenObjFrameWork
