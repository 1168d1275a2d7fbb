// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QString>

// The commands whose file dialogs remember the folder the player last chose.
enum class TFileCommand {
    Import, // reading past draws from a result file
    Export, // writing a table as a CSV file
};

// What the program remembers between its runs: the folder each file command last used, and
// nothing of a game, its numbers or the window, so that every start begins as it always did.
// They are the player's settings of the organisation and application "Korobin":
// ~/.config/Korobin/Korobin.conf on Linux, HKEY_CURRENT_USER\Software\Korobin\Korobin on Windows.
// The application's own organisation name stays unset, since it would move the data folder. Every
// key is named in Settings.cpp and nowhere else.
class TSettings {
public:
    TSettings();

    // The folder where the player last chose a file for the command; empty when never.
    QString LastFolder(TFileCommand command) const;
    void SetLastFolder(TFileCommand command, const QString& folder);

private:
    QSettings FSettings;
};
