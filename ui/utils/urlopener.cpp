/*
 * Checks a URL against the kind the caller expects and only then passes it to the desktop;
 * openUrl() relies on isUrlAllowed(), so both give the same verdict on a URL.
 */
#include "ui/utils/urlopener.h"

#include "core/logging/logger.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace tessaro::ui {

namespace {

Logger logger(QStringLiteral("UrlOpener"));

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // A mail link has no host; its address is the path, so a bare "mailto:" is refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
}

bool isLocalFolder(const QUrl &url)
{
    // A folder URL must be a plain path: a query or fragment is refused before the disk is looked
    // at.
    if (!url.isLocalFile() || url.hasQuery() || url.hasFragment())
        return false;
    const QFileInfo info(url.toLocalFile());
    return info.isAbsolute() && info.isDir();
}

} // namespace

bool isUrlAllowed(const QUrl &url, UrlKind kind)
{
    if (!url.isValid())
        return false;
    switch (kind) {
    case UrlKind::Web:
        return isWebUrl(url);
    case UrlKind::LocalFolder:
        return isLocalFolder(url);
    }
    // Reached only by a value outside the enumerators, which is refused.
    return false;
}

bool openUrl(const QUrl &url, UrlKind kind)
{
    if (!isUrlAllowed(url, kind)) {
        // The scheme alone: the rest may carry a user's data.
        logger.warning() << "refused to open a URL of scheme" << (url.scheme().isEmpty() ? QStringLiteral("(none)")
                                                                                       : url.scheme().left(32))
                         << (kind == UrlKind::LocalFolder ? "where a local folder was expected" : "");
        return false;
    }
    // An allowed URL can still fail here, so false covers both refusal and a failed launch.
    if (!QDesktopServices::openUrl(url)) {
        logger.warning() << "the desktop could not open a URL of scheme" << url.scheme();
        return false;
    }
    return true;
}

} // namespace tessaro::ui
