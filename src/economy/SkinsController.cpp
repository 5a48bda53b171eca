/*
 * Keeps the owned skins, the selection and the next gold price of each kind, and announces them
 * through static events. Awake loads the stored state and subscribes to requests; Start then
 * announces everything. An unlock first changes the lists in memory, waits, and is completed by a
 * routine. A gold unlock checks the balance before and after the wait and is stored only at the
 * end, or taken back; a video unlock is stored at once. Gold is not subtracted here: the cost goes
 * out with SkinUnlocked.
 */
#include "economy/SkinsController.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <utility>

#include "economy/GoldController.h"
#include "economy/SkinWidget.h"
#include "economy/SkinsConfig.h"
#include "economy/UnlockSkinButton.h"
#include "flow/StagesController.h"
#include "monetization/UIAds.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/Prefs.h"

namespace {

// None is left out, so loops over the kinds never reach the fallbacks of Selected and Cost, which
// answer None with the tooth skin's values.
constexpr SkinType kinds[] = {SkinType::Tooth, SkinType::Gem, SkinType::Chair};

// The enum value is used as it stands, so an array indexed with it needs room up to 3, for Chair.
std::size_t Index(SkinType type) {
    return static_cast<std::size_t>(type);
}

std::string KindName(SkinType type) {
    return std::string(EnumName(type));
}

template <class T>
T* At(const std::vector<T*>& list, int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(id)];
}

}  // namespace

// These strings name the players' stored lists. Under a changed key LoadSkins would find nothing
// and start again from skin 0 alone.
const char* SkinsController::UnlockedKey(SkinType type) {
    switch (type) {
        case SkinType::Tooth:
            return "UnlockedTeeth";
        case SkinType::Gem:
            return "UnlockedGems";
        case SkinType::Chair:
            return "UnlockedChairs";
        case SkinType::None:
            break;
    }
    return "";
}

const char* SkinsController::SelectedKey(SkinType type) {
    switch (type) {
        case SkinType::Tooth:
            return "SelectedToothSkin";
        case SkinType::Gem:
            return "SelectedGemSkin";
        case SkinType::Chair:
            return "SelectedChairSkin";
        case SkinType::None:
            break;
    }
    return "";
}

// Writes {0, 3, 8} as "0;3;8", the form ParseSkinIds reads back. The order of the list is kept.
std::string SkinsController::JoinSkinIds(const std::vector<int>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ';';
        text += std::to_string(ids[i]);
    }
    return text;
}

// Reads a stored list piece by piece, keeping the good ids and collecting the rest for a single
// log entry. With 9 looks, "0;3;3;12;x" gives {0, 3}: the second 3 is repeated, 12 has no look and
// x is not a number.
std::vector<int> SkinsController::ParseSkinIds(std::string_view text, int lookCount, std::string_view key) {
    std::vector<int> ids;
    std::string dropped;
    auto drop = [&dropped](std::string_view piece, const char* why) {
        if (!dropped.empty()) dropped += ", ";
        dropped += "\"" + std::string(piece) + "\" (" + why + ")";
    };
    std::size_t begin = 0;
    // The bound includes the end of the text, so an empty text or a trailing separator yields one
    // empty piece, which is reported instead of passing unnoticed.
    while (begin <= text.size()) {
        std::size_t end = text.find(';', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(begin, end - begin);
        int id = 0;
        const auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // from_chars stops quietly at the first character that is not part of the number, so "3a"
        // is caught only by comparing where it stopped with the end of the piece.
        if (piece.empty() || error != std::errc() || rest != piece.data() + piece.size()) {
            drop(piece, "not a whole number");
        } else if (id < 0 || id >= lookCount) {
            drop(piece, "no such skin");
        } else if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            drop(piece, "repeated");
        } else {
            ids.push_back(id);
        }
        begin = end + 1;
    }
    // Skin 0 is owned by every player, whatever was stored; LoadSkins relies on this when it falls
    // back to selecting it.
    if (std::find(ids.begin(), ids.end(), 0) == ids.end()) ids.insert(ids.begin(), 0);
    if (!dropped.empty()) {
        Log::Error("SkinsController: the stored \"" + std::string(key) + "\" (\"" + std::string(text) +
                   "\") has pieces that are left out: " + dropped + "; kept " + JoinSkinIds(ids));
    }
    return ids;
}

