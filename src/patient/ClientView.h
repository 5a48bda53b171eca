#pragma once

#include "platform/scene/Component.h"

// Marks the root of a client body template.
class ClientView : public Component {};
