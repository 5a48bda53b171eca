#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class AudioSource;
struct MusicConfig;

// Plays the theme on its object's AudioSource from the first frame on. Switched off, the theme goes on
// muted, so that switching it back on picks it up where it is rather than from the top.
class MusicController : public Component {
public:
    static inline Event<bool> MusicEnabled{"MusicController.MusicEnabled"};

    static constexpr const char* prefsKey = "MusicEnabled";

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

    bool canPlay() const { return _canPlay; }
    AudioSource* source() const { return _source; }

private:
    void Refresh();

    MusicConfig* _config = nullptr;
    Ref<AudioSource> _source;
    bool _canPlay = true;
    std::vector<Subscription> _subscriptions;
};
