/*
 * Carries one bracket from waiting to attached and wires it to those beside it. Awake hides its
 * parts and subscribes to three events; the tooth's readiness shows the blinking placeholder, and
 * the first trigger contact after that attaches the bracket. Attaching raises a static event that
 * the subscribed brackets hear, and each works out from the two tooth ids whether the sender is
 * its neighbour. When the cleaning stage becomes None, Update starts easing the tooth back and
 * re-aims the wires as it moves.
 */
#include "treatments/braces/Braces.h"

#include <cmath>
#include <utility>

#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/events/TraceValue.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "teeth/TeethController.h"
#include "teeth/Tooth.h"
#include "treatments/braces/BracesConfig.h"

namespace {
void SetShown(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}
}  // namespace

void Braces::Inject(Container& container) {
    _config = container.Resolve<BracesConfig>();
}

void Braces::Awake() {
    _parentTooth = GetComponentInParent<Tooth>();
    if (placeholderObject != nullptr)
        _placeholderMeshRenderer = placeholderObject->GetComponentInChildren<MeshRenderer>(true);
    if (_placeholderMeshRenderer != nullptr) {
        _normalPlaceholderColor = _placeholderMeshRenderer->material()->color();
        _blinkPlaceholderColor = _normalPlaceholderColor;
        _blinkPlaceholderColor.a = 0;
    }
    // Hidden before the checks below, so a bracket that fails one of them shows nothing.
    SetShown(placeholderObject, false);
    SetShown(baseObject, false);
    SetShown(leftWireObject, false);
    SetShown(rightWireObject, false);
    if (_config == nullptr) {
        Log::Error("Braces " + name() + ": no BracesConfig bound");
        return;
    }
    if (_parentTooth == nullptr) {
        Log::Error("Braces " + name() + ": no Tooth on the object or its parents");
        return;
    }
    // The bottom jaw is the top one mirrored, so what its template calls left lies on the other side.
    if (_parentTooth->toothId >= 30) std::swap(leftWireObject, rightWireObject);
    // Taken after the swap, so each transform belongs to the side its name gives from here on.
    if (leftWireObject != nullptr) _leftWireTransform = &leftWireObject->transform();
    if (rightWireObject != nullptr) _rightWireTransform = &rightWireObject->transform();
    // A bracket that failed a check above never gets here, so _canBeCleaned stays false and
    // Attach, which uses _parentTooth untested, is not reached.
    _subscriptions.push_back(Tooth::ReadyToClean.Subscribe(
        [this](Tooth* tooth, ToothIssueDefinition issue) { OnToothReadyToClean(tooth, issue); }));
    _subscriptions.push_back(
        RegisterAsNeighbour.Subscribe([this](Braces* sender, int id) { OnReqisterAsNeighbour(sender, id); }));
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition, int) {
            OnCleaningStageChanged(current);
        }));
}

int Braces::toothId() const {
    return _parentTooth != nullptr ? _parentTooth->toothId : 0;
}

void Braces::OnToothReadyToClean(Tooth* tooth, ToothIssueDefinition issue) {
    if (issue != ToothIssueDefinition::Braces || tooth != _parentTooth ||
        !tooth->CheckIfAffectedByIssue(ToothIssueDefinition::Braces))
        return;
    _canBeCleaned = true;
    SetShown(placeholderObject, true);
}

void Braces::Update() {
    if (_config == nullptr) return;
    if (_fixParentTooth && _parentTooth != nullptr) {
        _parentTooth->RepairPositionAndRotation(_config->lerpBackSpeed);
        // The bracket moves with its tooth, so wires aimed earlier would no longer point at the
        // neighbours.
        AdjustWires();
    }
    if (_canBeCleaned) Blink();
}

void Braces::Blink() {
    _blinkTimer += Time::deltaTime() * _config->blinkingFrequency;
    if (_placeholderMeshRenderer == nullptr) return;
    // Brings the sine from -1..1 to 0..1: the blink starts half faded, and at a frequency of 3 a
    // full cycle takes about 2.1 seconds.
    const float t = std::sin(_blinkTimer) * 0.5f + 0.5f;
    _placeholderMeshRenderer->material()->SetColor(
        Color::Lerp(_normalPlaceholderColor, _blinkPlaceholderColor, t));
}

void Braces::OnTriggerEnter(Collider&) {
    if (_canBeCleaned) Attach();
}

void Braces::Attach() {
    _attached = true;
    _canBeCleaned = false;
    Attached.Raise();
    // _attached must be set by now, because the listeners ask CanBeConnected. This bracket hears
    // its own event too: its id matches no neighbour, but the AdjustWires at the end joins it to
    // neighbours that attached earlier.
    RegisterAsNeighbour.Raise(this, toothId());
    _parentTooth->MarkIssueAsFixed(ToothIssueDefinition::Braces);
    SetShown(placeholderObject, false);
    SetShown(baseObject, true);
}

void Braces::OnReqisterAsNeighbour(Braces* sender, int id) {
    const int t = toothId();
    // The middle pairs, 11 with 21 and 31 with 41, are ten apart, so the steps of one below would
    // miss them.
    if (id == 11 && t == 21) _leftNeighbour = sender;
    if (id == 21 && t == 11) _rightNeigbour = sender;
    if (id == 31 && t == 41) _rightNeigbour = sender;
    if (id == 41 && t == 31) _leftNeighbour = sender;
    // Ids count outwards from the middle: on the client's right (quadrants 1 and 4) outwards is the
    // player's left, on the client's left it is the player's right.
    if (t <= 20 || t >= 40) {
        // For tooth 12, a sender of 13 is the left neighbour and 11 the right.
        if (id == t + 1) _leftNeighbour = sender;
        if (id == t - 1) _rightNeigbour = sender;
    } else {
        // For tooth 22, a sender of 23 is the right neighbour and 21 the left.
        if (id == t + 1) _rightNeigbour = sender;
        if (id == t - 1) _leftNeighbour = sender;
    }
    AdjustWires();
}

void Braces::AdjustWires() {
    if (!_attached) return;
    if (_rightNeigbour != nullptr && _rightNeigbour->CanBeConnected() && _rightWireTransform != nullptr &&
        _rightNeigbour->_leftWireTransform != nullptr) {
        SetShown(rightWireObject, true);
        _rightWireTransform->LookAt(_rightNeigbour->_leftWireTransform->position());
    }
    if (_leftNeighbour != nullptr && _leftNeighbour->CanBeConnected() && _leftWireTransform != nullptr &&
        _leftNeighbour->_rightWireTransform != nullptr) {
        SetShown(leftWireObject, true);
        _leftWireTransform->LookAt(_leftNeighbour->_rightWireTransform->position());
    }
}

void Braces::SwapWires() {
    if (toothId() < 30) return;
    std::swap(leftWireObject, rightWireObject);
    _leftWireTransform = leftWireObject != nullptr ? &leftWireObject->transform() : nullptr;
    _rightWireTransform = rightWireObject != nullptr ? &rightWireObject->transform() : nullptr;
}

void Braces::OnCleaningStageChanged(ToothIssueDefinition current) {
    // The flag is not cleared again, so the easing goes on in every later Update.
    if (current == ToothIssueDefinition::None) _fixParentTooth = true;
}

void Braces::WriteTrace(std::string& out) const {
    WriteTraceNumber(out, static_cast<long long>(toothId()));
}