void SkinsController::Inject(Container& container) {
    _config = container.Resolve<SkinsConfig>();
}

void SkinsController::Awake() {
    instance = this;
    if (_config == nullptr) Log::Error("SkinsController: no SkinsConfig bound; no skin can be unlocked");
    // Loading comes before the subscriptions, so that a request never meets empty lists.
    LoadSkins();
    _subscriptions.push_back(SkinWidget::RequestSkinSelected.Subscribe(
        [this](SkinType type, int id) { OnSkinSelectionRequested(type, id); }));
    _subscriptions.push_back(SkinWidget::RequestSkinUnlockForRV.Subscribe(
        [this](SkinType type, int id) { OnSkinForAdRequested(type, id); }));
    _subscriptions.push_back(UnlockSkinButton::UnlockRandomSkinRequested.Subscribe(
        [this](SkinType type) { OnUnlockRandomSkinRequested(type); }));
    // Repeats the looks at each stage start, so listeners that have appeared since the last change
    // receive them too.
    _subscriptions.push_back(StagesController::StageStarted.Subscribe([this](int, StageConfig*) {
        for (SkinType type : kinds) RaiseLook(type);
    }));
}

void SkinsController::Start() {
    // The state loaded in Awake is announced only now, which gives other components their own
    // Awake to subscribe in.
    DefineSkinsCosts();
    for (SkinType type : kinds) {
        UnlockedSkinsChanged.Raise(type, Unlocked(type));
        SkinSelected.Raise(type, Selected(type));
        RaiseLook(type);
    }
}

void SkinsController::OnDestroy() {
    // A newer controller may already have put itself in the static pointer; that one must not be
    // cleared.
    if (instance == this) instance = nullptr;
}

// --- queries ---

Material* SkinsController::GetCurrentToothMaterial() const {
    return _config != nullptr ? At(_config->teethSkins, _currentToothSkinId) : nullptr;
}

const Template* SkinsController::GetCurrentGemObject() const {
    return _config != nullptr ? At(_config->gemsSkins, _currentGemSkinId) : nullptr;
}

Sprite* SkinsController::GetCurrentChairSprite() const {
    return _config != nullptr ? At(_config->chairSkins, _currentChairSkinId) : nullptr;
}

// The colour follows the selected tooth skin, not the gem skin. A tooth skin without an entry gets
// white.
Color SkinsController::GetCurrentGemSpotColor() const {
    if (_config == nullptr || _currentToothSkinId < 0 ||
        static_cast<std::size_t>(_currentToothSkinId) >= _config->teethSpotColorsForGems.size()) {
        return Color::white;
    }
    return _config->teethSpotColorsForGems[static_cast<std::size_t>(_currentToothSkinId)];
}

std::vector<int> SkinsController::GetSkinsIds(SkinType type) const {
    if (type == SkinType::None) return {};
    return Unlocked(type);
}

int SkinsController::GetCurrentSkinCost(SkinType type) const {
    switch (type) {
        case SkinType::Tooth:
            return _currentToothSkinCost;
        case SkinType::Gem:
            return _currentGemSkinCost;
        case SkinType::Chair:
            return _currentChairSkinCost;
        case SkinType::None:
            break;
    }
    return 0;
}

int SkinsController::GetSelectedSkinId(SkinType type) const {
    return type == SkinType::None ? 0 : Selected(type);
}

// A slot holds the id of the gold skin on its way, or a negative number when there is none.
bool SkinsController::IsUnlocking(SkinType type) const {
    return type != SkinType::None && _pendingGoldUnlock[Index(type)] >= 0;
}

// --- requests ---

void SkinsController::OnSkinSelectionRequested(SkinType type, int id) {
    if (type == SkinType::None) return;
    // Only the shop asks, and only for owned skins; anything else would dress the game in a skin not paid
    // for.
    if (!IsUnlocked(type, id)) {
        Log::Warning("SkinsController: " + KindName(type) + " skin " + std::to_string(id) +
                     " is not unlocked; the selection stays " + std::to_string(Selected(type)));
        return;
    }
    Selected(type) = id;
    SkinSelected.Raise(type, id);
    RaiseLook(type);
    // Writes the selections of all kinds, not just this one.
    SaveSelectedSkins();
}

