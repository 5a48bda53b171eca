#include "platform/sdk/PublisherSdk.h"

#include "platform/sdk/LocalPublisherSdk.h"

namespace {

LocalPublisherSdk& Local() {
    static LocalPublisherSdk local;
    return local;
}

PublisherSdk* current = nullptr;

}  // namespace

PublisherSdk& PublisherSdk::Current() { return current != nullptr ? *current : Local(); }

void PublisherSdk::SetCurrent(PublisherSdk* sdk) { current = sdk; }
