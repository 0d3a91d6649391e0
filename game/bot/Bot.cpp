/*
 * Plays the game unattended by turning its state into clicks and pointer gestures, one small
 * decision at a time. BeforeFrame is the driver: it lets Watch follow the game state, then either
 * plays one queued gesture step or, when enough real time has passed, calls Think, which hands
 * over to the title, battle or results logic. Those routines act through BotHand or queue a Tap or
 * Drag, and then wait for a later think to see what came of it. Watch resets the per-visit and
 * per-battle fields when a battle starts, and files the finished BotBattle when it is won or lost.
 */
#include "game/bot/Bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "game/bot/ScenePath.h"
#include "game/circles/PlacementType.h"
#include "game/circles/SummoningCircle.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/mutation/MutationManager.h"
#include "game/mutation/SO_Mutation.h"
#include "game/necromancer/NecromancerSpriteGroup.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/PlayerEditMode.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/ui/UI_LeaveBattle.h"
#include "game/ui/UI_MutationChoice.h"
#include "game/ui/UI_OfferingButton.h"
#include "game/ui/UI_OfferingPage.h"
#include "game/ui/UI_OfferingUpgrades.h"
#include "game/ui/UI_TitleScreen.h"
#include "game/waves/SO_EnemyBattleData.h"
#include "game/waves/WaveManager.h"

