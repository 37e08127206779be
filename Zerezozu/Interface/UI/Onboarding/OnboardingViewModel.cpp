#include "Zerezozu/Interface/UI/Onboarding/OnboardingViewModel.h"

#include "Zerezozu/Domain/Store/PreferenceStore.h"

OnboardingViewModel::OnboardingViewModel(QObject *parent)
    : QObject(parent) {}

void OnboardingViewModel::setPreferenceStore(PreferenceStore *store) {
    if (store == m_preferenceStore) {
        return;
    }
    m_preferenceStore = store;
    emit preferenceStoreChanged();
}

void OnboardingViewModel::setCurrentPage(int page) {
    if (page == m_currentPage || !onboardingPageFromRawValue(page)) {
        return;
    }
    m_currentPage = page;
    emit currentPageChanged();
}

void OnboardingViewModel::next() {
    if (m_currentPage < pageCount() - 1) {
        setCurrentPage(m_currentPage + 1);
        return;
    }
    complete();
}

void OnboardingViewModel::complete() {
    if (m_preferenceStore) {
        Preference preference = m_preferenceStore->storedPreference();
        preference.setHasCompletedOnboarding(true);
        m_preferenceStore->setStoredPreference(preference);
    }
    // Handed over in any case: the store reports its own write failures.
    emit completed();
}

QString OnboardingViewModel::pageTitle(int page) {
    const std::optional<OnboardingPage> found = onboardingPageFromRawValue(page);
    return found ? title(*found) : QString();
}

QString OnboardingViewModel::pageDescription(int page) {
    const std::optional<OnboardingPage> found = onboardingPageFromRawValue(page);
    return found ? description(*found) : QString();
}
