// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SystemError.h"

#include <cerrno>

QString SystemErrorReason(int errorNumber, const QString& fallback) {
    switch (errorNumber) {
    case 0:
        return fallback.isEmpty() ? QStringLiteral("書き込みの途中でエラーが起きました。")
                                  : fallback;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("ディスクの空き容量が足りません。");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが拒否されました。");
    case EROFS:
        return QStringLiteral("書き込みのできないディスクです。");
    case EIO:
        return QStringLiteral("ディスクの読み書きでエラーが起きました。");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("フォルダーが見つかりません。");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイルの名前が長すぎます。");
    default:
        return QStringLiteral("システムのエラーです（%1）。").arg(qt_error_string(errorNumber));
    }
}
