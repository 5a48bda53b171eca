/*
 * Checks the flag once, in Start; the object stays when the flag is off or no flag list is bound.
 */
#include "flow/KeepObjectOnEnabledFeature.h"

#include "platform/scene/GameObject.h"

void KeepObjectOnEnabledFeature::Start() {
    if (featureEnabled()) Destroy(gameObject());
}
