#include "ModerationTestSupport.h"
#include "Zerezozu/Interface/UI/Admin/PublicZerezozuDetailViewModel.h"
#include "Zerezozu/Interface/UI/Admin/ReasonSelectionModel.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/QuickScene.h"

#include <gtest/gtest.h>

using ModerationTest::detail;
using ModerationTest::ScriptedModeration;

namespace {

// The detail screen's QML over a view model of scripted requests.
class DetailViewScene : public QuickScene {
public:
    DetailViewScene() {
        model.setZerezozuIDs({QStringLiteral("a"), QStringLiteral("b")});
        model.setCurrentZerezozuID(QStringLiteral("a"));
        root = loadItem("import QtQuick\nimport Zerezozu\nPublicZerezozuDetailView {}",
                        QSize(390, 844));
        root->setProperty("viewModel", QVariant::fromValue(&model));
        model.appear();
    }
    ~DetailViewScene() override { release(); }

    // Visible, and within the time.
    QQuickItem *shown(const char *name) const {
        QQuickItem *found = nullptr;
        EXPECT_TRUE(eventually([&] { return (found = find(name)) && found->isVisible(); })) << name;
        return found;
    }

    std::shared_ptr<ScriptedModeration> service = std::make_shared<ScriptedModeration>();
    PublicZerezozuDetailViewModel model{PublicZerezozuDetailViewModel::Environment{service}};
    QQuickItem *root = nullptr;
};

} // namespace

// The buttons of the bar and the reason sheet reach the view model: approve sends at once,
// reject asks for a reason, whose sheet confirms only once one is picked.
TEST(PublicZerezozuDetailViewTest, TheBarsButtonsAndTheReasonSheetSendTheirRequests) {
    DetailViewScene scene;
    ASSERT_TRUE(eventually([&] { return !scene.service->calls.empty(); }));
    EXPECT_TRUE(scene.shown("detailLoadingSection"));
    scene.service->calls[0].answer(detail("a"));
    ASSERT_NE(scene.shown("detailAction_approve"), nullptr);
    EXPECT_EQ(scene.find("detailPosition")->property("text").toString(), "1 / 2");

    scene.tap(scene.shown("detailAction_approve"));
    ASSERT_TRUE(eventually([&] { return scene.service->calls.size() == 2; }));
    EXPECT_EQ(scene.service->calls[1].operation, "approve");

    scene.tap(scene.shown("detailAction_reject"));
    const QPointer<QQuickItem> confirm = scene.shown("reasonConfirmButton");
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isEnabled()) << "no reason yet";
    EXPECT_FALSE(scene.find("reasonDetailField")->isVisible());
    scene.tap(scene.shown("reasonRow_duplicate_content"));
    ASSERT_TRUE(eventually([&] { return confirm && confirm->isEnabled(); }));
    EXPECT_TRUE(scene.shown("reasonDetailField"));
    scene.tap(confirm);
    ASSERT_TRUE(eventually([&] { return scene.service->calls.size() == 3; }));
    EXPECT_EQ(scene.service->calls[2].operation, "reject");
    EXPECT_EQ(scene.service->calls[2].reasonCode, "duplicate_content");
    EXPECT_EQ(scene.service->calls[2].reasonDetail, std::nullopt);
    EXPECT_TRUE(eventually([&] {
        return scene.find("reasonSheetLoader")->property("item").value<QObject *>() == nullptr;
    })) << "the sheet ends once confirmed";

    scene.tap(scene.shown("detailNextButton"));
    ASSERT_TRUE(eventually([&] { return scene.service->calls.size() == 4; }));
    EXPECT_EQ(scene.service->calls[3].id, "b");
}
