/*
 * Writes a number typed in the debug console to the "Stage" preference.
 */
#include "debug/DebugLevel.h"

#include "platform/debug/DebugConsole.h"
#include "platform/debug/DebugUi.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

DebugLevel::~DebugLevel() {
    DebugConsole::RemovePanel(*this);
}

void DebugLevel::Awake() {
    DebugConsole::AddPanel(*this);
}

void DebugLevel::Perform() {
    Prefs::SetInt("Stage", level);
    // Saved at once, so the number does not depend on a later save in this run.
    Prefs::Save();
    Log::Debug("Debug: stored stage " + std::to_string(level));
}

void DebugLevel::DrawPanel(DebugUi& ui) {
    ui.InputInt("stage to store", level);
    if (ui.Button("Store stage")) Perform();
}
