#pragma once

#include "Platform/ShareSheet/ActivityItem.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QUrl>
#include <optional>

// What a shared decision gives each activity: its plain text to copy-as-text, a decision file
// (.wwcs) to the activities that take files, the share link to the others. Main thread.
class ZerezozuContentItemSource final : public Platform::ShareSheet::ActivityItemSource {
public:
    // `zerezozu` is the copy that goes out (new id, no tags).
    ZerezozuContentItemSource(ZerezozuCore::Zerezozu zerezozu, std::optional<QUrl> shareLink);

    Platform::ShareSheet::ActivityValue placeholderItem() const override;
    std::optional<Platform::ShareSheet::ActivityValue> item(const QString &activityType) override;
    std::optional<QString> subject(const QString &activityType) const override;

    const ZerezozuCore::Zerezozu &zerezozu() const { return m_zerezozu; }
    const std::optional<QUrl> &shareLink() const { return m_shareLink; }

    // Writes the decision file: the JSON of the decision, named after it as one safe file name,
    // in the process's private share folder; an earlier file of that name is replaced. None
    // when it cannot be written.
    std::optional<QUrl> writeFile() const;

private:
    ZerezozuCore::Zerezozu m_zerezozu;
    std::optional<QUrl> m_shareLink;
};

// The decision's icon as an image, for every activity but the two copy activities.
class ZerezozuImageItemSource final : public Platform::ShareSheet::ActivityItemSource {
public:
    explicit ZerezozuImageItemSource(ZerezozuCore::Zerezozu zerezozu);

    Platform::ShareSheet::ActivityValue placeholderItem() const override;
    std::optional<Platform::ShareSheet::ActivityValue> item(const QString &activityType) override;

    static constexpr double imageFontSize = 128;

private:
    ZerezozuCore::Zerezozu m_zerezozu;
};

// The decision's icon, or the default one.
QString iconOf(const ZerezozuCore::Zerezozu &zerezozu);
