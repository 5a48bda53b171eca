#pragma once

#include <string>
#include <string_view>

#include "platform/events/Event.h"

// The testers' options of the debug console: jump to a stage, set the gold balance, switch ads off.
// One shared set, made at first use.
class DebugOptions {
public:
    Event<DebugOptions*, std::string> PropertyChanged{"DebugOptions.PropertyChanged"};

    static DebugOptions& Current();

    // The stage number SetCompletion jumps to, zero-based.
    int LocationIdx() const { return _levelIdx; }
    void SetLocationIdx(int value);
    // Makes LocationIdx the current and stored stage and asks for it, as the continue button does.
    void SetCompletion();

    int Coins() const;
    void SetCoins(int value) { SetMoney(value); }
    // Stores and shows the balance as given, negative values included.
    void SetMoney(int value);

    // The ad facade's own flag, never stored: a new run starts with ads.
    bool NoAds() const;
    void SetNoAds(bool value);

    void OnPropertyChanged(std::string_view propertyName);

    void WriteTrace(std::string& out) const { out += "\"DebugOptions\""; }

private:
    int _levelIdx = 1;
};
