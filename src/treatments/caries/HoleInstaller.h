#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "treatments/TreatmentInstaller.h"
#include "treatments/caries/HoleConfig.h"

// Binds the caries cleaning and filling parameters for the holes and their spots.
struct HoleInstaller : Asset, TreatmentInstaller {
    HoleConfig* configControl = nullptr;

    MOLAR_FIELDS(HoleInstaller, configControl)

    void InstallBindings(Container& container) override;
    ToothIssueDefinition treatedIssue() const override { return ToothIssueDefinition::Caries; }
};
