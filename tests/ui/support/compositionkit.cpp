/*
 * Builds a real CoreController and QML engine for UI tests over a settings store of their own,
 * loads the main window and lets a test look into it. prepareCompositionApplication comes first,
 * then a kit is constructed, then load() creates the window that the lookups search. Fixture
 * servers go through the core's repository, so storing them needs no window. Queries by object
 * name run through find(), which starts from window(). Without a window the lookups answer with
 * null, an empty string or -1 instead of failing.
 */
#include "tests/ui/support/compositionkit.h"

#include "tests/ui/support/qmlframekit.h"

#include "core/catalogue/containerprops.h"
#include "core/configs/apiutils.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "ui/controllers/focuscontroller.h"
#include "ui/controllers/inputgate.h"
#include "ui/corecontroller.h"
#include "ui/qml/uiresources.h"
#include "vpn/controllers/connectioncontroller.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace tessaro::uitest {

// Call this once, before the first kit loads: Qt accepts a graphics API only until the first
// QQuickWindow is constructed, and QML types have to be registered before a document that uses
// them is loaded.
void prepareCompositionApplication(TessaroApplication &app)
{
    // A desktop that opens folders and links (the opener opens nothing): a
    // test machine has none, and the window says so when it cannot.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArrayLiteral(TESSARO_SOURCE_DIR "/tests/support/desktop_standin") +
                        (path.isEmpty() ? QByteArray() : QByteArrayLiteral(":") + path));
    // The software renderer draws the same pictures on every machine.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    app.registerTypes();
    app.loadFonts();
}

CompositionKit::CompositionKit() : CompositionKit(nullptr) {}

CompositionKit::CompositionKit(std::shared_ptr<VpnConnection> connection)
    // No gateway is reached from these tests: a port that refuses.
    : CompositionKit(std::move(connection), QStringLiteral("http://127.0.0.1:9/"))
{
}

// The other two constructors end here, so the set-up happens once and in one order: keyring,
// settings, engine, core.
CompositionKit::CompositionKit(std::shared_ptr<VpnConnection> connection, const QString &gatewayEndpoint)
    : m_keyring(std::make_shared<tessaro::test::MemoryCredentialStore>())
{
    // Shared by the kits of one process, so the first uses "composition1" and the next
    // "composition2", and two kits alive together do not write to the same settings.
    static int counter = 0;
    m_settings = std::make_unique<SecureQSettings>(QStringLiteral("QuenvarTest"),
                                                   QStringLiteral("composition%1").arg(++counter), nullptr, true,
                                                   m_keyring);
    // The counter starts again in each process, so a later run meets the same names. Clearing
    // drops whatever an earlier run left behind.
    m_settings->clearSettings();
    // Written through a short-lived repository before the core exists, so that the core finds the
    // endpoint already in the settings when it is constructed.
    SecureAppSettingsRepository(m_settings.get()).setGatewayEndpoint(gatewayEndpoint);
    // No connect press of its own a second after start, whatever servers a
    // test stores.
    SecureAppSettingsRepository(m_settings.get()).setAutoConnect(false);
    // The engine is created ahead of the core, whose constructor takes a raw pointer to it.
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_core = std::make_unique<CoreController>(std::move(connection), m_settings.get(), m_engine.get());
    tessaro::ui::addQmlImportPaths(*m_engine);
}

CompositionKit::~CompositionKit()
{
    // The order matters: the QML objects go while the core they may be bound to still exists, and
    // the settings go last because the core was given a raw pointer to them.
    m_engine.reset();
    m_core.reset();
    m_settings.reset();
}

bool CompositionKit::load()
{
    // A failed load is not reported here; it shows as a missing root object, which makes window()
    // null. A first root object that is not a window counts as a failure too.
    m_engine->load(QUrl(QString::fromLatin1(tessaro::ui::mainQmlUrl)));
    if (!window())
        return false;
    // Needs the root object, hence after the check. When load() returns false, this step has not
    // run.
    m_core->setQmlRoot();
    window()->show();
    return true;
}

void CompositionKit::setConnectionState(Vpn::ConnectionState state)
{
    // Sends only the signal, so listeners hear of the new state although this line asks nothing of
    // the connection itself.
    emit m_core->connectionController()->connectionStateChanged(state);
}

