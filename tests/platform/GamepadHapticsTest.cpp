/*
 * Checks the rumble chosen for each haptic kind, and the two ways it is played: as a log line
 * where no controller is present, and on the motors of a virtual SDL controller. The controller
 * test depends on order, because arrivals and departures reach GamepadHaptics only as SDL events
 * that Pump passes on. Expected values come from Rumble::For, so the tests hold when a pattern is
 * tuned within its limits.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/haptics/GamepadHaptics.h"
#include "platform/haptics/LoggedHaptics.h"
#include "platform/haptics/Rumble.h"
#include "platform/log/Log.h"

namespace {

const HapticKind allKinds[] = {HapticKind::Selection,   HapticKind::Success,     HapticKind::Warning,
                               HapticKind::Failure,     HapticKind::LightImpact, HapticKind::MediumImpact,
                               HapticKind::HeavyImpact, HapticKind::None};

TEST(GamepadHapticsTest, EveryPatternButNoneIsFeltBrieflyAndTheImpactsRiseInStrength) {
    for (HapticKind kind : allKinds) {
        const Rumble rumble = Rumble::For(kind);
        if (kind == HapticKind::None) {
            EXPECT_EQ(rumble.milliseconds, 0);
            continue;
        }
        EXPECT_GT(rumble.strength, 0.0f) << EnumName(kind);
        EXPECT_LE(rumble.strength, 1.0f) << EnumName(kind);
        EXPECT_GT(rumble.milliseconds, 0) << EnumName(kind);
        EXPECT_LE(rumble.milliseconds, 250) << EnumName(kind) << " is a buzz, not a pulse";
    }
    EXPECT_LT(Rumble::For(HapticKind::LightImpact).strength, Rumble::For(HapticKind::MediumImpact).strength);
    EXPECT_LT(Rumble::For(HapticKind::MediumImpact).strength, Rumble::For(HapticKind::HeavyImpact).strength);
}

TEST(GamepadHapticsTest, WithoutAControllerEachPatternIsOnlyLoggedWithHowItWouldBeFelt) {
    GamepadHaptics pad;      // never opened
    LoggedHaptics headless;  // what a headless run plays into
    for (Haptics* haptics : std::initializer_list<Haptics*>{&pad, &headless}) {
        EXPECT_FALSE(haptics->IsSupported());
        LogCapture capture;
        // None is played too and is expected in the log like the rest, with 0 ms.
        for (HapticKind kind : allKinds) haptics->Play(kind);

        const std::regex line(R"(Haptic: (\w+) strength ([0-9.]+) for ([0-9]+) ms)");
        std::vector<std::string> named;
        for (const LogLine& logged : capture.lines()) {
            std::smatch parts;
            ASSERT_TRUE(std::regex_match(logged.text, parts, line)) << logged.text;
            EXPECT_EQ(logged.level, LogLevel::Debug);
            HapticKind kind{};
            ASSERT_TRUE(ParseEnum(parts[1].str(), kind)) << logged.text;
            named.push_back(parts[1].str());
            // The tolerance admits a strength printed with two decimals, which may be off by half
            // a hundredth.
            EXPECT_NEAR(std::stof(parts[2].str()), Rumble::For(kind).strength, 0.005f) << logged.text;
            EXPECT_EQ(std::stoi(parts[3].str()), Rumble::For(kind).milliseconds) << logged.text;
        }
        std::vector<std::string> expected;
        for (HapticKind kind : allKinds) expected.emplace_back(EnumName(kind));
        EXPECT_EQ(named, expected);
    }
}

// A controller made by SDL itself stands in for a plugged-in one; it reports what its motors are told.
struct VirtualPad {
    // Static because SDL calls it through a plain function pointer; the pad comes back as
    // userdata. Returning 0 tells SDL that the rumble worked.
    static int SDLCALL Rumble(void* userdata, Uint16 low, Uint16 high) {
        static_cast<VirtualPad*>(userdata)->felt.push_back({low, high});
        return 0;
    }
    std::vector<std::pair<Uint16, Uint16>> felt;
};

void Pump(GamepadHaptics& haptics) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) haptics.HandleEvent(event);
}

TEST(GamepadHapticsTest, AControllerRumblesFromItsArrivalUntilItLeaves) {
    GamepadHaptics haptics;
    ASSERT_TRUE(haptics.Open());
    Pump(haptics);
    // Controllers really plugged into the machine may have been counted by the first Pump, so
    // later counts are compared with this one and not with 0.
    const int before = haptics.controllerCount();

    // SDL keeps this address as userdata, so the pad has to outlive the attached device.
    VirtualPad pad;
    // Zeroed, so that the callbacks not set below stay null.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.userdata = &pad;
    desc.Rumble = &VirtualPad::Rumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    Pump(haptics);
    EXPECT_EQ(haptics.controllerCount(), before + 1);
    EXPECT_TRUE(haptics.IsSupported());

    haptics.Play(HapticKind::HeavyImpact);
    haptics.Play(HapticKind::None);
    haptics.Play(HapticKind::Selection);
    const auto speed = [](HapticKind kind) {
        // Maps 0 to 1 onto the motor's 16-bit range, rounding to nearest: a strength of 0.5 gives
        // 32767.5 + 0.5 = 32768, and 1 gives 65535.
        return static_cast<Uint16>(Rumble::For(kind).strength * 0xFFFF + 0.5f);
    };
    // Three plays but two entries, because None must not reach the motors. Both motors get the
    // same speed.
    const std::vector<std::pair<Uint16, Uint16>> expected = {
        {speed(HapticKind::HeavyImpact), speed(HapticKind::HeavyImpact)},
        {speed(HapticKind::Selection), speed(HapticKind::Selection)}};
    EXPECT_EQ(pad.felt, expected);

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    Pump(haptics);
    EXPECT_EQ(haptics.controllerCount(), before);
    // Taken after the detaching, so that anything the motors were told during it is not blamed on
    // the Play below.
    const size_t feltBeforeLeaving = pad.felt.size();
    haptics.Play(HapticKind::MediumImpact);
    EXPECT_EQ(pad.felt.size(), feltBeforeLeaving);
    haptics.Close();
    EXPECT_EQ(haptics.controllerCount(), 0);
}

}  // namespace
