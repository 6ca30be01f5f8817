#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/Report.h"
#include "engine/core/Json.h"

namespace config {

// The one reader of the settings files. A record type R names its file (`kPath`), whether a missing
// file is worth a log line (`kMissingIsError`) and its table (`Table()`); it may settle rules that
// span its members in `Settle(Report&)`. A missing or broken file leaves every default; a value the
// table refuses leaves that one default.
class Loader {
public:
    struct Outcome {
        bool found = false;     // the file exists
        bool readable = false;  // and is a JSON object within the reader's limits
        std::string error;      // why not, when it is not
        std::vector<Report::Refusal> refusals;
        std::vector<std::string> lines;  // each refusal as logged, naming the file and the key
    };

    // Reads the file; logs what it refuses unless `quiet`, where the caller reports from `outcome`.
    template <class R>
    static R Load(std::string_view path = R::kPath, Outcome* outcome = nullptr, bool quiet = false) {
        Outcome local;
        Outcome& out = outcome ? *outcome : local;
        out = {};
        R record;
        const std::optional<engine::OrderedJson> j = Open(path, R::kMissingIsError, quiet, out);
        if (j) ReadInto(*j, path, record, out);
        if (!quiet) LogRefusals(out);
        return record;
    }

    // The same reading, on text that stands for `file`; nothing logged.
    template <class R>
    static R Read(std::string_view text, std::string_view file, Outcome& out) {
        out = {};
        out.found = true;
        R record;
        if (const std::optional<engine::OrderedJson> j = Parse(text, file, out)) ReadInto(*j, file, record, out);
        return record;
    }

    // The same bounded reading for a file whose members are not declared in a table (a text table):
    // the object, or nullopt with `out` saying why; nothing logged.
    static std::optional<engine::OrderedJson> LoadObject(std::string_view path, Outcome& out) {
        out = {};
        return Open(path, false, true, out);
    }

private:
    template <class R>
    static void ReadInto(const engine::OrderedJson& j, std::string_view file, R& record, Outcome& out) {
        Report report(file);
        R::Table().Read(j, record, "", report);
        if constexpr (requires { record.Settle(report); }) record.Settle(report);
        out.refusals = report.refusals();
        for (const Report::Refusal& r : out.refusals) out.lines.push_back(report.Line(r));
    }

    static std::optional<engine::OrderedJson> Open(std::string_view path, bool missingIsError, bool quiet, Outcome& out);
    static std::optional<engine::OrderedJson> Parse(std::string_view text, std::string_view file, Outcome& out);
    static void LogRefusals(const Outcome& out);
};

}  // namespace config
