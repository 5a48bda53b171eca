/*
 * Keeps one tooth's list of issues, switches the objects that show them, and distorts the tooth's
 * pose so that it can later be eased back. AddIssue fills two parallel vectors, and WarmUp then
 * picks views from the complete list. MarkIssueAsReadyToClean and MarkIssueAsFixed carry the
 * treatment forward, raising static events that pass the tooth along. SetUp stores the pose before
 * distorting it, and the two repair methods return to that stored pose.
 */
#include "teeth/Tooth.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/events/TraceValue.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "teeth/TeethConfig.h"

namespace {

// The enum value is used directly as the slot in issueObjects, so renumbering the enum would pair
// issues with the wrong views.
int IndexOf(ToothIssueDefinition issue) {
    return static_cast<int>(issue);
}

}  // namespace

void Tooth::Awake() {
    EnsureCreated();
}

void Tooth::EnsureCreated() {
    // A second pass after AddIssue or WarmUp would switch the issue views off again and bring the
    // healthy one back.
    if (_created) return;
    _created = true;
    _transformCached = &transform();
    // A tooth that is never distorted repairs to where it was authored.
    _startingPosition = _transformCached->localPosition();
    _startingRotation = _transformCached->localRotation();
    for (int k = 1; k < static_cast<int>(issueObjects.size()); ++k) SetIssueObjectActive(k, false);
    SetIssueObjectActive(0, true);
}

// An index outside the list and an empty slot both give nullptr, so callers need a single test for
// "no view".
GameObject* Tooth::IssueObject(int index) const {
    if (index < 0 || index >= static_cast<int>(issueObjects.size())) return nullptr;
    return issueObjects[static_cast<size_t>(index)];
}

void Tooth::SetIssueObjectActive(int index, bool active) const {
    if (GameObject* view = IssueObject(index)) view->SetActive(active);
}

// Every offset is a random share of the configured maximum, scaled by distortionAmount. With
// maxDistortionX at 10 and an amount of 0.5, the x angle shifts by at most 5 degrees either way;
// an amount of 0 leaves the pose as it was.
void Tooth::SetUp(const TeethConfig& config, float distortionAmount) {
    EnsureCreated();
    if (_isSetUp) return;
    const float d = distortionAmount;
    // Read again because the tooth may have been moved since EnsureCreated. This has to come
    // before the distortion, or the repair would lead back to the crooked pose.
    _startingPosition = _transformCached->localPosition();
    _startingRotation = _transformCached->localRotation();

    const float rx = Random::Range(-1.0f, 1.0f);
    const float ry = Random::Range(-1.0f, 1.0f);
    const float rz = Random::Range(-1.0f, 1.0f);
    const Vector3 euler = _transformCached->localEulerAngles();
    _transformCached->SetLocalEulerAngles({euler.x + rx * config.maxDistortionX * d,
                                           euler.y + ry * config.maxDistortionY * d,
                                           euler.z + rz * config.maxDistortionZ * d});

    // C++ leaves the evaluation order of constructor arguments open; drawing into locals first
    // fixes which random number goes to which axis.
    const float px = Random::Range(-1.0f, 1.0f);
    const float py = Random::Range(-1.0f, 1.0f);
    const float pz = Random::Range(-1.0f, 1.0f);
    _transformCached->SetLocalPosition(_transformCached->localPosition() +
                                       Vector3(px * config.maxDisplacementX * d,
                                               py * config.maxDisplacementY * d,
                                               pz * config.maxDisplacementZ * d));

    if (config.affectScale) {
        // One factor serves all three axes, so the tooth keeps its proportions. With
        // minDisproportion -0.2, maxDisproportion 0.1 and an amount of 0.5 it lies between 0.9 and
        // 1.05.
        const float factor =
            Random::Range(1.0f + config.minDisproportion * d, 1.0f + config.maxDisproportion * d);
        _transformCached->SetLocalScale(_transformCached->localScale() * factor);
    }
    _isSetUp = true;
}

void Tooth::AddIssue(ToothIssueDefinition issue, const std::string& args) {
    EnsureCreated();
    // Both vectors grow together, and entry i of one belongs to entry i of the other. Duplicates
    // are kept: an issue added twice has to be marked as fixed twice.
    _currentIssues.push_back(issue);
    _currentIssueArgs.push_back(args);
    // Only the first issue shows its view here; the warm-up sorts out the combinations.
    if (_currentIssues.size() == 1) SetIssueObjectActive(IndexOf(issue), true);
}

void Tooth::ShowRequiredView(ToothIssueDefinition issue) {
    // Leaves before the healthy view is hidden, so a missing view does not make the tooth
    // disappear.
    if (IssueObject(IndexOf(issue)) == nullptr) {
        Log::Error("Tooth " + std::to_string(toothId) + " carries " + std::string(EnumName(issue)) +
                   " but has no view for it in issueObjects");
        return;
    }
    SetIssueObjectActive(0, false);
    SetIssueObjectActive(IndexOf(issue), true);
}

