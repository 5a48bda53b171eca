/*
 * Holds a table of the game's static events and checks it from two sides. At run time,
 * parameterised tests raise each entry and compare its name and the JSON arguments written to the
 * trace. Against the source, a scan of the headers and .cpp files with regular expressions finds
 * the declared events, checks their names, compares them with the table, and looks for the code
 * that raises them. The table and both scan results are built once and shared. The trace sink is
 * process-wide, so only one recorder may be active at a time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "debug/SkipLevelButtonDebug.h"
#include "economy/GoldController.h"
#include "economy/OpenShopButton.h"
#include "patient/OpenCollectionButton.h"
#include "economy/SkinReadyToUnlockNotification.h"
#include "economy/SkinWidget.h"
#include "economy/SkinsController.h"
#include "economy/StudioUpgradedWindow.h"
#include "economy/StudioUpgradesController.h"
#include "economy/UnlockSkinButton.h"
#include "flow/CameraController.h"
#include "flow/ContinueButton.h"
#include "flow/PhysicalButtonController.h"
#include "flow/RestartButton.h"
#include "flow/StageFinishedWindow.h"
#include "flow/StartGameButton.h"
#include "game/StageConfig.h"
#include "monetization/DoubleGoldButton.h"
#include "monetization/SkipLevelButton.h"
#include "monetization/ZorAdsManager.h"
#include "patient/ClientsController.h"
#include "patient/EmojisController.h"
#include "patient/FacesController.h"
#include "patient/StressController.h"
#include "platform/events/EventTrace.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "settings/LocalNotificationsController.h"
#include "settings/MusicController.h"
#include "settings/MusicEnabledToggle.h"
#include "settings/NotificationsEnabledToggle.h"
#include "settings/OptionsWindow.h"
#include "settings/SFXButton.h"
#include "settings/SFXController.h"
#include "settings/SFXEnabledToggle.h"
#include "settings/ToggleHapticsButton.h"
#include "support/GameHarness.h"
#include "teeth/TeethController.h"
#include "teeth/Tooth.h"
#include "tools/RopeToolTargetController.h"
#include "tools/Tool.h"
#include "tools/ToolActivationTimerPivot.h"
#include "tools/ToolMover.h"
#include "tools/ToolsController.h"
#include "treatments/braces/Braces.h"
#include "treatments/caries/Hole.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "treatments/destruction/Destruction.h"
#include "treatments/destruction/DestructionBlinkMaterialController.h"
#include "treatments/destruction/DestructionFragment.h"
#include "treatments/engraving/EngraveController.h"
#include "treatments/engraving/Engraving.h"
#include "treatments/engraving/EngravingButtonAccept.h"
#include "treatments/engraving/EngravingButtonReset.h"
#include "treatments/engraving/EngravingToolRaycaster.h"
#include "treatments/engraving/GemView.h"
#include "treatments/grills/GoldenGrills.h"
#include "treatments/grills/GoldenGrillsFragment.h"
#include "treatments/plaque/Decay.h"
#include "treatments/plaque/DecayFragment.h"
#include "treatments/sharpening/Sharpening.h"
#include "treatments/sharpening/SharpeningBlinkingMaterialController.h"
#include "treatments/sharpening/SharpeningFragment.h"
#include "treatments/water/Water.h"
#include "tutorial/GuideMrg.h"

namespace {

// One row of the table. The events have different argument types, so the row keeps a base pointer
// for what they have in common and a closure for the typed Raise call.
struct CatalogueEntry {
    // The expected name, written out by hand so that it can be compared with the one the event
    // itself carries.
    const char* name;
    const EventBase* event;
    // Raises this row's event with fixed arguments. Object arguments are null, which works because
    // the tests run it with no handler subscribed.
    std::function<void()> raise;
    // The exact text the trace must give for the arguments of raise, so the two have to be changed
    // together.
    const char* argumentsJson;
};

// Keeps test listings readable: an entry prints as its event's name.
void PrintTo(const CatalogueEntry& entry, std::ostream* out) { *out << entry.name; }

// Every process-wide event but the stage controller's, raised with default-ish arguments.
const std::vector<CatalogueEntry>& Catalogue() {
    // Built on the first call and then shared by reference, so pointers to its rows stay valid. In
    // the expected text an enum is its name, a null object is null, an empty list is [], a vector
    // is an array of its components, and 0.0f is written as 0. An event without arguments gives an
    // empty array.
    static const std::vector<CatalogueEntry> entries = {
        {"PhysicalButtonController.ButtonPressed", &PhysicalButtonController::ButtonPressed,
         [] { PhysicalButtonController::ButtonPressed.Raise(KeyCode::Escape); }, R"(["Escape"])"},
        {"RestartButton.RestartRequested", &RestartButton::RestartRequested,
         [] { RestartButton::RestartRequested.Raise(); }, R"([])"},
        {"StartGameButton.RequestGameStart", &StartGameButton::RequestGameStart,
         [] { StartGameButton::RequestGameStart.Raise(); }, R"([])"},
        {"CameraController.OnWaitingStop", &CameraController::OnWaitingStop,
         [] { CameraController::OnWaitingStop.Raise(); }, R"([])"},
        {"ContinueButton.RequestNextStage", &ContinueButton::RequestNextStage,
         [] { ContinueButton::RequestNextStage.Raise(); }, R"([])"},
        {"StageFinishedWindow.BecameActive", &StageFinishedWindow::BecameActive,
         [] { StageFinishedWindow::BecameActive.Raise(); }, R"([])"},
        {"StageFinishedWindow.BtnsActive", &StageFinishedWindow::BtnsActive,
         [] { StageFinishedWindow::BtnsActive.Raise(); }, R"([])"},
        {"Tooth.IssueFixed", &Tooth::IssueFixed,
         [] { Tooth::IssueFixed.Raise(nullptr, ToothIssueDefinition::Plaque); }, R"([null,"Plaque"])"},
        {"Tooth.ReadyToClean", &Tooth::ReadyToClean,
         [] { Tooth::ReadyToClean.Raise(nullptr, ToothIssueDefinition::Plaque); }, R"([null,"Plaque"])"},
        {"Tooth.ToothFixed", &Tooth::ToothFixed, [] { Tooth::ToothFixed.Raise(nullptr); }, R"([null])"},
        {"TeethController.AllTeethFixed", &TeethController::AllTeethFixed,
         [] { TeethController::AllTeethFixed.Raise(); }, R"([])"},
        {"TeethController.CleaningStageChanged", &TeethController::CleaningStageChanged,
         [] {
             // Two enums and a number: the enums must come out quoted and by name, the number
             // bare, as in ["Plaque","Plaque",0].
             TeethController::CleaningStageChanged.Raise(ToothIssueDefinition::Plaque,
                                                         ToothIssueDefinition::Plaque, 0);
         },
         R"(["Plaque","Plaque",0])"},
        {"TeethController.DefinedLevelIssues", &TeethController::DefinedLevelIssues,
         [] { TeethController::DefinedLevelIssues.Raise({}); }, R"([[]])"},
        {"TeethController.OnToothGenerate", &TeethController::OnToothGenerate,
         [] { TeethController::OnToothGenerate.Raise({}); }, R"([[]])"},
        {"Tool.Working", &Tool::Working, [] { Tool::Working.Raise(false); }, R"([false])"},
        {"ToolsController.Activated", &ToolsController::Activated,
         [] { ToolsController::Activated.Raise(false); }, R"([false])"},
        {"ToolsController.ActivationProgressChanged", &ToolsController::ActivationProgressChanged,
         [] { ToolsController::ActivationProgressChanged.Raise(0.0f); }, R"([0])"},
        {"ToolActivationTimerPivot.PositionChanged", &ToolActivationTimerPivot::PositionChanged,
         [] { ToolActivationTimerPivot::PositionChanged.Raise(Vector3{}); }, R"([[0,0,0]])"},
        {"ToolMover.ToolNormalizedPositionChanged", &ToolMover::ToolNormalizedPositionChanged,
         [] { ToolMover::ToolNormalizedPositionChanged.Raise(0.0f, 0.0f); }, R"([0,0])"},
        {"RopeToolTargetController.RegisterRopeToolTarget", &RopeToolTargetController::RegisterRopeToolTarget,
         [] { RopeToolTargetController::RegisterRopeToolTarget.Raise(nullptr); }, R"([null])"},
        {"Decay.PlaqueMaterialSelected", &Decay::PlaqueMaterialSelected,
         [] { Decay::PlaqueMaterialSelected.Raise(nullptr); }, R"([null])"},
        {"Decay.Removed", &Decay::Removed, [] { Decay::Removed.Raise(); }, R"([])"},
        {"DecayFragment.Removed", &DecayFragment::Removed, [] { DecayFragment::Removed.Raise(); }, R"([])"},
        {"Hole.FillingUp", &Hole::FillingUp, [] { Hole::FillingUp.Raise(); }, R"([])"},
        {"Hole.ProgressChanged", &Hole::ProgressChanged, [] { Hole::ProgressChanged.Raise(0.0f); }, R"([0])"},
        {"Hole.Removed", &Hole::Removed, [] { Hole::Removed.Raise(); }, R"([])"},
        {"Destruction.Removed", &Destruction::Removed, [] { Destruction::Removed.Raise(); }, R"([])"},
        {"DestructionBlinkMaterialController.BlinkingStarted",
         &DestructionBlinkMaterialController::BlinkingStarted,
         [] { DestructionBlinkMaterialController::BlinkingStarted.Raise(nullptr); }, R"([null])"},
        {"DestructionFragment.Removed", &DestructionFragment::Removed,
         [] { DestructionFragment::Removed.Raise(); }, R"([])"},
        {"Sharpening.Removed", &Sharpening::Removed, [] { Sharpening::Removed.Raise(); }, R"([])"},
        {"SharpeningBlinkingMaterialController.BlinkingStarted",
         &SharpeningBlinkingMaterialController::BlinkingStarted,
         [] { SharpeningBlinkingMaterialController::BlinkingStarted.Raise(nullptr); }, R"([null])"},
        {"SharpeningFragment.Removed", &SharpeningFragment::Removed,
         [] { SharpeningFragment::Removed.Raise(false); }, R"([false])"},
        {"GoldenGrills.ProgressChanged", &GoldenGrills::ProgressChanged,
         [] { GoldenGrills::ProgressChanged.Raise(); }, R"([])"},
        {"GoldenGrills.Removed", &GoldenGrills::Removed, [] { GoldenGrills::Removed.Raise(); }, R"([])"},
        {"GoldenGrillsFragment.Removed", &GoldenGrillsFragment::Removed,
         [] { GoldenGrillsFragment::Removed.Raise(); }, R"([])"},
        {"Water.Removed", &Water::Removed, [] { Water::Removed.Raise(); }, R"([])"},
        {"Braces.Attached", &Braces::Attached, [] { Braces::Attached.Raise(); }, R"([])"},
        {"Braces.RegisterAsNeighbour", &Braces::RegisterAsNeighbour,
         [] { Braces::RegisterAsNeighbour.Raise(nullptr, 0); }, R"([null,0])"},
        {"EngraveController.TotalAccuracyChanged", &EngraveController::TotalAccuracyChanged,
         [] { EngraveController::TotalAccuracyChanged.Raise(0.0f); }, R"([0])"},
        {"Engraving.Fixed", &Engraving::Fixed, [] { Engraving::Fixed.Raise(0.0f); }, R"([0])"},
        {"EngravingButtonAccept.EngravingAcceptRequested", &EngravingButtonAccept::EngravingAcceptRequested,
         [] { EngravingButtonAccept::EngravingAcceptRequested.Raise(); }, R"([])"},
        {"EngravingButtonAccept.EngravingAcceptShown", &EngravingButtonAccept::EngravingAcceptShown,
         [] { EngravingButtonAccept::EngravingAcceptShown.Raise(nullptr); }, R"([null])"},
        {"EngravingButtonReset.EngravingResetRequested", &EngravingButtonReset::EngravingResetRequested,
         [] { EngravingButtonReset::EngravingResetRequested.Raise(); }, R"([])"},
        {"EngravingToolRaycaster.GemPlaced", &EngravingToolRaycaster::GemPlaced,
         [] { EngravingToolRaycaster::GemPlaced.Raise(nullptr); }, R"([null])"},
        {"GemView.Attached", &GemView::Attached, [] { GemView::Attached.Raise(); }, R"([])"},
        {"DeadTooth.ProgressChanged", &DeadTooth::ProgressChanged,
         [] { DeadTooth::ProgressChanged.Raise(0.0f); }, R"([0])"},
        {"DeadTooth.PullStart", &DeadTooth::PullStart, [] { DeadTooth::PullStart.Raise(0); }, R"([0])"},
        {"DeadTooth.Pulled", &DeadTooth::Pulled, [] { DeadTooth::Pulled.Raise(); }, R"([])"},
        {"DeadTooth.Removed", &DeadTooth::Removed, [] { DeadTooth::Removed.Raise(); }, R"([])"},
        {"DeadTooth.RemovingStarted", &DeadTooth::RemovingStarted, [] { DeadTooth::RemovingStarted.Raise(); },
         R"([])"},
        {"DeadTooth.Replaced", &DeadTooth::Replaced, [] { DeadTooth::Replaced.Raise(0); }, R"([0])"},
        {"ClientsController.ClientUnlocked", &ClientsController::ClientUnlocked,
         [] { ClientsController::ClientUnlocked.Raise(nullptr, false); }, R"([null,false])"},
        {"ClientsController.ClientsLoaded", &ClientsController::ClientsLoaded,
         [] { ClientsController::ClientsLoaded.Raise({}); }, R"([[]])"},
        {"ClientsController.UnlockedClientsAmountChanged", &ClientsController::UnlockedClientsAmountChanged,
         [] { ClientsController::UnlockedClientsAmountChanged.Raise(0, 0); }, R"([0,0])"},
        {"FacesController.FaceSpawned", &FacesController::FaceSpawned,
         [] { FacesController::FaceSpawned.Raise(nullptr, nullptr); }, R"([null,null])"},
        {"StressController.FailedOnIssue", &StressController::FailedOnIssue,
         [] { StressController::FailedOnIssue.Raise(ToothIssueDefinition::Plaque); }, R"(["Plaque"])"},
        {"StressController.LevelChanged", &StressController::LevelChanged,
         [] { StressController::LevelChanged.Raise(0.0f); }, R"([0])"},
        {"StressController.LimitReached", &StressController::LimitReached,
         [] { StressController::LimitReached.Raise(); }, R"([])"},
        {"EmojisController.RequesteEmojiOnLeft", &EmojisController::RequesteEmojiOnLeft,
         [] { EmojisController::RequesteEmojiOnLeft.Raise(nullptr); }, R"([null])"},
        {"EmojisController.RequesteEmojiOnRight", &EmojisController::RequesteEmojiOnRight,
         [] { EmojisController::RequesteEmojiOnRight.Raise(nullptr); }, R"([null])"},
        {"GoldController.GoldAmountChanged", &GoldController::GoldAmountChanged,
         [] { GoldController::GoldAmountChanged.Raise(0); }, R"([0])"},
        {"GoldController.GoldDoubled", &GoldController::GoldDoubled,
         [] { GoldController::GoldDoubled.Raise(0); }, R"([0])"},
        {"GoldController.RequestFloatingLabel", &GoldController::RequestFloatingLabel,
         [] { GoldController::RequestFloatingLabel.Raise(0); }, R"([0])"},
        {"GoldController.StageGoldDefined", &GoldController::StageGoldDefined,
         [] { GoldController::StageGoldDefined.Raise(0); }, R"([0])"},
        {"GoldController.StudioUpgradeBonusEarned", &GoldController::StudioUpgradeBonusEarned,
         [] { GoldController::StudioUpgradeBonusEarned.Raise(0, 0.0f); }, R"([0,0])"},
        {"StudioUpgradedWindow.DoubleRewardRequested", &StudioUpgradedWindow::DoubleRewardRequested,
         [] { StudioUpgradedWindow::DoubleRewardRequested.Raise(); }, R"([])"},
        {"StudioUpgradedWindow.StudioUpgradePurchaseCompleted",
         &StudioUpgradedWindow::StudioUpgradePurchaseCompleted,
         [] { StudioUpgradedWindow::StudioUpgradePurchaseCompleted.Raise(); }, R"([])"},
        {"StudioUpgradedWindow.StudioUpgradePurchaseLocation",
         &StudioUpgradedWindow::StudioUpgradePurchaseLocation,
         [] { StudioUpgradedWindow::StudioUpgradePurchaseLocation.Raise(false); }, R"([false])"},
        {"StudioUpgradedWindow.StudioUpgradePurchaseStarted",
         &StudioUpgradedWindow::StudioUpgradePurchaseStarted,
         [] { StudioUpgradedWindow::StudioUpgradePurchaseStarted.Raise(); }, R"([])"},
        {"StudioUpgradedWindow.UpgradeClaimed", &StudioUpgradedWindow::UpgradeClaimed,
         [] { StudioUpgradedWindow::UpgradeClaimed.Raise(); }, R"([])"},
        {"StudioUpgradedWindow.UpgradeDisplayed", &StudioUpgradedWindow::UpgradeDisplayed,
         [] { StudioUpgradedWindow::UpgradeDisplayed.Raise(); }, R"([])"},
        {"StudioUpgradesController.ProgressChanged", &StudioUpgradesController::ProgressChanged,
         [] { StudioUpgradesController::ProgressChanged.Raise(0, 0); }, R"([0,0])"},
        {"StudioUpgradesController.RequestProgressHide", &StudioUpgradesController::RequestProgressHide,
         [] { StudioUpgradesController::RequestProgressHide.Raise(); }, R"([])"},
        {"StudioUpgradesController.StudioLevelChanged", &StudioUpgradesController::StudioLevelChanged,
         [] { StudioUpgradesController::StudioLevelChanged.Raise(0); }, R"([0])"},
        {"StudioUpgradesController.StudioUpgraded", &StudioUpgradesController::StudioUpgraded,
         [] { StudioUpgradesController::StudioUpgraded.Raise(StudioUpgrade{}, false); },
         R"([{"costInStages":0,"unlockSpriteId":0,"lockSpriteId":0,"upgradeSprite":null},false])"},
        {"StudioUpgradesController.UpgradeDoubled", &StudioUpgradesController::UpgradeDoubled,
         [] { StudioUpgradesController::UpgradeDoubled.Raise(StudioUpgrade{}); },
         R"([{"costInStages":0,"unlockSpriteId":0,"lockSpriteId":0,"upgradeSprite":null}])"},
        {"SkinsController.ChairSpriteChanged", &SkinsController::ChairSpriteChanged,
         [] { SkinsController::ChairSpriteChanged.Raise(nullptr); }, R"([null])"},
        {"SkinsController.GemSkinObjectChanged", &SkinsController::GemSkinObjectChanged,
         [] { SkinsController::GemSkinObjectChanged.Raise(nullptr); }, R"([null])"},
        {"SkinsController.SkinForAdPurchaseCompleted", &SkinsController::SkinForAdPurchaseCompleted,
         [] { SkinsController::SkinForAdPurchaseCompleted.Raise(); }, R"([])"},
        {"SkinsController.SkinForAdPurchaseStarted", &SkinsController::SkinForAdPurchaseStarted,
         [] { SkinsController::SkinForAdPurchaseStarted.Raise(); }, R"([])"},
        {"SkinsController.SkinPriceChanged", &SkinsController::SkinPriceChanged,
         [] { SkinsController::SkinPriceChanged.Raise(SkinType::Gem, 0); }, R"(["Gem",0])"},
        {"SkinsController.SkinSelected", &SkinsController::SkinSelected,
         [] { SkinsController::SkinSelected.Raise(SkinType::Gem, 0); }, R"(["Gem",0])"},
        {"SkinsController.SkinUnlocked", &SkinsController::SkinUnlocked,
         [] { SkinsController::SkinUnlocked.Raise(SkinType::Gem, 0, 0); }, R"(["Gem",0,0])"},
        {"SkinsController.SkinUnlockingStarted", &SkinsController::SkinUnlockingStarted,
         [] { SkinsController::SkinUnlockingStarted.Raise(SkinType::Gem); }, R"(["Gem"])"},
        {"SkinsController.ToothMaterialChanged", &SkinsController::ToothMaterialChanged,
         [] { SkinsController::ToothMaterialChanged.Raise(nullptr); }, R"([null])"},
        {"SkinsController.UnlockedSkinsChanged", &SkinsController::UnlockedSkinsChanged,
         [] { SkinsController::UnlockedSkinsChanged.Raise(SkinType::Gem, {}); }, R"(["Gem",[]])"},
        {"OpenShopButton.RequestShopWindow", &OpenShopButton::RequestShopWindow,
         [] { OpenShopButton::RequestShopWindow.Raise(); }, R"([])"},
        {"OpenCollectionButton.RequestCollectionWindow", &OpenCollectionButton::RequestCollectionWindow,
         [] { OpenCollectionButton::RequestCollectionWindow.Raise(); }, R"([])"},
        {"SkinReadyToUnlockNotification.StudioUpgradeNotification",
         &SkinReadyToUnlockNotification::StudioUpgradeNotification,
         [] { SkinReadyToUnlockNotification::StudioUpgradeNotification.Raise(false); }, R"([false])"},
        {"SkinWidget.RequestSkinSelected", &SkinWidget::RequestSkinSelected,
         [] { SkinWidget::RequestSkinSelected.Raise(SkinType::Gem, 0); }, R"(["Gem",0])"},
        {"SkinWidget.RequestSkinUnlockForRV", &SkinWidget::RequestSkinUnlockForRV,
         [] { SkinWidget::RequestSkinUnlockForRV.Raise(SkinType::Gem, 0); }, R"(["Gem",0])"},
        {"SkinWidget.SkinPurchaseLocation", &SkinWidget::SkinPurchaseLocation,
         [] { SkinWidget::SkinPurchaseLocation.Raise(false); }, R"([false])"},
        {"UnlockSkinButton.UnlockRandomSkinRequested", &UnlockSkinButton::UnlockRandomSkinRequested,
         [] { UnlockSkinButton::UnlockRandomSkinRequested.Raise(SkinType::Gem); }, R"(["Gem"])"},
        {"DoubleGoldButton.DoubleGoldPurchaseLocation", &DoubleGoldButton::DoubleGoldPurchaseLocation,
         [] { DoubleGoldButton::DoubleGoldPurchaseLocation.Raise(false); }, R"([false])"},
        {"DoubleGoldButton.DoubleGoldPurchaseStarted", &DoubleGoldButton::DoubleGoldPurchaseStarted,
         [] { DoubleGoldButton::DoubleGoldPurchaseStarted.Raise(); }, R"([])"},
        {"DoubleGoldButton.MultiplyGoldRequested", &DoubleGoldButton::MultiplyGoldRequested,
         [] { DoubleGoldButton::MultiplyGoldRequested.Raise(); }, R"([])"},
        {"SkipLevelButton.SkipLevelPurchaseCompleted", &SkipLevelButton::SkipLevelPurchaseCompleted,
         [] { SkipLevelButton::SkipLevelPurchaseCompleted.Raise(); }, R"([])"},
        {"SkipLevelButton.SkipLevelPurchaseLocation", &SkipLevelButton::SkipLevelPurchaseLocation,
         [] { SkipLevelButton::SkipLevelPurchaseLocation.Raise(false); }, R"([false])"},
        {"SkipLevelButton.SkipLevelPurchaseStarted", &SkipLevelButton::SkipLevelPurchaseStarted,
         [] { SkipLevelButton::SkipLevelPurchaseStarted.Raise(); }, R"([])"},
        {"SkipLevelButton.SkipLevelRequested_start", &SkipLevelButton::SkipLevelRequested_start,
         [] { SkipLevelButton::SkipLevelRequested_start.Raise(); }, R"([])"},
        {"SkipLevelButton.SkipLevelRequested", &SkipLevelButton::SkipLevelRequested,
         [] { SkipLevelButton::SkipLevelRequested.Raise(); }, R"([])"},
        {"ZorAdsManager.OnGetADIconSwitch", &ZorAdsManager::OnGetADIconSwitch,
         [] { ZorAdsManager::OnGetADIconSwitch.Raise(); }, R"([])"},
        {"MusicController.MusicEnabled", &MusicController::MusicEnabled,
         [] { MusicController::MusicEnabled.Raise(false); }, R"([false])"},
        {"MusicEnabledToggle.MusicToggle", &MusicEnabledToggle::MusicToggle,
         [] { MusicEnabledToggle::MusicToggle.Raise(); }, R"([])"},
        {"SFXButton.RequestNegativeSoundEffect", &SFXButton::RequestNegativeSoundEffect,
         [] { SFXButton::RequestNegativeSoundEffect.Raise(); }, R"([])"},
        {"SFXButton.RequestPositiveSoundEffect", &SFXButton::RequestPositiveSoundEffect,
         [] { SFXButton::RequestPositiveSoundEffect.Raise(); }, R"([])"},
        {"SFXButton.RequestPurchaseSoundEffect", &SFXButton::RequestPurchaseSoundEffect,
         [] { SFXButton::RequestPurchaseSoundEffect.Raise(); }, R"([])"},
        {"SFXController.SoundEffectsEnabled", &SFXController::SoundEffectsEnabled,
         [] { SFXController::SoundEffectsEnabled.Raise(false); }, R"([false])"},
        {"SFXEnabledToggle.SfxToggled", &SFXEnabledToggle::SfxToggled,
         [] { SFXEnabledToggle::SfxToggled.Raise(); }, R"([])"},
        {"ToggleHapticsButton.HapticsToggled", &ToggleHapticsButton::HapticsToggled,
         [] { ToggleHapticsButton::HapticsToggled.Raise(false); }, R"([false])"},
        {"NotificationsEnabledToggle.NotificationsToggled", &NotificationsEnabledToggle::NotificationsToggled,
         [] { NotificationsEnabledToggle::NotificationsToggled.Raise(false); }, R"([false])"},
        {"OptionsWindow.RequestToolMovementLock", &OptionsWindow::RequestToolMovementLock,
         [] { OptionsWindow::RequestToolMovementLock.Raise(false); }, R"([false])"},
        {"LocalNotificationsController.OnNotificationsStatusChange",
         &LocalNotificationsController::OnNotificationsStatusChange,
         [] { LocalNotificationsController::OnNotificationsStatusChange.Raise(); }, R"([])"},
        {"GuideMrg.OnStartGuiding", &GuideMrg::OnStartGuiding,
         [] { GuideMrg::OnStartGuiding.Raise(false, false); }, R"([false,false])"},
        {"GuideMrg.WaitAniStop", &GuideMrg::WaitAniStop, [] { GuideMrg::WaitAniStop.Raise(); }, R"([])"},
        {"SkipLevelButtonDebug.SkipLevelPurchaseCompleted", &SkipLevelButtonDebug::SkipLevelPurchaseCompleted,
         [] { SkipLevelButtonDebug::SkipLevelPurchaseCompleted.Raise(); }, R"([])"},
        {"SkipLevelButtonDebug.SkipLevelPurchaseLocation", &SkipLevelButtonDebug::SkipLevelPurchaseLocation,
         [] { SkipLevelButtonDebug::SkipLevelPurchaseLocation.Raise(false); }, R"([false])"},
        {"SkipLevelButtonDebug.SkipLevelPurchaseStarted", &SkipLevelButtonDebug::SkipLevelPurchaseStarted,
         [] { SkipLevelButtonDebug::SkipLevelPurchaseStarted.Raise(); }, R"([])"},
        {"SkipLevelButtonDebug.SkipLevelRequested", &SkipLevelButtonDebug::SkipLevelRequested,
         [] { SkipLevelButtonDebug::SkipLevelRequested.Raise(); }, R"([])"},
    };
    return entries;
}

// One call of the trace sink. The strings are owned because the sink only receives views, which
// need not outlive the call.
struct TraceLine {
    std::string name;
    std::string arguments;
};

// Collects the trace while it lives; the sink is always cleared, even when a check fails.
class TraceRecorder {
public:
    TraceRecorder() {
        // The sink captures this recorder's address, so the recorder has to stay where it is for
        // as long as the sink is set.
        EventTrace::SetSink([this](std::string_view name, std::string_view arguments) {
            lines.push_back({std::string(name), std::string(arguments)});
        });
    }
    // This sets the sink to none and does not restore an earlier one, so a nested recorder would
    // end the outer one's recording.
    ~TraceRecorder() { EventTrace::SetSink(nullptr); }
    // A copy would not receive any lines, since the sink keeps pointing at the first recorder, and
    // destroying the copy would switch the tracing off.
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // The lines in the order the events were raised.
    std::vector<TraceLine> lines;
};

class EventCatalogueTest : public ::testing::TestWithParam<CatalogueEntry> {};

TEST_P(EventCatalogueTest, IsNamedClassDotEvent) {
    // Both names are C strings, so the characters are compared and not the addresses. This catches
    // a row that pairs a name with another event's pointer.
    EXPECT_STREQ(GetParam().event->name(), GetParam().name);
}

TEST_P(EventCatalogueTest, RaiseWithoutSubscriberOrTraceCallsNothing) {
    // Tracing has to be off for this test to mean anything. If it is on, a recorder or sink was
    // left behind, and the test stops here.
    ASSERT_FALSE(EventTrace::enabled());
    // The events outlive each test, so a count above zero here means that a subscription made
    // elsewhere is still held.
    EXPECT_EQ(GetParam().event->handlerCount(), 0u);
    GetParam().raise();
    // Raising must not leave a handler behind either.
    EXPECT_EQ(GetParam().event->handlerCount(), 0u);
}

TEST_P(EventCatalogueTest, RaiseWritesOneTraceLineWithEveryArgument) {
    // Declared outside the block so that the recorded lines survive the recorder. The checks run
    // after it is gone, which also lets the test confirm that its destructor turned tracing off.
    std::vector<TraceLine> lines;
    {
        TraceRecorder recorder;
        GetParam().raise();
        lines = recorder.lines;
    }
    EXPECT_FALSE(EventTrace::enabled());
    // A fatal check, because the lines below read element 0. It also rejects an event that is
    // traced twice for one raise.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].name, GetParam().name);
    // The whole array, so a missing or extra argument and an enum written as a number both show.
    EXPECT_EQ(lines[0].arguments, GetParam().argumentsJson);
}

// Turns an event name into a suffix for the test name. GoogleTest accepts only letters, digits and
// underscores there, so "Tool.Working" becomes "Tool_Working". The suffixes must also be unique,
// which holds as long as no two event names differ only by a dot and an underscore.
std::string TestName(const ::testing::TestParamInfo<CatalogueEntry>& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        if (c == '.') c = '_';
    }
    return name;
}

// Each parameterised test runs once for each row, so a new row is covered without writing another
// test.
INSTANTIATE_TEST_SUITE_P(Catalogue, EventCatalogueTest, ::testing::ValuesIn(Catalogue()), TestName);

TEST(EventCatalogue, HoldsEveryEventOnceUnderItsOwnName) {
    // A fixed count, to be changed along with the table. It makes a row that was dropped by
    // accident show up even where the source scan is not looked at.
    EXPECT_EQ(Catalogue().size(), 119u);
    // Views are enough here, because the names are string literals and live as long as the
    // program.
    std::set<std::string_view> names;
    std::set<const EventBase*> events;
    for (const CatalogueEntry& entry : Catalogue()) {
        // insert reports false in second when the value was already there, so a repeated row fails
        // with its own name in the message.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        // The addresses are checked apart from the names: a row copied and renamed, but still
        // pointing at the old event, has a new name and a repeated address.
        EXPECT_TRUE(events.insert(entry.event).second) << entry.name;
    }
}

// Objects by their names, assets by their asset names, teeth by their ids.
TEST(EventCatalogue, ObjectArgumentsAreTracedByName) {
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    GameObject& gem = scene.CreateGameObject("Ruby");
    Material enamel("Enamel");
    Sprite chair("GoldChair");
    // A gem skin is a template, the model the engraving places.
    const Template gemTemplate{"Ruby", {}};
    Tooth& tooth = scene.CreateGameObject("Incisor").AddComponent<Tooth>();
    // The tooth has both an object name and an id. The expected trace is 21 and not "Incisor", so
    // the id wins for teeth.
    tooth.toothId = 21;
    ClientConfig client;
    // The client is traced by this asset name, path and all.
    client.assetName = "clients/lily";
    Sprite lampPicture("Studio_Lamp");
    // The values follow the order of the fields: cost 3, unlock sprite id 1, lock sprite id 2,
    // then the picture. They are all different, so a swap of two fields in the trace would show.
    StudioUpgrade upgrade{3, 1, 2, &lampPicture};

    // Recording starts only when the objects exist, so anything traced while they were being
    // created stays out of the list.
    TraceRecorder recorder;
    // The event carries the transform, yet the trace shows the name of the object it belongs to.
    EngravingToolRaycaster::GemPlaced.Raise(&gem.transform());
    SkinsController::GemSkinObjectChanged.Raise(&gemTemplate);
    SkinsController::ToothMaterialChanged.Raise(&enamel);
    SkinsController::ChairSpriteChanged.Raise(&chair);
    // A list may hold null entries. The null keeps its place, so this gives [[21,null]]: the outer
    // array is the argument list, the inner one the single argument.
    TeethController::OnToothGenerate.Raise({&tooth, nullptr});
    ClientsController::ClientUnlocked.Raise(&client, true);
    StudioUpgradesController::StudioUpgraded.Raise(upgrade, false);
    // The list of skin numbers is written as a nested array after the enum's name.
    SkinsController::UnlockedSkinsChanged.Raise(SkinType::Chair, {2, 5});

    std::vector<std::string> arguments;
    // Only the arguments are compared, in the order of the raises above. Adding or moving a raise
    // means changing the expected list at the same position.
    for (const TraceLine& line : recorder.lines) arguments.push_back(line.arguments);
    EXPECT_EQ(arguments, (std::vector<std::string>{
                             R"(["Ruby"])",
                             R"(["Ruby"])",
                             R"(["Enamel"])",
                             R"(["GoldChair"])",
                             R"([[21,null]])",
                             R"(["clients/lily",true])",
                             R"([{"costInStages":3,"unlockSpriteId":1,"lockSpriteId":2,"upgradeSprite":"Studio_Lamp"},false])",
                             R"(["Chair",[2,5]])",
                         }));
}

// --- the events as the source declares and raises them ---

namespace fs = std::filesystem;

// The project folder, taken as the parent of the content folder. MOLAR_CONTENT_DIR has to come
// without a trailing slash, since parent_path would then drop only the slash. The constant is also
// used in a failure message, to show which folder was scanned.
const fs::path sourceRoot = fs::path(MOLAR_CONTENT_DIR).parent_path();

// One event as found in the text of a header. The scan works on text alone, so it also finds
// events whose headers this test does not include.
struct Declaration {
    std::string owner;   // the header's class, named after its file
    std::string member;  // the static field
    std::string name;    // the name it gives the trace
    // The path is also the key into Sources(), so it must be kept exactly as the directory scan
    // produced it.
    fs::path header;
};

// Reads a whole file into one string, line breaks included, so that a pattern can match a
// declaration spread over several lines. A file that can't be opened gives an empty string and so
// adds no declarations.
std::string ReadSource(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every source file of the game and of the binary, by path.
const std::map<fs::path, std::string>& Sources() {
    // The files are read once, on the first call. Declarations() and the raise search then work on
    // the same text, and the references they take into the map stay valid.
    static const std::map<fs::path, std::string> sources = [] {
        std::map<fs::path, std::string> found;
        for (const char* dir : {"src", "app"}) {
            // The iterator throws if a folder does not exist, so a wrong root ends the calling
            // test with an error instead of an empty result.
            for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / dir)) {
                const fs::path& path = entry.path();
                if (path.extension() == ".h" || path.extension() == ".cpp") found[path] = ReadSource(path);
            }
        }
        return found;
    }();
    return sources;
}

// The process-wide events: static event fields, wherever a header declares one.
const std::vector<Declaration>& Declarations() {
    static const std::vector<Declaration> declarations = [] {
        std::vector<Declaration> found;
        // The pattern matches a declaration such as static inline Event<float>
        // ProgressChanged{"Hole.ProgressChanged"}; and captures the field and the quoted name. The
        // part after Event< excludes braces and semicolons, so nested template arguments fit but a
        // match can't run on into the next declaration. A static event written in another form,
        // for instance with an equals sign, is not found.
        const std::regex field(R"re(static\s+inline\s+Event<[^{;]*>\s+(\w+)\s*\{\s*"([^"]*)"\s*\})re");
        for (const auto& [path, text] : Sources()) {
            // Only headers count as places of declaration, so the same text in a .cpp file adds no
            // event.
            if (path.extension() != ".h") continue;
            // The iterator keeps references to the text and to the pattern, so both have to
            // outlive the loop. The default-constructed end marks that there are no more matches.
            for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it) {
                // The owner is the file name without its extension, so Hole.h gives "Hole". It is
                // an assumption about how headers are named, and the next test checks it.
                found.push_back({path.stem().string(), (*it)[1], (*it)[2], path});
            }
        }
        return found;
    }();
    return declarations;
}

TEST(EventCatalogue, EveryDeclaredEventIsNamedOwnerDotMemberAndNoTwoShareAName) {
    // With an empty list the loop below would check nothing and pass. This lower bound stops the
    // test when the scan found the wrong folder or the pattern no longer fits the code.
    ASSERT_GT(Declarations().size(), 100u) << "the scan of " << sourceRoot << " found too few events";
    std::map<std::string, fs::path> names;
    for (const Declaration& d : Declarations()) {
        SCOPED_TRACE(d.header.string());
        // The word boundary at the end keeps Tool from being satisfied by class ToolMover.
        const std::regex owner("(class|struct)\\s+" + d.owner + "\\b");
        EXPECT_TRUE(std::regex_search(Sources().at(d.header), owner))
            << d.owner << " is not declared in its header";
        // The name in the trace is a string written by hand next to the field. Renaming the field
        // or moving it to another class without changing the string fails here.
        EXPECT_EQ(d.name, d.owner + "." + d.member);
        // emplace leaves the first entry in place when the name is already taken, so previous then
        // points at the header that declared it first, and the message can name that one.
        const auto [previous, fresh] = names.emplace(d.name, d.header);
        EXPECT_TRUE(fresh) << d.name << " is also declared in " << previous->second;
    }
}

// The catalogue above is what the raise and trace tests run over; it must not fall behind the source.
TEST(EventCatalogue, HoldsEveryDeclaredEventButTheStageControllersUnderTheNameTheSourceGivesIt) {
    std::map<std::string, const CatalogueEntry*> catalogued;
    // The key is the name the event itself carries, not the row's own text, so the comparison with
    // the source doesn't depend on how the row was typed.
    for (const CatalogueEntry& entry : Catalogue()) catalogued[entry.event->name()] = &entry;
    size_t declared = 0;
    for (const Declaration& d : Declarations()) {
        // The stage controller's events are left out of the table, so they are skipped before
        // counting. Otherwise the totals at the end could not agree.
        if (d.owner == "StagesController") continue;
        ++declared;
        // This finds a declared event that has no row. It doesn't stop at the first one, so a
        // single run lists them all.
        EXPECT_TRUE(catalogued.contains(d.name))
            << d.name << " (" << d.header.string() << ") is not catalogued";
    }
    // The opposite direction: once each declared event has a row, equal counts leave no room for a
    // row without a declaration. This relies on the declared names being unique, which the
    // previous test checks.
    EXPECT_EQ(catalogued.size(), declared);
}

// The owner raises its own events. A class not built yet declares them only for its listeners.
TEST(EventCatalogue, EveryBuiltOwnerRaisesEachOfItsEvents) {
    // Declared for its listeners; no rule of the game raises it.
    // The studio's doubled upgrade is offered by no button yet: its request and completion wait for one.
    const std::set<std::string> neverRaised = {"StagesController.StageProgressChanged",
                                               "StudioUpgradedWindow.DoubleRewardRequested",
                                               "StudioUpgradedWindow.StudioUpgradePurchaseCompleted"};
    int checked = 0;
    for (const Declaration& d : Declarations()) {
        // The path is copied first because replace_extension changes the object it is called on.
        // For Hole.h this gives Hole.cpp in the same folder.
        const fs::path source = fs::path(d.header).replace_extension(".cpp");
        // An owner without a .cpp file beside its header counts as not built yet and is left out,
        // even if its header is complete.
        if (!Sources().contains(source)) continue;
        // Finds a raise from inside the class, where the field is written without a qualifier.
        // Several classes have an event called Removed, so the character before it may not be a
        // letter, digit, underscore, colon or dot. " Removed.Raise(" matches, while
        // "Hole::Removed.Raise(" and "other.Removed.Raise(" do not.
        const std::regex ownRaise("(^|[^\\w:.])" + d.member + "\\.Raise\\(");
        // Finds a raise with the class name in front. Such a call is unambiguous and may stand in
        // any file. The word boundary keeps Tooth from matching the end of DeadTooth.
        const std::regex qualifiedRaise("\\b" + d.owner + "::" + d.member + "\\.Raise\\(");
        // The unqualified form is searched for only in the owner's own two files, as elsewhere the
        // same short name could belong to another class. The header is included for raises in
        // inline methods.
        bool raised = std::regex_search(Sources().at(source), ownRaise) ||
                      std::regex_search(Sources().at(d.header), ownRaise);
        // Once a raise is found, the short circuit skips the remaining searches.
        for (const auto& [path, text] : Sources()) raised = raised || std::regex_search(text, qualifiedRaise);
        ++checked;
        // Listed events are checked the other way round. When one of them gains a raise the test
        // fails, so the list can't keep an exception that is no longer true.
        if (neverRaised.contains(d.name)) {
            EXPECT_FALSE(raised) << d.name << " is raised now: take it off the list of events never raised";
        } else {
            EXPECT_TRUE(raised) << d.name << " is declared in " << d.header.string()
                                << " but nothing raises it";
        }
    }
    // Skipped owners produce no failure, so this lower bound makes sure that enough events were
    // really examined. It would catch headers and .cpp files no longer standing side by side.
    EXPECT_GT(checked, 30);
}

}  // namespace
