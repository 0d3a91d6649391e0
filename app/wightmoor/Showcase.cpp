/*
 * Builds a demonstration scene in code: a battlefield of sprites, particles and a beam, and over
 * it an interface with buttons, lists, a toggle and a slider. The art comes first, then the world
 * objects, then the canvas and its panels, and last a controller that is handed pointers to the
 * parts it drives. UiBuilder keeps the repeated interface steps short, and a local lambda does the
 * same for sprites. Sizes and insets are plain numbers that depend on each other, so moving one
 * panel often means changing its neighbours.
 */
#include "app/wightmoor/Showcase.h"

#include <array>

#include "app/wightmoor/ShowcaseController.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace wightmoor {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

const Color kBone = Color::FromBytes(0xEF, 0xE9, 0xD2);
// Alpha 0xEB is about 0.92, so a little of the battlefield shows through the panels.
const Color kPanel = Color::FromBytes(0x1F, 0x17, 0x30, 0xEB);
const Color kPanelLight = Color::FromBytes(0x2A, 0x1F, 0x3D, 0xEB);
const Color kItem = Color::FromBytes(0x3B, 0x2D, 0x55);
const Color kSlot = Color::FromBytes(0x12, 0x0C, 0x1C);
// The title's markup spells the same colour as #B6FF00; change both together.
const Color kLime = Color::FromBytes(0xB6, 0xFF, 0x00);

// Interface building blocks.
struct UiBuilder {
    engine::World& world;
    // Handed to every text made by Label, so that `<sprite=skull>` can be used in any of them.
    const engine::Sprite* skull;

    // The RectTransform is added at once because the other helpers and the layout code fetch it
    // through Rect. A null parent makes a root object, as for the canvas.
    GameObject* Node(const char* name, GameObject* parent) {
        GameObject* go = world.CreateGameObject(name, parent ? parent->transform() : nullptr);
        go->AddComponent<ui::RectTransform>();
        return go;
    }
    ui::RectTransform* Rect(GameObject* go) { return go->GetComponent<ui::RectTransform>(); }
    ui::Image* Fill(GameObject* go, Color c, const engine::Sprite* sprite = nullptr) {
        auto* img = go->AddComponent<ui::Image>();
        img->color = c;
        img->sprite = sprite;
        return img;
    }
    // The text first fills its whole parent. Callers that want a smaller area call Stretch again
    // on its object, and the hint, a row of a layout group, sets its height instead.
    ui::Text* Label(GameObject* parent, const char* name, const std::string& text, float size, Color c,
                    ui::TextAnchor align, bool bold = false) {
        GameObject* go = Node(name, parent);
        Rect(go)->Stretch();
        auto* t = go->AddComponent<ui::Text>();
        t->text = text;
        t->fontSize = size;
        t->color = c;
        t->alignment = align;
        t->bold = bold;
        t->inlineSprites = {{"skull", skull}};
        return t;
    }
    // The button's image and the Button sit on the same object, with the label as a child that
    // covers it.
    ui::Button* ButtonNode(GameObject* parent, const char* name, const std::string& label, Color c, Vector2 size) {
        GameObject* go = Node(name, parent);
        Rect(go)->sizeDelta = size;
        Fill(go, c);
        auto* b = go->AddComponent<ui::Button>();
        Label(go, "Label", label, 44, kBone, ui::TextAnchor::MiddleCenter, true);
        return b;
    }
};

}  // namespace

