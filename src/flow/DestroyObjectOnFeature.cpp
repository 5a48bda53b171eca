/*
 * Checks the flag once, in Start, and destroys the whole object, not just this component.
 */
#include "flow/DestroyObjectOnFeature.h"

#include "platform/scene/GameObject.h"

void DestroyObjectOnFeature::Start() {
    if (featureEnabled()) Destroy(gameObject());
}
