#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "treatments/TreatmentInstaller.h"
#include "treatments/destruction/DestructionConfig.h"

// Binds the parameters of the broken parts, their fragments and the blinking material.
struct DestructionInstaller : Asset, TreatmentInstaller {
    DestructionConfig* config = nullptr;

    MOLAR_FIELDS(DestructionInstaller, config)

    void InstallBindings(Container& container) override;
    ToothIssueDefinition treatedIssue() const override { return ToothIssueDefinition::Destruction; }
};