namespace game {

namespace {

constexpr float kSpotGap = 3.0f;       // the widest circle is 2.8 units across
constexpr int kOfferingsPerVisit = 3;  // levels bought on one visit of the offering page at most
constexpr int kDragMoves = 4;          // the moves of the pointer between down and up
constexpr double kResultsReading = 1.0;  // seconds spent on the results before moving on
// The bot's generator is its own: drawn from the seed through a constant, so it never shares a
// sequence with the world's.
constexpr uint64_t kBotStream = 0xB07B07B07ull;

// Takes null, so the result of a scene lookup can be passed straight in.
bool Shown(const engine::GameObject* go) { return go != nullptr && go->activeInHierarchy(); }

// Lower means rarer. Score subtracts this rank and RarestCard looks for the smallest, so a change
// in the order moves both. Forbidden ranks behind Normal, and a rarity without a case of its own
// comes last.
int RarityRank(const SO_Mutation* m) {
    switch (m->Rarity) {
        case MutationRarity::Evolution: return 0;
        case MutationRarity::Unique: return 1;
        case MutationRarity::Advance: return 2;
        case MutationRarity::Normal: return 3;
        case MutationRarity::Forbidden: return 4;
        default: return 5;
    }
}

// Prefers the collider's centre to the object's position, because a press has to land on the
// collider and the two points can differ.
engine::Vector2 CenterOf(const engine::GameObject& go) {
    if (const auto* c = go.GetComponent<engine::Collider2D>()) return c->worldCenter();
    const engine::Vector3 p = go.transform()->position();
    return {p.x, p.y};
}

}  // namespace

// Crisis level and battle id appear only when they are set, while the mutation count is printed
// even at zero. Two mutations A and B end the line as "; mutations chosen 2: A, B", none as ";
// mutations chosen 0".
std::string FormatBotBattle(const BotBattle& b, int number) {
    std::string out = engine::Format("battle {0}: {1} in {2:F0} s at wanted level {3}", number, b.won ? "won" : "lost",
                                     b.seconds, b.wanted);
    if (b.crisis > 0) out += engine::Format(", crisis level {0}", b.crisis);
    if (!b.battle.empty()) out += " (" + b.battle + ")";
    out += engine::Format("; {0} at level {1} with {2} circles, {3} minions raised, {4} kills, {5} skulls earned",
                          b.necromancer.empty() ? std::string("no necromancer") : b.necromancer, b.level, b.circles,
                          b.summoned, b.kills, b.skulls);
    out += engine::Format("; mutations chosen {0}", b.mutations.size());
    for (size_t i = 0; i < b.mutations.size(); ++i) out += (i == 0 ? ": " : ", ") + b.mutations[i];
    return out;
}

Bot::Bot(engine::World& world, BotStrategy strategy, uint64_t seed)
    : world_(world), hand_(world), strategy_(strategy), random_(seed ^ kBotStream) {}

// Stays false on the title page until a first battle has been recorded, so the start of a run is
// not taken for its end.
bool Bot::backAtTitle() const {
    const GameManager* gm = GameManager::Instance.get();
    return !battles_.empty() && gm != nullptr && gm->GetGameState() == GameState::TitleScreen;
}

// ---- the board's geometry ---------------------------------------------------------------------

std::vector<engine::Vector2> Bot::BoardSpots(const Player& player) {
    std::vector<engine::Vector2> spots;
    const engine::GameObject* board = player.GraveyardObject.get();
    const auto* box = board != nullptr ? board->GetComponent<engine::BoxCollider2D>() : nullptr;
    if (box == nullptr) return spots;
    const engine::Vector3 p = board->transform()->position();
    const engine::Vector3 s = board->transform()->lossyScale();
    // Size and offset are in the board's local units, so both are scaled to world units. The sizes
    // use the absolute scale, since a mirrored board has a negative one, while the offset keeps
    // its sign.
    const float halfW = 0.5f * box->size.x * std::abs(s.x), halfH = 0.5f * box->size.y * std::abs(s.y);
    const float cx = p.x + box->offset.x * s.x, cy = p.y + box->offset.y * s.y;
    // Whole cells that fit across the board, and at least one. A width of 10 gives floor(10 / 3) =
    // 3 columns; a board narrower than one cell still gets a single spot on its centre line.
    const int cols = std::max(1, static_cast<int>(std::floor(2.0f * halfW / kSpotGap)));
    const int rows = std::max(1, static_cast<int>(std::floor(2.0f * halfH / kSpotGap)));
    for (int r = 0; r < rows; ++r) {
        // Rows run from the top edge down, half a cell in, and height left over stays at the
        // bottom. With a height of 7 there are two rows, at cy + 2 and cy - 1.
        const float y = cy + halfH - kSpotGap * (static_cast<float>(r) + 0.5f);
        std::vector<float> xs;
        for (int c = 0; c < cols; ++c) {
            // The last term spreads the leftover width over both sides. For a width of 10 and
            // three columns it adds 0.5, which puts the columns at cx - 3, cx and cx + 3.
            xs.push_back(cx - halfW + kSpotGap * (static_cast<float>(c) + 0.5f) +
                         0.5f * (2.0f * halfW - kSpotGap * static_cast<float>(cols)));
        }
        // Sorted by distance from the middle; the stable sort keeps the left spot ahead of the
        // right one at equal distance. The order must be repeatable, since badSpots_ refers to
        // spots by index.
        std::stable_sort(xs.begin(), xs.end(), [cx](float a, float b) { return std::abs(a - cx) < std::abs(b - cx); });
        for (float x : xs) spots.push_back({x, y});
    }
    // A circle touching the edit-mode spot cannot stay there.
    for (const PlayerEditMode* edit : player.world().scene().FindObjectsOfType<PlayerEditMode>(true)) {
        const auto* c = edit->gameObject()->GetComponent<engine::Collider2D>();
        if (c == nullptr) continue;
        const engine::Rect b = c->bounds();
        // Half the larger side of the area plus half a cell, measured from its centre: an area 2
        // by 1 units removes the spots closer than 1 + 1.5 = 2.5. Removal shifts the later
        // indices, so an index is only good against a list built from the same board and edit
        // areas.
        const float reach = 0.5f * std::max(b.width, b.height) + 0.5f * kSpotGap;
        std::erase_if(spots, [&](engine::Vector2 s) { return (s - c->worldCenter()).magnitude() < reach; });
    }
    return spots;
}

// Returns false and leaves the spot untouched when there is no player or nothing is free. Spots
// that already refused the circle being placed are skipped through badSpots_, whose indices match
// the list BoardSpots builds here.
bool Bot::FreeSpot(const SummoningCircle* circle, engine::Vector2& spot) {
    const Player* player = Player::Instance.get();
    if (player == nullptr) return false;
    const std::vector<engine::Vector2> spots = BoardSpots(*player);
    const std::vector<SummoningCircle*> circles = player->activeCircleList();
    std::vector<engine::Vector2> free;
    for (size_t i = 0; i < spots.size(); ++i) {
        if (std::find(badSpots_.begin(), badSpots_.end(), i) != badSpots_.end()) continue;
        bool taken = false;
        for (const SummoningCircle* c : circles) {
            // The circle being placed must not block its own target, and other circles still
            // waiting for a place do not hold one yet.
            if (c == circle || IsWaitingForPlace(c->GetPlacementType())) continue;
            // The limit is 2.85 units, a little under the 3 unit grid step. A circle resting on
            // the neighbouring spot therefore does not count as taking this one, even with some
            // rounding in its position.
            if ((c->position2D() - spots[i]).magnitude() < kSpotGap * 0.95f) taken = true;
        }
        if (!taken) free.push_back(spots[i]);
    }
    if (free.empty()) return false;
    // The random player takes any free spot; the others fill the front rows first.
    spot = strategy_ == BotStrategy::Random ? free[static_cast<size_t>(random_.Range(0, static_cast<int>(free.size())))]
                                            : free.front();
    return true;
}

// Tells ThinkBattle whether buying a circle makes sense. It is a coarser test than FreeSpot:
// waiting circles count as well, and badSpots_ is not consulted.
int Bot::FreeSpotCount() {
    const Player* player = Player::Instance.get();
    if (player == nullptr) return 0;
    int n = 0;
    for (const engine::Vector2& s : BoardSpots(*player)) {
        bool taken = false;
        for (const SummoningCircle* c : player->activeCircleList()) {
            if ((c->position2D() - s).magnitude() < kSpotGap * 0.95f) taken = true;
        }
        n += taken ? 0 : 1;
    }
    return n;
}

// ---- hands ------------------------------------------------------------------------------------

void Bot::Tap(engine::Vector2 at) {
    // Only queues the steps. BeforeFrame plays one a frame, so a tap takes two frames and the
    // press and release never fall into the same one.
    gesture_.push_back({Move::Down, at});
    gesture_.push_back({Move::Up, at});
}

// Fills six frames: down, four moves at 0.25, 0.5, 0.75 and 1 of the way, then up. The last move
// already stands on the target, so the release happens where the pointer has arrived.
void Bot::Drag(engine::Vector2 from, engine::Vector2 to) {
    gesture_.push_back({Move::Down, from});
    for (int i = 1; i <= kDragMoves; ++i) {
        const float t = static_cast<float>(i) / kDragMoves;
        gesture_.push_back({Move::To, from + (to - from) * t});
    }
    gesture_.push_back({Move::Up, to});
}

// False when the path leads to nothing or the button cannot be pressed now. Callers rely on this
// to try one path after another without checking first what is on screen.
bool Bot::ClickPath(const char* path) {
    engine::GameObject* go = FindByScenePath(world_.scene(), path);
    return go != nullptr && hand_.Click(go->GetComponent<engine::ui::Button>());
}

// ---- the loop ---------------------------------------------------------------------------------

void Bot::BeforeFrame() {
    // Comes first so that a back key pressed by the previous think is let go now. After Think, it
    // would undo a press queued in the same frame.
    hand_.BeforeFrame();
    // Runs on every frame, even in the middle of a gesture, because a change of state may have to
    // drop the steps still queued.
    Watch();
    // While steps remain there is no thinking, so a decision is never based on a half-finished
    // drag.
    if (!gesture_.empty()) {
        const Gesture g = gesture_.front();
        gesture_.pop_front();
        switch (g.move) {
            case Move::Down: hand_.Press(g.at); break;
            case Move::To: hand_.DragTo(g.at); break;
            case Move::Up:
                // Release lets go at the last pointer position and takes no point of its own, so
                // the pointer is moved there first.
                hand_.DragTo(g.at);
                hand_.Release();
                break;
        }
        return;
    }
    const double now = world_.time().unscaledTime;
    // The tiny allowance keeps a rounding error in the summed frame times from pushing a due think
    // back by a whole frame.
    if (now + 1e-9 < nextThink_) return;
    nextThink_ = now + thinkSeconds;
    Think();
}

// Follows the game's state: a battle's start and end, and what it stood at meanwhile.
void Bot::Watch() {
    const GameManager* gm = GameManager::Instance.get();
    const Player* player = Player::Instance.get();
    if (gm == nullptr || player == nullptr) return;
    const GameState state = gm->GetGameState();
    // True when the previous look found a battle running. Together with the present state it tells
    // the first frame of a battle, and the step from battle to result, from the frames in between.
    const bool was = stateSeen_ && lastState_ == GameState::GameStart;
    if (state == GameState::GameStart) {
        if (!was) {
            current_ = BotBattle{};
            current_.wanted = player->WantedLevel;
            current_.crisis = player->CrisisLevel;
            if (const SO_Necromancer* n = player->necromancerData()) current_.necromancer = n->UID;
            if (const WaveManager* waves = WaveManager::Instance.get(); waves != nullptr && waves->currBattleData()) {
                current_.battle = waves->currBattleData()->id();
            }
            // The balance before the battle; the reward is later taken as a difference. With 120
            // skulls now and 170 at the end, the battle earned 50.
            skullsAtStart_ = player->Skulls;
            // These limits belong to one visit of the title page. Clearing them as a battle starts
            // lets the next visit pick a necromancer and spend skulls again.
            picked_ = offeringsDone_ = false;
            offeringTries_ = offeringsBought_ = 0;
            placing_ = nullptr;
            badSpots_.clear();
            gesture_.clear();
            ++battlesBegun_;
            inBattle_ = true;
        }
        // Refreshed on each battle frame and left alone by the end branch, so the record keeps the
        // values from the last frame seen in play.
        current_.level = player->level;
        current_.circles = static_cast<int>(player->activeCircleList().size());
        if (const MutationManager* mm = MutationManager::Instance.get()) {
            // The UIDs are copied again only when the number of chosen mutations differs, which
            // spares the string copies on the other frames.
            if (mm->chosenMutations().size() != current_.mutations.size()) {
                current_.mutations.clear();
                for (const SO_Mutation* m : mm->chosenMutations()) current_.mutations.push_back(m->UID);
            }
        }
    } else if (was && (state == GameState::GameEndWin || state == GameState::GameEndLose)) {
        current_.won = state == GameState::GameEndWin;
        if (const GameStats* stats = GameStats::Instance.get()) {
            current_.seconds = stats->BattleDuration;
            current_.kills = stats->TotalKills;
            current_.summoned = stats->TotalSummoned;
        }
        current_.skulls = player->Skulls - skullsAtStart_;
        battles_.push_back(current_);
        inBattle_ = false;
        gesture_.clear();
        // Starts the pause that ThinkResults waits out before it goes on.
        resultsAt_ = world_.time().unscaledTime;
    }
    lastState_ = state;
    stateSeen_ = true;
}

// The check for a player matters to the routines below: they dereference Player::Instance without
// testing it again. States not listed here get no action.
void Bot::Think() {
    const GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr || Player::Instance.get() == nullptr) return;
    switch (gm->GetGameState()) {
        case GameState::TitleScreen: ThinkTitle(); break;
        case GameState::GameStart: ThinkBattle(); break;
        case GameState::GameEndWin:
        case GameState::GameEndLose: ThinkResults(); break;
        default: break;
    }
}

