#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "support/JourneyFixture.h"
#include "support/BuildPaths.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using KeyboardJourneyTest = JourneyFixture;

// Tab and Enter alone take the menu into level 1; its first word is typed and found; Backspace takes
// a letter back; a letter no path can take shakes the banner and drops the selection; Escape leaves.
constexpr const char* kKeyboardJourney = R"(wait 0.5
key Tab
expect focus Settings
key Tab
expect focus FreeGold
key Tab
expect focus Play
key Enter
wait 2.5
expect screen game
expect text TextInfor0 "Level 1"
type pi
key Backspace
expect text SelectedWord "P"
type x
expect text SelectedWord "PX"
wait 0.6
type pig
wait 1.5
expect text HintPanel "%FOUND%"
key Escape
wait 0.5
expect screen menu
key Escape
)";

std::string Journey(const std::string& found) {
    std::string s = kKeyboardJourney;
    s.replace(s.find("%FOUND%"), 7, found);
    return s;
}

TEST_F(KeyboardJourneyTest, AFreshStoreIsPlayedWithTheKeyboardAlone) {
    // The first start's gift comes first: opened and taken with the keys too.
    const ProgramResult r = Script("wait 0.5\nkey Tab\nexpect focus Gift\nkey Enter\nwait 0.6\nkey Tab\nexpect focus Claim\n"
                            "key Enter\nwait 1\nexpect no-popup\n"
                            "key Tab\nkey Tab\nkey Tab\nkey Enter\nwait 2.5\ntype cow\nwait 1.5\n"
                            "expect text HintPanel \"C O W\"\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    engine::KeyValueStore store(Store());
    EXPECT_NE(store.GetString("LevelData_1").find(R"("word":"COW","hintShow":0,"wordHint":"Farm animal that says moo","completed":true)"),
              std::string::npos);
    EXPECT_FALSE(store.HasKey("Accessibility"));  // nothing chosen, nothing written
}

// A store written before: the word found by a drag stays found, and keyboard play carries on.
TEST_F(KeyboardJourneyTest, AnOldStoreCarriesOnWithTheKeyboard) {
    ASSERT_EQ(Script("wait 0.5\ntap Gift\nwait 0.6\ntap Claim\nwait 1\ntap Play\nwait 2.5\nspell COW\nwait 1.5\n"
                     "key back\nwait 0.5\nkey back\n")
                  .status,
              0);
    std::string profile;
    {
        engine::KeyValueStore store(Store());
        profile = store.GetString("Data");
    }
    const ProgramResult r = Script(Journey("C O W P I G"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("line 16: expect text SelectedWord \"PX\" ok"), std::string::npos) << r.out;
    engine::KeyValueStore store(Store());
    // The profile's members are those it had: the accessibility choices keep to their own key.
    const std::string now = store.GetString("Data");
    auto keys = [](const std::string& json) {
        std::vector<std::string> out;
        for (std::size_t i = json.find('"'); i != std::string::npos; i = json.find('"', json.find('"', i + 1) + 1)) {
            const std::size_t end = json.find('"', i + 1);
            if (end + 1 < json.size() && json[end + 1] == ':') out.push_back(json.substr(i + 1, end - i - 1));
        }
        return out;
    };
    EXPECT_EQ(keys(now), keys(profile));
}

// SIGTERM and SIGINT end a running game as the close button does: status 0 and the store closed
// (its journal folded back in). A hang guard only, not a timing: the program normally ends within
// a frame.
TEST_F(KeyboardJourneyTest, TerminationSignalsCloseTheStoreAndEndWithStatusZero) {
    struct Case {
        int signal;
        std::vector<std::string> args;
    };
    const std::string script = (dir / "long.txt").string();
    std::ofstream(script) << "wait 3600\n";
    const std::vector<Case> cases = {
        {SIGTERM, {"--headless", "--frames", "100000000"}},
        {SIGINT, {"--headless", "--script", script}},
        {SIGTERM, {"--headless", "--autoplay", "200"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        fs::remove_all(dir / "data");
        std::vector<std::string> args = {VELMORA_BINARY, "--data-dir", (dir / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, VELMORA_BINARY, &io, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&io);
        // Running once the store is open and the first profile written.
        for (int i = 0; i < 500 && !fs::exists(Store()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(::kill(pid, c.signal), 0);
        int status = 0;
        pid_t done = 0;
        for (int i = 0; i < 1000 && done == 0; ++i) {
            done = ::waitpid(pid, &status, WNOHANG);
            if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "still running 5 s after the signal";
        }
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_FALSE(fs::exists(dir / "data" / "velmora.sqlite-wal"));
    }
}

}  // namespace
