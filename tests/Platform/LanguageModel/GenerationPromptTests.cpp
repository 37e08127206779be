/*
 * Pins down the text sent to the language model and the handling of its answer. The first two
 * tests compare instructions and prompt with exact strings, so any change in wording or line
 * breaks shows up. The last one follows an answer from its JSON schema through encoding and
 * decoding to the decision that makeResult builds from it.
 */
#include "Platform/LanguageModel/GeneratedZerezozu.h"
#include "Platform/LanguageModel/GenerationPrompt.h"
#include "Platform/LanguageModel/LocalSuggestionModel.h"

#include <gtest/gtest.h>

using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

namespace {

TEST(GenerationPrompt, instructionsAreTheFixedTextThenTheLocale) {
    const std::string expectedStart =
        "You are a decision-making assistant for an app that creates random selection wheels.\n"
        "Task: Based on a decision's name, description, and several user-provided options, "
        "please:\n"
        "\n"
        "- Suggest an appropriate emoji to represent the wheel name (as the icon).\n"
        "- Generate additional options to complete the list, so the total number of options is "
        "practical, and suitable for a random picker.\n"
        "- All generated options should follow guideslines:\n"
        "    - DO NOT generate options that are similar in content or meaning to the "
        "user-provided options, or to any new options you generate. All options should be "
        "unique and clearly distinct from each other.\n"
        "    - Match the style, tone, and context of the wheel name and user-provided options.\n"
        "    - Be short, clear, and diverse.\n"
        "    - Be in the same language and cultural context as the locale ";
    const std::string text = Platform::GenerationPrompt::instructions("en_US");
    EXPECT_EQ(text, expectedStart + "en_US.");
    // A second guard on the literal itself: an edit made both here and in the code would pass the
    // comparison above but change this length.
    EXPECT_EQ(expectedStart.size(), 821u);
    EXPECT_TRUE(text.ends_with("as the locale en_US."));
}

TEST(GenerationPrompt, promptListsOnlyValidOptionsAndTheExtraText) {
    // Of the four options, the one with an empty name and the one weighing 10000 are left out, so
    // only A and B reach the prompt.
    const Zerezozu decision(
        {.name = "Lunch",
         .options = {Option({.name = "A"}), Option({.name = ""}), Option({.name = "B"}),
                     Option({.name = "C", .weight = 10000.0f})}});
    const auto withOptions = Platform::GenerationPrompt::prompt(decision, std::nullopt);
    EXPECT_EQ(withOptions.wheelName, "Wheel name: Lunch");
    EXPECT_EQ(withOptions.userOptions, "User-provided options:\nA\nB");
    // A missing extra text becomes an empty part, and text() adds no trailing newline for it.
    EXPECT_EQ(withOptions.extra, "");
    EXPECT_EQ(withOptions.text(), "Wheel name: Lunch\nUser-provided options:\nA\nB");

    // The only option has an empty name, so the whole list disappears, heading included, and
    // text() joins the two remaining parts with a single newline.
    const Zerezozu bare({.name = "Dinner", .options = {Option({.name = ""})}});
    const auto withExtra = Platform::GenerationPrompt::prompt(bare, std::string("Cheap"));
    EXPECT_EQ(withExtra.userOptions, "");
    EXPECT_EQ(withExtra.text(), "Wheel name: Dinner\nCheap");
}

TEST(GeneratedZerezozu, schemaAndCoding) {
    // Compared as a string, so the order of keys and the spacing count too.
    EXPECT_EQ(Platform::GeneratedZerezozu::schema(),
              R"({"title":"GeneratedZerezozu","type":"object","properties":{"icon":{"type":)"
              R"("string","description":"The icon of the decision, should be an emoji"},)"
              R"("options":{"type":"array","description":"The options of random choice )"
              R"(wheels","items":{"type":"string"}}},"required":["icon","options"]})");

    // The repeated and the empty option are deliberate: coding and makeResult must both keep them
    // as they are.
    const Platform::GeneratedZerezozu answer{.icon = "🍕", .options = {"Pizza", "Pizza", ""}};
    const std::string json = ZerezozuCore::JsonEncoder{}.encode(answer);
    EXPECT_EQ(json, R"({"icon":"🍕","options":["Pizza","Pizza",""]})");
    EXPECT_EQ(ZerezozuCore::JsonDecoder{}.decode<Platform::GeneratedZerezozu>(json), answer);
    // Valid JSON, but without the required options field, so decoding throws instead of filling in
    // an empty list.
    EXPECT_THROW(ZerezozuCore::JsonDecoder{}.decode<Platform::GeneratedZerezozu>(R"({"icon":"x"})"),
                 std::exception);

    // The result is a new decision with the asked name and every answered option unchanged.
    const Zerezozu asked({.id = "ASKED", .name = "Food", .options = {Option({.name = "A"})}});
    const Zerezozu result = Platform::LocalSuggestionModel::makeResult(asked, answer);
    EXPECT_NE(result.id(), "ASKED");
    EXPECT_EQ(result.name(), "Food");
    EXPECT_EQ(result.icon(), std::optional<std::string>("🍕"));
    // Three are the answered options alone; the asked decision's own option A is not carried over.
    ASSERT_EQ(result.options().size(), 3u);
    EXPECT_EQ(result.options()[1].name(), "Pizza");
    // Both are named Pizza, so only their ids tell them apart.
    EXPECT_NE(result.options()[0].id(), result.options()[1].id());
    EXPECT_FALSE(result.options()[2].weightAsSet());
}

} // namespace
