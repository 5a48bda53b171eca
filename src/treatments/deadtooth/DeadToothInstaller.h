/*
 * Pairs one DeadToothConfig with the Decay issue, the same one DeadTooth waits for and marks as
 * fixed; while configControl is null, nothing gets bound.
 */
#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "treatments/TreatmentInstaller.h"
#include "treatments/deadtooth/DeadToothConfig.h"

// Binds the dead-tooth extraction parameters for the dead teeth.
struct DeadToothInstaller : Asset, TreatmentInstaller {
    DeadToothConfig* configControl = nullptr;

    MOLAR_FIELDS(DeadToothInstaller, configControl)

    void InstallBindings(Container& container) override;
    ToothIssueDefinition treatedIssue() const override { return ToothIssueDefinition::Decay; }
};