// ---- the title page ---------------------------------------------------------------------------

void Bot::ThinkTitle() {
    // What stands in the way first: the intro, a notice, the end-game panel.
    if (ClickPath("Canvas/Intro/Skip")) return;
    // A think ends with the first press that works, so the page has time to change before the next
    // look. What covers the page has to go first, because a covered button cannot be reached.
    if (ClickPath("Canvas/Title Page/Save Notice")) return;
    if (engine::GameObject* endgame = FindByScenePath(world_.scene(), "Canvas/Title Page/Endgame"); Shown(endgame)) {
        for (auto* b : endgame->GetComponentsInChildren<engine::ui::Button>()) {
            if (hand_.Click(b)) return;
        }
    }
    // The renown's pop-ups: read, then dismissed; the rewards waiting are opened.
    for (const char* path : {"Canvas/Reward Popup/Sheet/OK", "Canvas/Reward Info/Close", "Canvas/Reward Screen/Open",
                             "Canvas/Reward Screen/Next"}) {
        if (ClickPath(path)) return;
    }
    // Offerings come before the choice of necromancer. While the page is open it is worked through
    // one press per think, and the rest of the title page waits.
    if (ThinkOfferings()) return;
    Player& player = *Player::Instance;
    const UI_TitleScreen* title = nullptr;
    if (engine::GameObject* page = FindByScenePath(world_.scene(), "Canvas/Title Page")) {
        title = page->GetComponent<UI_TitleScreen>();
    }
    if (title == nullptr) return;
    if (title->RewardBadge.get() != nullptr && title->RewardBadge->activeInHierarchy() &&
        hand_.Click(title->RewardsButton.get())) {
        return;
    }
    if (!picked_) {
        // Set before the choice is made, so there is one attempt per visit. Should the tap change
        // nothing, the next think goes on to the select button instead of tapping forever.
        picked_ = true;
        std::vector<const NecromancerSpriteGroup*> unlocked;
        for (const auto& ref : player.Characters) {
            const NecromancerSpriteGroup* f = ref.get();
            if (f != nullptr && f->isUnlocked() && Shown(f->ClickableObject.get())) unlocked.push_back(f);
        }
        if (!unlocked.empty()) {
            // Greedy keeps the first, the levelling player the newest, the random one any.
            size_t pick = 0;
            // With three unlocked figures, Greedy takes index 0, Level index 2 and Random any of
            // the three.
            if (strategy_ == BotStrategy::Level) pick = unlocked.size() - 1;
            if (strategy_ == BotStrategy::Random) pick = static_cast<size_t>(random_.Range(0, static_cast<int>(unlocked.size())));
            // A figure that is already selected needs no tap. Otherwise the tap must play out over
            // the coming frames, hence the return: the select button is pressed by a later think.
            if (unlocked[pick] != title->selectedCharacter()) {
                Tap(CenterOf(*unlocked[pick]->ClickableObject));
                return;
            }
        }
    }
    hand_.Click(title->ButtonSelect.get());
}

