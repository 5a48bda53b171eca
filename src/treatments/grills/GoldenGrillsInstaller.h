#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "treatments/TreatmentInstaller.h"
#include "treatments/grills/GoldenGrillsConfig.h"

// Binds the coating parameters for the grills and their fragments.
struct GoldenGrillsInstaller : Asset, TreatmentInstaller {
    GoldenGrillsConfig* config = nullptr;

    MOLAR_FIELDS(GoldenGrillsInstaller, config)

    void InstallBindings(Container& container) override;
    ToothIssueDefinition treatedIssue() const override { return ToothIssueDefinition::GoldenGrill; }
};
