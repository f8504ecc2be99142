// SystemTrayNotificationHandler as the application makes it
// (NotificationHandler::create), run offscreen, where the desktop has no
// tray host: the icon, menu and notifications are checked on the handler's
// own objects.

#include "core/logging/logger.h"
#include "ui/tray/notificationhandler.h"
#include "ui/tray/systemtraynotificationhandler.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

using States = QList<Vpn::ConnectionState>;

namespace {

// Title and message joined by '|', the form in which Tray records each notificationShown, so one
// string comparison covers both parts.
const QString kEstablished = QStringLiteral("Halvorine|Protected connection established");
const QString kEnded = QStringLiteral("Halvorine|Protected connection ended");

// "icon|Connect enabled|Disconnect enabled".
QString trayState(SystemTrayNotificationHandler *tray)
{
    // actions() counts separators too: Show is 0, the first separator 1, Connect 2 and Disconnect
    // 3. An entry added ahead of them shifts the two indexes used below; menuEntriesInOrder pins
    // the order.
    const QList<QAction *> actions = tray->contextMenu()->actions();
    // arg() takes the booleans as integers, so an idle tray reads "default.png|1|0": default icon,
    // Connect enabled, Disconnect disabled.
    return QStringLiteral("%1|%2|%3").arg(tray->iconFileName()).arg(actions.at(2)->isEnabled()).arg(
        actions.at(3)->isEnabled());
}

// Marks every text of the two tray contexts, so a refresh shows.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        const QByteArray name(context);
        // Texts of other contexts, such as Qt's own, stay unmarked.
        if (name == "SystemTrayNotificationHandler" || name == "NotificationHandler")
            return QStringLiteral("[%1]").arg(QString::fromUtf8(sourceText));
        // A null string tells Qt that this translator has no entry, so the lookup goes on and ends
        // with the source text. An empty but non-null string would blank the text.
        return {};
    }
    // The base class reports empty as long as no .qm file is loaded, and installTranslator()
    // returns false for an empty translator. The QVERIFY around the install in translationsRefresh
    // depends on this override.
    bool isEmpty() const override { return false; }
};

// A fresh handler together with a record of what it announced. The recording lambda holds this, so
// a Tray must stay where it was built; the tests keep it as a local variable.
struct Tray
{
    Tray()
    {
        handler.reset(NotificationHandler::create(nullptr));
        // Gives null if create() made another kind of handler. The first test checks this; the
        // others use the pointer directly.
        tray = qobject_cast<SystemTrayNotificationHandler *>(handler.get());
        // The handler is also the context object, so the connection ends when the handler is
        // destroyed.
        QObject::connect(handler.get(), &NotificationHandler::notificationShown, handler.get(),
                         [this](const QString &title, const QString &message) { shown << title + '|' + message; });
    }
    std::unique_ptr<NotificationHandler> handler;
    // The same object as handler, seen through its concrete type; not owned here.
    SystemTrayNotificationHandler *tray = nullptr;
    // One "title|message" entry for each notification, in the order they came.
    QStringList shown;
};

} // namespace

class TestTrayIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Logger::init(false)); }
    // QTest runs this before each test function and each data row, so a search of the log can't
    // match a line left by an earlier one.
    void init() { Logger::clearLogs(false); }

    void startsDisconnectedWithoutATrayHost();
    void menuEntriesInOrder();
    void iconsDecode_data();
    void iconsDecode();
    void stateSequences_data();
    void stateSequences();
    void clicksAndMenuActions_data();
    void clicksAndMenuActions();
    void websiteOpensOnlyWebAddresses();
    void translationsRefresh();
};

// Checks a new handler before any state is set, then shows that notificationShown is still emitted
// when there is no tray to display the message.
void TestTrayIcon::startsDisconnectedWithoutATrayHost()
{
    Tray tray;
    QVERIFY(tray.tray);
    QVERIFY(!tray.handler->isTrayAvailable());
    QVERIFY(Logger::getLogFile().contains(QStringLiteral("No system tray on this desktop")));
    QCOMPARE(trayState(tray.tray), QStringLiteral("default.png|1|0"));
    QVERIFY(!tray.tray->trayIcon()->icon().isNull());
    // The menu that trayState reads must be the one attached to the icon, or the other tests would
    // inspect a menu the user can't open.
    QCOMPARE(tray.tray->trayIcon()->contextMenu(), tray.tray->contextMenu());
    // A notification without a tray host goes nowhere, quietly.
    tray.handler->setConnectionState(Vpn::Connected);
    // The "ended" text needs the Connected state before it: the "error then disconnected" row of
    // stateSequences reaches Disconnected without a connection and expects no notification.
    tray.handler->setConnectionState(Vpn::Disconnected);
    QCOMPARE(tray.shown, (QStringList{kEstablished, kEnded}));
}

