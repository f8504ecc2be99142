#pragma once

// The two application-wide services that GUI-thread code all over the
// program uses: the one HTTP client (a QNetworkAccessManager) and the system
// clipboard. They are reachable as soon as a Qt application object exists, so
// the gateway services and the UI controllers work before (and without) the
// full application object; the application object makes the manager first
// thing in its constructor and so owns the one instance there is.

class QClipboard;
class QNetworkAccessManager;

namespace ApplicationServices {

// The program's network manager, made on first use as a child of the running
// application object and deleted with it. GUI thread only: from any other
// thread, or before an application object exists, null (with a warning).
QNetworkAccessManager *networkManager();

// Makes the given manager (the application object's own, a child of it) the
// one returned from now on. GUI thread only; called before anything asks.
void setNetworkManager(QNetworkAccessManager *manager);

// The system clipboard; null when the running application has no GUI.
QClipboard *getClipboard();

} // namespace ApplicationServices