// Spends skulls on the offering page, a few levels a visit; true while it is busy there.
bool Bot::ThinkOfferings() {
    Player& player = *Player::Instance;
    engine::GameObject* pageObject = FindByScenePath(world_.scene(), "Canvas/Offerings");
    UI_OfferingPage* page = pageObject != nullptr ? pageObject->GetComponent<UI_OfferingPage>() : nullptr;
    if (page == nullptr) return false;
    if (!Shown(pageObject)) {
        if (offeringsDone_) return false;
        // Marked before the cost is compared, so the page is considered once per visit even when
        // the skulls do not suffice. The next battle clears the mark.
        offeringsDone_ = true;
        const UI_TitleScreen* title = FindByScenePath(world_.scene(), "Canvas/Title Page")->GetComponent<UI_TitleScreen>();
        if (title == nullptr || player.Skulls < player.GetOfferingCost()) return false;
        return hand_.Click(title->OfferingButton.get());
    }
    UI_OfferingUpgrades* upgrades = page->OfferingUpgradePage.get();
    if (upgrades != nullptr && Shown(upgrades->gameObject())) {
        // Levels are bought one per think from the same sheet until three are reached, the skulls
        // run short or the button stops taking presses. After that the sheet is closed.
        if (offeringsBought_ < kOfferingsPerVisit && player.Skulls >= upgrades->cost &&
            hand_.Click(upgrades->UpgradeButton.get())) {
            ++offeringsBought_;
            return true;
        }
        if (ClickPath("Canvas/Offerings/Upgrade/Close")) return true;
    }
    // Two limits end the visit: levels bought and sheets opened. One minion may take all three
    // levels, while sheets that sell nothing use up the tries, so the bot cannot open them
    // endlessly.
    if (offeringsBought_ < kOfferingsPerVisit && offeringTries_ < kOfferingsPerVisit) {
        // Counted even if no minion can be reached, which keeps the visit bounded.
        ++offeringTries_;
        std::vector<engine::ui::Button*> minions;
        for (const auto& ref : page->offeringButtons()) {
            if (const UI_OfferingButton* b = ref.get(); b != nullptr && hand_.CanReach(b->InfoButton.get())) {
                minions.push_back(b->InfoButton.get());
            }
        }
        if (!minions.empty()) {
            return hand_.Click(minions[static_cast<size_t>(random_.Range(0, static_cast<int>(minions.size())))]);
        }
    }
    return ClickPath("Canvas/Offerings/Close");
}

