#pragma once

#include "platform/di/Installer.h"
#include "game/ToothIssueDefinition.h"

// The installer of one treatment. The issue kinds the game can treat are those whose treatment installers
// the main scene runs, so a kind becomes playable the day its installer joins them.
class TreatmentInstaller : public Installer {
public:
    virtual ToothIssueDefinition treatedIssue() const = 0;
};
