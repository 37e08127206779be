#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Haptics/RecordingHapticBackend.h"
#include "Platform/UrlOpener/RecordingUrlOpener.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Domain/Store/ZerezozuSaving.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "Zerezozu/Interface/UI/Presentation/ProgressHud.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorSheet.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewModel.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorViewState.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/PresentationScene.h"
#include "tests/Support/SceneCapture.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Interface/UI/ZerezozuEditor/EditorFixtures.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaObject>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

class RecordingViewSaving final : public ZerezozuSaving {
public:
    void save(const ZerezozuCore::Zerezozu &zerezozu) override { saved.push_back(zerezozu); }
    std::vector<ZerezozuCore::Zerezozu> saved;
};

// Warnings of the editor's QML files (a binding to something missing, a type error) fail the
// test: they mean a part of the screen does not work.
std::vector<std::string> *qmlProblems = nullptr;
QtMessageHandler previousHandler = nullptr;

void collectProblems(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (qmlProblems != nullptr && type != QtDebugMsg && type != QtInfoMsg &&
        message.contains(QStringLiteral("ZerezozuEditor/"))) {
        qmlProblems->push_back(message.toStdString());
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

class EditorView : public ::testing::Test {
protected:
    void SetUp() override {
        qmlProblems = &m_problems;
        previousHandler = qInstallMessageHandler(collectProblems);
        sheet.setHost(scene.host);
        sheet.setZerezozuSaving(&saving);
    }
    void TearDown() override {
        sheet.dismiss();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !sheet.isPresented(); }, 3000));
        qInstallMessageHandler(previousHandler);
        qmlProblems = nullptr;
        EXPECT_TRUE(m_problems.empty()) << m_problems.front();
    }

    void presentAndWait(const std::optional<ZerezozuCore::Zerezozu> &zerezozu) {
        ASSERT_TRUE(presentEditorSheet(sheet, zerezozu));
        settle();
    }
    void settle() {
        scene.scheduler.runUntilIdle();
        scene.waitForFrame();
        scene.waitForFrame();
        // A push or pop of the editor's own pages ends its transition first.
        QQuickItem *const stack =
            findVisible(scene.window->contentItem(), QStringLiteral("editorNavigationStack"));
        if (stack != nullptr && stack->property("busy").toBool()) {
            EXPECT_TRUE(
                QTest::qWaitFor([stack] { return !stack->property("busy").toBool(); }, 2000));
            scene.waitForFrame();
        }
    }
    QQuickItem *item(const QString &name) { return findVisible(scene.window->contentItem(), name); }
    // Taps the middle of the visible item of that name, as a finger would, and lets it settle.
    void tap(const QString &name) {
        ASSERT_TRUE(scene.tapVisible(name)) << name.toStdString();
        settle();
    }
    // The same without running the main scheduler, so that a toast is still up.
    void tapAndLook(const QString &name) {
        ASSERT_TRUE(scene.tapVisible(name)) << name.toStdString();
        scene.waitForFrame();
    }
    // Whether the popup (a dialog, a sheet) of that name is open.
    bool isOpen(const QString &name) const {
        QObject *const popup = scene.window->findChild<QObject *>(name);
        if (popup != nullptr) {
            return popup->property("opened").toBool();
        }
        // Popups made inside pages belong to those pages' items.
        QList<QQuickItem *> pending{scene.window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *const next = pending.takeFirst();
            if (QObject *const found =
                    next->findChild<QObject *>(name, Qt::FindDirectChildrenOnly)) {
                return found->property("opened").toBool();
            }
            pending.append(next->childItems());
        }
        return false;
    }
    // Types into the field that has the keyboard focus.
    void type(const QString &text) {
        for (const QChar character : text) {
            QTest::keyClick(scene.window, character.toLatin1());
        }
        settle();
    }
    // The row of the form at `index`, and a visible part of it.
    QQuickItem *row(int index) {
        QQuickItem *const form = item(QStringLiteral("editorForm"));
        if (form == nullptr) {
            return nullptr;
        }
        QQuickItem *found = nullptr;
        QMetaObject::invokeMethod(form, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, found),
                                  Q_ARG(int, index));
        return found;
    }
    QQuickItem *inRow(int index, const QString &name) { return findVisible(row(index), name); }
    QString shareTextOfRow(int index) {
        QQuickItem *const text = inRow(index, QStringLiteral("shareText"));
        return text ? text->property("text").toString() : QString();
    }
    QString optionId(int index) const {
        return QString::fromStdString(sheet.viewModel()->zerezozu().options().at(index).id());
    }
    std::vector<std::string> optionNames() const {
        std::vector<std::string> result;
        for (const auto &option : sheet.viewModel()->zerezozu().options()) {
            result.push_back(option.name());
        }
        return result;
    }
    // The text of the newest toast still up; empty for none.
    QString lastToast() const {
        const QList<ProgressHud *> huds = ProgressHud::visibleHuds(scene.host->hudLayer());
        return huds.isEmpty() ? QString() : huds.constLast()->text();
    }
    bool playedErrorHaptic() const {
        for (const auto &played : haptics.played()) {
            if (played == Platform::Haptics::HapticFeedback(Platform::Haptics::NotificationFeedback{
                              Platform::Haptics::NotificationFeedbackType::error})) {
                return true;
            }
        }
        return false;
    }
    void capture(const QString &name) { keepSceneCapture(scene.window->grabWindow(), name); }

    TemporaryHome m_home;
    std::vector<std::string> m_problems;
    Platform::Haptics::RecordingHapticBackend haptics;
    PresentationScene scene;
    RecordingViewSaving saving;
    ZerezozuEditorSheet sheet;
};

