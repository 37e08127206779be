#pragma once

#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"

#include <QString>
#include <QVariantMap>

// How a sign-in method is shown: its image asset, whether it is drawn as a template (Apple) or
// in its own colours, the login button's title and the account row's title.
struct AuthTypePresentation {
    QString image;
    bool tinted = false;
    QString loginTitle;
    QString rowTitle;

    static AuthTypePresentation of(AuthType type);
};
