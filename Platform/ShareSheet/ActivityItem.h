#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace Platform::ShareSheet {

// What an activity finally receives: a text, a link or local file, or an image.
using ActivityValue = std::variant<QString, QUrl, QImage>;

// An item that gives each activity a value of its own (a file for one, a link for another) and
// nothing to some. Main thread.
class ActivityItemSource {
public:
    virtual ~ActivityItemSource() = default;
    // What stands for the item before an activity is chosen.
    virtual ActivityValue placeholderItem() const = 0;
    // The value for the activity of this type; none gives that activity nothing.
    virtual std::optional<ActivityValue> item(const QString &activityType) = 0;
    // A subject line for activities that have one (mail).
    virtual std::optional<QString> subject(const QString &activityType) const {
        (void)activityType;
        return std::nullopt;
    }
};

// One shared item as the sheet is given it: a value, or a source of values.
using ActivityItem = std::variant<QString, QUrl, QImage, std::shared_ptr<ActivityItemSource>>;

// The values the activity of `activityType` receives, in the items' order: each plain item as it
// is, each source's item for that type (a source that gives none adds nothing).
std::vector<ActivityValue> resolve(const std::vector<ActivityItem> &items,
                                   const QString &activityType);

// The subject the sources give the activity; the first one wins.
std::optional<QString> subject(const std::vector<ActivityItem> &items, const QString &activityType);

} // namespace Platform::ShareSheet
