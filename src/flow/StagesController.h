#pragma once

#include <array>
#include <vector>

#include "game/StageConfig.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// The stage loop and the owner of the stage number: requests each stage, starts it when the player asks,
// finishes it with success, failure or a skip, stores the next number, and moves the teeth in and out of
// view around those moments. Under store review it restricts which stages can be played.
class StagesController : public Component {
public:
    static inline Event<int, StageConfig*> RequestStageSpawn{"StagesController.RequestStageSpawn"};
    static inline Event<int, bool, bool> StageFinished{"StagesController.StageFinished"};
    static inline Event<float> StageProgressChanged{"StagesController.StageProgressChanged"};
    static inline Event<int, StageConfig*> StageStarted{"StagesController.StageStarted"};
    static inline Event<float> StageStartupAnimation{"StagesController.StageStartupAnimation"};

    // The stage being played, shared by every instance; the debug options set it too.
    static inline int _currentStageId = 0;

    // Every stage number from 0 to 10 but 8: what a store reviewer may be shown.
    static constexpr std::array<int, 10> reviewStages{0, 1, 2, 3, 4, 5, 6, 7, 9, 10};
    // After a success the teeth stay in view this long before they rise: the confetti plays over the
    // client's face, and the teeth are up when the finished window opens.
    static constexpr float successHoldSeconds = 2;
    // The highest stage number read from the store: far beyond play, and far enough from the int's end
    // that the number shown (plus one), the next one and the statistics' level never overflow.
    static constexpr int maxStageNumber = 1000000;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void OnGameStartRequeted();
    void OnNextStageRequested();
    void OnRestartRequested();
    void OnSkipRequested();
    void OnAllTeethFixed();
    void OnStressLimitReached();
    void FinishStageSuccess(bool didSkip);

    // The stage that the next request will spawn, once the current one has finished and when nothing is
    // drawn to choose it; null otherwise. What it needs can be made ready while the finished window shows.
    static StageConfig* UpcomingStage() { return _upcomingStage; }

    bool stageResolved() const { return _stageResolved; }
    bool stageStarted() const { return _stageStarted; }
    float startupAnimation() const { return _startupAnimation; }

private:
    StageConfig* StageAt(int index) const;
    // The stage number the next request plays: the debug override, or the current one.
    int NextStageNumber() const;
    // The entry of _stages that stage number plays, or -1 when it is drawn at the request.
    int SettledIndex(int stageNumber, bool released) const;
    void FinishStageFailure();
    void SettleUpcomingStage();

    static inline StageConfig* _upcomingStage = nullptr;

    std::vector<StageConfig*>* _stages = nullptr;
    bool _stageResolved = false;
    bool _stageStarted = false;
    bool _playingAnimation = false;
    float _startupAnimation = 1;
    float _holdLeft = 0;
    std::vector<Subscription> _subscriptions;
};
