/*
 * Selects, places and sells circles without a real finger drag. Update turns a press on the board
 * into a selection, Done and SellSelected are the button actions, and LateUpdate shows or hides
 * the buttons to match the player's edit state. FindFreeSpot only searches; the moves themselves
 * go through DragTo. The state they share is the player's: its active circles, its selected circle
 * and its edit mode.
 */
#include "game/circles/CircleBoardHelper.h"

#include <cmath>
#include <limits>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/circles/CircleManager.h"
#include "game/circles/SummoningCircle.h"
#include "game/flow/GameManager.h"
#include "game/necromancer/Player.h"

namespace game {

namespace {

// The circle's drawn radius: its rim probes stand 1.5 of its scale from the centre.
float DrawnRadius(const SummoningCircle& c) { return 1.5f * c.transform()->localScale().x; }
// The drawn radius of a circle of size 1, the room a new circle at the spawn point takes.
constexpr float kNewCircleRim = 1.5f;
// Room between two rims for the figures an edit-mode circle shows at its sides.
constexpr float kLabelRoom = 1.2f;

// Without a GameManager no battle counts as running, so presses are ignored.
bool BattleRunning() {
    const GameManager* gm = GameManager::Instance.get();
    return gm != nullptr && gm->currGameState() == GameState::GameStart;
}

}  // namespace

// Tries centres on a grid 0.25 apart, inset by the circle's rim so that all of it stays in the
// board's box: a rim of 1.5 in a box from 0 to 10 allows centres from 1.5 to 8.5. The nearest to
// the preferred point wins, and the first found wins a tie. Gives nothing when the board has no
// collider, is smaller than the circle or has no room left.
std::optional<engine::Vector2> CircleBoardHelper::FindFreeSpot(const Player& player, const SummoningCircle& circle,
                                                               engine::Vector2 preferred) {
    const engine::GameObject* board = player.GraveyardObject.get();
    const engine::Collider2D* boardCollider = board != nullptr ? board->GetComponent<engine::Collider2D>() : nullptr;
    if (boardCollider == nullptr) return std::nullopt;
    const engine::Rect box = boardCollider->bounds();
    const float bottom = GameManager::Instance ? GameManager::Instance->Boundary_Bot : -19.0f;
    const float rim = DrawnRadius(circle);
    std::optional<engine::Vector2> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    // Two passes: first with room for both circles' rims and figures and the spawn point kept
    // clear for the next new circle, then only their trigger areas apart.
    for (int pass = 0; pass < 2 && !best; ++pass) {
        for (float y = box.y + rim; y <= box.yMax() - rim; y += 0.25f) {
            // The bottom rim must also stay above the lower boundary, even where the board's box
            // reaches further down.
            if (y - rim < bottom) continue;
            for (float x = box.x + rim; x <= box.xMax() - rim; x += 0.25f) {
                const engine::Vector2 spot{x, y};
                // A circle of size 1 keeps 1.5 + 1.5 + 1.2 = 4.2 away from the spawn point in the
                // first pass. The second pass drops this, so the spawn point itself may be used.
                if (pass == 0 && (spot - preferred).magnitude() < rim + kNewCircleRim + kLabelRoom) continue;
                bool free = true;
                for (const SummoningCircle* other : player.activeCircleList()) {
                    // The circle's present place must not block its own move.
                    if (other == &circle) continue;
                    // Two circles of size 1 need 4.2 between centres in the first pass. In the
                    // second the trigger radii count instead, with 0.02 added so that the areas do
                    // not quite touch.
                    const float apart = pass == 0 ? rim + DrawnRadius(*other) + kLabelRoom
                                                  : circle.actualCircleRadius() + other->actualCircleRadius() + 0.02f;
                    if ((other->position2D() - spot).magnitude() < apart) {
                        free = false;
                        break;
                    }
                }
                if (!free) continue;
                const float d = (spot - preferred).magnitude();
                if (d < bestDistance) {
                    bestDistance = d;
                    best = spot;
                }
            }
        }
    }
    return best;
}

// Plays a whole drag in order: pick up, move, release. Without the release the circle would be
// left in the middle of a drag.
void CircleBoardHelper::DragTo(SummoningCircle& circle, engine::Vector2 target) {
    circle.OnDrag(circle.position2D());  // picks it up where it stands
    circle.OnDrag(target);
    circle.OnDragEnd();
}

bool CircleBoardHelper::PlaceOnFreeSpot(Player& player, SummoningCircle& circle) {
    const engine::Transform* spawn = player.CircleSpawnPoint.get();
    const engine::Vector3 at = spawn != nullptr ? spawn->position() : circle.transform()->position();
    std::optional<engine::Vector2> spot = FindFreeSpot(player, circle, {at.x, at.y});
    // With no spot found the circle is not touched and keeps its place.
    if (!spot) return false;
    DragTo(circle, *spot);
    return true;
}

int CircleBoardHelper::Done() {
    Player* player = Player::Instance.get();
    if (player == nullptr) return 0;
    for (SummoningCircle* circle : player->activeCircleList()) {
        // Circles are placed one at a time, so each search already sees where the earlier ones
        // were put.
        if (IsWaitingForPlace(circle->GetPlacementType())) PlaceOnFreeSpot(*player, *circle);
    }
    // Counted in a second loop after all the moves, so any change that one placement causes in
    // another circle is included, and before edit mode is left.
    int waiting = 0;
    for (SummoningCircle* circle : player->activeCircleList()) waiting += IsWaitingForPlace(circle->GetPlacementType()) ? 1 : 0;
    player->ExitEditMode();
    return waiting;
}

void CircleBoardHelper::SellSelected() {
    Player* player = Player::Instance.get();
    if (player == nullptr) return;
    SummoningCircle* circle = player->GetSelectedCircle();
    if (circle == nullptr) return;
    const engine::GameObject* board = player->GraveyardObject.get();
    const engine::Collider2D* boardCollider = board != nullptr ? board->GetComponent<engine::Collider2D>() : nullptr;
    if (boardCollider == nullptr) return;
    // The order matters: the drag happens within edit mode, and leaving it afterwards is what
    // completes the sale.
    player->EnterEditMode();
    // Just above the board's top edge, where the circle's top rim has left the board.
    const engine::Vector2 at = circle->position2D();
    DragTo(*circle, {at.x, boardCollider->bounds().yMax()});
    player->ExitEditMode();
}

void CircleBoardHelper::Update() {
    Player* player = Player::Instance.get();
    if (player == nullptr || !BattleRunning()) return;
    const engine::Input::Pointer& pointer = world().GetSystem<engine::Input>().pointer();
    // A press over the interface belongs to its buttons; otherwise a tap on one could also select
    // a circle behind it.
    if (!pointer.pressed || world().GetSystem<engine::ui::UISystem>().IsPointerOverUI()) return;
    const engine::Camera* camera = engine::Camera::main(world());
    if (camera == nullptr) return;
    const engine::Vector3 w = camera->ScreenToWorldPoint(pointer.position);
    SummoningCircle* hit = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (SummoningCircle* circle : player->activeCircleList()) {
        const float d = (circle->position2D() - engine::Vector2{w.x, w.y}).magnitude();
        // Where drawn circles overlap, the nearest centre wins: at distances 0.4 and 1.0 the first
        // is taken. A press outside every circle leaves the selection as it was.
        if (d <= DrawnRadius(*circle) && d < nearest) {
            nearest = d;
            hit = circle;
        }
    }
    if (hit == nullptr) return;
    player->EnterEditMode();
    player->SetSelectedCircle(hit);
    player->ShowMinionStatsPanel(true);
}

void CircleBoardHelper::LateUpdate() {
    const Player* player = Player::Instance.get();
    // Read anew on each call, so edit mode entered or left by other code also reaches the buttons.
    const bool editing = player != nullptr && player->isEditMode();
    if (engine::GameObject* done = DoneButton.get()) {
        if (done->activeSelf() != editing) done->SetActive(editing);
    }
    if (engine::GameObject* sell = SellButton.get()) {
        // editing is true only with a player, so the pointer is not followed when null.
        const bool shown = editing && player->GetSelectedCircle() != nullptr;
        if (sell->activeSelf() != shown) sell->SetActive(shown);
    }
}

void CircleBoardHelper::Describe(engine::TypeBuilder<CircleBoardHelper>& t) {
    t.Field("DoneButton", &CircleBoardHelper::DoneButton).Field("SellButton", &CircleBoardHelper::SellButton);
    // Done is wrapped to drop its returned count.
    t.Method("Done", [](CircleBoardHelper& h) { h.Done(); }).Method("SellSelected", &CircleBoardHelper::SellSelected);
}

}  // namespace game
