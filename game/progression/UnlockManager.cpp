/*
 * Keeps the player's unlocks, condition progress, equipped artifacts and waiting rewards in one
 * record, data_, and mirrors it to a JSON file. Start fixes the order: overlord reward items are
 * built, the file is loaded, default unlocks are added, and then live conditions are made from the
 * stored counts. Later, condition progress, purchases, fame levels and equipping change data_ and
 * write the file; changes to unlocks, rewards or slots also raise OnUnlocksChanged.
 * lastUnlockItemList_ is the pointer form of data_.PendingRewards, so code that alters one has to
 * alter the other.
 */
#include "game/progression/UnlockManager.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "engine/io/FileLayer.h"
#include "engine/io/Json.h"
#include "engine/io/Utf8.h"
#include "game/artifacts/Artifact.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/flow/Singleton.h"
#include "game/necromancer/Player.h"
#include "game/overlord/SO_Overlord.h"
#include "game/persistence/KeptFile.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/progression/SO_Item.h"
#include "game/progression/SO_UnlockableContent.h"
#include "game/progression/UnlockCondition.h"
#include "game/units/Unit.h"

namespace game {

namespace {

namespace json = engine::json;

// Exact, case-sensitive linear search. An empty value matches an empty entry, which matters for
// the artifact slots, where an empty string means a free slot.
bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

json::Value Strings(const std::vector<std::string>& list) {
    json::Value a = json::Value::MakeArray();
    for (const std::string& s : list) a.Append(s);
    return a;
}

// Collects into a local list, so a bad element halfway through leaves out as it was. One element
// that is not a string, or is not valid UTF-8, refuses the whole list.
bool ReadStrings(const json::Value& v, std::vector<std::string>& out) {
    if (!v.isArray()) return false;
    std::vector<std::string> list;
    for (const json::Value& e : v.asArray()) {
        if (!e.isString() || !engine::io::IsValidUtf8(e.asString())) return false;
        list.push_back(e.asString());
    }
    out = std::move(list);
    return true;
}

// JSON numbers are doubles, so the value is checked before the cast: 3.0 gives 3, while 2.5 and
// infinity are refused. The lower bound admits -1, the value LevelRewardsGiven has before a level
// is given; the upper bound keeps the cast within int, beyond which it would be undefined
// behaviour.
bool ReadWhole(const json::Value& v, int& out) {
    if (!v.isNumber()) return false;
    const double d = v.asNumber();
    if (!std::isfinite(d) || d != std::floor(d) || d < -1.0 || d > 1'000'000'000.0) return false;
    out = static_cast<int>(d);
    return true;
}

}  // namespace

// ---- the file's text ------------------------------------------------------------------------

std::string UnlockManager::Serialise(const UnlocksData& data) {
    json::Value root = json::Value::MakeObject();
    root.Set("Unlocks", Strings(data.Unlocks));
    root.Set("EquippedArtifacts", Strings(data.EquippedArtifacts));
    // Written as a list of objects: an overlord "A" with two conditions at 3 and 0 becomes
    // {"Overlord": "A", "Counts": [3, 0]}.
    json::Value progress = json::Value::MakeArray();
    for (const auto& [uid, counts] : data.ConditionProgress) {
        json::Value entry = json::Value::MakeObject();
        entry.Set("Overlord", uid);
        json::Value values = json::Value::MakeArray();
        for (int c : counts) values.Append(c);
        entry.Set("Counts", std::move(values));
        progress.Append(std::move(entry));
    }
    root.Set("ConditionProgress", std::move(progress));
    root.Set("LevelRewardsGiven", data.LevelRewardsGiven);
    root.Set("PendingRewards", Strings(data.PendingRewards));
    return json::Write(root) + "\n";
}

// Parses into a local record that is moved to out as the last step, so a refusal at a late member
// cannot leave out half filled. The caller may pass a null problem.
bool UnlockManager::Deserialise(const std::string& text, UnlocksData& out, std::string* problem) {
    auto fail = [problem](const std::string& why) {
        if (problem != nullptr) *problem = why;
        return false;
    };
    std::optional<json::Value> root = ParseJsonObject(text, problem);
    if (!root) return false;
    UnlocksData data;
    bool any = false;
    // A member that is absent keeps its default and is no error; one that is present with the
    // wrong kind refuses the file. Either way any records whether a known member was seen.
    auto strings = [&](const char* name, std::vector<std::string>& field) {
        const json::Value* v = root->Find(name);
        if (v == nullptr) return true;
        any = true;
        return ReadStrings(*v, field);
    };
    if (!strings("Unlocks", data.Unlocks)) return fail("Unlocks is not a list of names");
    if (!strings("EquippedArtifacts", data.EquippedArtifacts)) return fail("EquippedArtifacts is not a list of names");
    if (!strings("PendingRewards", data.PendingRewards)) return fail("PendingRewards is not a list of names");
    if (const json::Value* v = root->Find("LevelRewardsGiven")) {
        any = true;
        if (!ReadWhole(*v, data.LevelRewardsGiven)) return fail("LevelRewardsGiven is not a fame level");
    }
    if (const json::Value* v = root->Find("ConditionProgress")) {
        any = true;
        if (!v->isArray()) return fail("ConditionProgress is not a list");
        for (const json::Value& entry : v->asArray()) {
            const json::Value* uid = entry.Find("Overlord");
            const json::Value* counts = entry.Find("Counts");
            if (uid == nullptr || !uid->isString() || !engine::io::IsValidUtf8(uid->asString()) || counts == nullptr ||
                !counts->isArray()) {
                return fail("ConditionProgress holds an entry that is not an overlord's progress");
            }
            std::vector<int> values;
            for (const json::Value& c : counts->asArray()) {
                int n = 0;
                // ReadWhole lets -1 through for the sake of the fame level, so a count needs its
                // own test against negatives.
                if (!ReadWhole(c, n) || n < 0) return fail("ConditionProgress holds a count that is not a count");
                values.push_back(n);
            }
            data.ConditionProgress.emplace_back(uid->asString(), std::move(values));
        }
    }
    // An object such as {} parses well but names none of the known members. Accepting it would
    // load an empty record as if it were the player's, instead of reporting an unusable file.
    if (!any) return fail("none of an unlocks file's members");
    // Three slots, whatever the file says.
    data.EquippedArtifacts.resize(kArtifactSlots);
    out = std::move(data);
    return true;
}

// ---- the component --------------------------------------------------------------------------

void UnlockManager::Awake() {
    if (!RegisterSingleton(this, Instance)) return;
    // A path set before Awake is kept.
    if (savePath.empty()) savePath = engine::io::PersistentDataPath();
    data_.EquippedArtifacts.resize(kArtifactSlots);
}

// The order matters. The overlord items must exist before loading, because UseLoaded turns pending
// reward keys into item pointers. Loading replaces data_ whole, so defaults added earlier would be
// lost. The conditions come last, since they skip overlords already unlocked and take their counts
// from the loaded progress.
void UnlockManager::Start() {
    MakeOverlordItems();
    LoadUnlocks();
    UnlockDefaults();
    InitUnlockConditionsHandler();
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameStart.AddListener(this, [this] { SpawnEquippedArtifacts(); });
}

void UnlockManager::OnDestroy() {
    // The listener captures this, so it must be gone before the manager is.
    if (GameManager* gm = GameManager::Instance.get()) gm->OnGameStart.RemoveListeners(this);
    ClearSingleton(this, Instance);
}

void UnlockManager::Changed() { OnUnlocksChanged.Invoke(); }

// ---- the unlock set -------------------------------------------------------------------------

void UnlockManager::Unlock(const std::string& uid) {
    if (uid.empty() || IsUnlock(uid)) return;
    data_.Unlocks.push_back(uid);
    // Until LoadUnlocks has run, data_ does not reflect the file, and writing it then would
    // replace the stored unlocks with a nearly empty set.
    if (loaded_) SaveUnlocks();
    Changed();
}

bool UnlockManager::IsUnlock(const std::string& uid) const { return Contains(data_.Unlocks, uid); }

void UnlockManager::UnlockDefaults() {
    if (UnlockableContent == nullptr) return;
    for (const SO_Overlord* o : UnlockableContent->Overlords) {
        // A negative cost is not free either: CanBuy reports it as coming soon. Unlock ignores ids
        // already present, so running this at each start writes nothing new once the defaults are
        // stored.
        if (o == nullptr || o->UnlockCost != 0 || !o->UnlockConditions.empty()) continue;
        Unlock(o->UID);
    }
}

void UnlockManager::InitUnlockConditionsHandler() {
    // The live conditions are scene objects made by this manager, so a second call has to destroy
    // the earlier ones before dropping the references. Otherwise they would go on counting and
    // reporting beside their replacements.
    for (auto& [uid, conditions] : unlockConditionsHandler_) {
        for (engine::Ref<UnlockCondition>& c : conditions) {
            if (UnlockCondition* live = c.get()) engine::Destroy(live->gameObject());
        }
    }
    unlockConditionsHandler_.clear();
    InitUnlockConditions_Overlords();
    InitUnlockConditions_Artifacts();
    InitUnlockConditions_ArtifactSlots();
}

void UnlockManager::InitUnlockConditions_Overlords() {
    if (UnlockableContent == nullptr) return;
    for (const SO_Overlord* o : UnlockableContent->Overlords) {
        if (o == nullptr || o->UnlockConditions.empty() || IsUnlock(o->UID)) continue;
        const UnlockCondition* first = o->UnlockConditions.front();
        // The first condition's category decides for the whole list. An overlord passed over here
        // gets no entry in the handler map, and ConditionsMet relies on that absence.
        if (first == nullptr || first->Category != UnlockCategory::Locked) continue;
        std::vector<engine::Ref<UnlockCondition>>& list = unlockConditionsHandler_[o->UID];
        const std::vector<int>* kept = nullptr;
        // The pointer leads into data_.ConditionProgress, which RememberProgress may grow and so
        // reallocate. It is therefore looked up afresh for each overlord and not used after
        // OnConditionProgress is called below.
        for (const auto& [uid, counts] : data_.ConditionProgress) {
            if (uid == o->UID) kept = &counts;
        }
        for (size_t i = 0; i < o->UnlockConditions.size(); ++i) {
            const UnlockCondition* proto = o->UnlockConditions[i];
            if (proto == nullptr) continue;
            // The content object is a const prototype shared by whoever reads the content.
            // Counting happens on a copy parented to this manager.
            UnlockCondition* live = engine::Instantiate(gameObject()->scene(), proto, transform()->position(),
                                                        engine::Quaternion::identity(), transform());
            if (live == nullptr) continue;
            // Counts are stored without names and matched by position, so reordering an overlord's
            // conditions in the content would hand old counts to the wrong conditions. A condition
            // added at the end has no stored count and starts fresh.
            if (kept != nullptr && i < kept->size()) live->RestoreProgress((*kept)[i]);
            list.push_back(live);
            const std::string uid = o->UID;
            // Attached after the count is restored, so restoring cannot trigger a save or an
            // unlock while the list is still being filled. The id is captured by value because the
            // listener outlives this loop.
            live->OnProgress.AddListener(this, [this, uid] { OnConditionProgress(uid); });
        }
        // Conditions met already (progress kept from earlier launches) unlock a free overlord now.
        OnConditionProgress(o->UID);
    }
}

// Skips references whose object is gone, so the result can be shorter than the stored list.
std::vector<UnlockCondition*> UnlockManager::ConditionsOf(const std::string& uid) const {
    std::vector<UnlockCondition*> out;
    auto it = unlockConditionsHandler_.find(uid);
    if (it == unlockConditionsHandler_.end()) return out;
    for (const engine::Ref<UnlockCondition>& c : it->second) {
        if (UnlockCondition* live = c.get()) out.push_back(live);
    }
    return out;
}

bool UnlockManager::ConditionsMet(const SO_Overlord& overlord) const {
    if (overlord.UnlockConditions.empty()) return true;
    auto it = unlockConditionsHandler_.find(overlord.UID);
    // No entry means the conditions were not made live: either the overlord was already unlocked
    // when the handler was built, or its conditions are of another category. The unlock set tells
    // the two apart.
    if (it == unlockConditionsHandler_.end()) return IsUnlock(overlord.UID);
    for (const engine::Ref<UnlockCondition>& c : it->second) {
        if (const UnlockCondition* live = c.get(); live != nullptr && !live->IsConditionMet()) return false;
    }
    return true;
}

std::string UnlockManager::ConditionText(const SO_Overlord& overlord) const {
    std::string text;
    for (const UnlockCondition* c : ConditionsOf(overlord.UID)) {
        // Lines are joined without a trailing break: two conditions, the first of them met, give
        // "First (done)", a line break, then "Second".
        text += (text.empty() ? "" : "\n") + c->GetDescription() + (c->IsConditionMet() ? " (done)" : "");
    }
    return text;
}

// Takes a fresh snapshot of the counts and compares it with the stored one. Equal counts return
// false, which spares OnConditionProgress a file write for a report that changed nothing.
bool UnlockManager::RememberProgress(const std::string& uid) {
    std::vector<int> counts;
    for (const UnlockCondition* c : ConditionsOf(uid)) counts.push_back(c->progress());
    for (auto& [kept, values] : data_.ConditionProgress) {
        if (kept != uid) continue;
        if (values == counts) return false;
        values = std::move(counts);
        return true;
    }
    data_.ConditionProgress.emplace_back(uid, std::move(counts));
    return true;
}

void UnlockManager::OnConditionProgress(const std::string& uid) {
    bool changed = RememberProgress(uid);
    const SO_Overlord* overlord = nullptr;
    if (UnlockableContent != nullptr) {
        for (const SO_Overlord* o : UnlockableContent->Overlords) {
            if (o != nullptr && o->UID == uid) overlord = o;
        }
    }
    // A free overlord unlocks the moment its conditions are met; one with a price waits to be bought.
    if (overlord != nullptr && !IsUnlock(uid) && overlord->UnlockCost == 0 && ConditionsMet(*overlord)) {
        Unlock(uid);
        AddReward(OverlordItem(uid));
        // Unlock has already written the file, but before AddReward put the item among the pending
        // rewards. Setting changed forces a second write, without which the waiting reward would
        // be lost at the next launch.
        changed = true;
    }
    if (changed && loaded_) SaveUnlocks();
}

// The tests run from the most final reason to the most temporary, and the first that fails
// supplies the text. Nothing is changed here, so it can be called freely to refresh a screen.
bool UnlockManager::CanBuy(const SO_Overlord& overlord, std::string* why) const {
    auto no = [why](std::string reason) {
        if (why != nullptr) *why = std::move(reason);
        return false;
    };
    if (IsUnlock(overlord.UID)) return no("Already unlocked.");
    if (overlord.UnlockCost < 0) return no("Coming soon.");
    if (!ConditionsMet(overlord)) return no("Meet its conditions first.");
    const int cost = overlord.UnlockCost;
    if (cost == 0) return true;
    const SO_Item* currency = overlord.TransactionType;
    // Currencies are compared by key, not by pointer, so two item objects with the same key count
    // as the same currency.
    const bool paidInSkulls = currency != nullptr && Item_SkullToken != nullptr && currency->Key == Item_SkullToken->Key;
    if (!paidInSkulls) return no("It cannot be bought yet.");
    const Player* player = Player::Instance.get();
    // Without a player the balance is taken as 0, so a priced overlord is refused. With 30 skulls
    // and a cost of 50 the answer is that 20 more are needed.
    const int skulls = player != nullptr ? player->Skulls : 0;
    if (skulls < cost) return no(engine::Format("Not enough skulls: {0} more needed.", cost - skulls));
    return true;
}

bool UnlockManager::Buy(const SO_Overlord& overlord, std::string* why) {
    if (!CanBuy(overlord, why)) return false;
    if (overlord.UnlockCost > 0) {
        // CanBuy has just seen enough skulls on this same player, so the charge cannot take the
        // balance below zero.
        if (Player* player = Player::Instance.get()) player->AddSkulls(-overlord.UnlockCost);
    }
    Unlock(overlord.UID);
    // Unlock wrote the unlocks file; the spent skulls belong to the player's save, which has to be
    // written as well or the next launch would bring them back.
    if (SaveLoadSystem* saves = SaveLoadSystem::Instance.get()) saves->SaveGameAfterSpending();
    return true;
}

// Clearing destroys the old items, and lastUnlockItemList_ may point at them, so this must run
// before rewards are loaded. The items are held through unique_ptr, which keeps their addresses
// stable while the vector grows.
void UnlockManager::MakeOverlordItems() {
    overlordItems_->clear();
    if (UnlockableContent == nullptr) return;
    for (const SO_Overlord* o : UnlockableContent->Overlords) {
        if (o == nullptr) continue;
        auto item = std::make_unique<SO_Item>();
        item->Key = o->UID;
        item->Name = o->Name;
        item->Icon = o->Image;
        item->Description = o->PowerDescription;
        overlordItems_->push_back(std::move(item));
    }
}

const SO_Item* UnlockManager::OverlordItem(const std::string& uid) const {
    for (const auto& item : *overlordItems_) {
        if (item->Key == uid) return item.get();
    }
    return nullptr;
}

// ---- rewards --------------------------------------------------------------------------------

void UnlockManager::AddReward(const SO_Item* item) {
    // An overlord or artifact may have no item to show; it then stays unlocked without a reward
    // entry.
    if (item == nullptr) return;
    lastUnlockItemList_.push_back(item);
    // The key is what survives a restart; the pointer is good for this session only. This method
    // does not save, so its callers have to.
    data_.PendingRewards.push_back(item->Key);
    Changed();
}

void UnlockManager::ClearLastUnlockList() {
    if (lastUnlockItemList_.empty() && data_.PendingRewards.empty()) return;
    lastUnlockItemList_.clear();
    data_.PendingRewards.clear();
    SaveUnlocks();
    Changed();
}

void UnlockManager::CollectReward(const SO_Item* item) {
    // Matches by pointer and removes one entry. When two fame levels have each added the skull
    // item, collecting it once leaves the other waiting, and one key is taken from PendingRewards
    // to match.
    auto it = std::find(lastUnlockItemList_.begin(), lastUnlockItemList_.end(), item);
    if (item == nullptr || it == lastUnlockItemList_.end()) return;
    lastUnlockItemList_.erase(it);
    auto key = std::find(data_.PendingRewards.begin(), data_.PendingRewards.end(), item->Key);
    if (key != data_.PendingRewards.end()) data_.PendingRewards.erase(key);
    SaveUnlocks();
    Changed();
}

void UnlockManager::CheckLevelUnlocks(int fameLevel) {
    // Entry n belongs to level n, so the last index caps the level. With four entries, level 6 and
    // LevelRewardsGiven at 1, last is 3 and levels 2 and 3 are given.
    const int last = std::min(fameLevel, static_cast<int>(LevelUnlocks.size()) - 1);
    if (last <= data_.LevelRewardsGiven) {
        // The quiet mode covers a single check, even one with nothing to give. Left set, it would
        // swallow the rewards of levels earned later.
        restoreRewardsQuietly_ = false;
        return;
    }
    int skulls = 0;
    for (int n = data_.LevelRewardsGiven + 1; n <= last; ++n) {
        // Recorded before the unlocks below, because Unlock writes the file at once and the level
        // number should go with it. Levels with a null entry are counted as given too.
        data_.LevelRewardsGiven = n;
        const SO_LevelUnlock* reward = LevelUnlocks[static_cast<size_t>(n)];
        if (reward == nullptr) continue;
        for (const Artifact* a : reward->ArtifactsToUnlock) {
            if (a == nullptr || a->Key().empty() || IsUnlock(a->Key())) continue;
            Unlock(a->Key());
            if (!restoreRewardsQuietly_) AddReward(a->ItemData);
        }
        if (reward->SkullTokens > 0 && !restoreRewardsQuietly_) {
            // Skulls are added up over the levels and paid once, while the reward list gets one
            // entry for each level that brings some. Levels paying 5 and 10 give two entries and
            // one payment of 15.
            skulls += reward->SkullTokens;
            AddReward(Item_SkullToken);
        }
    }
    restoreRewardsQuietly_ = false;
    // The levels are on disk as given before the skulls are paid and saved. An interruption
    // between the two writes therefore cannot pay the same level twice.
    SaveUnlocks();
    if (skulls > 0) {
        if (Player* player = Player::Instance.get()) player->AddSkulls(skulls);
        if (SaveLoadSystem* saves = SaveLoadSystem::Instance.get()) saves->SaveGame();
    }
    Changed();
}

// Rewards are stored by key alone, with no kind beside it, so the kinds are tried in turn and the
// first match wins. Keys need to be distinct across the special items, artifacts and overlords.
const SO_Item* UnlockManager::FindItem(const std::string& key) const {
    if (Item_SkullToken != nullptr && Item_SkullToken->Key == key) return Item_SkullToken;
    if (Item_ArtifactSlot != nullptr && Item_ArtifactSlot->Key == key) return Item_ArtifactSlot;
    if (const Artifact* a = FindArtifact(key)) return a->ItemData;
    return OverlordItem(key);
}

// ---- artifacts ------------------------------------------------------------------------------

const Artifact* UnlockManager::FindArtifact(const std::string& key) const {
    if (UnlockableContent == nullptr || key.empty()) return nullptr;
    for (const Artifact* a : UnlockableContent->Artifacts) {
        if (a != nullptr && a->Key() == key) return a;
    }
    return nullptr;
}

// The empty key is excluded because it would match a free slot.
bool UnlockManager::IsEquipped(const std::string& key) const { return !key.empty() && Contains(data_.EquippedArtifacts, key); }

UnlockManager::EquipResult UnlockManager::EquipArtifact(const std::string& key) {
    // FindArtifact also refuses the empty key, so the marker of a free slot can never be equipped
    // as if it were an artifact.
    if (FindArtifact(key) == nullptr) return EquipResult::Unknown;
    if (!IsUnlock(key)) return EquipResult::Locked;
    if (IsEquipped(key)) return EquipResult::AlreadyEquipped;
    auto slot = std::find(data_.EquippedArtifacts.begin(), data_.EquippedArtifacts.end(), std::string());
    if (slot == data_.EquippedArtifacts.end()) return EquipResult::NoFreeSlot;
    *slot = key;
    SaveUnlocks();
    Changed();
    return EquipResult::Equipped;
}

bool UnlockManager::UnequipArtifact(const std::string& key) {
    auto slot = std::find(data_.EquippedArtifacts.begin(), data_.EquippedArtifacts.end(), key);
    if (key.empty() || slot == data_.EquippedArtifacts.end()) return false;
    // The slot is emptied, not erased, so the other artifacts keep their places and the list keeps
    // its length: A, B, free becomes free, B, free.
    slot->clear();
    SaveUnlocks();
    Changed();
    return true;
}

void UnlockManager::SpawnEquippedArtifacts() {
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (factory == nullptr) return;
    const Player* player = Player::Instance.get();
    const Unit* champion = player != nullptr ? player->GetOverlord() : nullptr;
    // Without a player or a champion the artifacts appear at the factory's own position.
    const engine::Vector3 at = champion != nullptr ? champion->transform()->position() : factory->transform()->position();
    for (const std::string& key : data_.EquippedArtifacts) {
        if (key.empty() || !IsUnlock(key)) continue;
        factory->SpawnArtifact(FindArtifact(key), {at.x, at.y});
    }
}

// ---- the unlocks file -----------------------------------------------------------------------

engine::io::FileLayer& UnlockManager::files() const {
    // The layer set through SetFileLayer is borrowed, not owned, so it has to outlive this
    // manager's use of it.
    return fileLayer_ != nullptr ? *fileLayer_ : engine::io::FileLayer::Real();
}

std::string UnlockManager::UnlocksFilePath() const { return engine::io::JoinPath(savePath, unlocksName); }

bool UnlockManager::ReadFile(const std::string& path, UnlocksData& out, std::string* problem) const {
    std::string error;
    std::optional<std::string> text = engine::io::ReadTextFile(path, &error, kMaxFileBytes);
    if (!text) {
        if (problem != nullptr) *problem = "cannot be read (" + error + ")";
        return false;
    }
    return Deserialise(*text, out, problem);
}

void UnlockManager::LoadUnlocks() {
    // Set before the outcome is known, so that even with no file yet the first unlock is allowed
    // to create one.
    loaded_ = true;
    damagedFileKeptAside_ = false;
    UnlocksData read;
    const KeptFileLoad found = LoadKeptFile(UnlocksFilePath(), files(), world().log(), "UnlockManager", "unlocks",
                                            [&](const std::string& path, std::string* problem) {
                                                // The loader may try more than one file, and each
                                                // attempt has to start from an empty record.
                                                read = {};
                                                return ReadFile(path, read, problem);
                                            });
    damagedFileKeptAside_ = found.keptAside;
    std::string told;
    switch (found.outcome) {
        case KeptFileLoad::Outcome::Missing: return;  // nothing unlocked yet
        case KeptFileLoad::Outcome::Loaded: UseLoaded(std::move(read)); return;
        case KeptFileLoad::Outcome::LoadedBackup:
            UseLoaded(std::move(read));
            told = "Your unlocks could not be read, so the previous ones were restored.";
            break;
        case KeptFileLoad::Outcome::Unusable:
            // Nothing sound to load: the free overlords and what the fame level has earned come back.
            restoreRewardsQuietly_ = true;
            told = "Your unlocks could not be read: the free ones and those your renown has earned were restored.";
            break;
    }
    told += found.AsideNote();
    if (SaveLoadSystem* saves = SaveLoadSystem::Instance.get()) saves->Tell(told);
    // Puts a sound file back in place at once, so the next launch does not meet the same damage.
    // The player is told before this write.
    SaveUnlocks();
}

// Replaces the record without raising OnUnlocksChanged or saving; anything dropped here leaves the
// file with the next write.
void UnlockManager::UseLoaded(UnlocksData data) {
    data_ = std::move(data);
    data_.EquippedArtifacts.resize(kArtifactSlots);
    // Names the content no longer has are dropped from the slots and the rewards; the unlock set
    // keeps them (content may bring them back).
    for (std::string& key : data_.EquippedArtifacts) {
        // An artifact still known but no longer in the unlock set loses its slot as well, the same
        // rule EquipArtifact applies.
        if (!key.empty() && (FindArtifact(key) == nullptr || !IsUnlock(key))) key.clear();
    }
    lastUnlockItemList_.clear();
    std::vector<std::string> pending;
    // Pointers and keys are rebuilt together, so a key without an item disappears from both and
    // the two lists stay the same length.
    for (const std::string& key : data_.PendingRewards) {
        if (const SO_Item* item = FindItem(key)) {
            lastUnlockItemList_.push_back(item);
            pending.push_back(key);
        }
    }
    data_.PendingRewards = std::move(pending);
}

bool UnlockManager::SaveUnlocks() {
    std::string error;
    // The folder is created first, since the write would fail on a fresh installation without it.
    // On failure data_ keeps the change, so a later save can still store it.
    if (!engine::io::CreateDirectories(savePath, &error) ||
        !engine::io::WriteFileAtomic(UnlocksFilePath(), Serialise(data_), &error, true, files())) {
        world().log().Error("UnlockManager: could not write the unlocks file " + UnlocksFilePath() + ": " + error +
                            " (the previous file is unchanged)");
        return false;
    }
    return true;
}

// Content supplies these references; the save path and the file name are not content fields and
// are set in code.
void UnlockManager::Describe(engine::TypeBuilder<UnlockManager>& t) {
    t.Field("Item_ArtifactSlot", &UnlockManager::Item_ArtifactSlot)
        .Field("Item_SkullToken", &UnlockManager::Item_SkullToken)
        .Field("UnlockableContent", &UnlockManager::UnlockableContent)
        .Field("LevelUnlocks", &UnlockManager::LevelUnlocks);
}

}  // namespace game
