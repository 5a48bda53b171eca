#pragma once

#include <string>

#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// One client who can sit in the chair. Its templates and looks arrive with the roster; for now a client is
// its display name.
struct ClientConfig : Asset {
    std::string name;

    MOLAR_FIELDS(ClientConfig, name)
};
