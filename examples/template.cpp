// A template: an object tree in content that the game clones, named by a data asset.
//
// content/template/templates/candle.json is a candle (a Wick on the root, a Flame and a Smoke
// child, paths between them); templates/tall_candle.json extends it, overriding a field and a
// child's place and adding a child. The data asset candles/tall.json (an SO_Candle) names the
// template with `const Wick*` and carries a list of records and an enumeration. The program
// loads the folder, spawns what the data asset names and walks the clone.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ContentTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/DataAsset.h"
#include "engine/content/EnumDescription.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "examples/ExampleContent.h"

namespace example {

enum class Wax { Tallow = 0, Beeswax = 1, Bone = 2 };
WIGHTMOOR_ENUM(Wax, Tallow, Beeswax, Bone)  // in the enumeration's own namespace

// A plain record: described like a type, held by value (here in a list).
struct BurnStage {
    float Height = 1.0f;
    float Seconds = 10.0f;
    static void Describe(engine::TypeBuilder<BurnStage>& t) {
        t.Field("Height", &BurnStage::Height)
            .Range(engine::ranges::kDistance)
            .Field("Seconds", &BurnStage::Seconds)
            .Range(engine::ranges::kSeconds);
    }
};

// The component on a candle's root; its paths name objects of the same template.
class Wick : public engine::Behaviour {
public:
    float Brightness = 1.0f;
    engine::Ref<engine::Transform> Flame;
    engine::Ref<engine::GameObject> Smoke;
    static void Describe(engine::TypeBuilder<Wick>& t) {
        t.Field("Brightness", &Wick::Brightness).Field("Flame", &Wick::Flame).Field("Smoke", &Wick::Smoke);
    }
};

// A data asset: read-only for the whole run, held as `const SO_Candle*`.
class SO_Candle : public engine::DataAsset {
public:
    std::string Name;
    Wax Material = Wax::Tallow;
    const Wick* Template = nullptr;  // a template by id: the prototype's Wick
    std::vector<BurnStage> Stages;
    static void Describe(engine::TypeBuilder<SO_Candle>& t) {
        t.Field("Name", &SO_Candle::Name)
            .Field("Material", &SO_Candle::Material)
            .Field("Template", &SO_Candle::Template)
            .Required()  // null here is a content problem
            .Field("Stages", &SO_Candle::Stages);
    }
};

void PrintTree(const engine::Transform& t, int depth) {
    const engine::Vector3 p = t.localPosition();
    std::printf("%*s%s at (%.1f, %.1f)\n", depth * 2, "", t.gameObject()->name().c_str(), p.x, p.y);
    for (const engine::Transform* child : t.children()) PrintTree(*child, depth + 1);
}

}  // namespace example

int main() {
    using example::Expect;

    engine::TypeRegistry types;
    engine::RegisterContentTypes(types);
    types.Register<example::Wick>();
    types.Register<example::SO_Candle>();  // records need no registration: their field names them
    engine::AssetDatabase db(types);
    if (!example::LoadExampleContent(db, "template")) return 1;

    const example::SO_Candle* candle = db.Get<example::SO_Candle>("candles/tall");
    if (!Expect(candle != nullptr && candle->Template != nullptr, "candles/tall names its template")) return 1;
    std::printf("%s (%s), %zu stages\n", candle->Name.c_str(),
                DescribeEnum(candle->Material).NameOf(static_cast<int64_t>(candle->Material)),
                candle->Stages.size());

    engine::World world;
    example::Wick* wick =
        engine::Instantiate(world.scene(), candle->Template, {2, -3, 0}, engine::Quaternion::identity());
    example::PrintTree(*wick->transform(), 1);

    bool ok = Expect(wick->Brightness == 0.5f, "the tall candle overrides the base's Brightness");
    ok &= Expect(wick->Flame.get() == wick->transform()->Find("Flame"), "the base's path reaches the clone's Flame");
    ok &= Expect(wick->Flame->localPosition().y == 2.0f, "the override moved the Flame up");
    ok &= Expect(wick->Smoke.get() == wick->transform()->Find("Flame/Smoke")->gameObject(), "Smoke is found");
    ok &= Expect(wick->transform()->Find("Drip") != nullptr, "the override added a Drip");
    ok &= Expect(candle->Stages.size() == 2 && candle->Stages[1].Seconds == 30.0f, "the stages are read");
    return ok ? 0 : 1;
}
