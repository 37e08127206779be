#include "Zerezozu/Resources/GeneratedAssetSymbols.h"
#include "Zerezozu/Resources/ImageResource.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(ImageResource, IsNamedByItsAssetAndBundle) {
    const ImageResource coin{QStringLiteral("coin_panda_heads"), imageResourceBundle(),
                             QStringLiteral("coin_panda_heads.png")};
    const ImageResource sameName{QStringLiteral("coin_panda_heads"), imageResourceBundle(),
                                 QStringLiteral("coin_panda_heads.svg")};
    const ImageResource otherBundle{QStringLiteral("coin_panda_heads"), QStringLiteral(":/Other"),
                                    QStringLiteral("coin_panda_heads.png")};
    EXPECT_EQ(coin, sameName);
    EXPECT_NE(coin, otherBundle);
    EXPECT_EQ(qHash(coin), qHash(sameName));
    EXPECT_EQ((QSet<ImageResource>{coin, sameName, otherBundle}).size(), 2);
    EXPECT_EQ(coin.url(), QUrl(QStringLiteral("qrc:/Images/coin_panda_heads.png")));
}
