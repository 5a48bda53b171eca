#pragma once

#include "platform/sdk/PublisherSdk.h"

// The SDK of the desktop and headless builds: released unless the game was started with --review.
class LocalPublisherSdk : public PublisherSdk {
public:
    bool underReview = false;

    bool ReviewSwitch() const override { return !underReview; }
};
