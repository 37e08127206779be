#pragma once

#include "Platform/ShareSheet/Activity.h"

// Copies the decision as plain text: the last item, when it is a text, goes to the pasteboard.
class PlainTextActivity final : public Platform::ShareSheet::Activity {
public:
    QString activityType() const override;
    QString title() const override;
    QString imageName() const override { return QStringLiteral("doc.text"); }
    void prepare(const std::vector<Platform::ShareSheet::ActivityValue> &items) override;
    bool perform() override { return true; }
};

// Copies the share link: the first item that is a URL goes to the pasteboard as its text.
class CopyLinkActivity final : public Platform::ShareSheet::Activity {
public:
    QString activityType() const override;
    QString title() const override;
    QString imageName() const override { return QStringLiteral("link"); }
    void prepare(const std::vector<Platform::ShareSheet::ActivityValue> &items) override;
    bool perform() override { return true; }
};
