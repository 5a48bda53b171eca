#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "treatments/TreatmentInstaller.h"
#include "treatments/water/WaterConfig.h"

// Binds the parameters of the water blobs and their suction.
struct WaterInstaller : Asset, TreatmentInstaller {
    WaterConfig* config = nullptr;

    MOLAR_FIELDS(WaterInstaller, config)

    void InstallBindings(Container& container) override;
    ToothIssueDefinition treatedIssue() const override { return ToothIssueDefinition::SuckWater; }
};
