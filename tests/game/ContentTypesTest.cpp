// The engine's presentation components as content: each field a designer sets reaches its
// member, and a wrong value is reported where it stands.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ContentTypes.h"
#include "game/GameContentCheck.h"
#include "game/units/SO_Unit.h"

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// What one load leaves behind. The order of the members matters: the database is built on the
// registry, so types comes first and is destroyed last.
struct Loaded {
    engine::TypeRegistry types;
    std::unique_ptr<engine::AssetDatabase> db;
    // The problems as text, in the form "file: path: message", in the database's sorted order.
    std::vector<std::string> problems;
};

// Loads three files from memory: a sheet, a sound and the caller's template, which can refer to
// the other two as "s/unit" and "sounds/tick" and is itself found as "t/all". A wrong value does
// not make this fail; it comes back in problems for the test to compare.
std::unique_ptr<Loaded> Load(const std::string& templateJson) {
    // Kept on the heap so that the registry's address stays the same when the result is handed to
    // the caller, as the database was built with that registry.
    auto l = std::make_unique<Loaded>();
    // The types must be registered before LoadFiles meets their names in the "type" entries.
    game::RegisterContentTypes(l->types);
    l->db = std::make_unique<engine::AssetDatabase>(l->types);
    // An asset's id is its path without ".json". The animation plays frame 1 before frame 0, so a
    // reference to "walk" and one to the plain sheet give different frames and a mix-up would
    // show.
    l->db->LoadFiles({{"s/unit.json", R"({"type": "Sprite", "palette": {"k": "#000000"}, "frames": [["k."], [".k"]],
                          "animations": {"walk": {"frames": [1, 0]}}})"},
                      {"sounds/tick.json", R"({"type": "SoundEffect", "wave": "square", "frequency": 440,
                          "envelope": {"attack": 0, "sustain": 0.01, "decay": 0.01}})"},
                      {"t/all.json", templateJson}});
    for (const auto& p : l->db->problems().Sorted()) l->problems.push_back(p.ToString());
    return l;
}