namespace {

using tessaro::ContainerProps;
using tessaro::DockerContainer;

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// One element of "containers": the container's name and its protocol
// section.
QJsonObject containerEntry(DockerContainer container, const QJsonObject &section)
{
    return {{QStringLiteral("container"), ContainerProps::containerToString(container)},
            {ContainerProps::containerTypeToString(container), section}};
}

// The port appears twice in different types: "51820" stays text in the section and becomes the
// number 51820 in the client part. Text that is not a number would become 0 there.
QJsonObject wireGuardSection(const QString &port)
{
    const QJsonObject client{{QStringLiteral("config"), QStringLiteral("[Interface]\nAddress = 10.8.1.2/32\n")},
                             {QStringLiteral("hostName"), QStringLiteral("203.0.113.5")},
                             {QStringLiteral("port"), port.toInt()}};
    return {{QStringLiteral("port"), port},
            {QStringLiteral("transport_proto"), QStringLiteral("udp")},
            {QStringLiteral("subnet_address"), QStringLiteral("10.8.1.0")},
            {QStringLiteral("last_config"), compact(client)}};
}

// Each entry with a port has a different one, so a test can tell from the number which container
// it sees. Ipsec and Dns carry an empty section, but its key is still written.
QJsonArray everyInstallableContainer()
{
    return {containerEntry(DockerContainer::WireGuard, wireGuardSection(QStringLiteral("51820"))),
            containerEntry(DockerContainer::Twg, wireGuardSection(QStringLiteral("41820"))),
            containerEntry(DockerContainer::OpenVpn,
                           {{QStringLiteral("port"), QStringLiteral("1194")},
                            {QStringLiteral("transport_proto"), QStringLiteral("udp")}}),
            containerEntry(DockerContainer::Xray, {{QStringLiteral("port"), QStringLiteral("443")}}),
            containerEntry(DockerContainer::Ipsec, {}),
            containerEntry(DockerContainer::TorWebSite, {{QStringLiteral("site"), QStringLiteral("example.onion")}}),
            containerEntry(DockerContainer::Dns, {}),
            containerEntry(DockerContainer::Sftp,
                           {{QStringLiteral("port"), QStringLiteral("2222")},
                            {QStringLiteral("userName"), QStringLiteral("sftpuser")},
                            {QStringLiteral("password"), QStringLiteral("sftp-pass")}}),
            containerEntry(DockerContainer::Socks5Proxy,
                           {{QStringLiteral("port"), QStringLiteral("1080")},
                            {QStringLiteral("userName"), QStringLiteral("proxyuser")},
                            {QStringLiteral("password"), QStringLiteral("proxy-pass")}}),
            containerEntry(DockerContainer::MtProxy, {{QStringLiteral("port"), QStringLiteral("8443")}}),
            containerEntry(DockerContainer::Telemt, {{QStringLiteral("port"), QStringLiteral("9443")}})};
}

// The two gateway servers differ only in service type and name. The current country "de" is also
// in the list of available ones, with "nl" as a second choice, while the user's country "at" is
// not in it.
QJsonObject gatewayServer(const QString &serviceType, const QString &name)
{
    const QJsonObject api{{QStringLiteral("service_type"), serviceType},
                          {QStringLiteral("server_country_code"), QStringLiteral("de")},
                          {QStringLiteral("server_country_name"), QStringLiteral("Germany")},
                          {QStringLiteral("user_country_code"), QStringLiteral("at")},
                          {QStringLiteral("available_countries"),
                           QJsonArray{QJsonObject{{QStringLiteral("server_country_code"), QStringLiteral("de")},
                                                  {QStringLiteral("server_country_name"), QStringLiteral("Germany")}},
                                      QJsonObject{{QStringLiteral("server_country_code"), QStringLiteral("nl")},
                                                  {QStringLiteral("server_country_name"),
                                                   QStringLiteral("Netherlands")}}}}};
    return {{QStringLiteral("config_version"), 2},
            {QStringLiteral("name"), name},
            {QStringLiteral("hostName"), QStringLiteral("198.51.100.7")},
            {QStringLiteral("defaultContainer"), ContainerProps::containerToString(DockerContainer::Twg)},
            {QStringLiteral("containers"),
             QJsonArray{containerEntry(DockerContainer::Twg, wireGuardSection(QStringLiteral("51820")))}},
            {QStringLiteral("api_config"), api},
            {QStringLiteral("auth_data"), QJsonObject{{QStringLiteral("api_key"), QStringLiteral("fixture-api-key")}}}};
}

} // namespace

