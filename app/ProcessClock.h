#pragma once

// Milliseconds since the process started running its static initialisers: what start-up costs a player.
double MillisecondsSinceProcessStart();
