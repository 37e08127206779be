#include "tests/Support/QmlWarningGate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <gtest/gtest.h>
#include <mutex>
#include <utility>

namespace {

struct Recorded {
    std::mutex mutex;
    std::vector<std::string> warnings;
    QtMessageHandler previous = nullptr;
    int provoking = 0;
};

Recorded &recorded() {
    static Recorded instance;
    return instance;
}

bool isGated(const QString &message) {
    return message.contains(QLatin1String("TypeError")) ||
           message.contains(QLatin1String("Binding loop detected"));
}

// QML's own warnings start with "<url>:<line>[:<column>]: "; others get the place Qt gives.
std::string located(const QMessageLogContext &context, const QString &message) {
    if (context.file == nullptr || message.startsWith(QLatin1String(context.file))) {
        return message.toStdString();
    }
    return QStringLiteral("%1:%2: %3")
        .arg(QString::fromUtf8(context.file))
        .arg(context.line)
        .arg(message)
        .toStdString();
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    Recorded &state = recorded();
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard lock(state.mutex);
        if (type != QtDebugMsg && type != QtInfoMsg && isGated(message)) {
            state.warnings.push_back(located(context, message));
            if (state.provoking > 0) {
                return;
            }
        }
        previous = state.previous;
    }
    if (previous != nullptr) {
        previous(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

class Listener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { QmlWarningGate::takeWarnings(); }

    // Runs before the result is printed (listeners hear of a test's end in the reverse of the
    // order they were added), and the test is still the current one: a failure added here is
    // the test's own.
    void OnTestEnd(const ::testing::TestInfo &) override {
        // What the test's scenes left to be deleted later goes now, while this test is running.
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        for (const std::string &warning : QmlWarningGate::takeWarnings()) {
            ADD_FAILURE() << "QML printed a TypeError or a binding loop while the test ran:\n  "
                          << warning;
        }
    }
};

} // namespace

namespace QmlWarningGate {

void install() {
    static std::once_flag once;
    std::call_once(once, [] {
        Recorded &state = recorded();
        {
            const std::lock_guard lock(state.mutex);
            state.previous = qInstallMessageHandler(handle);
        }
        ::testing::UnitTest::GetInstance()->listeners().Append(new Listener);
    });
}

Provoking::Provoking() {
    Recorded &state = recorded();
    const std::lock_guard lock(state.mutex);
    ++state.provoking;
}

Provoking::~Provoking() {
    Recorded &state = recorded();
    const std::lock_guard lock(state.mutex);
    --state.provoking;
}

std::vector<std::string> takeWarnings() {
    Recorded &state = recorded();
    const std::lock_guard lock(state.mutex);
    return std::exchange(state.warnings, {});
}

} // namespace QmlWarningGate
