#pragma once

#include "platform/scene/Component.h"

// The client's face in the chair, put there for each stage; the mouth that holds the teeth is part of it.
class Face : public Component {};
