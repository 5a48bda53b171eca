/*
 * Checks the flag once, in Start; with no flag list bound, the object is removed too.
 */
#include "flow/DestroyObjectOnMissingFeature.h"

#include "platform/scene/GameObject.h"

void DestroyObjectOnMissingFeature::Start() {
    if (!featureEnabled()) Destroy(gameObject());
}