// One template spread over three objects that refer to each other by name. For a sprite, "s/unit"
// means the sheet's first frame, "s/unit#1" a frame by index and "s/unit#walk" the first frame of
// that animation. An object's name stands for whichever component the field needs: "Canvas" gives
// a Toggle its Image and a Slider its RectTransform. A field added here needs its own check in the
// test below, since loading without problems does not show that the value arrived.
const char* kEverything = R"({"type": "Template", "name": "All", "children": [
  {"name": "World", "components": [
    {"type": "Camera", "fields": {"orthographicSize": 7, "backgroundColor": "#102030"}},
    {"type": "SpriteRenderer", "fields": {"sprite": "s/unit#walk", "color": "#FF000080", "flipY": true, "sortingOrder": 4}},
    {"type": "SpriteMask", "fields": {"sprite": "s/unit#1", "color": "#00FF00", "flipX": true}},
    {"type": "Animator", "fields": {"sheet": "s/unit", "target": "World", "defaultAnimation": "walk", "speed": 2,
        "rules": [{"parameter": "isFlying", "animation": "fly"}], "useUnscaledTime": true}},
    {"type": "ParticleSystem", "fields": {"duration": 3, "looping": false, "startLifetime": 0.5, "startSpeed": 4,
        "startSize": 0.1, "startColor": "#0000FF", "rateOverTime": 7, "bursts": [{"time": 0.5, "count": 3}],
        "emissionRadius": 2, "gravity": [0, -1], "fadeOut": false, "endSizeScale": 0.5, "maxParticles": 9}},
    {"type": "LineRenderer", "fields": {"positions": [[1, 2], [3, 4, 5]], "useWorldSpace": false,
        "startWidth": 0.3, "endWidth": 0.2, "startColor": "#FF0000", "endColor": "#00FF00"}},
    {"type": "AudioSource", "fields": {"clip": "sounds/tick", "volume": 0.5, "pitch": 1.5, "priority": 3,
        "loop": true, "playOnAwake": true, "group": "Music"}}]},
  {"name": "Canvas", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0.25], "anchorMax": [1, 0.75], "pivot": [0, 1],
        "sizeDelta": [10, 20], "anchoredPosition": [3, 4]}},
    {"type": "Canvas", "fields": {"referenceResolution": [720, 1280], "matchWidthOrHeight": 1, "sortingOrder": 2}},
    {"type": "Image", "fields": {"sprite": "s/unit", "preserveAspect": true, "color": "#808080", "raycastTarget": false}},
    {"type": "VerticalLayoutGroup", "fields": {"spacing": 5, "childControlCrossSize": false,
        "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}, "childAlignment": "LowerRight"}},
    {"type": "ContentSizeFitter", "fields": {"fitWidth": true, "fitHeight": false}}]},
  {"name": "Widgets", "components": [
    {"type": "Text", "fields": {"text": "hi <sprite=u>", "fontSize": 20, "bold": true, "alignment": "MiddleCenter",
        "wrap": false, "richText": false, "lineSpacing": 1.5, "inlineSprites": [{"name": "u", "sprite": "s/unit"}]}},
    {"type": "Button", "fields": {"interactable": false, "targetGraphic": "Widgets", "normalColor": "#111111",
        "pressedColor": "#222222", "disabledColor": "#333333"}},
    {"type": "Toggle", "fields": {"isOn": true, "graphic": "Canvas"}},
    {"type": "Slider", "fields": {"value": 0.25, "direction": "BottomToTop", "fillRect": "Canvas", "handleRect": "Canvas"}},
    {"type": "ScrollRect", "fields": {"content": "Canvas", "viewport": "Canvas", "horizontal": true, "vertical": false,
        "scrollSensitivity": 9, "inertia": false, "decelerationRate": 0.5}},
    {"type": "HorizontalLayoutGroup", "fields": {"spacing": 6}},
    {"type": "GridLayoutGroup", "fields": {"cellSize": [8, 9], "spacing": [1, 2], "constraint": "FixedRowCount",
        "constraintCount": 4}},
    {"type": "RectMask"}, {"type": "SafeArea"}]}
]})";

}  // namespace