void TestTrayIcon::menuEntriesInOrder()
{
    Tray tray;
    QStringList entries;
    QList<bool> hasIcon;
    const QList<QAction *> actions = tray.tray->contextMenu()->actions();
    for (const QAction *action : actions) {
        // A separator has no text worth comparing, so it is written as "-" and keeps its place.
        // Other tests address the entries by these positions: 0, 2, 3 and 5.
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        hasIcon << !action->icon().isNull();
    }
    QCOMPARE(entries, (QStringList{QStringLiteral("Show Quenvar"), QStringLiteral("-"), QStringLiteral("Connect"),
                                   QStringLiteral("Disconnect"), QStringLiteral("-"), QStringLiteral("Visit Website"),
                                   QStringLiteral("Quit Quenvar")}));
    // Parallel to entries: Show, Visit Website and Quit carry icons, while Connect, Disconnect and
    // both separators have none.
    QCOMPARE(hasIcon, (QList<bool>{true, false, false, false, false, true, true}));
}

void TestTrayIcon::iconsDecode_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"active.png", "default.png", "error.png", "application.png", "link.png", "cancel.png"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestTrayIcon::iconsDecode()
{
    QFETCH(QString, name);
    // Loads the picture itself, since a QIcon made from a file name can be non-null even when the
    // file is missing or unreadable. QImage is null in both cases.
    const QImage image(QStringLiteral(":/images/tray/") + name);
    QVERIFY2(!image.isNull(), qPrintable(name));
}

void TestTrayIcon::stateSequences_data()
{
    QTest::addColumn<States>("states");
    QTest::addColumn<QStringList>("trayStates"); // after each state
    QTest::addColumn<QStringList>("notifications");

    const QString idle = QStringLiteral("default.png|1|0");
    // Busy shares the default icon with idle; the two differ in which menu entry is enabled.
    const QString busy = QStringLiteral("default.png|0|1");
    const QString active = QStringLiteral("active.png|0|1");
    const QString failed = QStringLiteral("error.png|1|0");

    // Five states give five tray strings but two notifications: the steps on the way announce
    // nothing of their own.
    QTest::newRow("connect and disconnect")
        << States{Vpn::Preparing, Vpn::Connecting, Vpn::Connected, Vpn::Disconnecting, Vpn::Disconnected}
        << QStringList{busy, busy, active, busy, idle} << QStringList{kEstablished, kEnded};
    // No connection was established, so neither the error nor the Disconnected after it is
    // announced.
    QTest::newRow("error then disconnected")
        << States{Vpn::Preparing, Vpn::Connecting, Vpn::Error, Vpn::Disconnected}
        << QStringList{busy, busy, failed, idle} << QStringList();
    // Reconnecting does not count as an end: the second Connected is announced again, with no
    // "ended" text between the two.
    QTest::newRow("reconnecting then connected")
        << States{Vpn::Connecting, Vpn::Connected, Vpn::Reconnecting, Vpn::Connected}
        << QStringList{busy, active, busy, active} << QStringList{kEstablished, kEstablished};
    // Error and Disconnected together give a single "ended" text when a connection was up.
    QTest::newRow("error while connected")
        << States{Vpn::Connected, Vpn::Error, Vpn::Disconnected} << QStringList{active, failed, idle}
        << QStringList{kEstablished, kEnded};
    // An unknown state is shown as busy, so Disconnect stays available and Connect does not.
    QTest::newRow("unknown") << States{Vpn::Unknown} << QStringList{busy} << QStringList();
    // Repeating Disconnected leaves the tray as it is and adds no second "ended" text.
    QTest::newRow("disconnected twice") << States{Vpn::Connected, Vpn::Disconnected, Vpn::Disconnected}
                                        << QStringList{active, idle, idle} << QStringList{kEstablished, kEnded};
}

void TestTrayIcon::stateSequences()
{
    QFETCH(States, states);
    QFETCH(QStringList, trayStates);
    QFETCH(QStringList, notifications);

    // Built anew for each row, because the expected notifications depend on the states the handler
    // has already been through.
    Tray tray;
    QStringList seen;
    for (Vpn::ConnectionState state : states) {
        tray.handler->setConnectionState(state);
        seen << trayState(tray.tray);
    }
    QCOMPARE(seen, trayStates);
    // The notifications are fixed texts: no server, address or config.
    QCOMPARE(tray.shown, notifications);
}

