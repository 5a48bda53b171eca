#pragma once

#include <string>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;

// Opens the game's terms of service in the platform's browser.
class TermsOfServiceButton : public Component {
public:
    static constexpr const char* termsAddress = "https://molar.example/terms";

    void Awake() override;

    const std::string& url() const { return _url; }

private:
    Ref<Button> _button;
    std::string _url = termsAddress;
    Subscription _click;
};
