/*
 * Keeps a running tally of units per side and mirrors it into a slider, two labels and two
 * portraits. Awake hooks the handlers to the object factory's spawn and death events. Each handler
 * moves one count by one and calls Redraw, which rebuilds the display from the two counts alone.
 * OnDestroy takes the hooks off again.
 */
#include "game/ui/UI_UnitCounter.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/units/Unit.h"

namespace game {

void UI_UnitCounter::Describe(engine::TypeBuilder<UI_UnitCounter>& t) {
    t.Field("enemyIcon", &UI_UnitCounter::enemyIcon)
        .Field("playerIcon", &UI_UnitCounter::playerIcon)
        .Field("enemyCounter", &UI_UnitCounter::enemyCounter)
        .Field("minionCounter", &UI_UnitCounter::minionCounter)
        .Field("balanceOfPowerBar", &UI_UnitCounter::balanceOfPowerBar);
}

// The empty case is caught first because it would divide by zero. The casts keep the division
// fractional: 3 enemies against 1 minion give 0.75, where integer division would give 0.
float UI_UnitCounter::BalanceOfPower(int32_t npc, int32_t minions) {
    if (npc + minions == 0) return 0.5f;
    return static_cast<float>(npc) / static_cast<float>(npc + minions);
}

// Hooks only the singletons that exist at this moment. Passing this as the listener's owner is
// what lets OnDestroy remove the hooks without keeping handles.
void UI_UnitCounter::Awake() {
    if (ObjectFactory* f = ObjectFactory::Instance.get()) {
        f->OnUnitSpawned_NPC.AddListener(this, [this](Unit* u) { IncreaseNPCCounter(u); });
        f->OnUnitSpawned_Player.AddListener(this, [this](Unit* u) { IncreaseMinionCounter(u); });
        f->OnUnitDeath_NPC.AddListener(this, [this](Unit* u) { DecreaseNPCCounter(u); });
        f->OnUnitDeath_Player.AddListener(this, [this](Unit* u) { DecreaseMinionCounter(u); });
    }
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.AddListener(this, [this] { ResetCounter(); });
}

// The lambdas capture this, so a hook left on a longer-lived singleton would call into a destroyed
// object.
void UI_UnitCounter::OnDestroy() {
    if (ObjectFactory* f = ObjectFactory::Instance.get()) {
        f->OnUnitSpawned_NPC.RemoveListeners(this);
        f->OnUnitSpawned_Player.RemoveListeners(this);
        f->OnUnitDeath_NPC.RemoveListeners(this);
        f->OnUnitDeath_Player.RemoveListeners(this);
    }
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameEnd.RemoveListeners(this);
}

// Leaves both counts as they are and redraws them, so units counted before this call stay in the
// display.
void UI_UnitCounter::InitCounter(const engine::Sprite* bossPicture, const engine::Sprite* necromancerIcon) {
    // A picture that is missing leaves the one the bar shows: an image without a sprite would be
    // a blank box.
    if (engine::ui::Image* i = enemyIcon.get(); i != nullptr && bossPicture != nullptr) i->sprite = bossPicture;
    if (engine::ui::Image* i = playerIcon.get(); i != nullptr && necromancerIcon != nullptr) i->sprite = necromancerIcon;
    Redraw();
}

void UI_UnitCounter::IncreaseNPCCounter(Unit*) {
    ++npcCount;
    Redraw();
}
void UI_UnitCounter::IncreaseMinionCounter(Unit*) {
    ++minionCount;
    Redraw();
}
void UI_UnitCounter::DecreaseNPCCounter(Unit*) {
    --npcCount;
    Redraw();
}
void UI_UnitCounter::DecreaseMinionCounter(Unit*) {
    --minionCount;
    Redraw();
}

void UI_UnitCounter::ResetCounter() {
    npcCount = 0;
    minionCount = 0;
}

// Each widget is optional, and an unset reference skips just that part of the display.
void UI_UnitCounter::Redraw() {
    if (engine::ui::Slider* bar = balanceOfPowerBar.get()) bar->SetValue(BalanceOfPower(npcCount, minionCount));
    if (engine::ui::Text* t = enemyCounter.get()) t->text = std::to_string(npcCount);
    if (engine::ui::Text* t = minionCounter.get()) t->text = std::to_string(minionCount);
}

}  // namespace game
