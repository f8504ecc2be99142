#include "tests/ui/support/qmlframekit.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

#include "ui/qml/uiresources.h"

namespace tessaro::uitest {

namespace {

QMutex collectorMutex;
QStringList collected;
QtMessageHandler previousHandler = nullptr;

// Messages of the platform rather than of our documents.
bool isPlatformNoise(const QString &message)
{
    return message.contains(QLatin1String("This plugin does not support"))
        || message.contains(QLatin1String("QFont::setPointSizeF"));
}

void collectMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !isPlatformNoise(message)) {
        QMutexLocker lock(&collectorMutex);
        collected << message;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

QmlMessageCollector::QmlMessageCollector()
{
    previousHandler = qInstallMessageHandler(collectMessage);
}

QmlMessageCollector::~QmlMessageCollector()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

QStringList QmlMessageCollector::messages() const
{
    QMutexLocker lock(&collectorMutex);
    return collected;
}

void QmlMessageCollector::clear()
{
    QMutexLocker lock(&collectorMutex);
    collected.clear();
}

QmlFrameKit::QmlFrameKit()
{
    static bool registered = false;
    if (!registered) {
        // The software renderer draws the same pictures on every machine,
        // with or without a GPU.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        qmlRegisterUncreatableMetaObject(PageLoader::staticMetaObject, "PageEnum", 1, 0, "PageEnum",
                                         QStringLiteral("PageEnum holds the page identities only"));
        tessaro::ui::loadInterfaceFonts();
        registered = true;
    }
    m_messages.clear();
}

QmlFrameKit::~QmlFrameKit()
{
    m_engine.reset();
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    QGuiApplication::setLayoutDirection(Qt::LayoutDirectionAuto);
}

bool QmlFrameKit::load(const QString &language)
{
    if (!language.isEmpty()) {
        m_translator = std::make_unique<QTranslator>();
        if (!m_translator->load(QStringLiteral(":/translations/tessarovpn_%1.qm").arg(language)))
            return false;
        QCoreApplication::installTranslator(m_translator.get());
    }
    m_engine = std::make_unique<QQmlApplicationEngine>();
    tessaro::ui::addQmlImportPaths(*m_engine);
    QQmlContext *context = m_engine->rootContext();
    context->setContextProperty(QStringLiteral("PageController"), &pageController);
    context->setContextProperty(QStringLiteral("ConnectionController"), &connectionController);
    context->setContextProperty(QStringLiteral("InstallController"), &installController);
    context->setContextProperty(QStringLiteral("ImportController"), &importController);
    context->setContextProperty(QStringLiteral("SettingsController"), &settingsController);
    context->setContextProperty(QStringLiteral("SubscriptionUiController"), &subscriptionUiController);
    context->setContextProperty(QStringLiteral("UpdateController"), &updateController);
    context->setContextProperty(QStringLiteral("SystemController"), &systemController);
    context->setContextProperty(QStringLiteral("FocusController"), &focusController);
    context->setContextProperty(QStringLiteral("ServersModel"), &serversModel);
    context->setContextProperty(QStringLiteral("ServersUiController"), &serversUiController);
    context->setContextProperty(QStringLiteral("NewsModel"), &newsModel);
    context->setContextProperty(QStringLiteral("LanguageUiController"), &languageUiController);
    context->setContextProperty(QStringLiteral("ApiAccountInfoModel"), &apiAccountInfoModel);
    context->setContextProperty(QStringLiteral("DefaultServerContainersModel"), &defaultServerContainersModel);
    m_engine->load(QUrl(QString::fromLatin1(tessaro::ui::mainQmlUrl)));
    if (!window())
        return false;
    window()->show();
    return true;
}

QQuickWindow *QmlFrameKit::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}

QObject *QmlFrameKit::find(const QString &objectName) const
{
    QQuickWindow *w = window();
    if (!w)
        return nullptr;
    if (w->objectName() == objectName)
        return w;
    // Popups and drawers are not items: they sit among the children of the
    // items that declare them, so the whole object tree is searched.
    return w->findChild<QObject *>(objectName, Qt::FindChildrenRecursively);
}

QQuickItem *QmlFrameKit::item(const QString &objectName) const
{
    return qobject_cast<QQuickItem *>(find(objectName));
}

QString QmlFrameKit::screenshotFolder()
{
    QString base = qEnvironmentVariable("TESSARO_BUILD_DIR", QStringLiteral(TESSARO_BINARY_DIR));
    return base + QStringLiteral("/test-output/screenshots");
}

QString QmlFrameKit::saveScreenshot(const QString &name) const
{
    QQuickWindow *w = window();
    if (!w)
        return {};
    QDir().mkpath(screenshotFolder());
    const QString path = screenshotFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
    return w->grabWindow().save(path) ? path : QString();
}

} // namespace tessaro::uitest
