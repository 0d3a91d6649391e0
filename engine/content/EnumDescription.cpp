/*
 * Holds an enumeration's names and values as a list in the order described and searches it from
 * the front in both directions. SplitNames cuts the macros' stringised list into the names that
 * Make pairs with the values by position.
 */
#include "engine/content/EnumDescription.h"

namespace engine {

EnumDescription::EnumDescription(std::string name, bool flags, std::vector<Entry> entries)
    : name_(std::move(name)), flags_(flags), entries_(std::move(entries)) {}

std::optional<int64_t> EnumDescription::Find(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) return e.value;
    }
    return std::nullopt;
}

// When two names share a value, the first listed is returned. The pointer is into the entry, so it
// lasts only as long as this description.
const char* EnumDescription::NameOf(int64_t value) const {
    for (const Entry& e : entries_) {
        if (e.value == value) return e.name.c_str();
    }
    return nullptr;
}

std::string EnumDescription::NameList() const {
    std::string out;
    for (const Entry& e : entries_) {
        if (!out.empty()) out += ", ";
        out += e.name;
    }
    return out;
}

std::vector<std::string> EnumDescription::SplitNames(std::string_view names) {
    std::vector<std::string> out;
    std::string cur;
    auto flush = [&] {
        size_t b = cur.find_first_not_of(" \t\n");
        size_t e = cur.find_last_not_of(" \t\n");
        // A blank piece still becomes an empty name, so later names keep their positions.
        out.push_back(b == std::string::npos ? std::string() : cur.substr(b, e - b + 1));
        cur.clear();
    };
    for (char c : names) {
        if (c == ',') flush();
        else cur += c;
    }
    // No comma follows the last name, so it is added here.
    flush();
    return out;
}

}  // namespace engine