// Reads the loaded template itself, without making a clone, so a failure here points at loading
// and not at instantiation. The expected values are copied from kEverything by hand, so the two
// have to be changed together.
TEST(PresentationContent, EveryFieldADesignerSetsReachesItsComponent) {
    auto l = Load(kEverything);
    // Stops the test at the first sign of trouble: after a failed load the lookups below could
    // give null and crash instead of naming the problem.
    ASSERT_EQ(l->problems, std::vector<std::string>{});
    const engine::GameObject* root = l->db->FindTemplate("t/all");
    const engine::GameObject* w = root->transform()->Find("World")->gameObject();
    const engine::GameObject* c = root->transform()->Find("Canvas")->gameObject();
    const engine::GameObject* g = root->transform()->Find("Widgets")->gameObject();
    const auto* sheet = l->db->Get<engine::SpriteSheet>("s/unit");

    auto* cam = w->GetComponent<engine::Camera>();
    EXPECT_EQ(cam->orthographicSize, 7);
    EXPECT_EQ(cam->backgroundColor, Color::FromBytes(0x10, 0x20, 0x30));
    auto* sr = w->GetComponent<engine::SpriteRenderer>();
    // "walk" lists frames [1, 0], so its first frame is the sheet's frame 1 and not the sheet's
    // own first frame, which the Image below gets.
    EXPECT_EQ(sr->sprite, sheet->FindAnimation("walk")->frames[0]);
    // In an eight-digit colour the last pair is the alpha: "#FF000080" is full red at 0x80, about
    // half opaque.
    EXPECT_EQ(sr->color, Color::FromBytes(255, 0, 0, 0x80));
    EXPECT_TRUE(sr->flipY);
    // Left out of the JSON, so it keeps its default; this also catches flipY being written to its
    // neighbour.
    EXPECT_FALSE(sr->flipX);
    EXPECT_EQ(sr->sortingOrder, 4);
    auto* mask = w->GetComponent<engine::SpriteMask>();
    // The number after "#" counts from 0, so "#1" is the second frame. This happens to be the same
    // frame that "walk" starts with.
    EXPECT_EQ(mask->sprite, sheet->frames[1].get());
    EXPECT_TRUE(mask->flipX);
    auto* anim = w->GetComponent<engine::Animator>();
    EXPECT_EQ(anim->sheet, sheet);
    // "World" is the object the Animator sits on. The name must resolve to the very SpriteRenderer
    // found above, not to a copy and not to the SpriteMask beside it.
    EXPECT_EQ(anim->target.get(), sr);
    // An assertion, because indexing an empty list on the next line would be undefined behaviour.
    // The bursts below are guarded the same way.
    ASSERT_EQ(anim->rules.size(), 1u);
    EXPECT_EQ(anim->rules[0].parameter, "isFlying");
    EXPECT_EQ(anim->rules[0].animation, "fly");
    EXPECT_EQ(anim->defaultAnimation, "walk");
    EXPECT_EQ(anim->speed, 2);
    EXPECT_TRUE(anim->useUnscaledTime);
    auto* ps = w->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(ps->duration, 3);
    EXPECT_FALSE(ps->looping);
    EXPECT_EQ(ps->startLifetime, 0.5f);
    EXPECT_EQ(ps->startSpeed, 4);
    // 0.1 has no exact binary form, so strict equality holds only if the loaded number was rounded
    // to the same float as the literal.
    EXPECT_EQ(ps->startSize, 0.1f);
    EXPECT_EQ(ps->rateOverTime, 7);
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].time, 0.5f);
    EXPECT_EQ(ps->bursts[0].count, 3);
    EXPECT_EQ(ps->emissionRadius, 2);
    EXPECT_EQ(ps->gravity, (Vector2{0, -1}));
    EXPECT_FALSE(ps->fadeOut);
    EXPECT_EQ(ps->endSizeScale, 0.5f);
    EXPECT_EQ(ps->maxParticles, 9);
    auto* line = w->GetComponent<engine::LineRenderer>();
    // A position may be given with two numbers, in which case z becomes 0; the next point gives
    // all three.
    EXPECT_EQ(line->positions[0], (Vector3{1, 2, 0}));
    EXPECT_EQ(line->positions[1], (Vector3{3, 4, 5}));
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_EQ(line->startWidth, 0.3f);
    EXPECT_EQ(line->endWidth, 0.2f);
    EXPECT_EQ(line->startColor, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(line->endColor, Color::FromBytes(0, 255, 0));
    auto* audio = w->GetComponent<engine::AudioSource>();
    // The clip must be the database's own object, compared by address, so sources naming the same
    // sound share it.
    EXPECT_EQ(audio->clip, l->db->Get<engine::AudioClip>("sounds/tick"));
    EXPECT_EQ(audio->volume, 0.5f);
    EXPECT_EQ(audio->pitch, 1.5f);
    EXPECT_EQ(audio->priority, 3);
    EXPECT_TRUE(audio->loop);
    EXPECT_TRUE(audio->playOnAwake);
    // Enum values are written by name in the JSON. The same goes for childAlignment, direction and
    // constraint below.
    EXPECT_EQ(audio->group, engine::AudioGroup::Music);

    auto* rt = c->GetComponent<ui::RectTransform>();
    EXPECT_EQ(rt->anchorMin, (Vector2{0, 0.25f}));
    EXPECT_EQ(rt->anchorMax, (Vector2{1, 0.75f}));
    EXPECT_EQ(rt->pivot, (Vector2{0, 1}));
    EXPECT_EQ(rt->sizeDelta, (Vector2{10, 20}));
    EXPECT_EQ(rt->anchoredPosition, (Vector2{3, 4}));
    auto* canvas = c->GetComponent<ui::Canvas>();
    EXPECT_EQ(canvas->referenceResolution, (Vector2{720, 1280}));
    EXPECT_EQ(canvas->matchWidthOrHeight, 1);
    EXPECT_EQ(canvas->sortingOrder, 2);
    auto* img = c->GetComponent<ui::Image>();
    // A reference to the sheet with nothing after it picks the first frame.
    EXPECT_EQ(img->sprite, sheet->firstFrame());
    EXPECT_TRUE(img->preserveAspect);
    EXPECT_FALSE(img->raycastTarget);
    auto* column = c->GetComponent<ui::VerticalLayoutGroup>();
    // The same "spacing" name is a single number here and in the HorizontalLayoutGroup, but a pair
    // in the GridLayoutGroup, so the component decides how it is read.
    EXPECT_EQ(column->spacing, 5);
    EXPECT_FALSE(column->childControlCrossSize);
    EXPECT_EQ(column->padding.left, 1);
    EXPECT_EQ(column->padding.right, 2);
    EXPECT_EQ(column->padding.top, 3);
    EXPECT_EQ(column->padding.bottom, 4);
    EXPECT_EQ(column->childAlignment, ui::TextAnchor::LowerRight);
    auto* fitter = c->GetComponent<ui::ContentSizeFitter>();
    EXPECT_TRUE(fitter->fitWidth);
    EXPECT_FALSE(fitter->fitHeight);

    auto* text = g->GetComponent<ui::Text>();
    // The markup is kept as written; loading does not replace it. The name inside it is matched
    // against inlineSprites, which FindInlineSprite checks below.
    EXPECT_EQ(text->text, "hi <sprite=u>");
    EXPECT_EQ(text->fontSize, 20);
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(text->alignment, ui::TextAnchor::MiddleCenter);
    EXPECT_FALSE(text->wrap);
    EXPECT_FALSE(text->richText);
    EXPECT_EQ(text->lineSpacing, 1.5f);
    EXPECT_EQ(text->FindInlineSprite("u"), sheet->firstFrame());
    EXPECT_FALSE(text->raycastTarget);  // a label's own default stays
    auto* button = g->GetComponent<ui::Button>();
    EXPECT_FALSE(button->interactable);
    // The field takes a graphic of whatever kind the named object has: the Text on "Widgets" here,
    // the Image on "Canvas" for the toggle.
    EXPECT_EQ(button->targetGraphic.get(), text);
    EXPECT_EQ(button->normalColor, Color::FromBytes(0x11, 0x11, 0x11));
    EXPECT_EQ(button->pressedColor, Color::FromBytes(0x22, 0x22, 0x22));
    EXPECT_EQ(button->disabledColor, Color::FromBytes(0x33, 0x33, 0x33));
    auto* toggle = g->GetComponent<ui::Toggle>();
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(toggle->graphic.get(), img);
    auto* slider = g->GetComponent<ui::Slider>();
    EXPECT_EQ(slider->value, 0.25f);
    EXPECT_EQ(slider->direction, ui::Slider::Direction::BottomToTop);
    // The same name "Canvas" that gave the toggle an Image gives a RectTransform here, because the
    // type of the field decides which component is taken.
    EXPECT_EQ(slider->fillRect.get(), rt);
    EXPECT_EQ(slider->handleRect.get(), rt);
    auto* scroll = g->GetComponent<ui::ScrollRect>();
    EXPECT_EQ(scroll->content.get(), rt);
    EXPECT_EQ(scroll->viewport.get(), rt);
    EXPECT_TRUE(scroll->horizontal);
    EXPECT_FALSE(scroll->vertical);
    EXPECT_EQ(scroll->scrollSensitivity, 9);
    EXPECT_FALSE(scroll->inertia);
    EXPECT_EQ(scroll->decelerationRate, 0.5f);
    EXPECT_EQ(g->GetComponent<ui::HorizontalLayoutGroup>()->spacing, 6);
    auto* grid = g->GetComponent<ui::GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize, (Vector2{8, 9}));
    EXPECT_EQ(grid->spacing, (Vector2{1, 2}));
    EXPECT_EQ(grid->constraint, ui::GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(grid->constraintCount, 4);
}

