#pragma once

#include <string>

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/render/ResourceCodecs.h"

// One client who can sit in the chair: the name the player sees, the body, face and teeth templates, the
// picture of the collection and the two face materials.
struct ClientConfig : Asset {
    std::string name;
    const Template* view = nullptr;
    const Template* face = nullptr;
    const Template* teethTemplate = nullptr;
    Sprite* uiSprite = nullptr;
    Material* primaryFaceMaterial = nullptr;
    Material* secondaryFaceMaterial = nullptr;

    MOLAR_FIELDS(ClientConfig, name, view, face, teethTemplate, uiSprite, primaryFaceMaterial, secondaryFaceMaterial)
};
