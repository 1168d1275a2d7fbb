// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Settings.h"

#include <QString>

// Where file dialogs and files the program writes on its own start out.

// The player's documents folder when it exists, the home folder otherwise: a documents folder
// that is missing is neither made nor offered as the name of a file.
QString DocumentsOrHomeFolder();

// The folder the command's file dialog opens in: the folder the player last chose a file in for
// that command, while it exists; DocumentsOrHomeFolder() otherwise.
QString StartFolder(TFileCommand command);

// Remembers the folder of the file the player chose for the command (TSettings).
void RememberFolder(TFileCommand command, const QString& chosenFile);
