// The names a coin run's scenes and behaviours share: tags, objects, messages,
// resources and saved keys. Each is an exact, case-sensitive string that the
// coin run's scenes and assets must provide as written here.
#pragma once
#include <string_view>

namespace coinrun {

// The vehicle: the manager finds it at start-up and sends it "DisableCarScript" when the run ends.
inline constexpr std::string_view kCarTag = "car";
// Every coin to pick up: the manager counts them at start-up.
inline constexpr std::string_view kCoinTag = "Coin";
// No argument. The manager to the car when the run ends: the car stops and takes no more steering.
inline constexpr std::string_view kDisableCarScript = "DisableCarScript";
// The on-screen pads' pictures and touch areas: destroyed when the run ends.
inline constexpr std::string_view kMobileControls = "MobileControls";
// Audio clip played for every coin picked up.
inline constexpr std::string_view kCoinPickUpSound = "CoinPickUp";
// Saved preference: the highest build index of a coin level cleared; it never decreases.
inline constexpr std::string_view kLevelRecord = "level";

}  // namespace coinrun