// ---- the battle -------------------------------------------------------------------------------

void Bot::ThinkBattle() {
    // The order matters: an open question comes first, then a mutation offer, then edit mode, and
    // essence is spent only when none of them is pending.
    Player& player = *Player::Instance;
    if (const UI_LeaveBattle* prompt = player.LeaveBattlePrompt.get(); prompt != nullptr && prompt->isOpen()) {
        hand_.Back();  // asked again, the question closes: the battle goes on
        return;
    }
    if (AnswerOffer()) return;
    // Reached only while no offer is open, so every new offer starts with its reroll unused.
    offerRerolls_ = 0;
    if (player.isEditMode()) {
        ThinkEditMode();
        return;
    }
    const bool room = FreeSpotCount() > 0;
    const bool canCircle = room && player.essence >= player.currCircleCost && hand_.CanReach(player.SummonCircleButton.get());
    const bool canLevel = player.essence >= player.currLevelCost && hand_.CanReach(player.LevelButton.get());
    bool buy = false, level = false;
    switch (strategy_) {
        case BotStrategy::Greedy:
            // Circles while they cost no more than twice the next level; otherwise the level.
            if (room && player.currCircleCost <= 2.0f * player.currLevelCost) buy = canCircle;
            else level = canLevel;
            break;
        case BotStrategy::Level: {
            // Two circles to start with, then a circle only when it costs under half a level.
            const bool cheap = player.activeCircleList().size() < 2 || player.currCircleCost * 2.0f <= player.currLevelCost;
            if (room && cheap) buy = canCircle;
            else level = canLevel;
            break;
        }
        case BotStrategy::Random: {
            const float roll = Chance();
            // Four rolls in ten aim at a circle, four at a level and two at nothing. An aim that
            // cannot be paid for also passes the turn.
            if (roll < 0.4f) buy = canCircle;
            else if (roll < 0.8f) level = canLevel;
            break;
        }
    }
    if (buy) {
        // Gives the circle about to be bought its one chance of a reroll in ThinkEditMode.
        circleRerollTried_ = false;
        hand_.Click(player.SummonCircleButton.get());
    } else if (level) {
        hand_.Click(player.LevelButton.get());
    }
}

