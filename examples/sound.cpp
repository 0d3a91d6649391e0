// A sound: a sound effect and a tune, both written in content and made here, nothing recorded.
//
// content/sound/sounds/toll.json is a sound effect (two layers: a bell's tone and a thud of
// noise); music/vigil.json is a short looping tune written as note patterns. The engine's audio
// module reads both kinds of file into AudioClips (engine::RegisterContentTypes brings it). The
// program plays the toll through an AudioSource on the world's mixer (the null backend: no
// sound card needed, but the voice runs its course in real time), renders the tune, and with a
// path on the command line writes the toll there as a WAV to listen to.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ContentTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "examples/ExampleContent.h"

namespace {

float Peak(const engine::AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.data()->frames) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace

int main(int argc, char** argv) {
    using example::Expect;

    engine::TypeRegistry types;
    engine::RegisterContentTypes(types);
    engine::AssetDatabase db(types);
    if (!example::LoadExampleContent(db, "sound")) return 1;

    // A clip field in content (`"clip": "sounds/toll"`) finds the same asset.
    const auto* toll = db.Get<engine::AudioClip>("sounds/toll");
    const auto* vigil = db.Get<engine::AudioClip>("music/vigil");
    if (!Expect(toll != nullptr && vigil != nullptr, "both clips load")) return 1;
    std::printf("sounds/toll: %.2f s, peak %.2f\n", toll->length(), Peak(*toll));

    engine::World world;
    auto* source = world.CreateGameObject("Belfry")->AddComponent<engine::AudioSource>();
    source->clip = toll;
    source->Play();
    bool ok = Expect(source->isPlaying(), "the source plays the toll");
    world.RunFor(toll->length() + 0.1);  // the voice ends on its own
    ok &= Expect(!source->isPlaying(), "the toll has rung out");

    // A tune renders the first time it is needed (the game does it on a worker).
    std::printf("music/vigil: %.2f s, loops from %.2f s, peak %.2f, loopable %s\n", vigil->length(),
                vigil->loopStartSeconds(), Peak(*vigil), vigil->loopable() ? "yes" : "no");
    ok &= Expect(vigil->loopable() && vigil->isRendered(), "the tune is rendered and loops");
    ok &= Expect(Peak(*toll) > 0.5f && Peak(*toll) <= 0.81f, "the toll peaks at its volume");

    if (argc > 1) {
        std::string why;
        if (!engine::WriteWavFile(argv[1], toll->data()->frames, toll->frequency(), &why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 1;
        }
        std::printf("wrote %s\n", argv[1]);
    }
    return ok ? 0 : 1;
}
