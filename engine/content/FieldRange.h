#pragma once

namespace engine {

// The values a number field of content may take, both ends included. A value outside it is a
// content problem ("must be between 0 and 10 (found 12)", with the file and the JSON path) and
// the field keeps its default, as with any broken value. A type gives its fields one where it
// describes them:
//   t.Field("Health", &SO_Unit::Health).Range(ranges::kAmount)
//    .Field("CritChance", &SO_Unit::CritChance).Range(0, 1);
struct FieldRange {
    double min = 0;
    double max = 0;
    bool Contains(double value) const { return value >= min && value <= max; }
};

// Ranges shared by the fields of many types, so every type holds its durations, distances,
// speeds and counts to the same sense. They are wide (a designer may go far), but bounded:
// memory and time never grow from a mistyped number.
namespace ranges {
inline constexpr FieldRange kFraction{0, 1};        // chances, shares, priorities, volumes
inline constexpr FieldRange kSeconds{0, 3600};      // durations, delays, intervals, lifetimes
inline constexpr FieldRange kDistance{0, 100};      // radii, reaches, sizes in world units (the field is 20 x 42)
inline constexpr FieldRange kSpeed{0, 100};         // world units per second
inline constexpr FieldRange kAmount{0, 10'000'000};  // health, damage, armour
inline constexpr FieldRange kCount{0, 1000};        // targets, hits, lives, repeats
}  // namespace ranges

}  // namespace engine
