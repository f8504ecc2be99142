/*
 * Replaces the main window's controllers and models with plain objects that a test steers through
 * public fields and reads back through counters and lists. Calls from the documents land in the
 * slots, which record them or answer from a field or a fixed value; in the other direction the
 * test emits the signals itself. Assigning a field from C++ emits nothing, so the matching change
 * signal has to follow before bindings see the new value. The servers controller reads its rows
 * from the servers model, which must therefore exist first and outlive it.
 */
#pragma once

// Small stand-ins for the controllers and models that the main window talks
// to, published under the same context names. They record what the frame
// calls and let a test emit what the controllers would emit.

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tessaro::uitest {

// The page identities, registered as "PageEnum 1.0" for the documents.
namespace PageLoader {
// Gives the namespace a meta-object of its own; Q_ENUM_NS below and the key lookup in
// getPagePath() depend on it.
Q_NAMESPACE
enum PageEnum : int {
    // The name of each enumerator is also the name of its page file, since getPagePath() builds
    // the path from it. The values are written out and have gaps, so adding an entry does not
    // shift the others.
    PageStart = 0,
    PageHome = 1,
    PageShare = 2,
    PageDeinstalling = 3,
    PageSettingsServersList = 4,
    PageSettings = 5,
    PageSettingsServerInfo = 7,
    PageSettingsBackup = 16,
    PageSettingsAbout = 17,
    PageSettingsLogging = 18,
    PageSettingsApiServerInfo = 22,
    PageSettingsApiAvailableCountries = 23,
    PageSettingsApiSupport = 24,
    PageSetupWizardStart = 36,
    PageSetupWizardCredentials = 37,
    PageSetupWizardProtocols = 38,
    PageSetupWizardEasy = 39,
    PageSetupWizardInstalling = 41,
    PageSetupWizardConfigSource = 42,
    PageSetupWizardTextKey = 43,
    PageSetupWizardViewConfig = 44,
    PageSetupWizardQrReader = 45,
    PageShareConnection = 57,
    PageDevMenu = 60,
};
Q_ENUM_NS(PageEnum)
} // namespace PageLoader

// Page controller double. Navigation exists only as signals for the test to emit; the methods with
// behaviour of their own are the window calls, the key handling and the drawer depth, which
// decides whether Escape closes a drawer or goes to the frame.
class PageControllerStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(int safeAreaTopMargin READ zero CONSTANT)
    Q_PROPERTY(int safeAreaBottomMargin READ zero CONSTANT)
    Q_PROPERTY(int imeHeight READ zero CONSTANT)
public:
    using QObject::QObject;
    // One getter serves the three margin and height properties; they are constant, so the layout
    // is tested without insets or an on-screen keyboard.
    int zero() const { return 0; }

    // Set before the frame asks through isStartPageVisible(); no signal announces a change.
    bool startPageVisible = false;
    int hideWindowCalls = 0;
    int closeWindowCalls = 0;
    QStringList passphrases;
    bool triggeredByConnectButton = false;

public slots:
    bool isStartPageVisible() const { return startPageVisible; }
    QString getPagePath(int page) const;
    void closeWindow();
    // Only counts, while closeWindow() counts and also emits hideMainWindow().
    void hideWindow() { ++hideWindowCalls; }
    void keyPressEvent(int key);
    void setDrawerDepth(int depth);
    int getDrawerDepth() const { return m_drawerDepth; }
    // Returns the new depth, so the first drawer to open gets 1.
    int incrementDrawerDepth() { return ++m_drawerDepth; }
    int decrementDrawerDepth();
    bool isTriggeredByConnectButton() const { return triggeredByConnectButton; }
    void setTriggeredByConnectButton(bool trigger) { triggeredByConnectButton = trigger; }

signals:
    void goToPage(int page, bool slide);
    void goToStartPage();
    void goToPageHome();
    void goToPageSettings();
    void goToPageViewConfig();
    void goToPageSettingsServerServices();
    void goToPageSettingsBackup();
    void goToShareConnectionPage(const QString &headerText, const QString &configContentHeaderText,
                                 const QString &configCaption, const QString &configExtension,
                                 const QString &configFileName);
    void closePage();
    void restorePageHomeState(bool isContainerInstalled);
    void showErrorMessage(const QString &errorMessage);
    void showNotificationMessage(const QString &message);
    void showBusyIndicator(bool visible);
    void disableControls(bool disabled);
    void disableTabBar(bool disabled);
    // Emitted by closeWindow() as well as by tests.
    void hideMainWindow();
    void raiseMainWindow();
    void showPassphraseRequestDrawer();
    void passphraseRequestDrawerClosed(const QString &passphrase);
    void unsupportedConnectDrawerRequested();
    // Comes from keyPressEvent() only at drawer depth 0; at a greater depth closeTopDrawer is
    // emitted instead.
    void escapePressed();
    void closeTopDrawer();
    void showChangelogDrawer();

private:
    // Number of open drawers, not below zero: setDrawerDepth() ignores negative values, and both
    // places that lower it check for a positive depth first.
    int m_drawerDepth = 0;
};

