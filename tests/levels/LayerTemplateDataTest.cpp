/*
 * Feeds LayerTemplateData::Parse small JSON templates and checks both the refusal and the reason
 * it reports. One test covers the template's own rule that neighbour links go both ways, the other
 * the limits of the JSON reader beneath it. Reasons are matched by fragment, so rewording a
 * message can fail these tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"
#include "levels/LayerTemplateData.h"

namespace {

TEST(LayerTemplateData, RejectsBrokenNeighbourLinks) {
    // Tile 0 lists tile 1 as a neighbour, but tile 1 lists none, so the link runs one way only.
    const char* oneWay = R"({"tileSize":[1,1],"layerSize":[1,1],"tiles":[
        {"index":0,"x":0,"y":0,"position":[0,0],"neighbours":[1]},
        {"index":1,"x":0,"y":1,"position":[0,-1],"neighbours":[]}]})";
    std::string error;
    EXPECT_FALSE(LayerTemplateData::Parse(oneWay, &error));
    EXPECT_NE(error.find("mutual"), std::string::npos);
    EXPECT_FALSE(LayerTemplateData::Parse("{\"tiles\":5}", &error));
}

// Hostile text is refused by the shared reader with its own reason, before any value is decoded:
// a position past the float range would otherwise convert with undefined behaviour.
TEST(LayerTemplateData, RefusesInputOutsideTheReaderLimits) {
    // Builds a template valid except for the two JSON fragments passed in, so a refusal can only
    // come from them.
    auto withTile = [](const std::string& position, const std::string& neighbours) {
        return std::string(R"({"tileSize":[1,1],"layerSize":[1,1],"tiles":[{"index":0,"x":0,"y":0,"position":)")
            .append(position)
            .append(R"(,"neighbours":)")
            .append(neighbours)
            .append("}]}");
    };
    const std::string deep = std::string(R"({"tileSize":)").append(100000, '[').append(100000, ']').append("}");
    // 1e39 lies past the largest float, about 3.4e38, yet is reported under the integer range.
    // 4294967296 is 2^32, one more than 32 bits can hold. The blank text exceeds the size limit by
    // a single byte.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {deep, "nested deeper"},
        {withTile("[1e39,0]", "[]"), "outside the integer range"},
        {withTile("[0,-1e300]", "[]"), "outside the integer range"},
        {withTile("[0,0]", "[4294967296]"), "outside the integer range"},
        {std::string(engine::JsonLimits::kMaxBytes + 1, ' '), "larger than"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LayerTemplateData::Parse(c.text, &error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // Fractions and negative coordinates must still pass, which shows that the range check does
    // not demand whole numbers.
    EXPECT_TRUE(LayerTemplateData::Parse(withTile("[12.5,-3]", "[]"), &error)) << error;
}

}  // namespace
