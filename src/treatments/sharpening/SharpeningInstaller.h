#pragma once

#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "treatments/TreatmentInstaller.h"
#include "treatments/sharpening/SharpeningConfig.h"

// Binds the carving parameters for the misshapen teeth, their fragments and the blinking material.
struct SharpeningInstaller : Asset, TreatmentInstaller {
    SharpeningConfig* config = nullptr;

    MOLAR_FIELDS(SharpeningInstaller, config)

    void InstallBindings(Container& container) override;
    ToothIssueDefinition treatedIssue() const override { return ToothIssueDefinition::ShapeChange; }
};
