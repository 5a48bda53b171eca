/*
 * Publishes the latest awakened component through the static reference.
 */
#include "game/InjectMrg.h"

void InjectMrg::Awake() { instance = this; }

void InjectMrg::OnDestroy() {
    // An older instance going away must not clear a newer one's reference.
    if (instance == this) instance = nullptr;
}
