// The account information model: its one row of roles, read from a fixture
// reply of the gateway and the stored server object.

#include "gateway/models/apiaccountinfomodel.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Both texts are compared character for character, markup and colour included, so a restyled label
// in the model has to be changed here too.
const QString kActive = QStringLiteral("<p><a style=\"color: #28c840;\">Active</a>");
const QString kInactive = QStringLiteral("<p><a style=\"color: #EB5757;\">Inactive</a>");

// The in-app key is left out instead of being written as false, so the ordinary rows also show
// that a missing key reads as "not an in-app purchase".
QJsonObject serverObject(const QString &serviceType, bool inApp = false)
{
    QJsonObject api{{"service_type", serviceType}};
    if (inApp)
        api.insert("is_in_app_purchase", true);
    return {{"config_version", 2}, {"api_config", api}};
}

// Only the two dates vary between entries. They are the pair that expiredWorker() compares; the
// remaining fields are the same in each entry it builds.
QJsonObject issued(const QString &lastDownloaded, const QString &workerLastUpdated)
{
    return {{"source_type", "gateway_account"},  {"installation_uuid", "uuid-1"},
            {"last_downloaded", lastDownloaded}, {"worker_last_updated", workerLastUpdated},
            {"os_version", "windows"},           {"server_country_code", "de"},
            {"server_country_name", "Germany"}};
}

// The reply of "%1v1/account_info" the tests start from.
QJsonObject accountInfo(const QString &endDate)
{
    // An empty endDate still writes the key, with an empty string as its value. The row "premium,
    // no end date" therefore tests an empty text, not a missing key.
    return {{"subscription_end_date", endDate},
            {"active_device_count", 2},
            {"max_device_count", 5},
            {"subscription_description", "Premium, 5 devices"},
            {"is_renewal_available", true},
            {"available_countries",
             QJsonArray{QJsonObject{{"server_country_code", "de"}, {"available_protocols", QJsonArray{"twg"}}}}},
            {"issued_configs", QJsonArray{issued("2026-01-02T10:00:00Z", "2026-01-02T10:00:00Z")}},
            {"support_info", QJsonObject{{"telegram", "tessaro_bot"},
                                         {"email", "support@example.org"},
                                         {"billing_email", "billing@example.org"},
                                         {"website_name", "example.org"},
                                         {"website", "https://example.org/"}}}};
}

// Counting from the current time keeps the expired and expiring rows true on whatever day the
// tests run. UTC gives the text a "Z", so it reads back as the same instant in any local time
// zone.
QString isoDaysFromNow(int days)
{
    return QDateTime::currentDateTimeUtc().addDays(days).toString(Qt::ISODate);
}

} // namespace

// Each test builds its own model, so the slots share no state and can run in any order. Qt Test
// feeds a slot from the slot of the same name with "_data" appended.
class TestApiAccountInfoModel : public QObject
{
    Q_OBJECT

private slots:
    void rolesOfAPaidService();
    void roleTable();
    void kinds_data();
    void kinds();
    void expiredWorker_data();
    void expiredWorker();
    void startValuesAndReset();
};

