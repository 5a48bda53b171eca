#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameObject;
class ToolMover;
struct ToolsConfig;

// Picks the tool for the current cleaning stage and switches it on once its activation has filled up.
class ToolsController : public Component {
public:
    static inline Event<bool> Activated{"ToolsController.Activated"};
    static inline Event<float> ActivationProgressChanged{"ToolsController.ActivationProgressChanged"};

    // The tool templates by issue number, from Plaque (1) to SuckWater (9).
    static constexpr std::string_view toothPath1 = "Pivot_Drill";
    static constexpr std::string_view toothPath2 = "Pivot_Filler";
    static constexpr std::string_view toothPath3 = "Pivot_Extractor";
    static constexpr std::string_view toothPath4 = "Pivot_Goldener";
    static constexpr std::string_view toothPath5 = "Pivot_BracesInserter";
    static constexpr std::string_view toothPath6 = "Pivot_Engraver";
    static constexpr std::string_view toothPath7 = "Pivot_Sharpener";
    static constexpr std::string_view toothPath8 = "Pivot_Destroyer";
    static constexpr std::string_view toothPath9 = "Pivot_Suction";
    static constexpr std::array<std::string_view, 9> toolPaths{toothPath1, toothPath2, toothPath3,
                                                               toothPath4, toothPath5, toothPath6,
                                                               toothPath7, toothPath8, toothPath9};

    // Indexed by issue number; slot 0 (None) and tools whose template is missing are null.
    std::vector<Ref<GameObject>> toolObjects;

    void Awake() override;
    void Update() override;

    void LoadTooth();
    void LockAllTools();
    void HandleToolActivation();
    void OnCleaningStageChanged(ToothIssueDefinition current, ToothIssueDefinition previous,
                                int brokenTeethAmount);
    // From a stage's finish until the next stage starts the tool stays off, whatever the finger does.
    void OnStageFinished();
    void OnStageStarted();

    const std::vector<Ref<ToolMover>>& toolMovers() const { return _toolMovers; }
    ToolsConfig* currentToolConfig() const { return _currentToolConfig; }
    float activationTimer() const { return _activationTimer; }
    bool isToolActivated() const { return _isToolActivated; }
    bool isSwaping() const { return _isSwaping; }
    float swapTimer() const { return _swapTimer; }
    ToothIssueDefinition currentTool() const { return _currentTool; }
    GameObject* currentToolObject() const { return _currentToolObject; }
    Vector2 savedPosition() const { return _savedPosition; }

private:
    ToolMover* MoverOf(ToothIssueDefinition issue) const;

    // Mover of issue n at n - 1; null where that tool has none, so the indices never shift.
    std::vector<Ref<ToolMover>> _toolMovers;
    Ref<Transform> _transformCached;
    ToolsConfig* _currentToolConfig = nullptr;
    float _activationTimer = 0;
    bool _isToolActivated = false;
    float _swapTimer = 1;
    float _swapSpeed = 2;
    float _swapDistance = 3;
    bool _isSwaping = false;
    ToothIssueDefinition _currentTool = ToothIssueDefinition::None;
    Ref<GameObject> _currentToolObject;
    Vector2 _savedPosition;
    bool _stageEnded = false;
    std::vector<Subscription> _subscriptions;
};
