#pragma once

#include "Zerezozu/Interface/UI/Onboarding/OnboardingPage.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PreferenceStore;

// The first-run introduction: which of its four pages is shown, moving on page by page, and
// completing it (by the last page's call-to-action or by skipping), which stores that the
// introduction was seen and then announces `completed`. Main thread only.
class OnboardingViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   preferenceStoreChanged)
    // The raw value of the page shown; swiping writes it, moving the pages follows it.
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)

public:
    explicit OnboardingViewModel(QObject *parent = nullptr);

    PreferenceStore *preferenceStore() const { return m_preferenceStore; }
    void setPreferenceStore(PreferenceStore *store);
    int currentPage() const { return m_currentPage; }
    // A value that names no page is ignored.
    void setCurrentPage(int page);
    static int pageCount() { return static_cast<int>(allOnboardingPages.size()); }

    // The call-to-action: the next page, or on the last page completion.
    Q_INVOKABLE void next();
    // Skip, and the last call-to-action: marks the introduction as seen and hands over.
    Q_INVOKABLE void complete();

    Q_INVOKABLE static QString pageTitle(int page);
    Q_INVOKABLE static QString pageDescription(int page);

signals:
    void preferenceStoreChanged();
    void currentPageChanged();
    // The completion is stored; the window moves on to the main screens.
    void completed();

private:
    QPointer<PreferenceStore> m_preferenceStore;
    int m_currentPage = rawValue(OnboardingPage::wheel);
};