void TestApiAccountInfoModel::rolesOfAPaidService()
{
    ApiAccountInfoModel model;
    // Attached before the first update, so the tester also watches the reset that updateModel()
    // causes and reports a broken item model contract as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QString endDate = QStringLiteral("2031-03-04T12:00:00Z");
    model.updateModel(accountInfo(endDate), serverObject("tessaro-premium"));

    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data("subscriptionStatus").toString(), kActive);
    // The expected text takes the same way through local time as the model's. A literal day would
    // depend on the machine: noon UTC is already the next day at UTC+13.
    QCOMPARE(model.data("endDate").toString(),
             QDateTime::fromString(endDate, Qt::ISODate).toLocalTime().toString("d MMM yyyy"));
    QCOMPARE(model.data("connectedDevices").toString(), QStringLiteral("2 out of 5"));
    QCOMPARE(model.data("serviceDescription").toString(), QStringLiteral("Premium, 5 devices"));
    QCOMPARE(model.data("isComponentVisible").toBool(), true);
    QCOMPARE(model.data("isSubscriptionRenewalAvailable").toBool(), true);
    QCOMPARE(model.data("hasExpiredWorker").toBool(), false); // equal dates
    // This and the next expectation hold as long as the clock is well before the fixed end date
    // above.
    QCOMPARE(model.data("isSubscriptionExpired").toBool(), false);
    QCOMPARE(model.data("isSubscriptionExpiringSoon").toBool(), false);
    QCOMPARE(model.data("isInAppPurchase").toBool(), false);
    // An invalid QVariant converts to false and to an empty string, so an expectation of false or
    // empty would also hold for a misspelled role name. roleTable() pins the spelling.
    QVERIFY(!model.data("noSuchRole").isValid());

    // The fixture gives the same object for the same date, so it can be built again here to check
    // that the lists come through whole and in order.
    QCOMPARE(model.getAvailableCountries(), accountInfo(endDate).value("available_countries").toArray());
    QCOMPARE(model.getIssuedConfigsInfo(), accountInfo(endDate).value("issued_configs").toArray());
    QCOMPARE(model.getTelegramBotLink(), QStringLiteral("tessaro_bot"));
    QCOMPARE(model.getEmailLink(), QStringLiteral("support@example.org"));
    QCOMPARE(model.getBillingEmailLink(), QStringLiteral("billing@example.org"));
    QCOMPARE(model.getSiteLink(), QStringLiteral("example.org"));
    QCOMPARE(model.getFullSiteLink(), QStringLiteral("https://example.org/"));

    // Only row 0 of a valid index, only known roles.
    QVERIFY(!model.data(QModelIndex(), ApiAccountInfoModel::SubscriptionStatusRole).isValid());
    QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    QCOMPARE(model.data(model.index(0), ApiAccountInfoModel::ConnectedDevicesRole).toString(),
             QStringLiteral("2 out of 5"));
}

void TestApiAccountInfoModel::roleTable()
{
    const QHash<int, QByteArray> roles = ApiAccountInfoModel().roleNames();
    // Qt::UserRole is 256, so the roles start at 257. Numbers and names are pinned together: a
    // role inserted in the middle shifts the later ones and fails here, and so does an additional
    // one.
    const QHash<int, QByteArray> expected{
        {257, "subscriptionStatus"},         {258, "connectedDevices"},
        {259, "serviceDescription"},         {260, "endDate"},
        {261, "isComponentVisible"},         {262, "isSubscriptionRenewalAvailable"},
        {263, "hasExpiredWorker"},           {264, "isSubscriptionExpired"},
        {265, "isSubscriptionExpiringSoon"}, {266, "isInAppPurchase"},
    };
    QCOMPARE(roles, expected);
}

void TestApiAccountInfoModel::kinds_data()
{
    QTest::addColumn<QString>("serviceType");
    QTest::addColumn<bool>("inApp");
    QTest::addColumn<QString>("endDate");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("datesShown");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<bool>("expiringSoon");

    // One past date serves three rows, so their different results come from the service type and
    // the kind of purchase alone.
    const QString past = isoDaysFromNow(-3);
    QTest::newRow("free, old end date") << "tessaro-free" << false << past << kActive << false << false << false
                                        << false;
    QTest::newRow("premium, expired") << "tessaro-premium" << false << past << kInactive << true << true << true
                                      << false;
    // The status text and the expired flag part ways here: the same past date gives "Inactive",
    // but the flag stays false for an in-app purchase.
    QTest::newRow("in-app purchase, past end date")
        << "tessaro-premium" << true << past << kInactive << true << true << false << false;
    QTest::newRow("external, expiring in 10 days")
        << "external-premium" << false << isoDaysFromNow(10) << kActive << true << true << false << true;
    QTest::newRow("in-app, expiring in 10 days")
        << "external-premium" << true << isoDaysFromNow(10) << kActive << true << true << false << false;
    QTest::newRow("premium, no end date")
        << "tessaro-premium" << false << QString() << kActive << true << true << false << false;
}

