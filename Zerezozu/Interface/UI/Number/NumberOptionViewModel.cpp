#include "Zerezozu/Interface/UI/Number/NumberOptionViewModel.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Models/Preference.h"

#include <algorithm>
#include <cmath>

NumberOptionViewModel::NumberOptionViewModel(QObject *parent)
    : PreferenceOptionModel(parent) {}

bool NumberOptionViewModel::sortNumbers() const {
    return preferenceStore() && preferenceStore()->preference().sortNumbers();
}

void NumberOptionViewModel::setSortNumbers(bool sortNumbers) {
    store([sortNumbers](Preference &preference) { preference.setSortNumbers(sortNumbers); });
}

int NumberOptionViewModel::animationDuration() const {
    if (!preferenceStore()) {
        return 0;
    }
    const double seconds = preferenceStore()->preference().numberAnimationDuration();
    if (std::isnan(seconds)) {
        return minimumDuration;
    }
    return static_cast<int>(
        std::trunc(std::clamp(seconds, double(minimumDuration), double(maximumDuration))));
}

void NumberOptionViewModel::setAnimationDuration(int seconds) {
    seconds = std::clamp(seconds, minimumDuration, maximumDuration);
    store([seconds](Preference &preference) { preference.setNumberAnimationDuration(seconds); });
}

QString NumberOptionViewModel::animationDurationText() const {
    return QString::number(animationDuration()) + QLatin1Char('s');
}

bool NumberOptionViewModel::hasResultHistory() {
    return Platform::PlatformInfo::isAtLeast(17);
}
