#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "treatments/TreatmentInstaller.h"
#include "treatments/braces/BracesConfig.h"

// Binds the braces parameters for the brackets and the braces inserter.
struct BracesInstaller : Asset, TreatmentInstaller {
    BracesConfig* config = nullptr;

    MOLAR_FIELDS(BracesInstaller, config)

    void InstallBindings(Container& container) override;
    ToothIssueDefinition treatedIssue() const override { return ToothIssueDefinition::Braces; }
};
