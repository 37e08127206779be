#pragma once

#include "Zerezozu/Services/Login/User.h"

#include <QObject>
#include <optional>

// The sign-in state of the process: the signed-in user, read back at creation, and the sign-in
// providers it sets up. One per process, made by the app container. Main thread.
class LoginManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY currentUserChanged)

public:
    // Reads the stored signed-in user back; this build keeps no account, so nobody is.
    explicit LoginManager(QObject *parent = nullptr);

    const std::optional<User> &currentUser() const { return m_currentUser; }
    bool isSignedIn() const { return m_currentUser.has_value(); }

    // Sets up each sign-in provider in turn. Never fails.
    void setup();

signals:
    void currentUserChanged();

private:
    std::optional<User> m_currentUser;
};
