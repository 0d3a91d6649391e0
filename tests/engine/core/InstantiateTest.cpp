#include <gtest/gtest.h>

#include <utility>

#include "Recorder.h"
#include "engine/core/Ref.h"

using namespace engine;

namespace {
struct Holder : Behaviour {
    int hp = 10;
    Ref<Transform> target;       // a reference into the tree (remapped on clone)
    Ref<GameObject> outside;     // a reference out of the tree (kept)
    std::vector<std::string>* journal = nullptr;
    void Awake() override {
        if (journal) journal->push_back(name() + ".Awake");
    }
    void OnEnable() override {
        if (journal) journal->push_back(name() + ".OnEnable");
    }
};

// A final type: GetComponent matches it by its type record alone.
struct Sealed final : Behaviour {
    int value = 0;
};

void RemapHolder(Component& c, const CloneMap& map) {
    auto& h = static_cast<Holder&>(c);
    map.Remap(h.target);
    map.Remap(h.outside);
}
}  // namespace

TEST(Instantiate, CopiesFieldsAndPlacementAndWakesTheTreeParentFirst) {
    TypeInfo::Of<Holder>().remap = RemapHolder;
    Scene library(nullptr, "templates");  // a dormant scene: its objects never run
    std::vector<std::string> journal;
    World world(enginetest::QuietWorld());

    GameObject* proto = library.CreateGameObject("Unit");
    GameObject* child = library.CreateGameObject("Bar", proto->transform());
    child->transform()->SetLocalPosition({0, 1, 0});
    child->SetLayer(8);
    auto* h = proto->AddComponent<Holder>();
    h->hp = 25;
    h->journal = &journal;
    h->target = child->transform();
    GameObject* elsewhere = world.CreateGameObject("Elsewhere");
    h->outside = elsewhere;
    auto* hc = child->AddComponent<Holder>();
    hc->journal = &journal;
    EXPECT_TRUE(journal.empty());  // nothing runs in the library

    GameObject* clone = world.scene().Instantiate(*proto, Vector3(3, 4, 0), Quaternion::AngleZ(90));
    auto* ch = clone->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->hp, 25);
    EXPECT_EQ(clone->name(), "Unit");
    EXPECT_EQ(clone->transform()->position(), Vector3(3, 4, 0));
    Transform* cloneChild = clone->transform()->Find("Bar");
    ASSERT_NE(cloneChild, nullptr);
    EXPECT_EQ(cloneChild->gameObject()->layer(), 8);
    EXPECT_EQ(ch->target.get(), cloneChild);         // remapped to the clone's child
    EXPECT_EQ(ch->outside.get(), elsewhere);         // outside the tree: unchanged
    Vector3 p = cloneChild->position();              // rotated by 90 degrees: (0,1) -> (-1,0)
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 4.0f, 1e-5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Unit.Awake", "Unit.OnEnable", "Bar.Awake", "Bar.OnEnable"}));
    EXPECT_EQ(h->target.get(), child->transform());  // the original is untouched
}

TEST(Instantiate, InactiveOriginalGivesInactiveClone) {
    std::vector<std::string> journal;
    World world(enginetest::QuietWorld());
    GameObject* proto = world.CreateGameObject("P");
    auto* r = proto->AddComponent<enginetest::Recorder>();
    r->journal = &journal;
    r->label = "P";
    proto->SetActive(false);
    journal.clear();
    GameObject* clone = world.scene().Instantiate(*proto);
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_TRUE(journal.empty());
    clone->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"P.Awake", "P.OnEnable"}));
}

TEST(GetComponent, FindsAFinalTypeHoweverItWasMadeAndPassesOverADestroyedOne) {
    World world(enginetest::QuietWorld());
    // Added by type, made from the type record (as content does), and cloned: each time behind
    // other components, so the search has to pass them.
    GameObject* added = world.CreateGameObject("Added");
    added->AddComponent<Holder>();
    added->AddComponent<Sealed>()->value = 1;
    GameObject* fromRecord = world.CreateGameObject("FromRecord");
    fromRecord->AddComponent<Holder>();
    static_cast<Sealed*>(fromRecord->AddComponent(TypeInfo::Of<Sealed>()))->value = 2;
    GameObject* clone = world.scene().Instantiate(*added);
    for (auto [go, value] : {std::pair{added, 1}, std::pair{fromRecord, 2}, std::pair{clone, 1}}) {
        Sealed* found = go->GetComponent<Sealed>();
        ASSERT_NE(found, nullptr) << go->name();
        EXPECT_EQ(found->gameObject(), go);
        EXPECT_EQ(found->value, value);
    }
    EXPECT_EQ(world.CreateGameObject("None")->GetComponent<Sealed>(), nullptr);
    // Destroyed at once for the search, while a second one behind it is found.
    auto* second = added->AddComponent<Sealed>();
    second->value = 3;
    world.scene().Destroy(added->GetComponent<Sealed>());
    EXPECT_EQ(added->GetComponent<Sealed>(), second);
}

TEST(Transform, WorldAndLocalValuesThroughTheHierarchy) {
    World world(enginetest::QuietWorld());
    auto* parent = world.CreateGameObject("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetRotation(Quaternion::AngleZ(90));
    auto* child = world.CreateGameObject("C", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    child->transform()->SetPosition({10, 4, 0});
    EXPECT_NEAR(child->transform()->localPosition().x, 2.0f, 1e-5f);
    // Leaving the parent keeps the world placement.
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(child->transform()->lossyScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child->transform()->rotation().zAngle(), 90.0f, 1e-3f);
    // No cycles.
    parent->transform()->SetParent(child->transform());
    child->transform()->SetParent(parent->transform());
    EXPECT_EQ(child->transform()->parent(), nullptr);
}
