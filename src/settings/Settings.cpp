// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Settings.h"

namespace {

QString FolderKey(TFileCommand command) {
    switch (command) {
    case TFileCommand::Import:
        return QStringLiteral("Folders/Import");
    case TFileCommand::Export:
        return QStringLiteral("Folders/Export");
    }
    return QString();
}

} // namespace

TSettings::TSettings()
    : FSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Korobin"),
                QStringLiteral("Korobin")) {}

QString TSettings::LastFolder(TFileCommand command) const {
    return FSettings.value(FolderKey(command)).toString();
}

void TSettings::SetLastFolder(TFileCommand command, const QString& folder) {
    FSettings.setValue(FolderKey(command), folder);
}