void Tooth::WarmUp() {
    EnsureCreated();
    for (ToothIssueDefinition issue : _currentIssues) {
        switch (issue) {
            case ToothIssueDefinition::Caries:
            case ToothIssueDefinition::Decay:
                ShowRequiredView(issue);
                break;
            case ToothIssueDefinition::Engravings:
                // A dead or gilded tooth shows its own surface; the engraving waits for it.
                if (!CheckIfAffectedByIssue(ToothIssueDefinition::Decay) &&
                    !CheckIfAffectedByIssue(ToothIssueDefinition::GoldenGrill)) {
                    ShowRequiredView(issue);
                }
                break;
            case ToothIssueDefinition::ShapeChange:
            case ToothIssueDefinition::Destruction:
                // The view is optional for these two issues: without one the healthy view stays as
                // it is and nothing is logged.
                if (IssueObject(IndexOf(issue)) != nullptr) {
                    SetIssueObjectActive(0, false);
                    SetIssueObjectActive(IndexOf(issue), true);
                }
                break;
            case ToothIssueDefinition::SuckWater:
                // The water sits on the healthy tooth.
                if (IssueObject(IndexOf(issue)) == nullptr) {
                    Log::Error("Tooth " + std::to_string(toothId) +
                               " carries SuckWater but has no view for it in issueObjects");
                } else {
                    // Slot 0 is not touched, so a healthy view that another issue has hidden stays
                    // hidden.
                    SetIssueObjectActive(IndexOf(issue), true);
                }
                break;
            // The remaining issues change no view here; one that was added first keeps the view
            // AddIssue switched on.
            default:
                break;
        }
    }
}

bool Tooth::CheckIfAffectedByIssue(ToothIssueDefinition issue) const {
    return std::find(_currentIssues.begin(), _currentIssues.end(), issue) != _currentIssues.end();
}

void Tooth::MarkIssueAsReadyToClean(ToothIssueDefinition issue) {
    EnsureCreated();
    // Views are swapped only once an earlier issue has been fixed. If that was slot 3 and the next
    // issue is slot 5, 3 goes off and 5 comes on; if both are the same slot, it ends up on.
    if (_previouslyFixedIssue != ToothIssueDefinition::None) {
        for (int k = 0; k < static_cast<int>(issueObjects.size()); ++k) {
            if (IssueObject(k) == nullptr) continue;
            if (k == IndexOf(_previouslyFixedIssue)) SetIssueObjectActive(k, false);
            if (k == IndexOf(issue)) SetIssueObjectActive(k, true);
        }
    }
    _readyToClean = true;
    ReadyToClean.Raise(this, issue);
}

void Tooth::MarkIssueAsFixed(ToothIssueDefinition issue) {
    if (_fixed) return;
    auto found = std::find(_currentIssues.begin(), _currentIssues.end(), issue);
    if (found != _currentIssues.end()) {
        // Taken before the erase, which invalidates the iterator; the index then removes the
        // matching argument and keeps the vectors aligned.
        const auto position = found - _currentIssues.begin();
        _currentIssues.erase(found);
        _currentIssueArgs.erase(_currentIssueArgs.begin() + position);
        _readyToClean = false;
        _previouslyFixedIssue = issue;
        IssueFixed.Raise(this, issue);
    }
    // A listener of IssueFixed may have fixed this tooth already.
    if (_currentIssues.empty() && !_fixed) {
        // Set before raising, so a listener that calls back in returns at the top and ToothFixed
        // is raised only once.
        _fixed = true;
        ToothFixed.Raise(this);
    }
}

std::string Tooth::GetArgsForIssue(ToothIssueDefinition issue) const {
    for (size_t i = 0; i < _currentIssues.size(); ++i) {
        if (_currentIssues[i] == issue) return _currentIssueArgs[i];
    }
    return "";
}

void Tooth::RequestHealthToothView() {
    EnsureCreated();
    SetIssueObjectActive(0, true);
}

GameObject* Tooth::GetHealthToothObject() const {
    return IssueObject(0);
}

void Tooth::RepairPositionAndRotation(float speed) {
    EnsureCreated();
    // The step is a share of the distance still left, so the movement slows as it nears the goal.
    // At speed 5 and a frame of 0.02 s, t is 0.1: a distance of 1 becomes 0.9, then 0.81.
    const float t = Time::deltaTime() * speed;
    _transformCached->SetLocalPosition(
        Vector3::Lerp(_transformCached->localPosition(), _startingPosition, t));
    _transformCached->SetLocalRotation(
        Quaternion::Lerp(_transformCached->localRotation(), _startingRotation, t));
}

void Tooth::RepairPositionAndRotationInstant() {
    EnsureCreated();
    _transformCached->SetLocalPositionAndRotation(_startingPosition, _startingRotation);
}

void Tooth::WriteTrace(std::string& out) const {
    WriteTraceNumber(out, static_cast<long long>(toothId));
}