// Connection state as three fields behind one change signal. A test can assign the fields together
// and then emit connectionStateChanged() once, so that bindings do not see a half-changed state;
// writing through setProperty() emits it for each value that changes.
class ConnectionControllerStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isConnected MEMBER isConnected NOTIFY connectionStateChanged)
    Q_PROPERTY(bool isConnectionInProgress MEMBER isConnectionInProgress NOTIFY connectionStateChanged)
    Q_PROPERTY(QString connectionStateText MEMBER connectionStateText NOTIFY connectionStateChanged)
public:
    using QObject::QObject;
    bool isConnected = false;
    bool isConnectionInProgress = false;
    QString connectionStateText = QStringLiteral("Connect");
signals:
    void connectionStateChanged();
    void noInstalledContainers();
    void preparingConfig();
};

class InstallControllerStandIn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Ids in the order of the calls. Nothing is taken out of the servers model, so a test that
    // needs the row gone calls setRows() itself.
    QStringList removedServers;
    // Host and login of each setProcessedServerCredentials call; the secret
    // is only counted, never kept.
    QStringList processedCredentials;
    int sshChecks = 0;
public slots:
    void removeServer(const QString &serverId) { removedServers << serverId; }
    void setProcessedServerCredentials(const QString &host, const QString &login, const QString &)
    {
        // The host comes first: host "box" with login "root" is recorded as "box@root".
        processedCredentials << host + QLatin1Char('@') + login;
    }
    bool checkSshConnection()
    {
        ++sshChecks;
        // Each check fails, so the caller takes its path for a server it could not reach.
        return false;
    }
signals:
    void installationErrorOccurred(const QString &error);
    void wrongInstallationUser(const QString &message);
    void updateContainerFinished(const QString &message, bool closePage);
    void cachedProfileCleared(const QString &message);
    void removeServerFinished(const QString &message);
    void removeAllContainersFinished(const QString &message);
    void removeContainerFinished(const QString &message);
};

class ImportControllerStandIn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void importErrorOccurred(const QString &error, bool goToPageHome);
    void restoreAppConfig(const QByteArray &data);
};

// Settings double: the logging and news answers come from fields, while the TV and developer mode
// answers are fixed to false.
class SettingsControllerStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoggingEnabled READ isLoggingEnabled NOTIFY loggingStateChanged)
    Q_PROPERTY(bool isDevModeEnabled READ isDevModeEnabled CONSTANT)
public:
    using QObject::QObject;
    // After changing this, emit loggingStateChanged(), or bindings to isLoggingEnabled keep the
    // old value.
    bool loggingEnabled = false;
    bool newsNotificationsEnabled = true;
    // The bytes of each restore request, unparsed and in call order; restoreBackupFinished() is
    // left to the test.
    QList<QByteArray> restoredData;