void Bot::ThinkEditMode() {
    Player& player = *Player::Instance;
    SummoningCircle* waiting = nullptr;
    for (SummoningCircle* c : player.activeCircleList()) {
        if (IsWaitingForPlace(c->GetPlacementType())) {
            waiting = c;
            break;
        }
    }
    // If none of the active circles is waiting, the one created last may still be.
    if (SummoningCircle* last = player.GetLastCreatedCircle(); waiting == nullptr && last != nullptr &&
                                                                 IsWaitingForPlace(last->GetPlacementType())) {
        waiting = last;
    }
    if (waiting != nullptr) {
        if (waiting != placing_) {
            // The refused spots belong to one circle, so a different one starts with a clean list.
            // Only the pointer's value is compared; the old circle may be gone by now.
            placing_ = waiting;
            badSpots_.clear();
        }
        // A new circle may be swapped for another type before it is placed.
        const float rerollWish = strategy_ == BotStrategy::Random ? 0.3f : strategy_ == BotStrategy::Greedy ? 0.15f : 0.1f;
        if (waiting->GetPlacementType() == PlacementType::Reroll && !circleRerollTried_) {
            // Set before the roll, so a circle gets one roll and not one at every think, which
            // would make a reroll almost certain over time.
            circleRerollTried_ = true;
            if (player.essence >= player.currRerollCost && Chance() < rerollWish && hand_.Click(player.RerollButton.get())) {
                return;
            }
        }
        engine::Vector2 spot;
        const std::vector<engine::Vector2> spots = BoardSpots(player);
        bool moved = false;
        if (const engine::Transform* spawn = player.CircleSpawnPoint.get()) {
            const engine::Vector3 p = spawn->position();
            // A circle that still waits but lies away from its spawn point has been dragged
            // before, and the drop did not place it.
            moved = (waiting->position2D() - engine::Vector2{p.x, p.y}).magnitude() > 0.5f;
        }
        if (waiting->GetPlacementType() == PlacementType::Invalid || moved) {
            // The last spot would not take it: never that one again for this circle.
            for (size_t i = 0; i < spots.size(); ++i) {
                // Spots are 3 units apart, so a radius of 0.5 matches one at most. A circle
                // refused on spot 4 adds index 4, and FreeSpot passes over it from then on.
                if ((spots[i] - waiting->position2D()).magnitude() < 0.5f) badSpots_.push_back(i);
            }
        }
        if (!FreeSpot(waiting, spot)) {
            // No room left: into the sale zone, which sells it as edit mode ends.
            const engine::GameObject* board = player.GraveyardObject.get();
            engine::GameObject* sale = board != nullptr ? FindByScenePath(world_.scene(), ScenePathOf(*board) + "/Sale Zone") : nullptr;
            if (sale == nullptr) return;
            spot = CenterOf(*sale);
        }
        // Queues the whole drag and leaves. The next think comes after the release and finds the
        // circle either placed or still waiting.
        Drag(waiting->position2D(), spot);
        return;
    }
    // Every circle placed: the spot (DONE) leaves edit mode.
    if (engine::GameObject* spot = FindByScenePath(world_.scene(), "Battlefield/Edit Mode Click Area"); Shown(spot)) {
        Tap(CenterOf(*spot));
    }
}

