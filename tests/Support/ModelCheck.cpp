#include "tests/Support/ModelCheck.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

QtMessageHandler forwardedHandler = nullptr;

void reportModelFailures(QtMsgType type, const QMessageLogContext &context,
                         const QString &message) {
    if (type != QtDebugMsg && type != QtInfoMsg && context.category != nullptr &&
        std::strcmp(context.category, "qt.modeltest") == 0) {
        ADD_FAILURE() << "the model tester found: " << message.toStdString();
        return;
    }
    if (forwardedHandler) {
        forwardedHandler(type, context, message);
    }
}

QtMessageHandler installReporting() {
    QtMessageHandler previous = qInstallMessageHandler(reportModelFailures);
    // Nested checks keep the outermost handler to forward to.
    if (previous != reportModelFailures) {
        forwardedHandler = previous;
    }
    return previous;
}

} // namespace

ModelCheck::ModelCheck(QAbstractItemModel *model)
    : m_previousHandler(installReporting())
    , m_tester(model, QAbstractItemModelTester::FailureReportingMode::Warning) {}

ModelCheck::~ModelCheck() {
    qInstallMessageHandler(m_previousHandler);
}
