#include "Zerezozu/Domain/Extensions/URL+Utils.h"

#include <gtest/gtest.h>
#include <optional>

TEST(URLUtilsTests, QueryValueOfTheFirstItemNamedExactly) {
    struct Case {
        const char *url;
        const char *name;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"wheelwise://open?source=widget&id=AB12", "id", QStringLiteral("AB12")},
        {"wheelwise://open?source=widget&id=AB12", "source", QStringLiteral("widget")},
        // Repeated: the first one counts.
        {"https://example.com/x?id=1&id=2", "id", QStringLiteral("1")},
        {"https://example.com/x?ID=1&id=2", "id", QStringLiteral("2")},
        // Missing item, missing query, a query of nothing.
        {"https://example.com/x?source=widget", "id", std::nullopt},
        {"https://example.com/x", "id", std::nullopt},
        {"https://example.com/x?", "id", std::nullopt},
        // An item without "=" has no value; with "=" and nothing after it, the empty value.
        {"https://example.com/x?id&source=widget", "id", std::nullopt},
        {"https://example.com/x?id=&source=widget", "id", QString("")},
        // Names and values are percent-decoded; "+" stays a plus sign.
        {"https://example.com/x?na%6De=a%20b%2Bc", "name", QStringLiteral("a b+c")},
        {"https://example.com/x?q=1+2", "q", QStringLiteral("1+2")},
        {"https://example.com/x?q=%E8%BD%AC%E7%9B%98", "q", QStringLiteral("转盘")},
        {"https://example.com/x?q=a=b", "q", QStringLiteral("a=b")},
        // The fragment is not part of the query.
        {"https://example.com/x?id=1#id=2", "id", QStringLiteral("1")},
        {"https://example.com/x#?id=2", "id", std::nullopt},
        {"file:///tmp/a.wwcs?id=7", "id", QStringLiteral("7")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.url) + " " + c.name);
        const std::optional<QString> value =
            URL::queryValue(QUrl(QString::fromUtf8(c.url)), QString::fromUtf8(c.name));
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (value) {
            EXPECT_EQ(*value, *c.expected);
        }
    }
}

TEST(URLUtilsTests, InvalidURLHasNoQueryValue) {
    EXPECT_EQ(
        URL::queryValue(QUrl(QStringLiteral("http://exa mple.com/?id=1")), QStringLiteral("id")),
        std::nullopt);
    EXPECT_EQ(URL::queryValue(QUrl(), QStringLiteral("id")), std::nullopt);
}