public slots:
    void restoreAppConfigFromData(const QByteArray &data) { restoredData << data; }
    bool isLoggingEnabled() const { return loggingEnabled; }
    bool isNewsNotificationsEnabled() const { return newsNotificationsEnabled; }
    bool isOnTv() const { return false; }
    bool isDevModeEnabled() const { return false; }
    // A fixed value, so that whatever shows or sends it is the same in each run.
    QString getInstallationUuid() const { return QStringLiteral("6f1c2a9e-0000-4000-8000-000000000001"); }
signals:
    void loggingDisableByWatcher();
    void restoreBackupFinished();
    void loggingStateChanged();
    void changeSettingsFinished(const QString &finishedMessage);
};

class SubscriptionUiControllerStandIn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QStringList solvedCaptchas; // "id:solution"
    int refreshRequests = 0;
    QStringList renewalRequests;
    QStringList accountInfoRequests;
public slots:
    void onCaptchaSolved(const QString &captchaId, const QString &solution)
    {
        // An id "7" with the solution "abc" is recorded as "7:abc", so one comparison checks both.
        solvedCaptchas << captchaId + QLatin1Char(':') + solution;
    }
    void onRefreshCaptchaRequested() { ++refreshRequests; }
    void getRenewalLink(const QString &serverId) { renewalRequests << serverId; }
    bool getAccountInfo(const QString &serverId, bool reload);
signals:
    void requestFinished(const QString &request, bool success);
    void errorOccurred(const QString &error);
    void apiConfigRemoved(const QString &message);
    void apiServerRemoved(const QString &message);
    void installServerFromApiFinished(const QString &message, int preferredDefaultServerIndex);
    void changeApiCountryFinished(const QString &message);
    void reloadServerFromApiFinished(const QString &message);
    void captchaRequired(const QString &captchaId, const QString &captchaImageBase64, const QString &hint);
    void captchaFlowDismissRequested();
    void subscriptionExpiredOnServer();
    void renewalLinkReceived(const QString &url);
};

// The two texts are constant properties without a change signal, so a test wanting others assigns
// them before the document that reads them is loaded.
class UpdateControllerStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString headerText MEMBER headerText CONSTANT)
    Q_PROPERTY(QString changelogText MEMBER changelogText CONSTANT)
public:
    using QObject::QObject;
    QString headerText = QStringLiteral("New version released: 4.9.0");
    QString changelogText = QStringLiteral("Faster connection start.\nFixed the tray icon.");
    int runInstallerCalls = 0;
public slots:
    void runInstaller() { ++runInstallerCalls; }
};

class SystemControllerStandIn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void fileDialogClosed(bool isAccepted);
};

class FocusControllerStandIn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int nextCalls = 0;
    int previousCalls = 0;
public slots:
    void nextKeyTabItem() { ++nextCalls; }
    void previousKeyTabItem() { ++previousCalls; }
    // Root objects are accepted and ignored; only the Tab moves are counted.
    void pushRootObject(QObject *) {}
    void dropRootObject(QObject *) {}
};

// One server as the model and the servers controller see it. The id is the key for lookups and
// should be unique, since they stop at the first match.
struct ServerRow {
    QString id;
    QString name;
    bool hasWriteAccess = false;
    bool isServerFromGatewayApi = false;
};

class ServersModelStandIn : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    // Documents use the names from roleNames(), C++ callers these numbers. Entries without a value
    // follow the one before: the description is Qt::UserRole + 2 and the last role Qt::UserRole +
    // 12.
    enum Roles {
        NameRole = Qt::UserRole + 1,
        ServerDescriptionRole,
        ServerIdRole = Qt::UserRole + 4,
        HasWriteAccessRole = Qt::UserRole + 7,
        IsSubscriptionExpiredRole = Qt::UserRole + 11,
        IsSubscriptionExpiringSoonRole,
    };

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<ServerRow> &rows);
    // A reference to the model's own list; a later setRows() changes what it shows.
    const QList<ServerRow> &rows() const { return m_rows; }

