#pragma once

#include "Zerezozu/Domain/Store/ImportAction.h"

#include <functional>
#include <optional>

// How the store asks the user about an import and tells them it is done; the app's screens
// provide it. Main thread.
class ImportPresenting {
public:
    virtual ~ImportPresenting() = default;

    // Asks what to do with `duplicateCount` clashing decisions. Calls `completion` exactly once:
    // with the choice, or with none when the user cancelled or nothing could ask.
    virtual void
    presentImportActionPrompt(long long duplicateCount,
                              std::function<void(std::optional<ImportAction>)> completion) = 0;

    // The import went through.
    virtual void showImportSucceeded() = 0;
};
