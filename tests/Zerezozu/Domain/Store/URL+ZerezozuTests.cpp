#include "Zerezozu/Domain/Store/URL+Zerezozu.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct LinkCase {
    const char *url;
    bool isFile;
    bool isLink;
    std::string id{};               // for links
    Region region = Region::global; // for links
};

const LinkCase linkCases[] = {
    // Shared decision files.
    {"file:///home/me/Lunch.wwcs", true, false},
    {"file:///home/me/My%20Lunch.wwcs", true, false},
    {"file:///home/me/archive.tar.wwcs", true, false},
    {"file:///home/me/Lunch.WWCS", false, false},
    {"file:///home/me/Lunch.wwcs.json", false, false},
    {"file:///home/me/.wwcs", false, false},
    {"file:///home/me/wwcs", false, false},
    {"/home/me/Lunch.wwcs", false, false},
    {"https://example.com/Lunch.wwcs", false, false},
    // Links to shared decisions.
    {"https://wheelwise.app/decisions/abc123", false, true, "abc123"},
    {"http://wheelwise.app/v1/decisions/abc123", false, true, "abc123"},
    {"wheelwise://share/decisions/abc123", false, true, "abc123"},
    {"https://wheelwise.app/decisions/abc123/", false, true, "abc123"},
    {"https://wheelwise.app/decisions/a%20b", false, true, "a b"},
    {"https://wheelwise.app/decisions/abc/preview", false, true, "preview"},
    // A link to the folder names no decision.
    {"https://wheelwise.app/decisions", false, true, ""},
    {"http://127.0.0.1:8080/decisions/", false, true, ""},
    {"https://wheelwise.cn/decisions/abc", false, true, "abc", Region::cn},
    {"https://wheelwise.cn/decisions/abc?region=global", false, true, "abc", Region::cn},
    {"https://wheelwise.app/decisions/abc?region=cn", false, true, "abc", Region::cn},
    {"https://wheelwise.app/decisions/abc?x=1&region=cn&region=global", false, true, "abc",
     Region::cn},
    {"https://wheelwise.app/decisions/abc?region=global&region=cn", false, true, "abc"},
    {"https://wheelwise.app/decisions/abc?region=CN", false, true, "abc"},
    {"https://wheelwise.app/decisions/abc?region", false, true, "abc"},
    {"https://cn.wheelwise.app/decisions/abc", false, true, "abc"},
    {"https://wheelwise.app/decisions/abc#region=cn", false, true, "abc"},
    // Neither.
    {"https://wheelwise.app/decision/abc", false, false},
    {"https://wheelwise.app/Decisions/abc", false, false},
    {"https://wheelwise.app/mydecisions/abc", false, false},
    {"wheelwise://decisions/abc", false, false}, // the host is no path component
    {"wheelwise:decisions/abc", false, false},   // no host
    {"wheelwise:///decisions/abc", false, false},
    {"mailto:someone@decisions.example", false, false},
    {"ftp://wheelwise.app/decisions/abc", false, false},
    {"wheelwise", false, false},
    {"", false, false},
    {"http://[::1", false, false},
};

} // namespace

TEST(URLZerezozuTest, TellsDecisionFilesAndLinksFromEverythingElse) {
    for (const LinkCase &c : linkCases) {
        SCOPED_TRACE(c.url);
        const QUrl url(QString::fromUtf8(c.url));
        EXPECT_EQ(URL::isZerezozuFile(url), c.isFile);
        EXPECT_EQ(URL::isZerezozuLink(url), c.isLink);
        if (c.isLink) {
            EXPECT_EQ(URL::zerezozuID(url), c.id);
            EXPECT_EQ(URL::zerezozuRegion(url), c.region);
        }
    }
}
