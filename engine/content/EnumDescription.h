#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The names of an enumeration's values, so content can write them by name. A flag set is an
// enumeration whose values are bits; content writes it as a list of names (or "None").
//
// Describe an enumeration once, beside it, in its own namespace:
//
//   enum class DamageTypes { Normal = 0, True = 1, Reflect = 2 };
//   WIGHTMOOR_ENUM(DamageTypes, Normal, True, Reflect)
//
//   enum class MinionTags { None = 0, Melee = 1, Range = 2, Undead = 4 };
//   WIGHTMOOR_FLAGS(MinionTags, None, Melee, Range, Undead)
//
// The macros define `DescribeEnum(E)`, which the reflection finds by argument-dependent lookup;
// an enumeration nested in a class is described after the class, at namespace scope
// (`WIGHTMOOR_ENUM(Unit::UnitState, Idle, Walking)`).
class EnumDescription {
public:
    struct Entry {
        std::string name;
        int64_t value;
    };

    EnumDescription(std::string name, bool flags, std::vector<Entry> entries);

    const std::string& name() const { return name_; }
    bool isFlags() const { return flags_; }
    const std::vector<Entry>& entries() const { return entries_; }

    std::optional<int64_t> Find(std::string_view name) const;
    // The name of a value, or nullptr.
    const char* NameOf(int64_t value) const;
    // "Normal, True, Reflect" (for messages).
    std::string NameList() const;

    // For the macros: names come from the stringised list "A, B, C".
    template <class E, size_t N>
    static EnumDescription Make(std::string_view typeName, std::string_view names,
                                const std::array<E, N>& values, bool flags);

private:
    static std::vector<std::string> SplitNames(std::string_view names);
    std::string name_;
    bool flags_;
    std::vector<Entry> entries_;
};

template <class E, size_t N>
EnumDescription EnumDescription::Make(std::string_view typeName, std::string_view names,
                                      const std::array<E, N>& values, bool flags) {
    std::vector<std::string> split = SplitNames(names);
    std::vector<Entry> entries;
    for (size_t i = 0; i < N && i < split.size(); ++i) {
        entries.push_back({split[i], static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(values[i]))});
    }
    size_t colon = typeName.rfind("::");
    if (colon != std::string_view::npos) typeName = typeName.substr(colon + 2);
    return EnumDescription(std::string(typeName), flags, std::move(entries));
}

}  // namespace engine

#define WIGHTMOOR_DESCRIBE_ENUM_(E, flags, ...)                                                  \
    [[maybe_unused]] inline const ::engine::EnumDescription& DescribeEnum(E) {                   \
        static const ::engine::EnumDescription description = ::engine::EnumDescription::Make(   \
            #E, #__VA_ARGS__,                                                                    \
            [] {                                                                                 \
                using enum E;                                                                    \
                return std::to_array<E>({__VA_ARGS__});                                          \
            }(),                                                                                 \
            flags);                                                                              \
        return description;                                                                      \
    }

// Describes an enumeration by the names of its values (see EnumDescription).
#define WIGHTMOOR_ENUM(E, ...) WIGHTMOOR_DESCRIBE_ENUM_(E, false, __VA_ARGS__)
// Describes a flag set: an enumeration whose values are bits (see EnumDescription).
#define WIGHTMOOR_FLAGS(E, ...) WIGHTMOOR_DESCRIBE_ENUM_(E, true, __VA_ARGS__)
