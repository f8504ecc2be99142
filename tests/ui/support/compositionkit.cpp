#include "tests/ui/support/compositionkit.h"

#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "ui/corecontroller.h"
#include "ui/qml/uiresources.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace tessaro::uitest {

void prepareCompositionApplication(TessaroApplication &app)
{
    // The software renderer draws the same pictures on every machine.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    app.registerTypes();
    app.loadFonts();
}

CompositionKit::CompositionKit() : m_keyring(std::make_shared<tessaro::test::MemoryCredentialStore>())
{
    static int counter = 0;
    m_settings = std::make_unique<SecureQSettings>(QStringLiteral("QuenvarTest"),
                                                   QStringLiteral("composition%1").arg(++counter), nullptr, true,
                                                   m_keyring);
    m_settings->clearSettings();
    // No gateway is reached from these tests: a port that refuses.
    SecureAppSettingsRepository(m_settings.get()).setGatewayEndpoint(QStringLiteral("http://127.0.0.1:9/"));
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_core = std::make_unique<CoreController>(nullptr, m_settings.get(), m_engine.get());
    tessaro::ui::addQmlImportPaths(*m_engine);
}

CompositionKit::~CompositionKit()
{
    m_engine.reset();
    m_core.reset();
    m_settings.reset();
}

bool CompositionKit::load()
{
    m_engine->load(QUrl(QString::fromLatin1(tessaro::ui::mainQmlUrl)));
    if (!window())
        return false;
    m_core->setQmlRoot();
    window()->show();
    return true;
}

QQuickWindow *CompositionKit::window() const
{
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
}

QObject *CompositionKit::find(const QString &objectName) const
{
    QQuickWindow *root = window();
    if (!root)
        return nullptr;
    if (QObject *found = root->findChild<QObject *>(objectName))
        return found;
    // Popups and drawers live under the window's overlay.
    return root->contentItem() ? root->contentItem()->findChild<QObject *>(objectName) : nullptr;
}

QQuickItem *CompositionKit::item(const QString &objectName) const
{
    return qobject_cast<QQuickItem *>(find(objectName));
}

QString CompositionKit::currentPage() const
{
    QObject *stack = find(QStringLiteral("tabBarStackView"));
    auto *current = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    return current ? current->objectName() : QString();
}

int CompositionKit::stackDepth() const
{
    QObject *stack = find(QStringLiteral("tabBarStackView"));
    return stack ? stack->property("depth").toInt() : -1;
}

} // namespace tessaro::uitest
