/*
 * Reads the project settings from JSON and hands them to a world. Read starts from the defaults
 * and takes the layers before the ignored pairs, because pairs name their layers. A problem is
 * reported to ctx and skips the value at fault, while the rest is still read.
 */
#include "engine/content/ProjectSettings.h"

#include "engine/content/JsonPath.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Gives 0 to 31, or -1 for anything else. "31" makes 3 * 10 + 1 = 31, while "32" is too high and
// "08" is refused, so a layer has one spelling. Two characters at most also keep n from
// overflowing.
int ParseLayerNumber(std::string_view key) {
    if (key.empty() || key.size() > 2) return -1;
    int n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    if (key.size() == 2 && key[0] == '0') return -1;
    return n <= 31 ? n : -1;
}

void ReadLayers(const json::Value& v, const std::string& path, ReadContext& ctx, Layers& layers) {
    if (!ctx.CheckObject(v, path)) return;
    // The list replaces the default names as a whole: a file that names only 0 and 8 leaves the
    // other 30 blank. This comes after the object check, so a value of the wrong type keeps the
    // defaults.
    for (int i = 0; i < 32; ++i) layers.SetName(i, "");
    for (const json::Member& m : v.asObject()) {
        std::string p = JsonPathKey(path, m.first);
        int layer = ParseLayerNumber(m.first);
        if (layer < 0) {
            ctx.Error(m.second, p, "layer numbers go from 0 to 31, found " + Quoted(m.first));
            continue;
        }
        if (!m.second.isString()) {
            ctx.Error(m.second, p, ExpectedFound("a layer name", m.second));
            continue;
        }
        const std::string& name = m.second.asString();
        if (name.empty()) {
            ctx.Error(m.second, p, "a layer name cannot be empty");
            continue;
        }
        int other = layers.NameToLayer(name);
        // A name must belong to one layer, since the ignored pairs look layers up by name.
        if (other >= 0 && other != layer) {
            ctx.Error(m.second, p, "layer name " + Quoted(name) + " is already layer " + std::to_string(other));
            continue;
        }
        layers.SetName(layer, name);
    }
}

void ReadIgnoredPairs(const json::Value& v, const std::string& path, ReadContext& ctx, Layers& layers) {
    if (!v.isArray()) return ctx.Error(v, path, ExpectedFound("an array of layer pairs", v));
    const json::Array& pairs = v.asArray();
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::string p = JsonPathIndex(path, i);
        const json::Value& pair = pairs[i];
        if (!pair.isArray() || pair.size() != 2) {
            ctx.Error(pair, p, "expected a pair of layer names [\"A\", \"B\"]");
            continue;
        }
        // -1 marks a name that did not resolve. Both names are checked before the pair is used, so
        // two bad names give two problems.
        int ab[2] = {-1, -1};
        for (size_t k = 0; k < 2; ++k) {
            const json::Value& name = pair.asArray()[k];
            std::string np = JsonPathIndex(p, k);
            if (!name.isString()) {
                ctx.Error(name, np, ExpectedFound("a layer name", name));
            } else if ((ab[k] = layers.NameToLayer(name.asString())) < 0) {
                ctx.Error(name, np, "unknown layer " + Quoted(name.asString()));
            }
        }
        if (ab[0] >= 0 && ab[1] >= 0) layers.SetCollides(ab[0], ab[1], false);
    }
}
}  // namespace

void ProjectSettings::ApplyTo(World& world) const {
    // Replaces the world's names and collision matrix together. These are copies, so later changes
    // to the settings need another ApplyTo.
    world.layers() = layers;
    world.time().fixedDeltaTime = fixedTimestep;
}

ProjectSettings ProjectSettings::Read(const json::Value& root, ReadContext& ctx) {
    ProjectSettings s;
    if (!ctx.CheckMembers(root, "$", {"type", "layers", "ignoreCollisions", "fixedTimestep"})) return s;
    if (const json::Value* layers = root.Find("layers")) ReadLayers(*layers, "$.layers", ctx, s.layers);
    if (const json::Value* pairs = root.Find("ignoreCollisions")) {
        ReadIgnoredPairs(*pairs, "$.ignoreCollisions", ctx, s.layers);
    }
    if (const json::Value* step = root.Find("fixedTimestep")) {
        if (!step->isNumber()) {
            ctx.Error(*step, "$.fixedTimestep", ExpectedFound("a number", *step));
        } else if (!(step->asNumber() >= 0.001 && step->asNumber() <= 1.0)) {
            // Both ends are allowed, and 0 is refused. The test is negated so that a NaN, which
            // fails every comparison, would land here too.
            ctx.Error(*step, "$.fixedTimestep", "the fixed step goes from 0.001 to 1 second, found " +
                                                    json::Write(*step, {.pretty = false}));
        } else {
            s.fixedTimestep = step->asFloat();
        }
    }
    return s;
}

}  // namespace engine
