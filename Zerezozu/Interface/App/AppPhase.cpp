/*
 * Holds the launch's transition table as a function without state, nextPhase(), and the phase and
 * event names that AppState logs and, for phases, hands to QML. AppState asks the table before it
 * changes its phase, so a new transition is added here.
 */
#include "Zerezozu/Interface/App/AppPhase.h"

std::string_view caseName(AppPhase phase) {
    switch (phase) {
    case AppPhase::splash:
        return "splash";
    case AppPhase::onboarding:
        return "onboarding";
    case AppPhase::ad:
        return "ad";
    case AppPhase::main:
        return "main";
    }
    // Reached only by a value outside the enumeration; leaving out a default case lets compilers
    // warn about an unhandled phase.
    return "splash";
}

std::string_view caseName(AppEvent event) {
    switch (event) {
    case AppEvent::requireOnboarding:
        return "requireOnboarding";
    case AppEvent::onboardingCompleted:
        return "onboardingCompleted";
    case AppEvent::adWillShow:
        return "adWillShow";
    case AppEvent::adCompleted:
        return "adCompleted";
    case AppEvent::requestOnboarding:
        return "requestOnboarding";
    }
    return "requireOnboarding";
}

std::optional<AppPhase> nextPhase(AppPhase phase, AppEvent event) {
    switch (phase) {
    case AppPhase::splash:
        switch (event) {
        case AppEvent::requireOnboarding:
            return AppPhase::onboarding;
        case AppEvent::adWillShow:
            return AppPhase::ad;
        case AppEvent::adCompleted:
            return AppPhase::main;
        // onboardingCompleted and requestOnboarding are refused during the splash.
        default:
            return std::nullopt;
        }
    case AppPhase::onboarding:
        if (event == AppEvent::onboardingCompleted) {
            return AppPhase::main;
        }
        return std::nullopt;
    case AppPhase::ad:
        if (event == AppEvent::adCompleted) {
            return AppPhase::main;
        }
        return std::nullopt;
    // The onboarding can be run again from here: requestOnboarding leads to it and
    // onboardingCompleted back to main. No case returns splash, so that phase is never entered
    // twice.
    case AppPhase::main:
        if (event == AppEvent::requestOnboarding) {
            return AppPhase::onboarding;
        }
        return std::nullopt;
    }
    return std::nullopt;
}
