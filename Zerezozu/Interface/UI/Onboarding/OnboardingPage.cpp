#include "Zerezozu/Interface/UI/Onboarding/OnboardingPage.h"

std::optional<OnboardingPage> onboardingPageFromRawValue(int rawValue) {
    for (const OnboardingPage page : allOnboardingPages) {
        if (::rawValue(page) == rawValue) {
            return page;
        }
    }
    return std::nullopt;
}

QString title(OnboardingPage page) {
    switch (page) {
    case OnboardingPage::wheel:
        //% "Spin the Wheel"
        return qtTrId("onboarding_wheel_title");
    case OnboardingPage::coin:
        //% "Flip a Coin"
        return qtTrId("onboarding_coin_title");
    case OnboardingPage::number:
        //% "Pick a Number"
        return qtTrId("onboarding_number_title");
    case OnboardingPage::touch:
        //% "Finger Roulette"
        return qtTrId("onboarding_touch_title");
    }
    return {};
}

QString description(OnboardingPage page) {
    switch (page) {
    case OnboardingPage::wheel:
        //% "Put your choices on a wheel and let it decide for you."
        return qtTrId("onboarding_wheel_desc");
    case OnboardingPage::coin:
        //% "Heads or tails? Flip a coin to settle it."
        return qtTrId("onboarding_coin_desc");
    case OnboardingPage::number:
        //% "Draw a random number from any range you like."
        return qtTrId("onboarding_number_desc");
    case OnboardingPage::touch:
        //% "Everyone puts a finger on the screen, and one is chosen."
        return qtTrId("onboarding_touch_desc");
    }
    return {};
}
