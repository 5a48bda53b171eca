/*
 * Runs the registration of each kind of built content in one pass, the clients' art ahead of the
 * templates. The collection's card template is not among them: CollectionWindowBuilder registers
 * it itself, and looks up sprites named by ClientArt and SkinArt, so call this first.
 */
#include "content/ContentResources.h"

#include "content/ClientArt.h"
#include "content/ClientTemplates.h"
#include "content/ClinicTemplate.h"
#include "content/EngravingTemplate.h"
#include "content/SettingsSwitchesBuilder.h"
#include "content/SkinArt.h"
#include "content/SoundBank.h"
#include "content/StudioViewsBuilder.h"
#include "content/TaskBarLayouts.h"
#include "content/TeethTemplate.h"
#include "content/ToolTemplates.h"
#include "tasks/TaskElementTemplate.h"

void ContentResources::Register() {
    ClientArt::Register();
    TeethTemplate::Register();
    EngravingTemplate::Register();
    ClientTemplates::Register();
    ClinicTemplate::Register();
    SkinArt::Register();
    TaskElementTemplate::Register();
    TaskBarLayouts::Register();
    ToolTemplates::Register();
    SoundBank::Register();
    SettingsSwitchesBuilder::Register();
    StudioViewsBuilder::Register();
}
