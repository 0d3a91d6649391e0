// A component: a behaviour whose fields a designer sets in content.
//
// The class keeps its designer fields public under the data's own names, its run-time state
// in Transient members (a clone starts with its own), says once in Describe which fields
// content may set (and the values they may take) and which methods a button may call, and is
// registered once at start-up.
// From then on any template or scene can hold it: content/component/templates/lantern.json
// holds one, and this program clones that template twice and lets the lanterns flicker.

#include <cmath>
#include <cstdio>

#include "engine/ContentTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "examples/ExampleContent.h"

namespace example {

// Anything that burns its fuel. Abstract: content may not add one, but a derived type takes in
// its fields with t.Base<Lamp>().
class Lamp : public engine::Behaviour {
public:
    float Fuel = 60.0f;  // seconds of light

    virtual void Snuff() = 0;

    static void Describe(engine::TypeBuilder<Lamp>& t) {
        t.Field("Fuel", &Lamp::Fuel).Range(engine::ranges::kSeconds).Method("Snuff", &Lamp::Snuff);
    }
};

// A lantern whose flame brightens and dims between two levels while it has fuel.
class Lantern : public Lamp {
public:
    float MinGlow = 0.2f;
    float MaxGlow = 1.0f;
    float Pace = 1.0f;  // flickers per second
    engine::Color Tint = engine::Color::white();
    engine::Ref<engine::SpriteRenderer> Flame;  // an object of the same template, by path

    float glow() const { return *glow_; }
    bool lit() const { return *lit_; }

    void OnEnable() override { *lit_ = Fuel > 0.0f; }
    void Update() override {
        if (!*lit_) return;
        *burnt_ += world().time().deltaTime;
        if (*burnt_ >= Fuel) {
            Snuff();
            return;
        }
        const float wave = 0.5f + 0.5f * std::sin(*burnt_ * Pace * 6.2831853f);
        *glow_ = MinGlow + (MaxGlow - MinGlow) * wave;
        if (engine::SpriteRenderer* flame = Flame.get()) {
            flame->color = engine::Color(Tint.r, Tint.g, Tint.b, *glow_);
        }
    }
    void Snuff() override {
        *lit_ = false;
        *glow_ = 0.0f;
        if (engine::SpriteRenderer* flame = Flame.get()) flame->color.a = 0.0f;
    }

    static void Describe(engine::TypeBuilder<Lantern>& t) {
        t.Base<Lamp>()
            .Field("MinGlow", &Lantern::MinGlow)
            .Range(engine::ranges::kFraction)  // the values content may give; others are reported
            .Field("MaxGlow", &Lantern::MaxGlow)
            .Range(engine::ranges::kFraction)
            .Field("Pace", &Lantern::Pace)
            .Range(0, 20)
            .Field("Tint", &Lantern::Tint)
            .Field("Flame", &Lantern::Flame);
    }

private:
    engine::Transient<float> glow_;
    engine::Transient<float> burnt_;
    engine::Transient<bool> lit_;
};

}  // namespace example

int main() {
    using example::Expect;
    using example::Lantern;

    // Once at start-up: the engine's types (the SpriteRenderer the template holds), then ours.
    engine::TypeRegistry types;
    engine::RegisterContentTypes(types);
    types.Register<example::Lamp>();
    types.Register<Lantern>();
    engine::AssetDatabase db(types);
    if (!example::LoadExampleContent(db, "component")) return 1;

    // `const Lantern*` names the template by id, as a field of another asset would.
    const Lantern* prototype = db.FindTemplate<Lantern>("templates/lantern");
    if (!Expect(prototype != nullptr, "the lantern template holds a Lantern")) return 1;

    engine::World world;
    Lantern* a = engine::Instantiate(world.scene(), prototype, {-1, 0, 0}, engine::Quaternion::identity());
    Lantern* b = engine::Instantiate(world.scene(), prototype, {1, 0, 0}, engine::Quaternion::identity());
    world.RunFrames(30);  // half a second
    std::printf("lantern a: glow %.2f (%.2f..%.2f), fuel %.0f s\n", a->glow(), a->MinGlow, a->MaxGlow, a->Fuel);

    bool ok = Expect(a->glow() >= a->MinGlow && a->glow() <= a->MaxGlow, "the glow stays between its levels");
    // Each clone's path points into its own tree, never at the prototype's or the other's.
    ok &= Expect(a->Flame->gameObject()->transform()->parent() == a->transform(), "a's flame is a's child");
    ok &= Expect(b->Flame.get() != a->Flame.get(), "b has a flame of its own");
    ok &= Expect(a->Flame->color.a == a->glow(), "the flame shows the glow");

    // What a button's bound call does: by the method's described name.
    types.Find("Lantern")->FindMethod("Snuff")->invoke(a, {});
    world.RunFrames(1);
    std::printf("lantern a snuffed: lit %s; lantern b: lit %s\n", a->lit() ? "yes" : "no", b->lit() ? "yes" : "no");
    ok &= Expect(!a->lit() && b->lit(), "only the snuffed lantern goes out");
    return ok ? 0 : 1;
}
