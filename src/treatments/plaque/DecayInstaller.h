#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "treatments/TreatmentInstaller.h"
#include "treatments/plaque/DecayConfig.h"

// Binds the plaque crust parameters for the crusts and their fragments.
struct DecayInstaller : Asset, TreatmentInstaller {
    DecayConfig* configControl = nullptr;

    MOLAR_FIELDS(DecayInstaller, configControl)

    void InstallBindings(Container& container) override;
    ToothIssueDefinition treatedIssue() const override { return ToothIssueDefinition::Plaque; }
};