void SkinsController::OnSkinForAdRequested(SkinType type, int id) {
    if (type == SkinType::None) return;
    // The second test also refuses the video skin when the kind has too few looks to include id 8,
    // or when there is no config.
    if (id != videoSkinId || id >= LookCount(type)) {
        Log::Warning("SkinsController: " + KindName(type) + " skin " + std::to_string(id) +
                     " is not offered for a video");
        return;
    }
    SkinForAdPurchaseStarted.Raise();
    // The video may end after this controller is gone, so the callback holds a Ref it can test
    // instead of a bare this.
    Ref<SkinsController> self = this;
    UIAds::showRewarded(videoPlacement, [self, type, id](bool rewarded) {
        if (!rewarded || self == nullptr) return;
        // A second video watched while the first unlock completes only selects it again.
        if (self->IsUnlocked(type, id)) {
            self->OnSkinSelectionRequested(type, id);
        } else {
            self->UnlockSkin(type, id);
        }
        SkinForAdPurchaseCompleted.Raise();
    });
}

void SkinsController::OnUnlockRandomSkinRequested(SkinType type) {
    switch (type) {
        case SkinType::Tooth:
            UnlockRandomToothSkin();
            break;
        case SkinType::Gem:
            UnlockRandomGemSkin();
            break;
        case SkinType::Chair:
            UnlockRandomChairSkin();
            break;
        case SkinType::None:
            break;
    }
}

void SkinsController::UnlockRandomToothSkin() {
    UnlockRandomSkin(SkinType::Tooth);
}
void SkinsController::UnlockRandomGemSkin() {
    UnlockRandomSkin(SkinType::Gem);
}
void SkinsController::UnlockRandomChairSkin() {
    UnlockRandomSkin(SkinType::Chair);
}

void SkinsController::UnlockRandomSkin(SkinType type) {
    const std::string kind = KindName(type);
    // Each kind has one pending slot. A second unlock would overwrite it, and would record the
    // unpaid first skin as the selection to return to.
    if (IsUnlocking(type)) {
        Log::Warning("SkinsController: a " + kind +
                     " skin is being unlocked already; the request is ignored");
        return;
    }
    const int price = Cost(type);
    // A price of 0 covers both a sold-out kind and one without a price list.
    if (price <= 0) return;
    const int balance = GoldController::GetCurrentGoldAmount();
    if (balance < price) {
        Log::Warning("SkinsController: a " + kind + " skin costs " + std::to_string(price) +
                     " gold and the balance is " + std::to_string(balance) + "; nothing is unlocked");
        return;
    }
    std::vector<int> locked;
    // Gathers the ids that gold can still buy. With 10 looks and {0, 3} owned these are 1, 2, 4,
    // 5, 6, 7 and 9; the video skin 8 is never drawn.
    for (int id = 0; id < LookCount(type); ++id) {
        if (id != videoSkinId && !IsUnlocked(type, id)) locked.push_back(id);
    }
    if (locked.empty()) return;
    // The index is valid only while Random::Range leaves out its upper bound. The empty list has
    // been ruled out above.
    UnlockSkin(type, locked[static_cast<std::size_t>(Random::Range(0, static_cast<int>(locked.size())))]);
}

// --- unlocking ---

void SkinsController::UnlockSkin(SkinType type, int id) {
    if (type == SkinType::None || id < 0 || id >= LookCount(type) || IsUnlocked(type, id)) return;
    const bool gold = id != videoSkinId;
    if (gold) {
        _pendingGoldUnlock[Index(type)] = id;
        // Must be noted before the selection changes below: TakeBackUnlock restores this value and
        // SaveSelectedSkins stores it in the meantime.
        _selectionBeforeUnlock[Index(type)] = Selected(type);
    }
    Unlocked(type).push_back(id);
    Selected(type) = id;
    if (gold) SkinUnlockingStarted.Raise(type);
    StartRoutine(DelayedUnlockSkin(type, id));
    // A video skin is earned already; a gold one is stored once it is paid.
    if (!gold) {
        SaveSkins(type);
        SaveSelectedSkins();
    }
}

Routine SkinsController::DelayedUnlockSkin(SkinType type, int id) {
    co_await WaitSeconds(id == videoSkinId ? videoUnlockDelay : unlockDelay);
    CompleteUnlock(type, id);
}

