/*
 * Supplies small content types whose Describe functions tell the registry which members JSON may
 * set and under which names. RegisterTestTypes adds them to a registry, which the loaders do
 * before building a database on it. SO_TestUnit and Mover hold the widest range of fields and
 * refer to each other, so one or two small files can exercise values, lists, nested records, asset
 * references and paths within a tree. The remaining types each add one special case, such as a
 * limit, an abstract base or a property.
 */
#pragma once

// Test-only content types covering every field kind, a described base, an abstract base, a
// property and a plain (non-behaviour) component. Shared by the content tests, the benchmark
// and the fuzz target.
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Sprite.h"

namespace contenttest {

enum class Element { Fire = 0, Water = 1, Earth = 2 };
WIGHTMOOR_ENUM(Element, Fire, Water, Earth)

enum class Tags { None = 0, Melee = 1, Range = 2, Undead = 4 };
// The values are separate bits, so they can be combined: Melee with Undead is 1 | 4 = 5.
WIGHTMOOR_FLAGS(Tags, None, Melee, Range, Undead)

struct Band {
    float min = 0;
    float max = 0;
    engine::Ref<engine::Transform> Anchor;  // only meaningful inside templates and scenes
    static void Describe(engine::TypeBuilder<Band>& t) {
        t.Field("min", &Band::min).Field("max", &Band::max).Field("Anchor", &Band::Anchor);
    }
};

// SO_TestUnit and Mover point at each other, so one of them has to be declared ahead; a pointer
// needs no more than that.
class Mover;

class SO_TestUnit : public engine::DataAsset {
public:
    bool Flying = false;
    int Count = 0;
    float Speed = 1;
    std::string Name;
    Element Kind = Element::Fire;
    Tags tag = Tags::None;
    engine::Vector2 Offset;
    engine::Vector3 Spot;
    engine::Color Tint = engine::Color::white();
    engine::LayerMask Targets;
    std::vector<float> Weights;
    std::vector<Band> Bands;
    const SO_TestUnit* Next = nullptr;
    std::vector<const SO_TestUnit*> Upgrades;
    const engine::Sprite* Icon = nullptr;
    const engine::SpriteSheet* Sheet = nullptr;
    const engine::GameObject* Spawn = nullptr;
    const Mover* MoverTemplate = nullptr;

    // Each string is the key used in JSON and each chained call adds one field. A new member stays
    // out of reach of content until it is listed here.
    static void Describe(engine::TypeBuilder<SO_TestUnit>& t) {
        t.Field("Flying", &SO_TestUnit::Flying)
            .Field("Count", &SO_TestUnit::Count)
            .Field("Speed", &SO_TestUnit::Speed)
            .Field("Name", &SO_TestUnit::Name)
            .Field("Kind", &SO_TestUnit::Kind)
            .Field("tag", &SO_TestUnit::tag)
            .Field("Offset", &SO_TestUnit::Offset)
            .Field("Spot", &SO_TestUnit::Spot)
            .Field("Tint", &SO_TestUnit::Tint)
            .Field("Targets", &SO_TestUnit::Targets)
            .Field("Weights", &SO_TestUnit::Weights)
            .Field("Bands", &SO_TestUnit::Bands)
            .Field("Next", &SO_TestUnit::Next)
            .Field("Upgrades", &SO_TestUnit::Upgrades)
            .Field("Icon", &SO_TestUnit::Icon)
            .Field("Sheet", &SO_TestUnit::Sheet)
            .Field("Spawn", &SO_TestUnit::Spawn)
            .Field("MoverTemplate", &SO_TestUnit::MoverTemplate);
    }
};

// A data asset with a ranged number and a reference that must name something.
class SO_TestOther : public engine::DataAsset {
public:
    int Level = 0;
    const engine::GameObject* Body = nullptr;
    static void Describe(engine::TypeBuilder<SO_TestOther>& t) {
        // Range and Required apply to the field added just before them: Level is limited to 0 to
        // 10, and Body must be given.
        t.Field("Level", &SO_TestOther::Level).Range(0, 10).Field("Body", &SO_TestOther::Body).Required();
    }
};

class SO_TestAbstract : public engine::DataAsset {
public:
    // Pure virtual, so no object of this type can be created, yet the type is still registered.
    virtual int Value() const = 0;
    static void Describe(engine::TypeBuilder<SO_TestAbstract>&) {}
};

// A behaviour with references of every kind.
class Mover : public engine::Behaviour {
public:
    float Speed = 1;
    const SO_TestUnit* Data = nullptr;
    engine::Ref<engine::Transform> Target;
    // Non-const, so it names a component in the same tree and is pointed at the clone by
    // Instantiate. The const pointers Data and Self name shared assets and keep their value.
    Mover* Buddy = nullptr;
    engine::Ref<engine::GameObject> Marker;
    std::vector<engine::Ref<engine::Transform>> Waypoints;
    Band band;
    const Mover* Self = nullptr;  // a template (may be this very one)
    // Left out of Describe and null by default, so the hooks record nothing until a test sets it.
    // The list belongs to the test and must outlive every Mover that points to it.
    std::vector<std::string>* journal = nullptr;

