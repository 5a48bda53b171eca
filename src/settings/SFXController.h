#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class AudioClip;
class AudioSource;
struct SFXConfig;

// Plays the game's sound effects when the player has them on: one-shots for the moments of play and of the
// menus, laid over each other, and one loop channel for the tools' continuous work, which fades in while
// the work goes on and out soon after it stops. Its own AudioSource plays the one-shots; the loop plays on
// the AudioSource of its child "LoopSource".
class SFXController : public Component {
public:
    static inline Event<bool> SoundEffectsEnabled{"SFXController.SoundEffectsEnabled"};

    static constexpr const char* prefsKey = "SfxEnabled";
    static constexpr const char* loopSourceName = "LoopSource";
    static constexpr float _playSoundTimeLimit = 0.1f;
    static constexpr float _decayPullProgressChange = 0.15f;
    static constexpr float _turnOffLoopTime = 0.2f;
    static constexpr int rouletteJumps = 15;
    static constexpr float rouletteJumpInterval = 0.1f;
    static constexpr float loopFadeInSpeed = 5;
    static constexpr float loopFadeOutSpeed = 7;
    // A fade is done, for the log, this close to where it heads.
    static constexpr float loopFadeEnd = 0.01f;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    bool canPlay() const { return _canPlay; }
    float loopVolume() const;
    AudioSource* source() const { return _source; }
    AudioSource* loopSource() const { return _loopSource; }

private:
    using Clip = std::shared_ptr<AudioClip>;

    void PlayOneShot(const Clip& clip);
    void PlayRandom(const std::vector<Clip>& clips);
    void RequestLoop(const Clip& clip);
    void OnPlaqueFragmentRemoved();
    void OnDecayProgressChanged(float progress);
    void OnSfxToggled();
    void Refresh();
    Routine Roulette();
    void TraceLoop(const char* what, float volume) const;

    SFXConfig* _config = nullptr;
    Ref<AudioSource> _source;
    Ref<AudioSource> _loopSource;
    bool _canPlay = true;
    float _playSoundTimer = 0;
    float _decayProgressCounter = 0;
    float _turnOffLoopTimer = _turnOffLoopTime;
    // Where the loop channel's volume heads, so the log tells its fades rather than its frames.
    enum class LoopFade { Silent, In, Full, Out };
    LoopFade _loopFade = LoopFade::Silent;
    // Its own sequence: choosing among variants must not move the game's seeded one.
    uint32_t _variety = 0x2545F491u;
    std::vector<Subscription> _subscriptions;
};
