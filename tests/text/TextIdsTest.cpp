#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Resources.h"
#include "support/EngineGlobals.h"
#include "text/TextTable.h"
#include "support/BuildPaths.h"

namespace {

namespace fs = std::filesystem;

// Every text identifier the game's code names is in the English table, and every English text is
// named somewhere: a mistyped identifier would show as itself, and a text left over would be
// translated for nothing. An identifier is a quoted literal that starts with one of the table's
// groups ("menu.", "win.", ...).
TEST(TextIdsTest, TheCodeAndTheEnglishTableNameTheSameTexts) {
    const fs::path root = fs::path(VELMORA_SOURCE_ASSETS).parent_path();
    std::ifstream tableFile(root / "assets/text/en.json");
    std::stringstream tableText;
    tableText << tableFile.rdbuf();
    const auto en = TextTable::Parse(tableText.str(), "text/en");
    ASSERT_TRUE(en);
    std::set<std::string> groups;
    for (const auto& [id, text] : en->entries()) groups.insert(id.substr(0, id.find('.')));
    groups.insert("achievement");  // the achievements' translations, named by kind at run time

    std::set<std::string> named;
    const std::regex literal(R"re("([a-z]+)\.([A-Za-z.]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (auto it = std::sregex_iterator(source.begin(), source.end(), literal); it != std::sregex_iterator(); ++it) {
            if (!groups.contains((*it)[1].str())) continue;
            const std::string id = (*it)[1].str() + "." + (*it)[2].str();
            named.insert(id);
            EXPECT_NE(en->Find(id), nullptr) << entry.path().filename().string() << " names " << id;
        }
    }
    for (const auto& [id, text] : en->entries()) EXPECT_TRUE(named.contains(id)) << id << " is named nowhere";
}

}  // namespace
