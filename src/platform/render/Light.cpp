/*
 * Keeps each enabled light once in a shared list of raw pointers, and removes it on disable and on
 * destruction.
 */
#include "platform/render/Light.h"

#include <algorithm>

Light::~Light() {
    std::erase(_enabled, this);
}

void Light::OnEnable() {
    if (std::find(_enabled.begin(), _enabled.end(), this) == _enabled.end()) _enabled.push_back(this);
}

void Light::OnDisable() {
    std::erase(_enabled, this);
}