TEST_F(EditorView, theScreenCompiles) {
    QQmlComponent component(
        &scene.engine,
        QUrl(QStringLiteral(
            "qrc:/qt-project.org/imports/Zerezozu/UI/ZerezozuEditor/ZerezozuEditorView.qml")));
    EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
    QQmlComponent row(
        &scene.engine,
        QUrl(QStringLiteral(
            "qrc:/qt-project.org/imports/Zerezozu/UI/Common/IconTitlePickerRow.qml")));
    EXPECT_TRUE(row.isReady()) << row.errorString().toStdString();
}

TEST_F(EditorView, aNewDecisionShowsTheEmptyFormAndFocusesTheName) {
    presentAndWait(std::nullopt);
    ASSERT_NE(item(QStringLiteral("nameField")), nullptr);
    EXPECT_NE(item(QStringLiteral("emojiField")), nullptr);
    EXPECT_NE(item(QStringLiteral("addOptionRow")), nullptr);
    EXPECT_NE(item(QStringLiteral("wheelSettingsRow")), nullptr);
    EXPECT_EQ(item(QStringLiteral("scrollToLastButton")), nullptr);
    // An empty decision gets the cursor in its name half a second after opening.
    EXPECT_EQ(sheet.viewState()->focusedField(), QStringLiteral("name"));
    capture(QStringLiteral("editor-new"));
}

TEST_F(EditorView, optionsShowTheirSharesAndTheScrollButtonFrom21) {
    presentAndWait(lunchDecision(20));
    EXPECT_EQ(item(QStringLiteral("scrollToLastButton")), nullptr);
    // The form opens at its top, the name section in view.
    EXPECT_TRUE(item(QStringLiteral("editorForm"))->property("atYBeginning").toBool());
    EXPECT_NE(item(QStringLiteral("nameField")), nullptr);
    // An unset weight counts as 1: of a total of 22, Pizza has 4 %, Sushi (weight 3) 13 %.
    EXPECT_EQ(shareTextOfRow(0), QStringLiteral("4%"));
    EXPECT_EQ(shareTextOfRow(1), QStringLiteral("13%"));
    // The name keeps the room: the weight field stays a few digits wide whatever its
    // placeholder says.
    QQuickItem *const nameField = inRow(0, QStringLiteral("optionNameField"));
    QQuickItem *const weightField = inRow(0, QStringLiteral("optionWeightField"));
    ASSERT_NE(nameField, nullptr);
    ASSERT_NE(weightField, nullptr);
    EXPECT_LE(weightField->width(), 68);
    // ... and wide enough for the English placeholder, which is not cut.
    const QFontMetricsF placeholder(weightField->property("font").value<QFont>());
    EXPECT_GE(weightField->width(), placeholder.horizontalAdvance(QStringLiteral("Weight")) + 8);
    EXPECT_GE(nameField->width(), 120);
    capture(QStringLiteral("editor-options"));
    sheet.viewModel()->addOption();
    settle();
    EXPECT_NE(item(QStringLiteral("scrollToLastButton")), nullptr);

    // Searching hides the name and others sections, and narrows the rows.
    sheet.viewModel()->setSearchPresented(true);
    sheet.viewModel()->setSearchText(QStringLiteral("sus"));
    settle();
    EXPECT_EQ(item(QStringLiteral("nameField")), nullptr);
    EXPECT_EQ(item(QStringLiteral("wheelSettingsRow")), nullptr);
    EXPECT_EQ(item(QStringLiteral("scrollToLastButton")), nullptr);
    // The matches close the section themselves: the last one rounds its bottom corners.
    ASSERT_NE(row(3), nullptr);
    EXPECT_TRUE(row(3)->property("roundedBottom").toBool());
    EXPECT_FALSE(row(0)->property("roundedBottom").toBool());
    capture(QStringLiteral("editor-search"));
    sheet.viewModel()->setSearchText(QString());
    sheet.viewModel()->setSearchPresented(false);
    settle();
    EXPECT_NE(item(QStringLiteral("nameField")), nullptr);

    // The weight tip shows while a weight field has the focus.
    const QString first = QString::fromStdString(sheet.viewModel()->zerezozu().options()[0].id());
    sheet.viewState()->setFocusedField(QStringLiteral("optionWeight:") + first);
    settle();
    EXPECT_NE(item(QStringLiteral("weightTip")), nullptr);
    capture(QStringLiteral("editor-weight-tip"));
}

