#pragma once
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/Report.h"
#include "engine/core/Json.h"

namespace config {

// The settings of one record: for each, its key in the file, its default and, for numbers, the least
// and the greatest value accepted. A value of the wrong type or outside its range is refused and
// reported; the setting keeps its default. A member the file leaves out keeps its default too.
template <class R>
class Table {
public:
    using Json = engine::OrderedJson;

    // Every setting at its default.
    void Reset(R& record) const {
        for (const Entry& e : entries_) e.reset(record);
    }

    // Every setting of `record` under its key, nested records and lists as objects and arrays: the
    // record as its file would spell it.
    Json Write(const R& record) const {
        Json out = Json::object();
        for (const Entry& e : entries_) out[e.key] = e.write(record);
        return out;
    }

    // Reads the members of `object` the table names onto `record`, which holds the defaults. False
    // when a required setting was refused: the record as a whole is then unusable.
    bool Read(const Json& object, R& record, const std::string& prefix, Report& report) const {
        bool usable = true;
        for (const Entry& e : entries_) {
            const auto it = object.find(e.key);
            if (it == object.end()) continue;
            if (!e.read(*it, record, prefix + e.key, report, e.required) && e.required) usable = false;
        }
        return usable;
    }

    // A number, or a fixed array or list of numbers, each of which must lie in lo … hi.
    template <class T, class N>
    Table& Number(std::string key, T R::*member, T def, N lo, N hi) {
        return Add(std::move(key), member, def, [lo, hi](const T& v, std::string& why) {
            if (InRange(v, lo, hi)) return true;
            why = std::string(std::is_arithmetic_v<T> ? " is outside " : " holds a value outside ") + Shown(lo) +
                  " … " + Shown(hi);
            return false;
        });
    }

    // A flag or a text, where any value of the type is accepted.
    template <class T>
    Table& Value(std::string key, T R::*member, T def) {
        return Add(std::move(key), member, std::move(def), [](const T&, std::string&) { return true; });
    }

    // A nested record with its own table; `adjust` changes the nested defaults for this place.
    template <class S>
    Table& Record(std::string key, S R::*member, const Table<S>& table,
                  std::function<void(std::type_identity_t<S>&)> adjust = {}) {
        Entry e;
        e.key = std::move(key);
        e.reset = [member, &table, adjust](R& r) {
            table.Reset(r.*member);
            if (adjust) adjust(r.*member);
        };
        e.write = [member, &table](const R& r) { return table.Write(r.*member); };
        e.read = [member, &table](const Json& j, R& r, const std::string& at, Report& report, bool required) {
            if (!j.is_object()) {
                report.Refuse(at, Excerpt(j) + " is not an object",
                              Outcome(required, "its members keep their defaults"));
                return false;
            }
            return table.Read(j, r.*member, at + ".", report);
        };
        entries_.push_back(std::move(e));
        return *this;
    }

    // A list of records, each read with `table` from its defaults; one with a required setting
    // refused, or that is not an object, is left out. `def` is the list a missing file leaves.
    template <class S>
    Table& List(std::string key, std::vector<S> R::*member, const Table<S>& table,
                std::type_identity_t<std::function<std::vector<S>()>> def = {}) {
        Entry e;
        e.key = std::move(key);
        e.reset = [member, def](R& r) { r.*member = def ? def() : std::vector<S>(); };
        e.write = [member, &table](const R& r) {
            Json list = Json::array();
            for (const S& item : r.*member) list.push_back(table.Write(item));
            return list;
        };
        e.read = [member, &table](const Json& j, R& r, const std::string& at, Report& report, bool required) {
            if (!j.is_array()) {
                report.Refuse(at, Excerpt(j) + " is not a list", Outcome(required, "the built-in list is kept"));
                return false;
            }
            std::vector<S> items;
            for (std::size_t i = 0; i < j.size(); ++i) {
                const std::string place = at + "[" + std::to_string(i) + "]";
                S item;
                table.Reset(item);
                if (!j[i].is_object())
                    report.Refuse(place, Excerpt(j[i]) + " is not an object", "it is left out");
                else if (table.Read(j[i], item, place + ".", report))
                    items.push_back(std::move(item));
            }
            r.*member = std::move(items);
            return true;
        };
        entries_.push_back(std::move(e));
        return *this;
    }

    // The setting just declared must be valid for its record to be used (a list leaves it out).
    Table& Required() {
        entries_.back().required = true;
        return *this;
    }

private:
    struct Entry {
        std::string key;
        bool required = false;
        std::function<void(R&)> reset;
        std::function<bool(const Json&, R&, const std::string&, Report&, bool)> read;
        std::function<Json(const R&)> write;
    };

    template <class T, class Check>
    Table& Add(std::string key, T R::*member, T def, Check check) {
        Entry e;
        e.key = std::move(key);
        e.reset = [member, def](R& r) { r.*member = def; };
        e.write = [member](const R& r) { return Json(r.*member); };
        e.read = [member, def, check](const Json& j, R& r, const std::string& at, Report& report, bool required) {
            const std::string kept = Outcome(required, "the default " + Shown(def) + " is kept");
            T value;
            try {
                value = j.template get<T>();
            } catch (const std::exception& ex) {
                report.Refuse(at, Excerpt(j) + " cannot be read (" + Reason(ex) + ")", kept);
                return false;
            }
            std::string why;
            if (!check(value, why)) {
                report.Refuse(at, Excerpt(j) + why, kept);
                return false;
            }
            r.*member = std::move(value);
            return true;
        };
        entries_.push_back(std::move(e));
        return *this;
    }

    template <class T, class N>
    static bool InRange(const T& v, N lo, N hi) {
        if constexpr (std::is_arithmetic_v<T>) {
            return v >= lo && v <= hi;  // false for NaN
        } else {
            for (const auto& x : v)
                if (!InRange(x, lo, hi)) return false;
            return true;
        }
    }

    template <class T>
    static std::string Shown(const T& v) {
        return engine::JsonDump(Json(v));
    }

    // The offending value as the file has it, cut short when long.
    static std::string Excerpt(const Json& j) {
        std::string s = engine::JsonDump(j);
        if (s.size() > 40) s = s.substr(0, 37) + "...";
        return s;
    }

    // The parser's message without its error number.
    static std::string Reason(const std::exception& ex) {
        std::string what = ex.what();
        if (what.rfind("[json.exception.", 0) == 0)
            if (const auto end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
        return what;
    }

    static std::string Outcome(bool required, std::string otherwise) {
        return required ? "its entry is left out" : std::move(otherwise);
    }

    std::vector<Entry> entries_;
};

}  // namespace config
