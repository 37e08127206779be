#include "Zerezozu/Interface/Resources/Translations.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

namespace {

const QString folder = QStringLiteral(":/i18n");
const QString baseName = QStringLiteral("wheelwise");

std::unique_ptr<QTranslator> &englishTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::unique_ptr<QTranslator> &localeTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

bool Translations::install(const QLocale &locale) {
    remove();

    auto english = std::make_unique<QTranslator>();
    if (english->load(baseName + QStringLiteral("_en"), folder)) {
        QCoreApplication::installTranslator(english.get());
        englishTranslator() = std::move(english);
    }
    if (locale.language() == QLocale::English) {
        return true;
    }
    // The translator installed last is asked first, so the language's own texts win.
    auto own = std::make_unique<QTranslator>();
    if (!own->load(locale, baseName, QStringLiteral("_"), folder)) {
        return false;
    }
    QCoreApplication::installTranslator(own.get());
    localeTranslator() = std::move(own);
    return true;
}

void Translations::remove() {
    for (std::unique_ptr<QTranslator> *translator : {&localeTranslator(), &englishTranslator()}) {
        if (*translator) {
            QCoreApplication::removeTranslator(translator->get());
            translator->reset();
        }
    }
}

QLocale Translations::appLocale(const QLocale &session) {
    if (session.language() == QLocale::C || session.language() == QLocale::AnyLanguage) {
        return QLocale(QLocale::English, QLocale::UnitedStates);
    }
    return session;
}
