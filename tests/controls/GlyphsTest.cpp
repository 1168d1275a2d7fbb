// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/Glyphs.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

#include <string>

namespace {

class GlyphsTest : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { InitGlyphResources(); }
};

QImage LoadImage(const QString& path) {
    QImage img(path);
    return img.convertToFormat(QImage::Format_ARGB32);
}

int ColourCount(const QImage& img) {
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            colours.insert(img.pixel(x, y));
    return colours.size();
}

TEST_P(GlyphsTest, SixteenBySixteenWithTransparentBottomLeft) {
    const QString path = QStringLiteral(":/glyphs/%1.xpm").arg(QLatin1String(GetParam()));
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    const QImage img = LoadImage(path);
    ASSERT_FALSE(img.isNull()) << path.toStdString();
    EXPECT_EQ(img.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(img.pixel(0, 15)), 0) << "bottom-left pixel is the transparent colour";
    EXPECT_LE(ColourCount(img), 16);

    int opaque = 0;
    const bool disabled = QString::fromLatin1(GetParam()).endsWith(QLatin1String("_disabled"));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            ++opaque;
            EXPECT_EQ(qAlpha(p), 255);
            if (disabled) {
                EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p))
                    << "grey at " << x << "," << y;
            }
        }
    EXPECT_GT(opaque, 16) << "the glyph shows something";
}

INSTANTIATE_TEST_SUITE_P(Glyphs, GlyphsTest,
                         ::testing::Values("close", "print", "print_disabled", "help",
                                           "help_disabled", "calculate", "calculate_disabled",
                                           "halt", "halt_disabled", "clear", "clear_disabled"),
                         [](const ::testing::TestParamInfo<const char*>& paramInfo) {
                             return std::string(paramInfo.param);
                         });

// The window's icon holds an image of its own at every size of the icon theme, of that size: the
// window manager and the task bar pick the one that fits instead of scaling another. Each shows
// the yellow drum on a transparent ground, so that it sits on a dark panel as on a light one.
TEST(ProgramIcon, OneTransparentImageAtEverySize) {
    InitGlyphResources();
    const QIcon icon = ProgramIcon();
    QList<QSize> sizes;
    for (const int size : ProgramIconSizes)
        sizes << QSize(size, size);
    EXPECT_EQ(icon.availableSizes(), sizes);

    for (const int size : ProgramIconSizes) {
        SCOPED_TRACE(size);
        const QImage img = LoadImage(QStringLiteral(":/icons/korobin-%1.png").arg(size));
        ASSERT_EQ(img.size(), QSize(size, size));
        // Compared premultiplied, as a pixmap holds it: the round trip of the edges' partly
        // transparent pixels through premultiplication is not exact.
        EXPECT_EQ(icon.pixmap(QSize(size, size))
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  img.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(img.pixel(size - 1, 0)), 0);
        int clear = 0;
        int yellow = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb p = img.pixel(x, y);
                clear += qAlpha(p) == 0;
                yellow += qAlpha(p) == 255 && qRed(p) > 240 && qGreen(p) > 190 && qBlue(p) < 80;
            }
        EXPECT_GT(clear, size * size / 5) << "a transparent ground";
        EXPECT_GT(yellow, size * size / 8) << "a yellow drum";
    }
}

TEST(GlyphIcon, CarriesTheGreyImageForTheDisabledState) {
    InitGlyphResources();
    const QIcon print = GlyphIcon(QStringLiteral("print"));
    ASSERT_FALSE(print.isNull());
    const QImage normal = print.pixmap(QSize(16, 16), QIcon::Normal).toImage();
    const QImage disabled = print.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    EXPECT_EQ(normal.convertToFormat(QImage::Format_ARGB32),
              LoadImage(QStringLiteral(":/glyphs/print.xpm")));
    EXPECT_EQ(disabled.convertToFormat(QImage::Format_ARGB32),
              LoadImage(QStringLiteral(":/glyphs/print_disabled.xpm")));

    // Without a disabled image Qt greys the normal one itself.
    const QIcon close = GlyphIcon(QStringLiteral("close"));
    ASSERT_FALSE(close.isNull());
    EXPECT_EQ(
        close.pixmap(QSize(16, 16), QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32),
        LoadImage(QStringLiteral(":/glyphs/close.xpm")));

    EXPECT_TRUE(GlyphIcon(QStringLiteral("nothing")).isNull());
}

} // namespace