// Meant to run once per Showcase: the zombie, knight and horde lists are appended to and not
// cleared first.
void Showcase::Build(engine::World& world) {
    // Animators, sprites and images below keep raw pointers into this art, so it has to outlive
    // the objects built from it.
    art = ShowcaseArt::Make();
    // Art problems are logged and do not stop the build.
    for (const std::string& p : art.problems) world.log().Error("showcase art: " + p);

    // ---- The world -----------------------------------------------------------------------
    GameObject* camGo = world.CreateGameObject("Main Camera");
    camGo->transform()->SetPosition({0, 2, -10});
    camera = camGo->AddComponent<engine::Camera>();
    camera->orthographicSize = 21.0f;

    // Returns the renderer so that callers can scale, flip or animate it. The sorting orders form
    // one stack: ground and wall tiles -100, graves -10, statue -5, beam -1, fighters 0, circle
    // sparks 5, embers 6.
    auto sprite = [&](const char* name, const engine::SpriteSheet& sheet, Vector3 pos, int order, GameObject* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent ? parent->transform() : nullptr);
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = sheet.firstFrame();
        sr->sortingOrder = order;
        return sr;
    };
    // The graveyard strip and the castle wall, one tile per world unit.
    GameObject* board = world.CreateGameObject("Graveyard");
    // 14 rows of 20 tiles. The added 0.5 puts the sprite's centre in the middle of its cell: the
    // tile for x = -10 sits at -9.5 and covers -10 to -9.
    for (int y = -19; y < -5; ++y) {
        for (int x = -10; x < 10; ++x) sprite("Grass", *art.grass, {x + 0.5f, y + 0.5f, 0}, -100, board);
    }
    GameObject* wall = world.CreateGameObject("Castle Wall");
    // 3 rows of 22 tiles, one column wider than the graveyard on either side.
    for (int y = 16; y < 19; ++y) {
        for (int x = -11; x < 11; ++x) sprite("Stone", *art.wall, {x + 0.5f, y + 0.5f, 0}, -100, wall);
    }
    for (Vector3 p : {Vector3{-8, -7, 0}, Vector3{-3, -8, 0}, Vector3{2.5f, -7.5f, 0}, Vector3{8, -8, 0}}) {
        sprite("Grave", *art.grave, p, -10);
    }

    // Zombies pace on the left, knights fight on the right (facing left).
    const std::array<Vector3, 3> zombiePos = {Vector3{-5.5f, -1, 0}, Vector3{-4, -3, 0}, Vector3{-2.5f, -1.5f, 0}};
    for (const Vector3& p : zombiePos) {
        auto* sr = sprite("Zombie", *art.zombie, p, 0);
        sr->transform()->SetLocalScale({1.5f, 1.5f, 1});
        auto* anim = sr->gameObject()->AddComponent<engine::Animator>();
        // The animator gets the whole sheet; the first frame set by the lambda is only the
        // starting picture.
        anim->sheet = art.zombie.get();
        zombies.push_back(anim);
    }
    const std::array<Vector3, 3> knightPos = {Vector3{2.5f, -1, 0}, Vector3{4, -3, 0}, Vector3{5.5f, -1.5f, 0}};
    for (const Vector3& p : knightPos) {
        auto* sr = sprite("Knight", *art.knight, p, 0);
        sr->flipX = true;
        sr->transform()->SetLocalScale({1.5f, 1.5f, 1});
        auto* anim = sr->gameObject()->AddComponent<engine::Animator>();
        anim->sheet = art.knight.get();
        knights.push_back(anim);
    }

    // A petrified shambler: the zombie's shape in stone grey.
    GameObject* statueGo = world.CreateGameObject("Statue");
    statueGo->transform()->SetPosition({6.5f, -6.5f, 0});
    statueGo->transform()->SetLocalScale({2, 2, 1});
    statue = statueGo->AddComponent<engine::SpriteMask>();
    statue->sprite = art.zombie->firstFrame();
    statue->sortingOrder = -5;

    // The necromancer's beam from the graveyard to the front zombie.
    GameObject* beamGo = world.CreateGameObject("Beam");
    beam = beamGo->AddComponent<engine::LineRenderer>();
    // The end point repeats the third entry of zombiePos, so moving that zombie means moving the
    // beam too.
    beam->SetPositions({0, -8, 0}, {-2.5f, -1.5f, 0});
    beam->startWidth = 0.5f;
    beam->endWidth = 0.15f;
    beam->startColor = Color::FromBytes(0x8E, 0x44, 0xAD);
    beam->endColor = kLime;
    beam->sortingOrder = -1;

    GameObject* circleGo = world.CreateGameObject("Summoning Circle");
    circleGo->transform()->SetPosition({-6, -7.5f, 0});
    circleSparks = circleGo->AddComponent<engine::ParticleSystem>();
    circleSparks->startColor = Color::FromBytes(0x7C, 0xFF, 0x6B);
    circleSparks->emissionRadius = 1.6f;
    circleSparks->startSpeed = 0.4f;
    // Gravity points up here, so the sparks rise. At 30 a second and 1.4 seconds of life, about 42
    // are alive at a time.
    circleSparks->gravity = {0, 1.2f};
    circleSparks->rateOverTime = 30;
    circleSparks->startLifetime = 1.4f;
    circleSparks->startSize = 0.35f;
    circleSparks->sortingOrder = 5;

    GameObject* emberGo = world.CreateGameObject("Embers");
    emberGo->transform()->SetPosition({3.5f, -1.5f, 0});
    embers = emberGo->AddComponent<engine::ParticleSystem>();
    embers->startColor = Color::FromBytes(0xFF, 0x8C, 0x1A);
    embers->duration = 1.2f;
    // With no steady rate, embers come only from the two bursts. The first 24 live 0.9 seconds, so
    // they are still there when 12 more come at 0.6, which makes 36.
    embers->rateOverTime = 0;
    embers->bursts = {{0.0f, 24}, {0.6f, 12}};
    embers->startSpeed = 3.0f;
    embers->startLifetime = 0.9f;
    embers->startSize = 0.3f;
    embers->endSizeScale = 0.3f;
    embers->gravity = {0, -2.0f};
    embers->sortingOrder = 6;

    // ---- The interface -------------------------------------------------------------------
    UiBuilder b{world, art.skull->firstFrame()};
    canvas = b.Node("Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();

    GameObject* top = b.Node("Top Bar", canvas);
    // Anchored along the top edge with its pivot there, the bar takes the canvas's full width and
    // hangs down 230 units.
    b.Rect(top)->SetAnchors({0, 1}, {1, 1});
    b.Rect(top)->pivot = {0.5f, 1};
    b.Rect(top)->sizeDelta = {0, 230};
    b.Fill(top, kPanel);
    title = b.Label(top, "Title", "<b>WIGHTMOOR</b> <sprite=skull> <color=#B6FF00>showcase</color>", 62, kBone,
                    ui::TextAnchor::UpperCenter);
    // The insets run left, bottom, right, top. In the 230 unit bar the title takes 90 to 208 above
    // the bottom edge, and the subtitle below it 14 to 80.
    b.Rect(title->gameObject())->Stretch(30, 90, 30, 22);
    // \xC2\xB7 is the middle dot in UTF-8. A hex escape swallows every hex digit after it, so keep
    // the space that follows each one.
    ui::Text* subtitle = b.Label(top, "Subtitle",
                                 "sprites \xC2\xB7 particles \xC2\xB7 a line \xC2\xB7 <color=orange>rich text</color> "
                                 "\xC2\xB7 <size=120%>widgets</size>",
                                 34, Color::FromBytes(0xC9, 0xB8, 0xE8), ui::TextAnchor::MiddleCenter);
    b.Rect(subtitle->gameObject())->Stretch(30, 14, 30, 150);

    GameObject* statusPanel = b.Node("Status Panel", canvas);
    // The offset of -246 leaves a gap of 16 units under the 230 unit top bar.
    b.Rect(statusPanel)->Pin({0, 1}, {780, 150}, {24, -246});
    b.Fill(statusPanel, kPanel);
    GameObject* statusGo = b.Node("Status", statusPanel);
    b.Rect(statusGo)->Stretch(16, 8, 16, 10);
    status = statusGo->AddComponent<ui::Text>();
    status->fontSize = 34;
    status->color = kBone;
    status->text = "Clicks: 0";

    // The horde: a scroll list on the right.
    GameObject* list = b.Node("Horde Panel", canvas);
    b.Rect(list)->Pin({1, 0.5f}, {360, 720}, {-24, 300});
    b.Fill(list, kPanelLight);
    ui::Text* header = b.Label(list, "Header", "Horde", 42, kBone, ui::TextAnchor::MiddleCenter, true);
    // Leaves a strip of 70 units at the top of the 720 unit panel. The viewport's top inset of 84
    // is that strip plus a margin of 14.
    b.Rect(header->gameObject())->Stretch(0, 650, 0, 0);
    GameObject* viewport = b.Node("Viewport", list);
    b.Rect(viewport)->Stretch(14, 14, 14, 84);
    b.Fill(viewport, Color::clear());  // catches drags between the entries
    viewport->AddComponent<ui::RectMask>();
    GameObject* content = b.Node("Content", viewport);
    b.Rect(content)->SetAnchors({0, 1}, {1, 1});
    b.Rect(content)->pivot = {0.5f, 1};
    // The width follows the viewport through the anchors; the height starts at 0 and is left to
    // the size fitter.
    b.Rect(content)->sizeDelta = {0, 0};
    auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = 12;
    column->padding = {6, 6, 6, 6};
    content->AddComponent<ui::ContentSizeFitter>();
    horde = list->AddComponent<ui::ScrollRect>();
    horde->content = b.Rect(content);
    horde->viewport = b.Rect(viewport);
    const char* names[] = {"Shambler", "Bone Archer", "Wisp", "Acolyte", "Serpent", "Cinder", "Bat Swarm",
                           "Weaver", "Ghoul", "Banshee", "Dark Priest", "Gorgon", "Inferno", "Broodmother"};
    std::vector<std::pair<engine::Ref<ui::Button>, std::string>> itemRefs;
    // The count must match the names array. The 14 entries of 96 with 13 gaps of 12 need 1500
    // units, against 622 in the viewport, so the list has something to scroll.
    for (int i = 0; i < 14; ++i) {
        GameObject* item = b.Node("Entry", content);
        b.Rect(item)->sizeDelta = {0, 96};
        b.Fill(item, kItem);
        auto* button = item->AddComponent<ui::Button>();
        GameObject* icon = b.Node("Icon", item);
        b.Rect(icon)->Pin({0, 0.5f}, {72, 72}, {12, 0});
        // Even entries show the zombie, odd ones the skull, whatever the name says.
        auto* iconImg = b.Fill(icon, Color::white(), (i % 2 == 0 ? art.zombie : art.skull)->firstFrame());
        iconImg->preserveAspect = true;
        iconImg->raycastTarget = false;
        ui::Text* name = b.Label(item, "Name", names[i], 36, kBone, ui::TextAnchor::MiddleLeft);
        // The icon ends at 12 + 72 = 84, so the name starts 16 units after it.
        b.Rect(name->gameObject())->Stretch(100, 0, 8, 0);
        // Each button is kept twice: as a plain pointer in the showcase, and with its name in the
        // list that goes to the controller.
        hordeItems.push_back(button);
        itemRefs.emplace_back(button, names[i]);
    }

    // Circles: a grid on the left.
    GameObject* gridPanel = b.Node("Circle Panel", canvas);
    b.Rect(gridPanel)->Pin({0, 0.5f}, {300, 420}, {24, 300});
    b.Fill(gridPanel, kPanelLight);
    ui::Text* gridHeader = b.Label(gridPanel, "Header", "Circles", 40, kBone, ui::TextAnchor::MiddleCenter, true);
    b.Rect(gridHeader->gameObject())->Stretch(0, 350, 0, 0);
    GameObject* grid = b.Node("Grid", gridPanel);
    b.Rect(grid)->Stretch(12, 12, 12, 76);
    circleGrid = grid->AddComponent<ui::GridLayoutGroup>();
    // Three columns need 3 * 80 + 2 * 10 = 260 units, which fits the 276 left of the 300 unit
    // panel after the insets of 12.
    circleGrid->cellSize = {80, 80};
    circleGrid->spacing = {10, 10};
    circleGrid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    circleGrid->constraintCount = 3;
    circleGrid->childAlignment = ui::TextAnchor::UpperCenter;
    const engine::SpriteSheet* cells[] = {art.zombie.get(), art.knight.get(), art.grave.get(), art.skull.get()};
    // Nine cells fill three rows. The four pictures repeat in turn, so the last cell (8 % 4 = 0)
    // shows the zombie again.
    for (int i = 0; i < 9; ++i) {
        GameObject* cell = b.Node("Cell", grid);
        b.Fill(cell, kSlot);
        GameObject* icon = b.Node("Icon", cell);
        b.Rect(icon)->Stretch(8, 8, 8, 8);
        b.Fill(icon, Color::white(), cells[i % 4]->firstFrame())->preserveAspect = true;
    }

    // Controls along the bottom.
    GameObject* bottom = b.Node("Controls", canvas);
    b.Rect(bottom)->SetAnchors({0, 0}, {1, 0});
    b.Rect(bottom)->pivot = {0.5f, 0};
    b.Rect(bottom)->sizeDelta = {0, 420};
    b.Fill(bottom, kPanel);
    auto* rows = bottom->AddComponent<ui::VerticalLayoutGroup>();
    rows->padding = {30, 30, 34, 30};
    // The rows of 140, 110 and 40 and two gaps of 26 take 342 of the bar's 420 units, which leaves
    // 78 for the padding.
    rows->spacing = 26;
    GameObject* buttons = b.Node("Buttons", bottom);
    b.Rect(buttons)->sizeDelta = {0, 140};
    auto* line = buttons->AddComponent<ui::HorizontalLayoutGroup>();
    line->spacing = 30;
    line->childAlignment = ui::TextAnchor::MiddleCenter;
    summonButton = b.ButtonNode(buttons, "Summon", "Summon", Color::FromBytes(0x3F, 0x7A, 0x3A), {320, 140});
    walkButton = b.ButtonNode(buttons, "Walk", "Walk", Color::FromBytes(0x6B, 0x3F, 0x8F), {320, 140});
    attackButton = b.ButtonNode(buttons, "Attack", "Attack", Color::FromBytes(0xB0, 0x45, 0x2A), {320, 140});

    GameObject* settings = b.Node("Settings", bottom);
    b.Rect(settings)->sizeDelta = {0, 110};
    auto* settingsLine = settings->AddComponent<ui::HorizontalLayoutGroup>();
    settingsLine->spacing = 40;
    settingsLine->childAlignment = ui::TextAnchor::MiddleLeft;

    GameObject* toggleGo = b.Node("Pause", settings);
    b.Rect(toggleGo)->sizeDelta = {300, 110};
    b.Fill(toggleGo, kPanelLight);
    pauseToggle = toggleGo->AddComponent<ui::Toggle>();
    GameObject* box = b.Node("Box", toggleGo);
    b.Rect(box)->Pin({0, 0.5f}, {76, 76}, {18, 0});
    // Box and check ignore the pointer, so a press on them reaches the toggle's own background.
    b.Fill(box, kSlot)->raycastTarget = false;
    GameObject* check = b.Node("Check", box);
    b.Rect(check)->Stretch(14, 14, 14, 14);
    auto* checkImg = b.Fill(check, kLime);
    checkImg->raycastTarget = false;
    // The toggle shows and hides this image with its state, so only the check mark changes and the
    // box stays.
    pauseToggle->graphic = checkImg;
    ui::Text* pauseLabel = b.Label(toggleGo, "Label", "Pause", 42, kBone, ui::TextAnchor::MiddleLeft);
    // The box ends at 18 + 76 = 94, and the label starts 18 units after it.
    b.Rect(pauseLabel->gameObject())->Stretch(112, 0, 0, 0);

    GameObject* sliderGo = b.Node("Speed", settings);
    b.Rect(sliderGo)->sizeDelta = {640, 110};
    // An invisible image over the whole 640 by 110 area takes the pointer for the slider, since
    // track, fill and handle all ignore it.
    b.Fill(sliderGo, Color::clear());
    speedSlider = sliderGo->AddComponent<ui::Slider>();
    GameObject* track = b.Node("Track", sliderGo);
    b.Rect(track)->Stretch(20, 38, 20, 38);
    b.Fill(track, kSlot)->raycastTarget = false;
    GameObject* fillArea = b.Node("Fill Area", sliderGo);
    // Same insets as the track, so that the fill lies exactly over it.
    b.Rect(fillArea)->Stretch(20, 38, 20, 38);
    GameObject* fill = b.Node("Fill", fillArea);
    b.Rect(fill)->SetAnchors({0, 0}, {0.5f, 1});
    b.Rect(fill)->sizeDelta = {0, 0};
    b.Fill(fill, kLime)->raycastTarget = false;
    GameObject* handleArea = b.Node("Handle Area", sliderGo);
    // Same side insets as the track but the full height, so the handle travels the track's length
    // and can stand taller than it.
    b.Rect(handleArea)->Stretch(20, 0, 20, 0);
    GameObject* handle = b.Node("Handle", handleArea);
    b.Rect(handle)->sizeDelta = {36, -24};
    auto* handleImg = b.Fill(handle, kBone);
    handleImg->raycastTarget = false;
    speedSlider->fillRect = b.Rect(fill);
    speedSlider->handleRect = b.Rect(handle);
    speedSlider->targetGraphic = handleImg;
    // Inverts speed = 0.25 + 1.75 * value, where 0 gives x0.25 and 1 gives x2; x1 is at about
    // 0.43. If the controller's speed range changes, this has to follow.
    speedSlider->SetValueWithoutNotify((1.0f - 0.25f) / 1.75f);  // speed x1

    ui::Text* hint = b.Label(bottom, "Hint",
                             "Press the board to move the circle \xC2\xB7 Space pause \xC2\xB7 Esc hide \xC2\xB7 F11",
                             28, Color::FromBytes(0x9C, 0x8F, 0xB5), ui::TextAnchor::MiddleCenter);
    b.Rect(hint->gameObject())->sizeDelta = {0, 40};

    // ---- The behaviour -------------------------------------------------------------------
    GameObject* controllerGo = world.CreateGameObject("Showcase");
    // Created last because it is handed parts from all the sections above. Its fields are filled
    // only after AddComponent returns, so nothing it does during that call can rely on them.
    controller = controllerGo->AddComponent<ShowcaseController>();
    for (auto* z : zombies) controller->zombies.emplace_back(z);
    for (auto* k : knights) controller->knights.emplace_back(k);
    controller->circleSparks = circleSparks;
    controller->beam = beam;
    controller->embers = embers;
    controller->status = status;
    controller->summonButton = summonButton;
    controller->walkButton = walkButton;
    controller->attackButton = attackButton;
    controller->pauseToggle = pauseToggle;
    controller->speedSlider = speedSlider;
    // Moved, not copied: itemRefs must not be used after this.
    controller->hordeItems = std::move(itemRefs);
}

}  // namespace wightmoor
