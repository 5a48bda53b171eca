#pragma once

#include "flow/StageFinishedConfettiController.h"

// The finish window's second celebration effect; it bursts exactly as the confetti does, on its own delay.
class StageFinishedParticleSystem : public StageFinishedConfettiController {};
