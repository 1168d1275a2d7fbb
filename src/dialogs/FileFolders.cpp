// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/FileFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString DocumentsOrHomeFolder() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString StartFolder(TFileCommand command) {
    QString last = TSettings().LastFolder(command);
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return DocumentsOrHomeFolder();
}

void RememberFolder(TFileCommand command, const QString& chosenFile) {
    TSettings().SetLastFolder(command, QFileInfo(chosenFile).absolutePath());
}