TEST_F(EditorView, quickEditorAndEmojiPickerOpen) {
    presentAndWait(lunchDecision(3));
    sheet.viewState()->openQuickEditor();
    settle();
    ASSERT_NE(item(QStringLiteral("optionTextArea")), nullptr);
    EXPECT_TRUE(sheet.viewState()->isQuickEditorShown());
    auto *area = item(QStringLiteral("optionTextArea"));
    area->setProperty("text", QStringLiteral("Noodles\nDumplings\n\nHot pot"));
    settle();
    capture(QStringLiteral("editor-quick"));
    QQuickItem *back = item(QStringLiteral("backButton"));
    ASSERT_NE(back, nullptr);
    QMetaObject::invokeMethod(back, "clicked");
    settle();
    EXPECT_FALSE(sheet.viewState()->isQuickEditorShown());

    QObject *picker = scene.window->findChild<QObject *>(QStringLiteral("emojiPicker"));
    ASSERT_NE(picker, nullptr);
    QMetaObject::invokeMethod(picker, "open");
    settle();
    capture(QStringLiteral("editor-emoji-picker"));
}

// A tap on the icon opens the emoji picker, and the emoji picked there becomes the icon; an
// emoji typed into the field does too, while other characters change nothing.
TEST_F(EditorView, theIconTakesAnEmojiPickedOrTyped) {
    presentAndWait(lunchDecision(3));
    const QString before = sheet.viewModel()->icon();
    tap(QStringLiteral("emojiField"));
    ASSERT_TRUE(isOpen(QStringLiteral("emojiPicker"))) << "the tap opens the picker";
    capture(QStringLiteral("editor-emoji-picker-tapped"));
    QQuickItem *const grid = item(QStringLiteral("emojiGrid"));
    ASSERT_NE(grid, nullptr);
    // The second emoji of the grid, as a finger picks it.
    QQuickItem *cell = nullptr;
    QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, cell), Q_ARG(int, 1));
    ASSERT_NE(cell, nullptr);
    const QString picked = cell->property("modelData").toString();
    ASSERT_FALSE(picked.isEmpty());
    scene.tap(cell);
    settle();
    EXPECT_FALSE(isOpen(QStringLiteral("emojiPicker")));
    EXPECT_EQ(sheet.viewModel()->icon(), picked);
    EXPECT_NE(sheet.viewModel()->icon(), before);

    // Typed into the field (an input method commits the emoji): only emoji count.
    QQuickItem *const input = item(QStringLiteral("emojiInput"));
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus();
    for (const QString &typed : {QStringLiteral("a"), QStringLiteral("🍕")}) {
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QCoreApplication::sendEvent(input, &commit);
        settle();
    }
    EXPECT_EQ(sheet.viewModel()->icon(), QStringLiteral("🍕"));
}

