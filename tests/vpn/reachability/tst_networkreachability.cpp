// The internet-reachability flag: which backend reports count as access,
// that only changes are signalled, and that without a backend it stays true.

#include "vpn/controllers/networkreachabilitycontroller.h"

#include <QSignalSpy>
#include <QTest>

using Reachability = QNetworkInformation::Reachability;
using Reports = QList<Reachability>;

// Makes the list type known to the meta-type system, which the "reports" column and QFETCH go
// through.
Q_DECLARE_METATYPE(Reports)

class TestNetworkReachability : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void withoutBackendStaysTrue();
};

void TestNetworkReachability::rules_data()
{
    QTest::addColumn<Reports>("reports");
    QTest::addColumn<QList<bool>>("values"); // after each report
    QTest::addColumn<int>("emitted");

    // The flag starts as true, so Online changes nothing, Site turns it off and Unknown turns it
    // on again: two signals for three reports.
    QTest::newRow("online to site, site to unknown")
        << Reports{Reachability::Online, Reachability::Site, Reachability::Unknown} << QList<bool>{true, false, true}
        << 2;
    // Disconnected turns the flag off, and Local finds it off already, hence one signal.
    QTest::newRow("disconnected and local") << Reports{Reachability::Disconnected, Reachability::Local}
                                            << QList<bool>{false, false} << 1;
    QTest::newRow("repeats emit nothing")
        << Reports{Reachability::Site, Reachability::Site, Reachability::Online, Reachability::Online}
        << QList<bool>{false, false, true, true} << 2;
}

void TestNetworkReachability::rules()
{
    QFETCH(Reports, reports);
    QFETCH(QList<bool>, values);
    QFETCH(int, emitted);

    // With a backend name that does not exist, no report of the real network can mix with the
    // scripted ones and disturb the count.
    NetworkReachabilityController controller(QStringLiteral("no-such-backend"), nullptr);
    QSignalSpy spy(&controller, &NetworkReachabilityController::hasInternetAccessChanged);
    for (qsizetype i = 0; i < reports.size(); ++i) {
        controller.onReachabilityChanged(reports.at(i));
        QCOMPARE(controller.hasInternetAccess(), values.at(i));
        // The property is read by name as well, so that its value cannot drift from the getter's.
        QCOMPARE(controller.property("hasInternetAccess").toBool(), values.at(i));
    }
    QCOMPARE(spy.size(), emitted);
}

void TestNetworkReachability::withoutBackendStaysTrue()
{
    NetworkReachabilityController controller(QStringLiteral("no-such-backend"), nullptr);
    QVERIFY(!controller.hasBackend());
    QVERIFY(controller.hasInternetAccess());

    // With whatever backend this machine has (maybe none), the value is
    // defined from the start.
    NetworkReachabilityController platform;
    // With a backend the value depends on the network of the machine, so nothing is asserted about
    // it.
    if (!platform.hasBackend())
        QVERIFY(platform.hasInternetAccess());
}

QTEST_GUILESS_MAIN(TestNetworkReachability)
#include "tst_networkreachability.moc"
