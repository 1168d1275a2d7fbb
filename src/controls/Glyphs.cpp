// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/Glyphs.h"

#include <QFile>
#include <QPixmap>

void InitGlyphResources() {
    Q_INIT_RESOURCE(glyphs);
    Q_INIT_RESOURCE(icons);
}

QIcon GlyphIcon(const QString& name) {
    const QString normal = QStringLiteral(":/glyphs/%1.xpm").arg(name);
    const QString disabled = QStringLiteral(":/glyphs/%1_disabled.xpm").arg(name);
    QIcon icon;
    const QPixmap normalPixmap(normal);
    if (normalPixmap.isNull())
        return icon;
    icon.addPixmap(normalPixmap, QIcon::Normal);
    if (QFile::exists(disabled))
        icon.addPixmap(QPixmap(disabled), QIcon::Disabled);
    return icon;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : ProgramIconSizes)
        icon.addFile(QStringLiteral(":/icons/korobin-%1.png").arg(size), QSize(size, size));
    return icon;
}
