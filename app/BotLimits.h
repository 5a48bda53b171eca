#pragma once

// What a person's eye and hand allow, for a bot run that should play as a player plays: it aims only at
// what is in sight on the play area, acts on a change only a reaction time after it showed, and moves the
// finger no faster than a hand does. The defaults leave the bot its own, quicker ways.
struct BotLimits {
    bool inSightOnly = false;
    float reactionSeconds = 0;
    // On a screen 1,920 pixels high (a phone's); 0 leaves the bot its own pace.
    float fingerPixelsPerSecond = 0;

    static BotLimits Human() { return {true, 0.25f, 1500}; }
};
