#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/Json.h"

// The shipped content read as text: every game event that names a sound has one, and a player
// can tell the events apart by ear.

namespace fs = std::filesystem;

namespace {

struct Use {
    std::string field;  // the member that names the clip
    std::string file;   // content-relative path of the file it is in
};

// Every string value that names a sound or a tune, with where it was named.
struct Sounds {
    std::map<std::string, std::vector<Use>> byClip;
    std::set<std::string> files;  // "sounds/x" for every sound effect shipped

    Sounds() {
        const fs::path root = fs::path(WIGHTMOOR_SOURCE_DIR) / "content";
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            const std::string rel = entry.path().lexically_relative(root).generic_string();
            if (rel.rfind("sounds/", 0) == 0) files.insert(rel.substr(0, rel.size() - 5));
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            engine::json::ParseError error;
            auto doc = engine::json::Parse(text, &error);
            EXPECT_TRUE(doc.has_value()) << rel << ": " << error.ToString();
            if (doc) Walk(*doc, "", rel);
        }
    }

    void Walk(const engine::json::Value& v, const std::string& field, const std::string& file) {
        if (v.isString()) {
            const std::string& s = v.asString();
            if (s.rfind("sounds/", 0) == 0 || s.rfind("music/", 0) == 0) byClip[s].push_back({field, file});
        } else if (v.isArray()) {
            for (const auto& e : v.asArray()) Walk(e, field, file);
        } else if (v.isObject()) {
            for (const auto& [key, member] : v.asObject()) Walk(member, key, file);
        }
    }

    std::set<std::string> ClipsOf(const std::string& field, const std::string& filePrefix = "") const {
        std::set<std::string> out;
        for (const auto& [clip, uses] : byClip)
            for (const Use& u : uses)
                if (u.field == field && u.file.rfind(filePrefix, 0) == 0) out.insert(clip);
        return out;
    }
};

const Sounds& Shipped() {
    static const Sounds s;
    return s;
}

// The sound fields of events that happen one way only: each event has its own clip, which no
// other field (another event, a button's click, an effect's sound) names.
const char* const kEventFields[] = {
    "LevelUpSFX",          "CircleRankUpSFX",      "SummonCircleSFX", "CircleSoldSFX",
    "EnterEditModeClickSFX", "ExitEditModeClickSFX", "SummonCompleteSFX", "VictorySFX",
    "DefeatSFX",           "UpgradeSuccess",       "RewardSound",     "EndgameUnlockPopupAudio",
    "RerollSFX",           "DeathSound",           "SFX_Selection",   "DeathSFX",
    "SFX_Activate",        "SoundToPlay",
};

}  // namespace

TEST(EventSounds, EveryEventNamesItsOwnSound) {
    const Sounds& s = Shipped();
    std::set<std::string> events(std::begin(kEventFields), std::end(kEventFields));
    for (const char* field : kEventFields) {
        EXPECT_FALSE(s.ClipsOf(field).empty()) << field << " names no sound anywhere";
    }
    for (const auto& [clip, uses] : s.byClip) {
        std::set<std::string> fields;
        for (const Use& u : uses) fields.insert(u.field);
        for (const Use& u : uses) {
            if (!events.count(u.field)) continue;
            for (const std::string& other : fields) {
                EXPECT_EQ(other, u.field) << clip << " sounds for " << u.field << " (" << u.file << ") and also for "
                                          << other << ": the two events sound alike";
            }
        }
    }
}

TEST(EventSounds, MinionsAndTheLivingFallWithDifferentSounds) {
    const Sounds& s = Shipped();
    const std::set<std::string> minions = s.ClipsOf("DeathSFX", "units/player/");
    const std::set<std::string> living = s.ClipsOf("DeathSFX", "units/enemy/");
    ASSERT_FALSE(minions.empty());
    ASSERT_FALSE(living.empty());
    for (const std::string& clip : minions) EXPECT_FALSE(living.count(clip)) << clip << " is a death sound of both sides";
}

TEST(EventSounds, EveryNamedSoundExistsAndEverySoundIsNamed) {
    const Sounds& s = Shipped();
    for (const auto& [clip, uses] : s.byClip) {
        if (clip.rfind("sounds/", 0) != 0) continue;
        EXPECT_TRUE(s.files.count(clip)) << uses.front().file << " names " << clip << ", which is not shipped";
    }
    for (const std::string& file : s.files) EXPECT_TRUE(s.byClip.count(file)) << file << " is never played";
}
