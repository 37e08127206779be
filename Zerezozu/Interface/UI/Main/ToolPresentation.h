#pragma once

#include "Zerezozu/Domain/Models/ToolType.h"

#include <QUuid>
#include <optional>

// What the main screen's full-screen tool cover shows. The cover follows the presentation's
// identity: while `id` stays the same the cover stays up, and a new `tool` only switches the
// screen inside it.
struct ToolPresentation {
    QUuid id;
    ToolType tool;

    friend bool operator==(const ToolPresentation &, const ToolPresentation &) = default;
};

// The presentation after asking for `tool` while `current` is shown (none: no cover is up).
// The wheel is the main screen itself and is never presented, so asking for it changes
// nothing; with a cover up the presentation keeps its id and takes the new tool.
std::optional<ToolPresentation> presenting(const std::optional<ToolPresentation> &current,
                                           ToolType tool);