void TestApiAccountInfoModel::kinds()
{
    QFETCH(QString, serviceType);
    QFETCH(bool, inApp);
    QFETCH(QString, endDate);
    QFETCH(QString, status);
    QFETCH(bool, datesShown);
    QFETCH(bool, visible);
    QFETCH(bool, expired);
    QFETCH(bool, expiringSoon);

    ApiAccountInfoModel model;
    model.updateModel(accountInfo(endDate), serverObject(serviceType, inApp));
    QCOMPARE(model.data("subscriptionStatus").toString(), status);
    QCOMPARE(!model.data("connectedDevices").toString().isEmpty(), datesShown);
    if (!datesShown)
        QCOMPARE(model.data("endDate").toString(), QString());
    // The date is empty for two separate reasons: the service hides it, or there is none.
    // "premium, no end date" shows the device count and still expects an empty date.
    QCOMPARE(model.data("endDate").toString().isEmpty(), !datesShown || endDate.isEmpty());
    QCOMPARE(model.data("isComponentVisible").toBool(), visible);
    QCOMPARE(model.data("isSubscriptionExpired").toBool(), expired);
    QCOMPARE(model.data("isSubscriptionExpiringSoon").toBool(), expiringSoon);
    QCOMPARE(model.data("isInAppPurchase").toBool(), inApp);
}

void TestApiAccountInfoModel::expiredWorker_data()
{
    QTest::addColumn<QJsonArray>("issuedConfigs");
    QTest::addColumn<bool>("hasExpiredWorker");

    QTest::newRow("none") << QJsonArray() << false;
    QTest::newRow("downloaded after the update")
        << QJsonArray{issued("2026-01-03T00:00:00Z", "2026-01-02T00:00:00Z")} << false;
    QTest::newRow("equal") << QJsonArray{issued("2026-01-02T00:00:00Z", "2026-01-02T00:00:00Z")} << false;
    // One outdated entry is enough. The first was downloaded a day after its update, the second
    // one second before it, and the result is true.
    QTest::newRow("one downloaded before the update")
        << QJsonArray{issued("2026-01-03T00:00:00Z", "2026-01-02T00:00:00Z"),
                      issued("2026-01-01T23:59:59Z", "2026-01-02T00:00:00Z")}
        << true;
    // 01:00 at +01:00 is 00:00 UTC, so this counts as equal dates, which are not expired.
    QTest::newRow("other time zone, same instant")
        << QJsonArray{issued("2026-01-02T01:00:00+01:00", "2026-01-02T00:00:00Z")} << false;
}

void TestApiAccountInfoModel::expiredWorker()
{
    QFETCH(QJsonArray, issuedConfigs);
    QFETCH(bool, hasExpiredWorker);
    QJsonObject info = accountInfo(isoDaysFromNow(100));
    // insert() replaces the list that the fixture already holds under this key.
    info.insert("issued_configs", issuedConfigs);
    ApiAccountInfoModel model;
    model.updateModel(info, serverObject("tessaro-premium"));
    QCOMPARE(model.data("hasExpiredWorker").toBool(), hasExpiredWorker);
}

void TestApiAccountInfoModel::startValuesAndReset()
{
    ApiAccountInfoModel model;
    // The single row exists before the first update, so a view can bind to it at once and reads
    // empty or false values.
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data("serviceDescription").toString(), QString());
    QCOMPARE(model.data("isComponentVisible").toBool(), false);
    QCOMPARE(model.data("isSubscriptionExpired").toBool(), false);
    QVERIFY(model.getAvailableCountries().isEmpty());
    QCOMPARE(model.getTelegramBotLink(), QString());

    // Views read the roles again on modelReset, so two updates must give two resets, the second
    // one also for an empty reply.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.updateModel(accountInfo(isoDaysFromNow(100)), serverObject("tessaro-premium"));
    // Every field is read anew: missing keys give empty values.
    model.updateModel(QJsonObject(), serverObject("tessaro-premium"));
    QCOMPARE(reset.size(), 2);
    // The server object still names the premium service, so the text is shown, with both missing
    // counts read as 0.
    QCOMPARE(model.data("connectedDevices").toString(), QStringLiteral("0 out of 0"));
    QCOMPARE(model.data("isSubscriptionRenewalAvailable").toBool(), false);
    QVERIFY(model.getIssuedConfigsInfo().isEmpty());
    QCOMPARE(model.getEmailLink(), QString());
}

QTEST_MAIN(TestApiAccountInfoModel)
#include "tst_apiaccountinfomodel.moc"
