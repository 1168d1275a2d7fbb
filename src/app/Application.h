// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

// Application-wide settings made before the main window exists: name and version, the
// font substitution for the window's Japanese face, Qt's own Japanese texts.
void SetUpApplication(QApplication& app);
