#include "Zerezozu/Interface/UI/Main/ToolPresentation.h"

std::optional<ToolPresentation> presenting(const std::optional<ToolPresentation> &current,
                                           ToolType tool) {
    if (tool == ToolType::wheel) {
        return current;
    }
    if (!current) {
        return ToolPresentation{QUuid::createUuid(), tool};
    }
    ToolPresentation switched = *current;
    switched.tool = tool;
    return switched;
}
