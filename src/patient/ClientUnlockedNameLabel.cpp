/*
 * Writes the client's name on each ClientUnlocked event, whether or not it asks for a pop-up; a
 * null client leaves the former name standing. The subscription is dropped on destruction.
 */
#include "patient/ClientUnlockedNameLabel.h"

#include "game/ClientConfig.h"
#include "patient/ClientsController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void ClientUnlockedNameLabel::Awake() {
    _label = GetComponent<Text>();
    if (_label == nullptr) {
        Log::Error("ClientUnlockedNameLabel " + name() + ": no Text on its object");
        return;
    }
    _subscription = ClientsController::ClientUnlocked.Subscribe([this](ClientConfig* client, bool) {
        if (client != nullptr) _label->SetText(client->name);
    });
}

void ClientUnlockedNameLabel::OnDestroy() { _subscription = {}; }
