#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Number/NumberEditorModel.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/PresentationScene.h"

#include <QFont>
#include <QLocale>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace {

// The range editor on its own, over the configuration it starts with (1 ~ 100, one number).
class NumberEditorViewTest : public ::testing::Test {
protected:
    QQuickItem *find(const char *name) const {
        return findVisible(scene.window->contentItem(), QString::fromLatin1(name));
    }
    // Every character of the field's text is in sight: the text is no wider than the room
    // inside the field's padding.
    static bool showsAllOf(const QQuickItem *field) {
        const qreal room = field->width() - field->property("leftPadding").toReal() -
                           field->property("rightPadding").toReal();
        return field->property("contentWidth").toReal() <= room + 0.5;
    }

    // Before the scene, whose texts are read as it loads.
    struct EnglishTexts {
        EnglishTexts() { Translations::install(QLocale(QLocale::English)); }
        ~EnglishTexts() { Translations::remove(); }
    } texts;
    PresentationScene scene{QByteArray(R"(
        NumberEditorView {
            anchors.fill: parent
        })")};
};

} // namespace

// A number typed past the largest one stays as typed, every digit in sight, marked and explained,
// and Save stays off; typed back under the limit, it is an ordinary number again.
TEST_F(NumberEditorViewTest, ANumberPastTheLargestStaysAsTypedAndSaysWhy) {
    QQuickItem *field = find("highBoundField");
    ASSERT_NE(field, nullptr);
    auto *editor = find("numberEditorView")->property("editor").value<NumberEditorModel *>();
    ASSERT_NE(editor, nullptr);
    const qreal narrow = field->width();
    EXPECT_TRUE(showsAllOf(field));

    scene.tap(field);
    field->setProperty("text", QString());
    // Past the largest number, every digit typed stays, drawn smaller to stay in sight.
    scene.type(QStringLiteral("1234567890123456"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("1234567890123456"));
    EXPECT_TRUE(editor->highBoundInvalid());
    EXPECT_FALSE(find("saveButton")->isEnabled());
    QQuickItem *message = find("numberInputError");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("text").toString(), QStringLiteral("Numbers go up to 4294967295."));
    EXPECT_GT(field->width(), narrow);
    EXPECT_TRUE(showsAllOf(field));
    // However long it gets: nothing typed is lost.
    scene.type(QStringLiteral("7890123"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("12345678901234567890123"));
    EXPECT_TRUE(editor->highBoundInvalid());
    scene.captureBoth(QStringLiteral("number-editor-too-large"));

    // The largest number itself fits at full size.
    field->setProperty("text", QString());
    scene.type(QStringLiteral("4294967295"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("4294967295"));
    EXPECT_EQ(editor->highBound(), 4294967295LL);
    EXPECT_EQ(find("numberInputError"), nullptr);
    EXPECT_TRUE(find("saveButton")->isEnabled());
    EXPECT_GE(field->property("font").value<QFont>().pixelSize(), 15) << "about full size";
    EXPECT_TRUE(showsAllOf(field));
    scene.captureBoth(QStringLiteral("number-editor-largest"));

    // A range that ends below its start says so too.
    field->setProperty("text", QString());
    scene.type(QStringLiteral("0"));
    EXPECT_TRUE(editor->highBoundInvalid());
    message = find("numberInputError");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("text").toString(),
              QStringLiteral("The range ends below where it starts."));
    scene.captureBoth(QStringLiteral("number-editor-reversed"));
}
