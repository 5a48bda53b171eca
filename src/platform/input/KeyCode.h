#pragma once

#include "platform/content/Enum.h"

// The keys the game reads.
enum class KeyCode { None, Escape, Return, Space, E, I, F1, F12, Back };

MOLAR_ENUM_NAMES(KeyCode, None, Escape, Return, Space, E, I, F1, F12, Back)
