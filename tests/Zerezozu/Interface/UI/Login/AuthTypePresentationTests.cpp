#include "Zerezozu/Interface/Resources/ImageAssets.h"
#include "Zerezozu/Interface/UI/Login/AuthTypePresentation.h"

#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// The share of the picture's pixels that are not transparent.
double coverage(const QImage &picture) {
    qsizetype opaque = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            opaque += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return double(opaque) / double(picture.width() * picture.height());
}

} // namespace

TEST(AuthTypePresentation, EachProviderLogoDrawsAndATemplateIsAShapeNotATile) {
    for (AuthType type : {AuthType::wechat, AuthType::alipay, AuthType::apple, AuthType::google}) {
        const AuthTypePresentation shown = AuthTypePresentation::of(type);
        SCOPED_TRACE(shown.image.toStdString());
        QImageReader reader(QLatin1Char(':') + ImageAssets::source(shown.image).path());
        reader.setScaledSize(QSize(44, 44));
        const QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
        // A template is drawn as one colour through its alpha: a filled background would
        // come out as a plain square with no mark on it.
        if (shown.tinted) {
            EXPECT_LT(coverage(picture), 0.7);
        }
    }
}
