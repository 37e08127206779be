#include "Platform/ShareSheet/ActivityItem.h"

namespace Platform::ShareSheet {

std::vector<ActivityValue> resolve(const std::vector<ActivityItem> &items,
                                   const QString &activityType) {
    std::vector<ActivityValue> values;
    for (const ActivityItem &item : items) {
        if (const auto *source = std::get_if<std::shared_ptr<ActivityItemSource>>(&item)) {
            if (*source) {
                if (std::optional<ActivityValue> value = (*source)->item(activityType)) {
                    values.push_back(std::move(*value));
                }
            }
            continue;
        }
        std::visit(
            [&values](const auto &value) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(value)>,
                                              std::shared_ptr<ActivityItemSource>>) {
                    values.emplace_back(value);
                }
            },
            item);
    }
    return values;
}

std::optional<QString> subject(const std::vector<ActivityItem> &items,
                               const QString &activityType) {
    for (const ActivityItem &item : items) {
        if (const auto *source = std::get_if<std::shared_ptr<ActivityItemSource>>(&item)) {
            if (*source) {
                if (std::optional<QString> text = (*source)->subject(activityType)) {
                    return text;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace Platform::ShareSheet
