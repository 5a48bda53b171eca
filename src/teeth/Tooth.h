#pragma once

#include <string>
#include <vector>

#include "game/ToothIssueDefinition.h"
#include "platform/events/Event.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameObject;
class Transform;
struct TeethConfig;

// One tooth of the client's set, with its issues and their views.
class Tooth : public Component {
public:
    static inline Event<Tooth*, ToothIssueDefinition> IssueFixed{"Tooth.IssueFixed"};
    static inline Event<Tooth*, ToothIssueDefinition> ReadyToClean{"Tooth.ReadyToClean"};
    static inline Event<Tooth*> ToothFixed{"Tooth.ToothFixed"};

    // Below 30: top jaw.
    int toothId = 0;
    // Indexed by ToothIssueDefinition value; entry 0 is the healthy view, nullptr an issue without a view.
    std::vector<Ref<GameObject>> issueObjects;

    void Awake() override;

    // Distorts the tooth once; later calls do nothing.
    void SetUp(const TeethConfig& config, float distortionAmount);
    void AddIssue(ToothIssueDefinition issue, const std::string& args);
    // Puts up the views of every issue once all are added.
    void WarmUp();
    bool CheckIfAffectedByIssue(ToothIssueDefinition issue) const;
    void MarkIssueAsReadyToClean(ToothIssueDefinition issue);
    bool IsReadyToClean() const { return _readyToClean; }
    void MarkIssueAsFixed(ToothIssueDefinition issue);
    // The argument of the first matching issue, or "".
    std::string GetArgsForIssue(ToothIssueDefinition issue) const;
    void RequestHealthToothView();
    GameObject* GetHealthToothObject() const;
    // One frame's step back towards the undistorted pose.
    void RepairPositionAndRotation(float speed);
    void RepairPositionAndRotationInstant();

    const std::vector<ToothIssueDefinition>& currentIssues() const { return _currentIssues; }
    const std::vector<std::string>& currentIssueArgs() const { return _currentIssueArgs; }
    bool isSetUp() const { return _isSetUp; }
    bool isFixed() const { return _fixed; }
    ToothIssueDefinition previouslyFixedIssue() const { return _previouslyFixedIssue; }
    Vector3 startingPosition() const { return _startingPosition; }
    Quaternion startingRotation() const { return _startingRotation; }

    // The trace names a tooth by its id.
    void WriteTrace(std::string& out) const;

private:
    // Runs at the first of Awake or any operation, so a tooth used before it wakes still starts healthy.
    void EnsureCreated();
    GameObject* IssueObject(int index) const;
    void SetIssueObjectActive(int index, bool active) const;
    // Swaps the healthy view for the view of `issue`, which the template must provide.
    void ShowRequiredView(ToothIssueDefinition issue);

    Ref<Transform> _transformCached;
    std::vector<ToothIssueDefinition> _currentIssues;
    std::vector<std::string> _currentIssueArgs;
    Vector3 _startingPosition;
    Quaternion _startingRotation;
    bool _isSetUp = false;
    bool _fixed = false;
    bool _readyToClean = false;
    ToothIssueDefinition _previouslyFixedIssue = ToothIssueDefinition::None;
    bool _created = false;
};
