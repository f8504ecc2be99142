#pragma once

// The QML pages' navigation: names the pages and their files, carries the
// navigation requests between the controllers and the pages as signals
// (the page stack itself is a StackView of the start page), counts the open
// drawers for the Escape key, decides whether the main window shows at
// start, and turns error codes into the rich text of the error pop-up.
// GUI thread only.

#include "core/errorcodes.h"
#include "ui/controllers/pageloader.h"

#include <QObject>
#include <QString>

class ServersController;
class SettingsController;

class PageController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int safeAreaTopMargin READ getSafeAreaTopMargin NOTIFY safeAreaTopMarginChanged)
    Q_PROPERTY(int safeAreaBottomMargin READ getSafeAreaBottomMargin NOTIFY safeAreaBottomMarginChanged)
    Q_PROPERTY(int imeHeight READ getImeHeight NOTIFY imeHeightChanged)

public:
    // The controllers are not owned and must outlive this one.
    PageController(ServersController *serversController, SettingsController *settingsController,
                   QObject *parent = nullptr);

    // Publishes the page identities to QML as the uncreatable type
    // "PageEnum" (import PageEnum); once, before the main page loads.
    static void declareQmlPageEnum();

    // The rich text of the error pop-up for a code: a help link coloured
    // like the style's warning text, then the code's message, or, where the
    // caller knows more (rich text that names what went wrong), that instead.
    static QString errorMessageText(tessaro::ErrorCode errorCode, const QString &detail = QString());
    // "troubleshooting/error-codes/#error-<code>-<lower-case key>".
    static QString errorHelpLink(int errorCode);

public slots:
    // The error pop-up for a code whose cause the caller names in rich text
    // (the code's own message when detail is empty).
    void showErrorMessageWithDetail(tessaro::ErrorCode errorCode, const QString &detail);
    bool isStartPageVisible() const;
    QString getPagePath(PageLoader::PageEnum page) const;

    void closeWindow();
    void hideWindow();

    void keyPressEvent(Qt::Key key);

    unsigned int getInitialPageNavigationBarColor() const;
    void updateNavigationBarColor(int color);

    void showOnStartup();
    bool shouldStartMinimized() const;

    bool isTriggeredByConnectButton() const;
    void setTriggeredByConnectButton(bool trigger);

    void closeApplication();

    void setDrawerDepth(int depth);
    int getDrawerDepth() const;
    int incrementDrawerDepth();
    // A drawer closed other than by Escape: the depth drops by one, and the
    // drawers opened after the one at closedIndex (when given) move down, so
    // that the one on top keeps the depth's number while drawers close out
    // of order (one opening as another slides away).
    int decrementDrawerDepth(int closedIndex = 0);

    bool isEdgeToEdgeEnabled() const;
    int getStatusBarHeight() const;
    int getNavigationBarHeight() const;
    int getSafeAreaTopMargin() const;
    int getSafeAreaBottomMargin() const;
    int getImeHeight() const;

    void onShowErrorMessage(tessaro::ErrorCode errorCode);

signals:
    void goToPage(PageLoader::PageEnum page, bool slide = true);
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
    void restorePageHomeState(bool isContainerInstalled = false);

    void showErrorMessage(tessaro::ErrorCode errorCode);
    void showErrorMessage(const QString &errorMessage);
    void showNotificationMessage(const QString &message);
    void showBusyIndicator(bool visible);
    void disableControls(bool disabled);
    void disableTabBar(bool disabled);

    void hideMainWindow();
    void raiseMainWindow();

    void showPassphraseRequestDrawer();
    void passphraseRequestDrawerClosed(const QString &passphrase);
    void passphraseRequestCancelled();
    void unsupportedConnectDrawerRequested();

    void escapePressed();
    void closeTopDrawer();
    void drawerDepthDropped(int closedIndex);
    void showChangelogDrawer();

    void imeHeightChanged(int height);
    void safeAreaTopMarginChanged();
    void safeAreaBottomMarginChanged();

private:
    ServersController *m_serversController;
    SettingsController *m_settingsController;
    bool m_isTriggeredByConnectButton = false;
    int m_drawerDepth = 0;
    int m_imeHeight = 0;
};