// Each case puts a single bad component into an otherwise good template and expects exactly one
// problem, whose path leads to the bad value. One mistake must not set off further messages, or a
// designer would have to guess which one to mend.
TEST(PresentationContent, WrongValuesAreReportedWhereTheyStand) {
    struct Case {
        const char* component;
        // Only the start of the message, without the file name. Cases that end after the path
        // leave the wording free; the others pin it down as far as they go.
        const char* problem;
    };
    // The cases cover lists that are too short, unknown enum names, missing assets and objects,
    // values of the wrong shape, numbers outside their range and a null where a reference is
    // required. Inside a list the path carries the index as well, as in "bursts[0].count".
    const Case cases[] = {
        {R"({"type": "LineRenderer", "fields": {"positions": [[0, 0]]}})",
         "$.components[0].fields.positions: expected 2 values, found 1"},
        {R"({"type": "Text", "fields": {"alignment": "Centre"}})", "$.components[0].fields.alignment: "},
        {R"({"type": "SpriteRenderer", "fields": {"sprite": "s/nothing"}})", "$.components[0].fields.sprite: "},
        {R"({"type": "AudioSource", "fields": {"group": "Voices"}})", "$.components[0].fields.group: "},
        {R"({"type": "Toggle", "fields": {"graphic": "Nowhere"}})",
         R"($.components[0].fields.graphic: no object "Nowhere" in this template)"},
        {R"({"type": "Button", "fields": {"onClick": {"method": "Go"}}})",
         "$.components[0].fields.onClick: expected a list of calls, found an object"},
        // Numbers that would make memory or time grow without bound are refused where they stand.
        {R"({"type": "ParticleSystem", "fields": {"maxParticles": 1000000000}})",
         "$.components[0].fields.maxParticles: must be between 0 and 10000 (found 1000000000)"},
        {R"({"type": "ParticleSystem", "fields": {"rateOverTime": 1e9}})",
         "$.components[0].fields.rateOverTime: must be between 0 and 100000 (found 1000000000)"},
        {R"({"type": "ParticleSystem", "fields": {"bursts": [{"count": 2000000000}]}})",
         "$.components[0].fields.bursts[0].count: must be between 0 and 10000"},
        {R"({"type": "ParticleSystem", "fields": {"duration": -1}})", "$.components[0].fields.duration: must be between"},
        {R"({"type": "CircleCollider2D", "fields": {"radius": 5000}})", "$.components[0].fields.radius: must be between"},
        {R"({"type": "PathAgent", "fields": {"maxSpeed": 1e6}})", "$.components[0].fields.maxSpeed: must be between"},
        {R"({"type": "Text", "fields": {"fontSize": 100000}})", "$.components[0].fields.fontSize: must be between"},
        {R"({"type": "VFXLifetime", "fields": {"Duration": 1e9}})", "$.components[0].fields.Duration: must be between"},
        {R"({"type": "SFX", "fields": {"CustomAudioSource": null}})",
         "$.components[0].fields.CustomAudioSource: null where a Ref<AudioSource> is required"},
    };
    for (const Case& c : cases) {
        // The component sits on the template's root object, which is why the paths begin with
        // "$.components[0]" and have no "children" part.
        auto l = Load(std::string(R"({"type": "Template", "name": "One", "components": [)") + c.component + "]}");
        // Asserted because the next line reads the first problem; the component's JSON is printed
        // to tell the cases apart.
        ASSERT_EQ(l->problems.size(), 1u) << c.component;
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix, and a prefix found gives 0.
        EXPECT_EQ(l->problems[0].rfind(std::string("t/all.json: ") + c.problem, 0), 0u) << l->problems[0];
    }
}

