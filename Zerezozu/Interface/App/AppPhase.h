#pragma once

#include <optional>
#include <string_view>

// Where the app is in its launch: the splash screen, the onboarding, a splash ad, the main
// screens.
enum class AppPhase {
    splash,
    onboarding,
    ad,
    main,
};

// What moves the app from one phase to the next.
enum class AppEvent {
    requireOnboarding,
    onboardingCompleted,
    adWillShow,
    adCompleted,
    requestOnboarding,
};

std::string_view caseName(AppPhase phase);
std::string_view caseName(AppEvent event);

// The phase an event leads to from `phase`; none when the event is not allowed there. Every
// allowed event changes the phase.
std::optional<AppPhase> nextPhase(AppPhase phase, AppEvent event);