// Evolution scores 6, Unique 5, Advance 4 and Normal 3. Forbidden breaks the pattern: 2.5 for the
// levelling player, just under Normal, and 0.5 for Greedy. The random player ignores rarity
// altogether.
double Bot::Score(const SO_Mutation* m) {
    if (strategy_ == BotStrategy::Random) return Chance();
    double score = 6.0 - RarityRank(m);
    if (m->Rarity == MutationRarity::Forbidden) score = strategy_ == BotStrategy::Level ? 2.5 : 0.5;
    return score + 0.5 * Chance();  // a little taste between cards of one kind
}

// Answers an open offer: true while one is open.
bool Bot::AnswerOffer() {
    MutationManager* mm = MutationManager::Instance.get();
    if (mm == nullptr || !mm->isOfferOpen()) return false;
    const std::vector<UI_MutationChoice*> cards = mm->lastCreatedMutationChoices();
    if (cards.empty()) {
        // An open offer without cards can only be confirmed.
        hand_.Click(mm->ContinueButton.get());
        return true;
    }
    UI_MutationChoice* best = nullptr;
    // Below the lowest possible score, so the first card that can be reached is taken as the best
    // so far.
    double bestScore = -1;
    for (UI_MutationChoice* c : cards) {
        if (c->data() == nullptr || !hand_.CanReach(c->mutationButton())) continue;
        const double s = Score(c->data());
        if (s > bestScore) {
            bestScore = s;
            best = c;
        }
    }
    const Player& player = *Player::Instance;
    // A poor offer is drawn again now and then, while the essence allows.
    const bool poor = strategy_ == BotStrategy::Random ? Chance() < 0.2f
                                                        : best == nullptr || (bestScore < 4.0 && Chance() < 0.35f);
    // One reroll per offer. It is counted only once the button is known to be reachable, so a
    // blocked button does not use it up.
    if (poor && offerRerolls_ < 1 && player.essence >= static_cast<float>(mm->rerollCost()) &&
        hand_.CanReach(mm->RerollButton.get())) {
        ++offerRerolls_;
        hand_.Click(mm->RerollButton.get());
        return true;
    }
    // With no card in reach nothing is pressed, but the offer still counts as open and the next
    // think looks again.
    if (best != nullptr) hand_.Click(best->mutationButton());
    return true;
}

// ---- the results ------------------------------------------------------------------------------

void Bot::ThinkResults() {
    // Measured in real time from the moment Watch saw the battle end. If the button is not ready
    // after the pause, later thinks try it again.
    if (world_.time().unscaledTime < resultsAt_ + kResultsReading) return;
    ClickPath("Canvas/End Screen/Continue");
}

const SO_Mutation* Bot::RarestCard(const std::vector<const SO_Mutation*>& cards) {
    const SO_Mutation* best = nullptr;
    for (const SO_Mutation* m : cards) {
        // The strict comparison keeps the earliest card among equals: Normal, Unique, Unique rank
        // 3, 1, 1 and give the second card. Null entries are skipped.
        if (m != nullptr && (best == nullptr || RarityRank(m) < RarityRank(best))) best = m;
    }
    return best;
}

}  // namespace game
