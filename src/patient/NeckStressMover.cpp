/*
 * Writes a zero local rotation on each Update, so a local rotation given to this object elsewhere
 * lasts no longer than until the next one.
 */
#include "patient/NeckStressMover.h"

#include "patient/FacesConfig.h"
#include "platform/di/Container.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

void NeckStressMover::Inject(Container& container) {
    _config = container.Resolve<FacesConfig>();
}

void NeckStressMover::Awake() {
    _transformCached = &transform();
}

void NeckStressMover::Update() {
    _transformCached->SetLocalRotation(Quaternion::Euler(0, 0, 0));
}
