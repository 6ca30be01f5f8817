#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "support/BuildPaths.h"

struct ProgramResult {
    int status = -1;  // the exit status; -1 when it could not be started or ended by a signal
    std::string out;
    std::string err;
};

// The game to run: VELMORA_BINARY from the environment when set (another build of it, such as the web
// build's Node wrapper), else the one built beside these tests.
inline const char* VelmoraBinary() {
    const char* other = std::getenv("VELMORA_BINARY");
    return other && *other ? other : VELMORA_BINARY;
}

// Runs the built game with `args` through the shell, with no display so that nothing opens a window
// and no locale so that its texts are English (`environment`, "NAME=VALUE ...", sets what it names).
// Standard output is captured; standard error goes to `workdir`/stderr.txt (a pipe for each would need
// polling) and is read back from there.
inline ProgramResult RunVelmora(const std::string& args, const std::filesystem::path& workdir,
                                const std::string& environment = "") {
    const std::filesystem::path errFile = workdir / "stderr.txt";
    const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES -u LANG ")
                                .append(environment.empty() ? "" : environment + " ")
                                .append(VelmoraBinary())
                                .append(" ")
                                .append(args)
                                .append(" 2>")
                                .append(errFile.string());
    ProgramResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

// Runs the player script `text`, written to `workdir`/journey.txt, with `args` before its --script.
inline ProgramResult RunVelmoraScript(const std::string& text, const std::string& args,
                                      const std::filesystem::path& workdir, const std::string& environment = "") {
    const std::filesystem::path file = workdir / "journey.txt";
    std::ofstream(file) << text;
    return RunVelmora(std::string(args).append(" --script ").append(file.string()), workdir, environment);
}
