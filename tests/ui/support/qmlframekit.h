#pragma once

// Loads the main window offscreen with the stand-in controllers, collects
// every QML warning and error, and writes screenshots for people to look at.

#include <QObject>
#include <QQmlApplicationEngine>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

#include "tests/ui/support/framestandins.h"
#include "ui/models/containersmodel.h"

class QQuickItem;
class QQuickWindow;

namespace tessaro::uitest {

// Collects warnings and errors of the whole process while it lives; QML
// reports its problems through this channel.
class QmlMessageCollector {
public:
    QmlMessageCollector();
    ~QmlMessageCollector();
    QmlMessageCollector(const QmlMessageCollector &) = delete;
    QmlMessageCollector &operator=(const QmlMessageCollector &) = delete;

    QStringList messages() const;
    void clear();
};

class QmlFrameKit {
public:
    QmlFrameKit();
    ~QmlFrameKit();
    QmlFrameKit(const QmlFrameKit &) = delete;
    QmlFrameKit &operator=(const QmlFrameKit &) = delete;

    // Publishes the stand-ins and loads "qrc:/ui/qml/main2.qml"; a language
    // such as "ru_RU" loads its translation first. False when the document
    // did not load.
    bool load(const QString &language = {});

    QQuickWindow *window() const;
    // The object of that objectName anywhere under the window, popups and
    // drawers included.
    QObject *find(const QString &objectName) const;
    QQuickItem *item(const QString &objectName) const;

    // Writes the window as "<name>.png" into the test output folder and
    // returns the path; empty when it could not be written.
    QString saveScreenshot(const QString &name) const;
    static QString screenshotFolder();

    QStringList qmlMessages() const { return m_messages.messages(); }

    PageControllerStandIn pageController;
    ConnectionControllerStandIn connectionController;
    InstallControllerStandIn installController;
    ImportControllerStandIn importController;
    SettingsControllerStandIn settingsController;
    SubscriptionUiControllerStandIn subscriptionUiController;
    UpdateControllerStandIn updateController;
    SystemControllerStandIn systemController;
    FocusControllerStandIn focusController;
    ServersModelStandIn serversModel;
    ServersUiControllerStandIn serversUiController{&serversModel};
    NewsModelStandIn newsModel;
    LanguageUiControllerStandIn languageUiController;
    ApiAccountInfoModelStandIn apiAccountInfoModel;
    // The real model, empty: the home page filters the default server's
    // containers through it.
    ContainersModel defaultServerContainersModel;

private:
    QmlMessageCollector m_messages;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

} // namespace tessaro::uitest