// Puts many mistakes into one unit to show that loading goes on after the first and reports them
// all. Key is the one good value in the file and has no line in the expected list.
TEST(GameContent, UnitNumbersOutOfRangeAndMissingTemplatesAreReported) {
    engine::TypeRegistry types;
    game::RegisterContentTypes(types);
    engine::AssetDatabase db(types);
    db.LoadFiles({{"units/brute.json", R"({"type": "SO_Unit", "Key": "brute", "UnitTemplate": null,
        "Health": 1e9, "AttacksPerSecond": 50, "CritChance": 1.5, "MoveSpeed": -1, "ExtraTargets": 1000000,
        "ReviveTime": 86400})"}});
    std::vector<std::string> problems;
    for (const auto& p : db.problems().Sorted()) problems.push_back(p.ToString());
    // The expected order is that of the fields in the file, not alphabetical: Health comes before
    // AttacksPerSecond. Values are printed in plain digits, so 1e9 appears as 1000000000.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "units/brute.json: $.UnitTemplate: null where a template with Unit is required",
                            "units/brute.json: $.Health: must be between 0 and 10000000 (found 1000000000)",
                            "units/brute.json: $.AttacksPerSecond: must be between 0.01 and 10 (found 50)",
                            "units/brute.json: $.CritChance: must be between 0 and 1 (found 1.5)",
                            "units/brute.json: $.MoveSpeed: must be between 0 and 100 (found -1)",
                            "units/brute.json: $.ExtraTargets: must be between 0 and 1000 (found 1000000)",
                            "units/brute.json: $.ReviveTime: must be between 0 and 3600 (found 86400)",
                        }));
    // Each keeps its default.
    const auto* brute = db.Get<game::SO_Unit>("units/brute");
    // The unit exists in spite of its mistakes, so other content can still refer to it.
    ASSERT_NE(brute, nullptr);
    // A refused number is dropped, not pulled to the nearest limit: clamping would have left
    // 10000000 here and 1000 in ExtraTargets.
    EXPECT_EQ(brute->Health, 10.0f);
    EXPECT_EQ(brute->ExtraTargets, 0);
}