// A swatch picked in the colour picker shows in the mix and moves the sliders to it.
TEST_F(EditorView, theColourPickerFollowsASwatchPick) {
    presentAndWait(lunchDecision(3));
    tap(QStringLiteral("colorWell"));
    QQuickItem *const swatch = item(QStringLiteral("swatch_13")); // the second shade of a hue
    ASSERT_NE(swatch, nullptr);
    const QColor color = swatch->property("swatch").value<QColor>();
    scene.tap(swatch);
    settle();
    EXPECT_NEAR(item(QStringLiteral("hueSlider"))->property("value").toReal(), color.hsvHueF(),
                1e-3);
    EXPECT_NEAR(item(QStringLiteral("saturationSlider"))->property("value").toReal(),
                color.hsvSaturationF(), 1e-3);
    EXPECT_NEAR(item(QStringLiteral("brightnessSlider"))->property("value").toReal(),
                color.valueF(), 1e-3);
    const QColor mix = item(QStringLiteral("colorMix"))->property("color").value<QColor>();
    EXPECT_LE(std::abs(mix.red() - color.red()) + std::abs(mix.green() - color.green()) +
                  std::abs(mix.blue() - color.blue()),
              3)
        << "the mix shows the swatch";
    capture(QStringLiteral("editor-colour-picked"));
}

// A new decision: save refuses an empty name, then too few options, each time with the error
// haptic, the toast and the cursor where the fault is; filled in, it saves and closes.
TEST_F(EditorView, savingANewDecisionShowsWhatIsMissingThenStoresIt) {
    presentAndWait(std::nullopt);
    tapAndLook(QStringLiteral("saveButton"));
    EXPECT_TRUE(playedErrorHaptic());
    EXPECT_EQ(lastToast(), QStringLiteral("zerezozu_question_required"));
    settle();
    EXPECT_TRUE(item(QStringLiteral("nameField"))->hasActiveFocus());
    EXPECT_TRUE(sheet.isPresented());

    type(QStringLiteral("Lunch"));
    haptics.clear();
    tapAndLook(QStringLiteral("saveButton"));
    EXPECT_TRUE(playedErrorHaptic());
    EXPECT_EQ(lastToast(), QStringLiteral("zerezozu_2options_required"));
    settle();
    ASSERT_NE(inRow(0, QStringLiteral("optionNameField")), nullptr);
    EXPECT_TRUE(inRow(0, QStringLiteral("optionNameField"))->hasActiveFocus());
    EXPECT_TRUE(saving.saved.empty());

    // Return in a filled name goes on to the next empty option.
    type(QStringLiteral("Soup"));
    QTest::keyClick(scene.window, Qt::Key_Return);
    settle();
    EXPECT_TRUE(inRow(1, QStringLiteral("optionNameField"))->hasActiveFocus());
    type(QStringLiteral("Salad"));
    tap(QStringLiteral("saveButton"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !sheet.isPresented(); }, 3000));
    scene.scheduler.runUntilIdle();
    ASSERT_EQ(saving.saved.size(), 1u);
    EXPECT_EQ(saving.saved[0].name(), "Lunch");
    ASSERT_EQ(saving.saved[0].options().size(), 2u);
    EXPECT_EQ(saving.saved[0].options()[0].name(), "Soup");
    EXPECT_EQ(saving.saved[0].options()[1].name(), "Salad");
}