private:
    QList<ServerRow> m_rows;
};

// Answers questions about servers from the model's rows and about the default server from its own
// fields. The two are joined only by the id, so defaultServerId has to match a row for the default
// server to have a name.
class ServersUiControllerStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString processedServerId MEMBER processedServerId NOTIFY processedServerIdChanged)
    Q_PROPERTY(bool hasServersFromGatewayApi READ hasServersFromGatewayApi NOTIFY hasServersFromGatewayApiChanged)
    Q_PROPERTY(QString defaultServerId MEMBER defaultServerId NOTIFY defaultServerIdChanged)
    Q_PROPERTY(QString defaultServerName READ defaultServerName NOTIFY defaultServerIdChanged)
    Q_PROPERTY(QString defaultServerDescriptionCollapsed MEMBER defaultServerDescription NOTIFY defaultServerIdChanged)
    Q_PROPERTY(QString defaultServerDescriptionExpanded MEMBER defaultServerDescription NOTIFY defaultServerIdChanged)
    Q_PROPERTY(bool isDefaultServerFromApi MEMBER isDefaultServerFromApi NOTIFY defaultServerIdChanged)
    Q_PROPERTY(bool isDefaultServerDefaultContainerHasSplitTunneling MEMBER defaultContainerSplits NOTIFY
                   defaultServerIdChanged)
public:
    // The model is borrowed, not owned, and is used without a null check, so it must be a live
    // object for as long as this one is used.
    explicit ServersUiControllerStandIn(ServersModelStandIn *model, QObject *parent = nullptr)
        : QObject(parent), m_model(model)
    {
    }
    QString processedServerId;
    QString defaultServerId;
    // Feeds both the collapsed and the expanded description property, which therefore show the
    // same text.
    QString defaultServerDescription;
    bool isDefaultServerFromApi = false;
    bool defaultContainerSplits = false;
    // Looked up at each read, and empty when no row has the id. Renaming a row needs
    // defaultServerIdChanged() as well, since that is the signal this property listens to.
    QString defaultServerName() const { return serverName(defaultServerId); }
public slots:
    QString getDefaultServerId() const { return defaultServerId; }
    QString serverName(const QString &serverId) const;
    bool hasServerWithWriteAccess() const;
    bool hasServersFromGatewayApi() const;
    int getServersCount() const { return m_model->rowCount(); }
    int getServerIndexById(const QString &serverId) const;
    bool isServerRenewalAvailable(const QString &) const { return true; }
signals:
    void processedServerIdChanged(const QString &serverId);
    // setRows() does not emit this; a test that adds or removes a gateway server does so itself.
    void hasServersFromGatewayApiChanged();
    void defaultServerIdChanged();

private:
    ServersModelStandIn *m_model;
};

class NewsModelStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasUnread MEMBER hasUnread NOTIFY hasUnreadChanged)
public:
    using QObject::QObject;
    // Assign, then emit hasUnreadChanged(); setProperty() does both.
    bool hasUnread = false;
signals:
    void hasUnreadChanged();
};

class LanguageUiControllerStandIn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
public slots:
    QString getCurrentDocsUrl(const QString &link) const
    {
        // The base lies under the reserved .invalid domain, so a link that does get followed
        // resolves to no host.
        return QStringLiteral("https://docs.example.invalid/en/") + link;
    }
};

class ApiAccountInfoModelStandIn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool inAppPurchase = false;
public slots:
    QVariant data(const QString &roleString) const
    {
        // Knows a single role name; any other gives an invalid QVariant, which QML sees as
        // undefined.
        return roleString == QLatin1String("isInAppPurchase") ? QVariant(inAppPurchase) : QVariant();
    }
};

} // namespace tessaro::uitest
