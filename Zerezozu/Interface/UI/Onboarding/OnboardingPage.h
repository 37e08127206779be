#pragma once

#include <QString>
#include <array>
#include <optional>

// The pages of the first-run introduction, one per tool, in the order they are shown.
enum class OnboardingPage : int {
    wheel = 0,
    coin = 1,
    number = 2,
    touch = 3,
};

inline constexpr std::array<OnboardingPage, 4> allOnboardingPages = {
    OnboardingPage::wheel, OnboardingPage::coin, OnboardingPage::number, OnboardingPage::touch};

constexpr int rawValue(OnboardingPage page) {
    return static_cast<int>(page);
}

// None for a raw value that names no page.
std::optional<OnboardingPage> onboardingPageFromRawValue(int rawValue);

// The page's localised title and description.
QString title(OnboardingPage page);
QString description(OnboardingPage page);