// Second half of an unlock, run after the delay. It either announces, stores and selects the skin,
// or hands over to TakeBackUnlock.
void SkinsController::CompleteUnlock(SkinType type, int id) {
    const bool gold = id != videoSkinId;
    const int cost = gold ? Cost(type) : 0;
    if (gold) {
        // Cleared before anything else, so that the saving and pricing below treat the skin as
        // paid. Left set, it would keep the old selection in storage and hold the price down.
        _pendingGoldUnlock[Index(type)] = -1;
        const int balance = GoldController::GetCurrentGoldAmount();
        // The balance may have fallen during the delay. With 500 gold, a tooth and a gem skin at
        // 300 each both pass the first check; once one is paid, 200 is left and the other is taken
        // back.
        if (balance < cost) {
            TakeBackUnlock(type, id, cost, balance);
            return;
        }
    }
    UnlockedSkinsChanged.Raise(type, Unlocked(type));
    SkinUnlocked.Raise(type, id, cost);
    if (gold) SaveSkins(type);
    // Going through the normal request announces the selection and look and stores them. It also
    // selects the new skin when the player picked another during the delay.
    OnSkinSelectionRequested(type, id);
    // Comes last, once the skin counts as owned, so the price moves on to the next entry after
    // SkinUnlocked has carried the old one.
    DefineSkinsCosts();
}

// Undoes what UnlockSkin did in memory and announces the result. Nothing has to be undone in
// storage, because a pending gold skin is not written there.
void SkinsController::TakeBackUnlock(SkinType type, int id, int cost, int balance) {
    Log::Warning("SkinsController: " + KindName(type) + " skin " + std::to_string(id) + " costs " +
                 std::to_string(cost) + " gold and the balance is now " + std::to_string(balance) +
                 "; it stays locked");
    std::vector<int>& ids = Unlocked(type);
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    // A skin the player chose during the delay is kept; only a selection still on the refused skin
    // goes back.
    if (Selected(type) == id) Selected(type) = _selectionBeforeUnlock[Index(type)];
    UnlockedSkinsChanged.Raise(type, ids);
    SkinSelected.Raise(type, Selected(type));
    RaiseLook(type);
    DefineSkinsCosts();
}

// --- prices ---

void SkinsController::DefineSkinsCosts() {
    for (SkinType type : kinds) {
        const std::vector<int>& ids = Unlocked(type);
        // The skin of an unlock on its way is not paid yet, so it does not raise the price it is paid at.
        const int pending = _pendingGoldUnlock[Index(type)];
        // With ids {0, 3, 8, 5} and 5 pending the count is 2. Skin 0 is included, so a new player
        // is priced at entry 1, and entry 0 is reached only by wrapping round. A pending value of
        // -1 matches no id.
        const int owned = static_cast<int>(std::count_if(
            ids.begin(), ids.end(), [pending](int id) { return id != videoSkinId && id != pending; }));
        // Ten looks make nine gold skins. With four prices and five skins owned, 5 % 4 picks entry
        // 1; at nine owned the price is 0.
        int goldSkins = 0;
        for (int id = 0; id < LookCount(type); ++id) goldSkins += id != videoSkinId ? 1 : 0;
        const std::vector<int> none;
        const std::vector<int>& costs = _config != nullptr ? _config->Costs(type) : none;
        // The list wraps round, so an authored list shorter than the kind would price a skin that cannot be
        // drawn; a kind with nothing left to draw is sold out whatever the list says.
        Cost(type) =
            costs.empty() || owned >= goldSkins ? 0 : costs[static_cast<std::size_t>(owned) % costs.size()];
    }
    // A separate loop, so a listener that asks for another kind's price during the event already
    // gets the new one.
    for (SkinType type : kinds) SkinPriceChanged.Raise(type, Cost(type));
}

// --- storage ---

void SkinsController::LoadSkins() {
    for (SkinType type : kinds) {
        const char* key = UnlockedKey(type);
        const std::string stored = Prefs::HasKey(key) ? Prefs::GetString(key, "0") : std::string("0");
        // Without a record every id but 0 is unknown; the stored list is kept for a start that has one.
        const int lookCount = _config != nullptr ? LookCount(type) : 1;
        // The lower limit of 1 lets id 0 through even when a kind has no looks.
        Unlocked(type) = ParseSkinIds(stored, std::max(lookCount, 1), key);
        const char* selectedKey = SelectedKey(type);
        const int selected = Prefs::GetInt(selectedKey, 0);
        // The selection is checked against the list just parsed, so the list has to be loaded
        // first. An id dropped there cannot stay selected.
        if (!IsUnlocked(type, selected)) {
            Log::Error("SkinsController: the stored \"" + std::string(selectedKey) + "\" (" +
                       std::to_string(selected) + ") is not an unlocked skin; skin 0 is selected");
            Selected(type) = 0;
        } else {
            Selected(type) = selected;
        }
    }
}

