/*
 * Turns the layer template's JSON into tiles and checks that their links are consistent. Parse
 * first reads all the tiles and only then checks the neighbours, because a link may point to a
 * tile further on. Get loads the text, parses it and caches the result by resources root.
 */
#include "levels/LayerTemplateData.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

std::optional<LayerTemplateData> LayerTemplateData::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<LayerTemplateData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    LayerTemplateData out;
    // The shared reader bounds depth and size and refuses numbers past the int range, so no float
    // conversion below can overflow.
    std::optional<engine::OrderedJson> parsed = engine::ParseJson(text, error);
    if (!parsed) return std::nullopt;
    try {
        // at() throws on a missing key or element and get() on a wrong type, so one catch turns
        // all of these into the failure result.
        const engine::OrderedJson& j = *parsed;
        const auto& ts = j.at("tileSize");
        out.tileSize = {ts.at(0).get<float>(), ts.at(1).get<float>()};
        const auto& ls = j.at("layerSize");
        out.layerSize = {ls.at(0).get<float>(), ls.at(1).get<float>()};
        for (const auto& t : j.at("tiles")) {
            Tile tile;
            tile.index = t.at("index").get<int>();
            tile.x = t.at("x").get<int>();
            tile.y = t.at("y").get<int>();
            tile.position = {t.at("position").at(0).get<float>(), t.at("position").at(1).get<float>()};
            tile.neighbours = t.at("neighbours").get<std::vector<int>>();
            out.tiles.push_back(std::move(tile));
        }
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    const int n = static_cast<int>(out.tiles.size());
    for (int i = 0; i < n; ++i) {
        const Tile& t = out.tiles[i];
        // A tile's index must equal its place, because neighbour numbers are used directly as
        // subscripts into tiles.
        if (t.index != i) return fail("tile " + std::to_string(t.index) + " stands at place " + std::to_string(i));
        for (int nb : t.neighbours) {
            // The range is checked before the subscript below. A tile listing itself is refused
            // too.
            if (nb < 0 || nb >= n || nb == i) return fail("tile " + std::to_string(i) + " has a bad neighbour");
            const auto& back = out.tiles[nb].neighbours;
            if (std::find(back.begin(), back.end(), i) == back.end())
                return fail("tiles " + std::to_string(i) + " and " + std::to_string(nb) + " are not mutual neighbours");
        }
    }
    return out;
}

const LayerTemplateData& LayerTemplateData::Get() {
    // Tests switch the resources root; keep one decoded template per root.
    static std::map<std::filesystem::path, LayerTemplateData> cache;
    const auto& root = engine::Resources::Root();
    if (auto it = cache.find(root); it != cache.end()) return it->second;
    std::string error;
    auto parsed = Parse(engine::Resources::LoadText(kResource), &error);
    if (!parsed) {
        engine::Log::Error("[LayerTemplateData] " + std::string(kResource) + ": " + error);
        // The empty template is cached as well, so a broken file is parsed and logged once per
        // root, not on every call.
        parsed = LayerTemplateData{};
    }
    // Later insertions leave std::map elements where they are, so references handed out earlier
    // stay valid.
    return cache.emplace(root, std::move(*parsed)).first->second;
}
