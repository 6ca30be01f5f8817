/*
 * Collects refusals in the order they are reported and joins the parts of one into a log line.
 */
#include "config/Report.h"

#include <utility>

namespace config {

void Report::Refuse(std::string key, std::string why, std::string outcome) {
    refusals_.push_back({std::move(key), std::move(why), std::move(outcome)});
}

std::string Report::Line(const Refusal& r) const { return file_ + ": " + r.key + " " + r.why + "; " + r.outcome + "."; }

}  // namespace config