// Nothing here looks for servers stored earlier, so call it once per kit. The returned ids are
// those the repository gave out.
CompositionKit::FixtureServers CompositionKit::storeFixtureServers()
{
    SecureServersRepository *repository = m_core->serversRepository();
    // The config type is worked out from the same object that is stored, so changing a fixture's
    // fields can change its type as well.
    const auto add = [repository](const QJsonObject &server) {
        return repository->addServer(QString(), server, ApiUtils::getConfigType(server));
    };

    FixtureServers ids;
    ids.own = add({{QStringLiteral("name"), QStringLiteral("Own server")},
                   {QStringLiteral("hostName"), QStringLiteral("203.0.113.5")},
                   {QStringLiteral("userName"), QStringLiteral("root")},
                   {QStringLiteral("password"), QStringLiteral("fixture-pass")},
                   {QStringLiteral("port"), 22},
                   {QStringLiteral("containers"), everyInstallableContainer()},
                   {QStringLiteral("defaultContainer"), ContainerProps::containerToString(DockerContainer::WireGuard)}});
    // Unlike the first server, this one has no user name, password or port of its own, only
    // containers.
    ids.readOnly = add({{QStringLiteral("name"), QStringLiteral("Shared server")},
                        {QStringLiteral("hostName"), QStringLiteral("192.0.2.44")},
                        {QStringLiteral("containers"),
                         QJsonArray{containerEntry(DockerContainer::WireGuard, wireGuardSection(QStringLiteral("51820"))),
                                    containerEntry(DockerContainer::Xray, {{QStringLiteral("port"), QStringLiteral("443")}})}},
                        {QStringLiteral("defaultContainer"), ContainerProps::containerToString(DockerContainer::WireGuard)}});
    ids.gateway = add(gatewayServer(QStringLiteral("tessaro-premium"), QStringLiteral("Gateway premium")));
    ids.free = add(gatewayServer(QStringLiteral("tessaro-free"), QStringLiteral("Gateway free")));
    // Takes an id, so it has to follow the add() that produced it.
    repository->setDefaultServer(ids.own);
    return ids;
}

QQuickWindow *CompositionKit::window() const
{
    // value(0) yields null for an empty list where indexing would be out of range, so this may be
    // called before load().
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
}

// Widens the search in three steps and returns the first match, so a name used twice gives
// whichever is reached first. The window's own name is not compared.
QObject *CompositionKit::find(const QString &objectName) const
{
    QQuickWindow *root = window();
    if (!root)
        return nullptr;
    // findChild follows QObject ownership, not the visual tree, so it also finds objects that are
    // not items.
    if (QObject *found = root->findChild<QObject *>(objectName))
        return found;
    // Popups and drawers live under the window's overlay.
    QQuickItem *content = root->contentItem();
    if (!content)
        return nullptr;
    if (QObject *found = content->findChild<QObject *>(objectName))
        return found;
    // Delegates made by a Repeater or a list view hang in the visual tree
    // only; the scene's root holds the overlay too.
    return findVisual(content->parentItem() ? content->parentItem() : content, objectName);
}

// Null has two meanings: nothing has that name, or the first object found is not an item, as with
// a Popup.
QQuickItem *CompositionKit::item(const QString &objectName) const
{
    return qobject_cast<QQuickItem *>(find(objectName));
}

QString CompositionKit::currentPage() const
{
    QObject *stack = find(QStringLiteral("tabBarStackView"));
    // Read as a property by name, so the stack's C++ class need not be known here. A missing
    // property ends as null.
    auto *current = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    return current ? current->objectName() : QString();
}

// Depth first: an item is compared before its children, and one child's whole subtree before the
// next child. The starting item counts too, unlike with findChild.
QQuickItem *CompositionKit::findVisual(QQuickItem *item, const QString &objectName)
{
    if (!item)
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findVisual(child, objectName))
            return found;
    }
    return nullptr;
}

// Expects the bare name: "PageHome" gives "qrc:/ui/qml/Pages2/PageHome.qml".
QString CompositionKit::pagePath(const QString &page)
{
    return QStringLiteral("qrc:/ui/qml/Pages2/%1.qml").arg(page);
}

// Give the name without an extension. An empty result means there was no window or the picture
// could not be written.
QString CompositionKit::saveScreenshot(const QString &name) const
{
    QQuickWindow *w = window();
    if (!w)
        return {};
    const QString folder = screenshotFolder();
    // Succeeds when the folder already exists. If it cannot be made, save() fails below and the
    // caller gets the empty string.
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return w->grabWindow().save(path) ? path : QString();
}

bool CompositionKit::takesInput() const
{
    const FocusController *focus = m_core ? m_core->focusController() : nullptr;
    // With no focus controller there is nothing to wait for, so the answer is true.
    return !focus || focus->isInputSettled();
}

QQuickItem *CompositionKit::itemTakingPress(const QPointF &scenePoint) const
{
    const FocusController *focus = m_core ? m_core->focusController() : nullptr;
    return focus ? focus->inputGate()->itemTakingPress(scenePoint) : nullptr;
}

int CompositionKit::stackDepth() const
{
    QObject *stack = find(QStringLiteral("tabBarStackView"));
    // -1 stands for no stack found, which keeps it apart from 0, a stack without pages.
    return stack ? stack->property("depth").toInt() : -1;
}

} // namespace tessaro::uitest