// Typing a weight changes every share; the options menu fills empty weights, removes
// duplicates, sorts and shuffles.
TEST_F(EditorView, weightsAndTheOptionsMenu) {
    std::vector<ZerezozuCore::Option> options;
    for (const char *name : {"Pear", "Apple", "Pear", "Fig"}) {
        options.emplace_back(ZerezozuCore::Option::Init{.name = name});
    }
    presentAndWait(ZerezozuCore::Zerezozu({.name = "Fruit", .options = options}));
    EXPECT_EQ(shareTextOfRow(0), QStringLiteral("25%"));

    tap(QStringLiteral("optionWeightField"));
    EXPECT_EQ(sheet.viewState()->focusedField(), QStringLiteral("optionWeight:") + optionId(0));
    type(QStringLiteral("5"));
    EXPECT_EQ(sheet.viewModel()->zerezozu().options()[0].weight(), 5.0f);
    EXPECT_EQ(shareTextOfRow(0), QStringLiteral("62%"));
    EXPECT_EQ(shareTextOfRow(1), QStringLiteral("12%"));
    capture(QStringLiteral("editor-weights"));

    const auto menu = [this](const char *entry) {
        tap(QStringLiteral("optionsMenuButton"));
        tapAndLook(QString::fromLatin1(entry));
    };
    menu("fillEmptyWeightsItem");
    settle();
    ASSERT_TRUE(isOpen(QStringLiteral("fillEmptyWeightsDialog")));
    type(QStringLiteral("2"));
    tap(QStringLiteral("fillOkButton"));
    std::vector<float> weights;
    for (const auto &option : sheet.viewModel()->zerezozu().options()) {
        weights.push_back(option.weight());
    }
    EXPECT_EQ(weights, (std::vector<float>{5, 2, 2, 2}));
    EXPECT_EQ(inRow(1, QStringLiteral("optionWeightField"))->property("text").toString(),
              QStringLiteral("2"));

    menu("removeDuplicatesItem");
    scene.waitForFrame();
    EXPECT_EQ(optionNames(), (std::vector<std::string>{"Pear", "Apple", "Fig"}));
    // Without installed translations a counted text shows its count alone.
    EXPECT_EQ(lastToast(), QStringLiteral("1"));
    settle();
    menu("sortItem");
    settle();
    EXPECT_EQ(optionNames(), (std::vector<std::string>{"Apple", "Fig", "Pear"}));
    EXPECT_EQ(inRow(0, QStringLiteral("optionNameField"))->property("text").toString(),
              QStringLiteral("Apple"));
    menu("shuffleItem");
    settle();
    const std::vector<std::string> shuffled = optionNames();
    EXPECT_EQ(std::multiset<std::string>(shuffled.begin(), shuffled.end()),
              (std::multiset<std::string>{"Apple", "Fig", "Pear"}));
    EXPECT_EQ(inRow(0, QStringLiteral("optionNameField"))->property("text").toString(),
              QString::fromStdString(shuffled[0]));
}

