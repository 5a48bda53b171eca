/*
 * Fills a card from its client and switches between the two looks by alpha alone. SetUp does not
 * choose a look, so the caller follows it with Show or Hide.
 */
#include "patient/ClientWidget.h"

#include "game/ClientConfig.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ClientWidget::SetUp(const ClientConfig* client) {
    _assosiatedClinet = client;
    // A null client is remembered, but the image and name stay as they were.
    if (client == nullptr) return;
    if (clientImage != nullptr) clientImage->SetSprite(client->uiSprite);
    if (clientName != nullptr) clientName->SetText(client->name);
}

void ClientWidget::Show() {
    if (unlockedState != nullptr) unlockedState->alpha = 1;
    if (lockedState != nullptr) lockedState->alpha = 0;
}

void ClientWidget::Hide() {
    if (unlockedState != nullptr) unlockedState->alpha = 0;
    if (lockedState != nullptr) lockedState->alpha = 1;
}
