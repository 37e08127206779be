#include "tests/Support/QmlWarningGate.h"
#include "tests/Support/QuickScene.h"

#include <QUrl>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class BrokenScene : public QuickScene {
public:
    explicit BrokenScene(const QByteArray &qml) {
        loadWindow("import QtQuick\nimport QtQuick.Window\n" + qml,
                   QUrl(QStringLiteral("qrc:/tests/BrokenScene.qml")), QSize());
    }
};

bool anyContains(const std::vector<std::string> &warnings, const std::string &text) {
    for (const std::string &warning : warnings) {
        if (warning.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

// What the gate would fail a test for is recorded with the file and line it came from; the test
// takes the warnings it provoked, so it passes.
TEST(QmlWarningGate, RecordsTypeErrorsAndBindingLoopsWithTheirPlace) {
    {
        const QmlWarningGate::Provoking provoking;
        BrokenScene scene(R"(Window {
    width: 100; height: 100
    property Item missing: null
    Item { width: missing.width }
    Item { id: loop; width: loop.height + 1; height: loop.width + 1 }
})");
        ASSERT_NE(scene.window, nullptr);
    }
    const std::vector<std::string> warnings = QmlWarningGate::takeWarnings();
    EXPECT_TRUE(anyContains(warnings, "BrokenScene.qml:6:")) << ::testing::PrintToString(warnings);
    EXPECT_TRUE(anyContains(warnings, "TypeError")) << ::testing::PrintToString(warnings);
    EXPECT_TRUE(anyContains(warnings, "Binding loop detected"))
        << ::testing::PrintToString(warnings);
    EXPECT_TRUE(QmlWarningGate::takeWarnings().empty());
}

// Other warnings pass through without failing anything.
TEST(QmlWarningGate, LeavesOtherWarningsAlone) {
    BrokenScene scene("Window { width: 100; height: 100; Component.onCompleted: "
                      "console.warn(\"just a warning\") }");
    ASSERT_NE(scene.window, nullptr);
    EXPECT_TRUE(QmlWarningGate::takeWarnings().empty());
}
