#pragma once

// The publisher's services as the game reaches them. The desktop and headless builds carry a local
// implementation; tests replace it.
class PublisherSdk {
public:
    virtual ~PublisherSdk() = default;

    // The store-review switch: true when the app runs as released, false while the store reviews it.
    virtual bool ReviewSwitch() const = 0;

    static PublisherSdk& Current();
    // nullptr puts the local implementation back.
    static void SetCurrent(PublisherSdk* sdk);
};