    void Awake() override {
        if (journal) journal->push_back(name() + ".Awake");
    }
    void OnEnable() override {
        if (journal) journal->push_back(name() + ".OnEnable");
    }

    static void Describe(engine::TypeBuilder<Mover>& t) {
        t.Field("Speed", &Mover::Speed)
            .Field("Data", &Mover::Data)
            .Field("Target", &Mover::Target)
            .Field("Buddy", &Mover::Buddy)
            .Field("Marker", &Mover::Marker)
            .Field("Waypoints", &Mover::Waypoints)
            .Field("band", &Mover::band)
            .Field("Self", &Mover::Self);
    }
};

// An abstract base with described fields, and a kind of it.
class TestAttack : public engine::Behaviour {
public:
    float Damage = 1;
    // Not to be confused with the builder's Range in Describe, which limits the values of Damage.
    virtual float Range() const = 0;
    static void Describe(engine::TypeBuilder<TestAttack>& t) { t.Field("Damage", &TestAttack::Damage).Range(0, 100); }
};

class TestAttackRanged : public TestAttack {
public:
    float Reach = 3;
    engine::Ref<engine::Transform> Muzzle;
    float Range() const override { return Reach; }
    static void Describe(engine::TypeBuilder<TestAttackRanged>& t) {
        // Base brings in the fields described by TestAttack, so Damage can be set here as well
        // without being listed again.
        t.Base<TestAttack>().Field("Reach", &TestAttackRanged::Reach).Field("Muzzle", &TestAttackRanged::Muzzle);
    }
};

// A plain component whose state is private: described from outside with a property.
class Shape : public engine::Component {
public:
    float radius() const { return radius_; }
    // A negative radius becomes 0: -2 is stored as 0, 0.25 as it is.
    void SetRadius(float r) { radius_ = r < 0 ? 0 : r; }

private:
    float radius_ = 0.5f;
};

// A free function cannot reach the private radius_, so the field is described by its getter and
// setter, and the clamp in SetRadius applies to values set that way.
inline void Describe(engine::TypeBuilder<Shape>& t) {
    t.Property("radius", &Shape::radius, &Shape::SetRadius).Range(engine::ranges::kDistance);
}

inline const char* kBenchSettings = R"({"type": "ProjectSettings",
    "layers": {"0": "Default", "7": "Enemy", "8": "Player", "10": "PlayerProjectile"}})";

// A new test type has to be added here as well, or content that names it will not find it.
inline void RegisterTestTypes(engine::TypeRegistry& types) {
    types.Register<SO_TestUnit>();
    types.Register<SO_TestOther>();
    types.Register<SO_TestAbstract>();
    types.Register<Band>();
    types.Register<Mover>();
    types.Register<TestAttack>();
    types.Register<TestAttackRanged>();
    types.Register<Shape>();
}

}  // namespace contenttest