// The weight field takes typed digits only: a decimal point or comma typed on a keyboard is
// refused instead of vanishing from the number; pasted text keeps the field's rules.
TEST_F(EditorView, theWeightFieldTakesTypedDigitsOnly) {
    presentAndWait(lunchDecision(2));
    tap(QStringLiteral("optionWeightField"));
    QQuickItem *const field = inRow(0, QStringLiteral("optionWeightField"));
    ASSERT_TRUE(field->hasActiveFocus());
    type(QStringLiteral("1."));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("1")) << "the point is refused";
    type(QStringLiteral(",5"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("15"));
    QTest::keyClick(scene.window, Qt::Key_Backspace);
    QTest::keyClick(scene.window, Qt::Key_Backspace);
    type(QStringLiteral("7"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("7"));
    EXPECT_EQ(sheet.viewModel()->zerezozu().options()[0].weight(), 7.0f);

    QGuiApplication::clipboard()->setText(QStringLiteral("2.5"));
    QTest::keyClick(scene.window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(scene.window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(sheet.viewModel()->zerezozu().options()[0].weight(), 25.0f)
        << "pasted numerals read as one number, as before";
}

// A search that matches nothing says so under the options' heading, in view, even when the
// form was scrolled down before the search.
TEST_F(EditorView, aSearchThatMatchesNothingSaysSoInView) {
    presentAndWait(lunchDecision(25));
    QQuickItem *const form = item(QStringLiteral("editorForm"));
    QMetaObject::invokeMethod(form, "positionViewAtEnd");
    settle();
    sheet.viewModel()->setSearchPresented(true);
    sheet.viewModel()->setSearchText(QStringLiteral("Pi"));
    settle();
    EXPECT_EQ(item(QStringLiteral("searchUnavailable")), nullptr) << "five options match";
    sheet.viewModel()->setSearchText(QStringLiteral("nothing like it"));
    settle();
    QQuickItem *const line = item(QStringLiteral("searchUnavailable"));
    ASSERT_NE(line, nullptr);
    const QRectF shown = line->mapRectToItem(form, line->boundingRect());
    EXPECT_GE(shown.top(), 0) << shown.top();
    EXPECT_LE(shown.bottom(), form->height()) << shown.bottom();
    capture(QStringLiteral("editor-search-empty"));
}

// Bulk entry: the chosen delimiters are kept in the order chosen, the label names them in
// the fixed order, and the typed names replace the blank rows of a new decision.
TEST_F(EditorView, quickEditorSplitsAtTheChosenDelimiters) {
    presentAndWait(std::nullopt);
    tap(QStringLiteral("importOptionRow"));
    ASSERT_TRUE(sheet.viewState()->isQuickEditorShown());
    EXPECT_FALSE(sheet.canDismissInteractively());
    tap(QStringLiteral("delimiterButton"));
    ASSERT_TRUE(isOpen(QStringLiteral("delimiterPicker")));
    tap(QStringLiteral("delimiterRow_space"));
    tap(QStringLiteral("delimiterRow_comma"));
    capture(QStringLiteral("editor-delimiters"));
    const auto stored =
        Platform::UserDefaults::standard().data("com.larkfen.zerezozu.editor.delimiters");
    ASSERT_TRUE(stored.has_value());
    const QByteArray json(reinterpret_cast<const char *>(stored->data()),
                          qsizetype(stored->size()));
    EXPECT_EQ(
        QJsonDocument::fromJson(json).array(),
        (QJsonArray{QStringLiteral("newline"), QStringLiteral("space"), QStringLiteral("comma")}));
    tap(QStringLiteral("closeButton"));

    QQuickItem *const area = item(QStringLiteral("optionTextArea"));
    ASSERT_NE(area, nullptr);
    area->forceActiveFocus();
    type(QStringLiteral("Tea, Coffee Milk"));
    capture(QStringLiteral("editor-quick-typed"));
    tapAndLook(QStringLiteral("addButton"));
    EXPECT_EQ(lastToast(), QStringLiteral("3")) << "the toast counts the added options";
    settle();
    EXPECT_FALSE(sheet.viewState()->isQuickEditorShown());
    EXPECT_EQ(optionNames(), (std::vector<std::string>{"Tea", "Coffee", "Milk"}));
}

// The wheel settings write the decision's own overrides (automatic removes them); a visit to
// the tag chooser writes its selection back.
TEST_F(EditorView, settingsAndTagsChangeTheEditedDecision) {
    presentAndWait(lunchDecision(3));
    tap(QStringLiteral("wheelSettingsRow"));
    QQuickItem *const repeats = item(QStringLiteral("allowRepeatsRow"));
    ASSERT_NE(repeats, nullptr);
    QQuickItem *const picker = findVisible(repeats, QStringLiteral("statusPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("displayText").toString(), QStringLiteral("common_auto"));
    const auto choose = [&](int index) {
        QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, index));
        settle();
    };
    choose(2);
    EXPECT_EQ(sheet.viewModel()->zerezozu().allowRepeats(), std::optional<bool>(false));
    EXPECT_EQ(picker->property("displayText").toString(), QStringLiteral("common_off"));
    capture(QStringLiteral("editor-settings"));
    choose(0);
    EXPECT_EQ(sheet.viewModel()->zerezozu().allowRepeats(), std::nullopt);
    tap(QStringLiteral("backButton"));
    ASSERT_NE(item(QStringLiteral("tagsRow")), nullptr);

    EXPECT_FALSE(sheet.viewModel()->zerezozu().tags().has_value());
    tap(QStringLiteral("tagsRow"));
    capture(QStringLiteral("editor-tags"));
    tap(QStringLiteral("tagBackButton"));
    ASSERT_TRUE(sheet.viewModel()->zerezozu().tags().has_value());
    EXPECT_TRUE(sheet.viewModel()->zerezozu().tags()->empty());
    EXPECT_TRUE(sheet.viewModel()->hasUnsavedChanges());
}

// Cancel closes an untouched editor at once; after an edit it asks, and meanwhile the sheet
// cannot be swiped away.
TEST_F(EditorView, cancelAsksAboutUnsavedChangesOnlyAfterAnEdit) {
    presentAndWait(lunchDecision(3));
    tap(QStringLiteral("cancelButton"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !sheet.isPresented(); }, 3000));

    presentAndWait(lunchDecision(3));
    item(QStringLiteral("nameField"))->forceActiveFocus();
    type(QStringLiteral(" today"));
    tap(QStringLiteral("cancelButton"));
    ASSERT_TRUE(isOpen(QStringLiteral("unsavedChangesDialog")));
    capture(QStringLiteral("editor-unsaved"));
    sheet.screen()->requestInteractiveDismissal();
    settle();
    EXPECT_TRUE(sheet.isPresented());
    tap(QStringLiteral("continueEditingButton"));
    EXPECT_FALSE(isOpen(QStringLiteral("unsavedChangesDialog")));
    EXPECT_EQ(sheet.viewModel()->name(), QStringLiteral("What's for lunch? today"));
    tap(QStringLiteral("cancelButton"));
    tap(QStringLiteral("discardChangesButton"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !sheet.isPresented(); }, 3000));
    EXPECT_TRUE(saving.saved.empty());
}

// The weight tip's help leads to the current region's page; once closed, it stays away in
// later editors.
TEST_F(EditorView, theWeightTipHelpsAndStaysClosed) {
    RegionResolver resolver(RegionResolver::Environment{
        .standardDefaults = *Platform::UserDefaults::suite("editor-view-region"),
        .storefront = nullptr,
        .currentLocale = [] { return RegionLocale::fromIdentifier("zh_Hans_CN"); },
        .scheduler = &scene.scheduler,
    });
    sheet.setRegionResolver(&resolver);
    Platform::RecordingUrlOpener opener;
    presentAndWait(lunchDecision(3));
    tap(QStringLiteral("weightCapsule"));
    ASSERT_NE(item(QStringLiteral("weightTip")), nullptr);
    tap(QStringLiteral("tipHelpButton"));
    ASSERT_EQ(opener.requested().size(), 1);
    EXPECT_EQ(opener.requested()[0].toString(),
              QStringLiteral("https://wheelwise.larkfen.cn/faq#how-to-set-weights"));
    // The card stays, and the weight field keeps the keyboard.
    EXPECT_NE(item(QStringLiteral("weightTip")), nullptr);
    EXPECT_EQ(sheet.viewState()->focusedField(), QStringLiteral("optionWeight:") + optionId(0));
    tap(QStringLiteral("tipCloseButton"));
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return item(QStringLiteral("weightTip")) == nullptr; }, 1000));
    sheet.dismiss();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sheet.isPresented(); }, 3000));

    presentAndWait(lunchDecision(3));
    tap(QStringLiteral("weightCapsule"));
    EXPECT_EQ(sheet.viewModel()->inputTypeName(), QStringLiteral("optionWeight"));
    EXPECT_EQ(item(QStringLiteral("weightTip")), nullptr);
    sheet.setRegionResolver(nullptr);
}

