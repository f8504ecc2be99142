#pragma once

// The one way the user interface hands a URL to the desktop: web pages,
// documentation, renewal and support links, mail links and, after a save,
// the folder that holds the saved file. Only http, https and mailto URLs
// open; a local folder opens only when the caller asks for one. Anything
// else (other schemes, local files, a folder where none was asked for) is
// refused and logged, so a link from outside text cannot start a program or
// open a document.

#include <QString>
#include <QUrl>

namespace tessaro::ui {

enum class UrlKind {
    Web,         // http, https, mailto
    LocalFolder, // an existing local folder
};

// True when the URL was allowed and the desktop accepted it.
bool openUrl(const QUrl &url, UrlKind kind = UrlKind::Web);

// Whether openUrl would hand the URL on (no desktop call).
bool isUrlAllowed(const QUrl &url, UrlKind kind);

} // namespace tessaro::ui