void SkinsController::SaveTeethSkins() {
    Prefs::SetString(UnlockedKey(SkinType::Tooth), JoinSkinIds(_unlockedTeethSkinIds));
}
void SkinsController::SaveGemsSkins() {
    Prefs::SetString(UnlockedKey(SkinType::Gem), JoinSkinIds(_unlockedGemsSkinIds));
}
void SkinsController::SaveChairSkins() {
    Prefs::SetString(UnlockedKey(SkinType::Chair), JoinSkinIds(_unlockedChairsSkinIds));
}

void SkinsController::SaveSelectedSkins() {
    // A gold skin on its way is selected in memory only until it is paid.
    for (SkinType type : kinds) {
        const int pending = _pendingGoldUnlock[Index(type)];
        // With skin 2 selected and 5 on its way, 2 is stored. This matters because a selection in
        // any kind saves all of them. If the player has since picked 3, then 3 is stored.
        const int selected =
            pending >= 0 && Selected(type) == pending ? _selectionBeforeUnlock[Index(type)] : Selected(type);
        Prefs::SetInt(SelectedKey(type), selected);
    }
}

void SkinsController::SaveSkins(SkinType type) {
    switch (type) {
        case SkinType::Tooth:
            SaveTeethSkins();
            break;
        case SkinType::Gem:
            SaveGemsSkins();
            break;
        case SkinType::Chair:
            SaveChairSkins();
            break;
        case SkinType::None:
            break;
    }
}

// --- per kind ---

void SkinsController::RaiseLook(SkinType type) {
    switch (type) {
        case SkinType::Tooth:
            ToothMaterialChanged.Raise(GetCurrentToothMaterial());
            break;
        case SkinType::Gem:
            GemSkinObjectChanged.Raise(GetCurrentGemObject());
            break;
        case SkinType::Chair:
            ChairSpriteChanged.Raise(GetCurrentChairSprite());
            break;
        case SkinType::None:
            break;
    }
}

std::vector<int>& SkinsController::Unlocked(SkinType type) {
    // Reuses the const lookup. For None that gives a shared constant list, so callers must rule
    // None out before writing through the result.
    return const_cast<std::vector<int>&>(std::as_const(*this).Unlocked(type));
}

const std::vector<int>& SkinsController::Unlocked(SkinType type) const {
    static const std::vector<int> none;
    switch (type) {
        case SkinType::Tooth:
            return _unlockedTeethSkinIds;
        case SkinType::Gem:
            return _unlockedGemsSkinIds;
        case SkinType::Chair:
            return _unlockedChairsSkinIds;
        case SkinType::None:
            break;
    }
    return none;
}

// None falls through to the tooth selection, so callers have to turn it away first or they would
// read or change the wrong kind. Cost below behaves the same way.
int& SkinsController::Selected(SkinType type) {
    switch (type) {
        case SkinType::Gem:
            return _currentGemSkinId;
        case SkinType::Chair:
            return _currentChairSkinId;
        default:
            return _currentToothSkinId;
    }
}

int SkinsController::Selected(SkinType type) const {
    // The cast only lets the const version share the switch above; the value is copied out and
    // nothing is written.
    return const_cast<SkinsController&>(*this).Selected(type);
}

int& SkinsController::Cost(SkinType type) {
    switch (type) {
        case SkinType::Gem:
            return _currentGemSkinCost;
        case SkinType::Chair:
            return _currentChairSkinCost;
        default:
            return _currentToothSkinCost;
    }
}

// True for a gold skin from the moment UnlockSkin adds it, before it is paid. IsUnlocking tells
// whether a payment is still due.
bool SkinsController::IsUnlocked(SkinType type, int id) const {
    const std::vector<int>& ids = Unlocked(type);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

int SkinsController::LookCount(SkinType type) const {
    // Without a config the count is 0, which leaves nothing to draw and makes UnlockSkin refuse
    // every id.
    return _config != nullptr ? _config->LookCount(type) : 0;
}
