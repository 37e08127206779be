#pragma once

#include "Zerezozu/Domain/Services/UserActivity.h"

#include <QString>
#include <QUrl>

// A member of the chain that opened URLs and continued user activities pass along. Each answers
// true when it took the input, which ends the chain. Main thread.
class URLHandler {
public:
    URLHandler() = default;
    URLHandler(const URLHandler &) = delete;
    URLHandler &operator=(const URLHandler &) = delete;
    virtual ~URLHandler() = default;

    virtual bool handle(const QUrl &url) = 0;
    virtual bool handle(const UserActivity &userActivity) = 0;

    // How log lines name the handler that took an input.
    virtual QString description() const = 0;
};
