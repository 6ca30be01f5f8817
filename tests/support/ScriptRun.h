/*
 * Parses player script text, steps it to its end on the given scene and returns its status with
 * the text from both of its streams.
 */
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/HeadlessRunner.h"
#include "engine/scene/Scene.h"
#include "tools/PlayerScript.h"

struct ScriptResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a player script on a scene in this process, one headless frame between steps.
inline ScriptResult RunScript(engine::Scene& scene, engine::HeadlessRunner& runner, const std::string& text) {
    ScriptResult r;
    std::vector<PlayerScript::Line> lines;
    if (!PlayerScript::Parse(text, lines, &r.err)) {
        // Text that does not parse gives status 1 with the reason in err, and no step runs.
        r.status = 1;
        return r;
    }
    std::ostringstream out, err;
    PlayerScript script(scene, std::move(lines), out, err);
    while (script.Step()) runner.RunFrames(1);
    r.status = script.status();
    r.out = out.str();
    r.err = err.str();
    return r;
}
