#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "treatments/TreatmentInstaller.h"
#include "treatments/engraving/EngravingConfig.h"

// Binds the gem patterns and the gems' placing and scoring.
struct EngravingInstaller : Asset, TreatmentInstaller {
    EngravingConfig* config = nullptr;

    MOLAR_FIELDS(EngravingInstaller, config)

    void InstallBindings(Container& container) override;
    ToothIssueDefinition treatedIssue() const override { return ToothIssueDefinition::Engravings; }
};
