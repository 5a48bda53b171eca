/*
 * Edits the shared options through local copies: each value is read anew on every draw and goes to
 * its setter only when the widget reports a change.
 */
#include "debug/DebugOptionsPanel.h"

#include "debug/DebugOptions.h"
#include "platform/debug/DebugConsole.h"
#include "platform/debug/DebugUi.h"

DebugOptionsPanel::~DebugOptionsPanel() {
    DebugConsole::RemovePanel(*this);
}

void DebugOptionsPanel::Awake() {
    DebugConsole::AddPanel(*this);
}

void DebugOptionsPanel::DrawPanel(DebugUi& ui) {
    DebugOptions& options = DebugOptions::Current();
    int location = options.LocationIdx();
    if (ui.InputInt("LocationIdx", location)) options.SetLocationIdx(location);
    // Drawn after the location field, so a number changed in this draw is already the one used.
    if (ui.Button("SetCompletion")) options.SetCompletion();
    int coins = options.Coins();
    if (ui.InputInt("Coins", coins)) options.SetCoins(coins);
    bool noAds = options.NoAds();
    if (ui.Checkbox("NoAds", noAds)) options.SetNoAds(noAds);
}
