#pragma once

#include <QString>

// The window scene's side of quick actions chosen while the app runs.
class SceneDelegate {
public:
    // Announces the quick action of `identifier` on the default shortcut centre; false, with
    // nothing logged or announced, when it names none. The answer does not wait for the tool.
    static bool performActionFor(const QString &identifier);
};