void TestTrayIcon::clicksAndMenuActions_data()
{
    // Either the name of an activation reason or "action N", with N an index into the menu's
    // actions; an empty signal column means that nothing may be emitted.
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("signal");

    QTest::newRow("click") << "Trigger" << "raiseRequested";
    QTest::newRow("double click") << "DoubleClick" << "raiseRequested";
    QTest::newRow("middle click") << "MiddleClick" << "";
    QTest::newRow("context menu") << "Context" << "";
    QTest::newRow("menu: show") << "action 0" << "raiseRequested";
    QTest::newRow("menu: connect") << "action 2" << "connectRequested";
    QTest::newRow("menu: disconnect") << "action 3" << "disconnectRequested";
}

void TestTrayIcon::clicksAndMenuActions()
{
    QFETCH(QString, what);
    QFETCH(QString, signal);

    Tray tray;
    QStringList seen;
    // All three signals are recorded in one list, so a wrong or additional signal fails the row as
    // well as a missing one.
    connect(tray.handler.get(), &NotificationHandler::raiseRequested, this, [&] { seen << "raiseRequested"; });
    connect(tray.handler.get(), &NotificationHandler::connectRequested, this, [&] { seen << "connectRequested"; });
    connect(tray.handler.get(), &NotificationHandler::disconnectRequested, this,
            [&] { seen << "disconnectRequested"; });

    // Disconnect is offered only while a connection runs.
    if (signal == QLatin1String("disconnectRequested"))
        tray.handler->setConnectionState(Vpn::Connected);
    if (what.startsWith(QLatin1String("action "))) {
        // "action " has seven characters, so mid(7) of "action 3" is "3". trigger() does nothing
        // on a disabled action, which is why the disconnect row sets Connected first.
        tray.tray->contextMenu()->actions().at(what.mid(7).toInt())->trigger();
    } else {
        const QMap<QString, QSystemTrayIcon::ActivationReason> reasons{
            {QStringLiteral("Trigger"), QSystemTrayIcon::Trigger},
            {QStringLiteral("DoubleClick"), QSystemTrayIcon::DoubleClick},
            {QStringLiteral("MiddleClick"), QSystemTrayIcon::MiddleClick},
            {QStringLiteral("Context"), QSystemTrayIcon::Context}};
        // value() would return a default reason for a misspelt name, and a row expecting no signal
        // could then pass by accident.
        QVERIFY(reasons.contains(what));
        // Without a tray host no real click can arrive, so the icon's own signal is emitted in its
        // place.
        emit tray.tray->trayIcon()->activated(reasons.value(what));
    }
    QCOMPARE(seen, signal.isEmpty() ? QStringList() : QStringList{signal});
}

void TestTrayIcon::websiteOpensOnlyWebAddresses()
{
    Tray tray;
    QVERIFY(tray.tray->websiteUrl().startsWith(QLatin1String("https://")));
    const QString local = QStringLiteral("file:///etc/hostname");
    // The address is stored and logged as given; its scheme is judged when the menu entry is
    // triggered.
    tray.tray->updateWebsiteUrl(local);
    QCOMPARE(tray.tray->websiteUrl(), local);
    QVERIFY(Logger::getLogFile().contains(QStringLiteral("Updated website URL: ") + local));
    // A web-site address from outside that is no web address opens nothing.
    tray.tray->contextMenu()->actions().at(5)->trigger();
    // The refusal is observed through the log line.
    QVERIFY(Logger::getLogFile().contains(QStringLiteral("refused to open a URL of scheme file")));
}

void TestTrayIcon::translationsRefresh()
{
    Tray tray;
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The handler was built before the translator was installed, so its menu has to fetch the
    // texts again here.
    tray.handler->onTranslationsUpdated();
    QStringList entries;
    const QList<QAction *> actions = tray.tray->contextMenu()->actions();
    for (const QAction *action : actions) {
        if (!action->isSeparator())
            entries << action->text();
    }
    // The brackets enclose just the translated part: the application name is added outside it, as
    // in "[Show] Quenvar".
    QCOMPARE(entries, (QStringList{QStringLiteral("[Show] Quenvar"), QStringLiteral("[Connect]"),
                                   QStringLiteral("[Disconnect]"), QStringLiteral("[Visit Website]"),
                                   QStringLiteral("[Quit] Quenvar")}));
    tray.handler->setConnectionState(Vpn::Connected);
    // Title and message are looked up separately, hence two pairs of brackets.
    QCOMPARE(tray.shown, QStringList{QStringLiteral("[Halvorine]|[Protected connection established]")});
    QCoreApplication::removeTranslator(&translator);
}

// Creates the QApplication that the menu and the tray icon need.
QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
