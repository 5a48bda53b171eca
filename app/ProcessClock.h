#pragma once

// Milliseconds since the process started running its static initialisers: what start-up costs a player.
double MillisecondsSinceProcessStart();
// Milliseconds since exec: the above plus what the loader spent before any of our code ran.
double MillisecondsSinceExec();
