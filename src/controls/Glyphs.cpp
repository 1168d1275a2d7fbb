// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/Glyphs.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <vector>

namespace {

// The image of one of the glyphs' XPM files, decoded by QImage's own XPM decoder from the
// strings of the file's C array. An image reader would do the same, but the first image reader of
// a process looks through every image format plug-in installed first, which the window's start
// would pay for six 16 x 16 glyphs. A null image for a file that is missing or not of that form.
QImage ReadGlyphXpm(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    QList<QByteArray> strings;
    for (qsizetype open = text.indexOf('"'); open >= 0;) {
        const qsizetype close = text.indexOf('"', open + 1);
        if (close < 0)
            return {};
        strings << text.mid(open + 1, close - open - 1);
        open = text.indexOf('"', close + 1);
    }
    // The decoder trusts the values line: the array must hold its colours and rows.
    const QList<QByteArray> values = strings.value(0).simplified().split(' ');
    if (values.size() < 4)
        return {};
    const int height = values[1].toInt();
    const int colours = values[2].toInt();
    if (height <= 0 || colours <= 0 || strings.size() < 1 + colours + height)
        return {};
    std::vector<const char*> lines;
    lines.reserve(static_cast<std::size_t>(strings.size()));
    for (const QByteArray& s : std::as_const(strings))
        lines.push_back(s.constData());
    return QImage(lines.data());
}

QString ProgramIconPath(int size) {
    return QStringLiteral(":/icons/korobin-%1.png").arg(size);
}

// The program's icon: its images are read when a size is first asked for. A window system that
// shows no window icon (Wayland, the offscreen platform) never reads one.
class TProgramIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int wanted = std::min(size.width(), size.height());
        // The smallest image that is at least as large, else the largest; never larger than asked.
        int from = ProgramIconSizes.back();
        for (const int s : ProgramIconSizes)
            if (s >= wanted) {
                from = s;
                break;
            }
        QPixmap& image = FImages[from];
        if (image.isNull())
            image = QPixmap::fromImage(QImage(ProgramIconPath(from)));
        QPixmap result = from > wanted ? image.scaled(wanted, wanted, Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation)
                                       : image;
        if (mode != QIcon::Normal && mode != QIcon::Active && qApp) {
            QStyleOption option;
            option.palette = QApplication::palette();
            result = QApplication::style()->generatedIconPixmap(mode, result, &option);
        }
        Q_UNUSED(state);
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap p = pixmap(rect.size(), mode, state);
        painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - p.width()) / 2,
                                                          (rect.height() - p.height()) / 2),
                                  p.size()),
                            p);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int wanted = std::min({size.width(), size.height(), ProgramIconSizes.back()});
        return {wanted, wanted};
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (const int s : ProgramIconSizes)
                sizes << QSize(s, s);
        return sizes;
    }

    QString key() const override { return QStringLiteral("TProgramIconEngine"); }
    QIconEngine* clone() const override { return new TProgramIconEngine(*this); }

private:
    QHash<int, QPixmap> FImages;
};

} // namespace

void InitGlyphResources() {
    Q_INIT_RESOURCE(glyphs);
    Q_INIT_RESOURCE(icons);
}

QIcon GlyphIcon(const QString& name) {
    const QString normal = QStringLiteral(":/glyphs/%1.xpm").arg(name);
    const QString disabled = QStringLiteral(":/glyphs/%1_disabled.xpm").arg(name);
    QIcon icon;
    const QImage normalImage = ReadGlyphXpm(normal);
    if (normalImage.isNull())
        return icon;
    icon.addPixmap(QPixmap::fromImage(normalImage), QIcon::Normal);
    const QImage disabledImage = ReadGlyphXpm(disabled);
    if (!disabledImage.isNull())
        icon.addPixmap(QPixmap::fromImage(disabledImage), QIcon::Disabled);
    return icon;
}

QIcon ProgramIcon() {
    return QIcon(new TProgramIconEngine);
}
