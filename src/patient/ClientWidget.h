#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CanvasGroup;
class Image;
class Text;
struct ClientConfig;

// One card of the client collection: the client's face and name once met, a locked look before.
class ClientWidget : public Component {
public:
    Ref<CanvasGroup> lockedState;
    Ref<CanvasGroup> unlockedState;
    Ref<Image> clientImage;
    Ref<Text> clientName;

    void SetUp(const ClientConfig* client);
    void Show();
    void Hide();
    const ClientConfig* GetAssosiatedClient() const { return _assosiatedClinet; }

private:
    const ClientConfig* _assosiatedClinet = nullptr;
};