// The first case has an empty scene and expects no problem, so the check asks for a scene to be
// present and not for anything in it. The other two tell a missing scene from an asset of another
// type stored under the scene's name.
TEST(GameContent, AFolderWithoutTheGamesSceneDoesNotCheckClean) {
    struct Case {
        const char* name;
        std::vector<engine::ContentFile> files;
        std::vector<std::string> problems;
    };
    // The third case loads a valid unit as "scenes/game", so looking up the name alone would not
    // be enough; the type has to be checked as well.
    const Case cases[] = {
        {"the scene is there", {{"scenes/game.json", R"({"type": "Scene", "objects": []})"}}, {}},
        {"no scene", {{"units/a.json", R"({"type": "SO_Unit", "Key": "a"})"}},
         {"scenes/game.json: $: missing: the game starts in this scene"}},
        {"something else by its name", {{"scenes/game.json", R"({"type": "SO_Unit", "Key": "a"})"}},
         {"scenes/game.json: $: is a SO_Unit, not a scene: the game starts in this scene"}},
    };
    for (const Case& c : cases) {
        engine::TypeRegistry types;
        game::RegisterContentTypes(types);
        engine::AssetDatabase db(types);
        db.LoadFiles(c.files);
        std::vector<std::string> problems;
        // Compares only what CheckGameContent returns; problems the database gathered while
        // loading are not read here.
        for (const auto& p : game::CheckGameContent(db)) problems.push_back(p.ToString());
        EXPECT_EQ(problems, c.problems) << c.name;
    }
}
