#pragma once

#include "Zerezozu/Domain/Store/ImportPresenting.h"

// The store's import question as an alert over the top-most screen, and its success toast.
// Main thread.
class ImportPrompt final : public ImportPresenting {
public:
    void
    presentImportActionPrompt(long long duplicateCount,
                              std::function<void(std::optional<ImportAction>)> completion) override;
    void showImportSucceeded() override;
};
