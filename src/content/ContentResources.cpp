#include "content/ContentResources.h"

#include "content/ClientArt.h"
#include "content/ClientTemplates.h"
#include "content/TeethTemplate.h"

void ContentResources::Register() {
    ClientArt::Register();
    TeethTemplate::Register();
    ClientTemplates::Register();
}
