// A scene: the objects a game starts with, written in content and cloned whole into a world.
//
// content/scene/scenes/belfry.json holds a camera, a bell (a behaviour of this program with an
// AudioSource) and an interface: a canvas with a button and a toggle whose events call the
// bell's methods (bound calls, checked as the scene loads). settings.json names the layers and
// the fixed step, which the world takes. The program starts the scene, clicks the button
// through the input the way a player's mouse would, flips the toggle, and reads the bell.

#include <cstdio>

#include "engine/ContentTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "examples/ExampleContent.h"

namespace example {

// A bell that rings its sound unless it is muted; what the interface's calls reach.
class Bell : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> Sound;  // another object of the scene, by path

    int rings() const { return rings_; }
    bool muted() const { return muted_; }

    void Ring() {
        if (muted_) return;
        ++rings_;
        if (engine::AudioSource* s = Sound.get()) s->Play();
    }
    void SetMuted(bool muted) { muted_ = muted; }

    static void Describe(engine::TypeBuilder<Bell>& t) {
        t.Field("Sound", &Bell::Sound).Method("Ring", &Bell::Ring).Method("SetMuted", &Bell::SetMuted);
    }

private:
    int rings_ = 0;
    bool muted_ = false;
};

}  // namespace example

int main() {
    using example::Expect;

    engine::TypeRegistry types;
    engine::RegisterContentTypes(types);
    types.Register<example::Bell>();
    engine::AssetDatabase db(types);
    if (!example::LoadExampleContent(db, "scene")) return 1;

    engine::World world;
    db.settings().ApplyTo(world);  // the layer names and the fixed step
    engine::Input& input = world.GetSystem<engine::Input>();
    world.GetSystem<engine::ui::UISystem>();
    world.GetSystem<engine::RenderSystem>().SetScreenSize(540, 1080);  // headless: a phone held upright
    db.InstantiateScene("scenes/belfry", world.scene());
    world.Frame(1.0 / 60.0);  // the interface lays itself out

    auto* bell = world.scene().FindObjectOfType<example::Bell>();
    engine::GameObject* button = world.scene().Find("Canvas/Ring");
    if (!Expect(bell != nullptr && button != nullptr, "the scene has its bell and its button")) return 1;

    // A click in the middle of the button, in screen pixels (bottom-left origin).
    const engine::Vector2 at = button->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    input.QueueMouseButton(0, true, at);
    world.Frame(1.0 / 60.0);
    input.QueueMouseButton(0, false, at);
    world.Frame(1.0 / 60.0);
    std::printf("clicked at (%.0f, %.0f): %d ring(s), sound playing %s\n", at.x, at.y, bell->rings(),
                bell->Sound->isPlaying() ? "yes" : "no");
    bool ok = Expect(bell->rings() == 1, "the button's bound call rang the bell");
    ok &= Expect(bell->Sound->isPlaying(), "the bell's path reached its sound");

    // The toggle passes its new value to the bound SetMuted.
    world.scene().Find("Canvas/Mute")->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
    bell->Ring();
    std::printf("muted: %s, still %d ring(s); fixed step %.3f s\n", bell->muted() ? "yes" : "no", bell->rings(),
                world.time().fixedDeltaTime);
    ok &= Expect(bell->muted() && bell->rings() == 1, "the toggle muted the bell");
    ok &= Expect(world.layers().LayerToName(9) == "Bells", "the settings named layer 9");
    return ok ? 0 : 1;
}
