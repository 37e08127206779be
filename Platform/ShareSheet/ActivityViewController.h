#pragma once

#include "Platform/ShareSheet/Activity.h"
#include "Platform/ShareSheet/ActivityError.h"
#include "Platform/ShareSheet/ActivityItem.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Platform::ShareSheet {

// The desktop's share sheet for one set of items: it offers the app's own activities, then
// those of the system that suit the items and are not excluded: copy (the texts and links),
// save the shared file into a folder the user chooses, open the link or file with the desktop's
// default program, and mail (through xdg-email). Before an activity runs, every item source is
// asked for that activity's item. The sheet ends once: with the activity that ran, or with none
// when it is closed without one. Main thread.
class ActivityViewController : public QObject {
    Q_OBJECT

public:
    struct Entry {
        QString activityType;
        // The app's own activities carry their title and image; the sheet names and draws the
        // system's own.
        QString title;
        QString imageName;
        bool isApplicationActivity = false;
    };

    // The chosen activity (none when closed without one), whether it completed, the items it
    // returns (none here) and the error it ended with.
    using Completion =
        std::function<void(std::optional<QString> activityType, bool completed,
                           std::vector<ActivityValue> returnedItems, std::exception_ptr error)>;

    ActivityViewController(std::vector<ActivityItem> items,
                           std::vector<std::shared_ptr<Activity>> applicationActivities = {},
                           QStringList excludedActivityTypes = {}, QObject *parent = nullptr);
    ~ActivityViewController() override;

    void setCompletion(Completion completion) { m_completion = std::move(completion); }

    // What the sheet offers, in order.
    std::vector<Entry> activities() const;
    // The local file the save activity saves; none when the items give none.
    std::optional<QString> fileToSave() const;
    // The name the save activity suggests: the file's own.
    QString suggestedFileName() const;

    // Runs the activity of this type (not save) and ends the sheet with it.
    QCoro::Task<void> perform(QString activityType);
    // Copies the shared file into `folder` as `fileName`, never replacing a file. A name that
    // is not one plain file name, a missing folder or an existing file leaves the sheet open and
    // gives the reason; otherwise the sheet ends with the save activity.
    std::optional<ActivityError::Code> saveFile(const QString &folder, const QString &fileName);
    // Closed without an activity.
    void cancel();

    bool isFinished() const { return m_finished; }
    const std::vector<ActivityItem> &items() const { return m_items; }

signals:
    void finished();

private:
    QCoro::Task<void> sendMail(std::vector<ActivityValue> values);
    void finish(std::optional<QString> activityType, bool completed, std::exception_ptr error);
    bool isExcluded(const QString &activityType) const;
    std::optional<QString> firstOpenable(const std::vector<ActivityValue> &values) const;

    std::vector<ActivityItem> m_items;
    std::vector<std::shared_ptr<Activity>> m_applicationActivities;
    QStringList m_excluded;
    Completion m_completion;
    bool m_finished = false;
    bool m_performing = false;
};

// The texts and links among the values, one a line: web addresses as written, files by path.
QString textOf(const std::vector<ActivityValue> &values);

} // namespace Platform::ShareSheet