// The generate button proposes an icon and further options, marked until kept; revert brings
// back the decision as it was.
TEST_F(EditorView, generatedProposalIsPreviewedAndRevertable) {
    presentAndWait(lunchDecision(2));
    ASSERT_NE(item(QStringLiteral("generateButton")), nullptr);
    const ZerezozuCore::Zerezozu before = sheet.viewModel()->zerezozu();
    tap(QStringLiteral("generateButton"));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            scene.scheduler.runUntilIdle();
            return sheet.viewModel()->isPreviewingGeneration() ||
                   sheet.viewModel()->editorState() == ZerezozuEditorViewModel::EditorState::normal;
        },
        5000));
    settle();
    ASSERT_TRUE(sheet.viewModel()->isPreviewingGeneration()) << lastToast().toStdString();
    EXPECT_GT(sheet.viewModel()->zerezozu().options().size(), before.options().size());
    ASSERT_NE(item(QStringLiteral("revertButton")), nullptr);
    EXPECT_NE(item(QStringLiteral("keepButton")), nullptr);
    EXPECT_EQ(item(QStringLiteral("shareButton")), nullptr);
    capture(QStringLiteral("editor-generated"));
    tap(QStringLiteral("revertButton"));
    EXPECT_EQ(sheet.viewModel()->zerezozu(), before);
    EXPECT_FALSE(sheet.viewModel()->hasUnsavedChanges());
    EXPECT_NE(item(QStringLiteral("shareButton")), nullptr);
}

} // namespace

namespace {

// A name the suggestions know nothing about: the button says so in a toast, and the editor
// stays as it was.
TEST_F(EditorView, suggestingWithNothingToProposeSaysSo) {
    presentAndWait(ZerezozuCore::Zerezozu({.name = "Xylophone tuning coefficients"}));
    tapAndLook(QStringLiteral("generateButton"));
    // Only what is due now runs, so the toast is not yet taken away again.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            scene.scheduler.advance(std::chrono::milliseconds(0));
            return !lastToast().isEmpty();
        },
        5000));
    EXPECT_EQ(lastToast(), QStringLiteral("ai_generation_nothing_to_propose"));
    EXPECT_EQ(sheet.viewModel()->editorState(), ZerezozuEditorViewModel::EditorState::normal);
    capture(QStringLiteral("editor-nothing-to-propose"));
}

} // namespace
