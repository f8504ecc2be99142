/*
 * Feeds small JSON arrays to four gateway list models and compares the rows they expose with
 * tables written out by hand. Each test builds its own model, pins its role ids and names first,
 * then loads data and reads it back through the roles, so no state passes between tests. The
 * fixtures mix complete entries with sparse, mistyped or unmatched ones, which makes the expected
 * tables the record of what is dropped, kept blank or defaulted.
 */
#include "gateway/models/apibenefitsmodel.h"
#include "gateway/models/apicountrymodel.h"
#include "gateway/models/apidevicesmodel.h"
#include "gateway/models/apisubscriptionplansmodel.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Malformed JSON yields a null document and therefore an empty array, so a typo in a fixture shows
// up as missing rows rather than as a parse error.
QJsonArray fixture(const char *json)
{
    return QJsonDocument::fromJson(json).array();
}

// The value of the role called name in row.
QVariant roleValue(const QAbstractItemModel &model, int row, const char *name)
{
    // Reverse lookup from name to id; a name the model does not have becomes role -1, which
    // matches no role id.
    return model.data(model.index(row, 0), model.roleNames().key(name, -1));
}

// Every row of the model as "role=value" texts, for whole-table comparisons.
QList<QStringList> table(const QAbstractItemModel &model, const QList<const char *> &roles)
{
    QList<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList values;
        // toString() turns booleans into "true" or "false" and an invalid variant into "", so
        // these tables cannot tell a missing value from an empty string.
        for (const char *role : roles)
            values.append(roleValue(model, row, role).toString());
        rows.append(values);
    }
    return rows;
}

// Role ids and names from Qt::UserRole + 1 in this order.
void checkRoleNames(const QAbstractItemModel &model, const QList<QByteArray> &names)
{
    // Equal sizes plus a match at each expected id rule out extra roles. A failing QCOMPARE
    // returns from this helper only; the calling test carries on.
    const QHash<int, QByteArray> roles = model.roleNames();
    QCOMPARE(roles.size(), names.size());
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(roles.value(Qt::UserRole + 1 + i), names.at(i));
}

void checkInvalid(const QAbstractItemModel &model)
{
    QVERIFY(!model.data(QModelIndex(), Qt::UserRole + 1).isValid());
    // The first row out of range: with four rows this asks for row 4.
    QVERIFY(!model.data(model.index(model.rowCount(), 0), Qt::UserRole + 1).isValid());
    // The role checks need a real row, which an empty model cannot give.
    if (model.rowCount() > 0) {
        QVERIFY(!model.data(model.index(0, 0), Qt::DisplayRole).isValid());
        QVERIFY(!model.data(model.index(0, 0), Qt::UserRole + 100).isValid());
    }
}

} // namespace

// Qt Test runs the private slots in declaration order; a slot ending in _data is not a test itself
// but supplies the rows for the slot of the same name.
class TestGatewayModels : public QObject
{
    Q_OBJECT

private slots:
    void benefits();
    void resolveIconSource_data();
    void resolveIconSource();
    void subscriptionPlans();
    void countries();
    void devices();
};

void TestGatewayModels::benefits()
{
    ApiBenefitsModel model;
    // The tester follows the model's change signals and reports inconsistencies as test failures,
    // so it has to be attached before the first updateModel().
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    checkRoleNames(model, {"icon", "title", "body", "link"});

    model.updateModel(fixture(R"([
        {"title": "Fast", "body": "Quick servers", "icon": "gauge"},
        {"title": "", "body": "", "icon": "tag"},
        {"body": "Only a body"},
        {"title": "Help", "body": "  https://help.example/  ", "link": true, "icon": "qrc:/own/help.svg"},
        "not an object",
        {"title": "Price", "icon": "Tag"}
    ])"));
    // Six entries give four rows: the string and the entry whose title and body are both empty are
    // dropped, while one of the two is enough to stay. A missing icon and the capitalised "Tag"
    // both end at info.svg, and the link's body loses its surrounding spaces.
    QCOMPARE(table(model, {"icon", "title", "body", "link"}),
             (QList<QStringList>{
                 {"qrc:/images/controls/gauge.svg", "Fast", "Quick servers", "false"},
                 {"qrc:/images/controls/info.svg", "", "Only a body", "false"},
                 {"qrc:/own/help.svg", "Help", "https://help.example/", "true"},
                 {"qrc:/images/controls/info.svg", "Price", "", "false"},
             }));
    checkInvalid(model);
    // The list is flat, so a row has no children.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);

    model.updateModel({});
    QCOMPARE(model.rowCount(), 0);
}

void TestGatewayModels::resolveIconSource_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("source");
    // Each name serves as row label, input and file name at once.
    for (const char *name :
         {"globe-2", "smartphone", "gauge", "infinity", "tag", "history", "info", "app", "download", "help-circle"}) {
        QTest::newRow(name) << QString::fromLatin1(name)
                            << QStringLiteral("qrc:/images/controls/%1.svg").arg(QLatin1String(name));
    }
    QTest::newRow("qrc kept") << QStringLiteral("qrc:/x/y.png") << QStringLiteral("qrc:/x/y.png");
    // The prefix is matched by case, so this falls back to the info icon like an unknown name.
    QTest::newRow("QRC is no qrc") << QStringLiteral("QRC:/x.png") << QStringLiteral("qrc:/images/controls/info.svg");
    QTest::newRow("capital") << QStringLiteral("Tag") << QStringLiteral("qrc:/images/controls/info.svg");
    QTest::newRow("empty") << QString() << QStringLiteral("qrc:/images/controls/info.svg");
    QTest::newRow("url") << QStringLiteral("https://x/y.svg") << QStringLiteral("qrc:/images/controls/info.svg");
}

void TestGatewayModels::resolveIconSource()
{
    // QFETCH finds a column by the variable's name, so both must match the addColumn() names and
    // types.
    QFETCH(QString, icon);
    QFETCH(QString, source);
    QCOMPARE(ApiBenefitsModel::resolveIconSource(icon), source);
}

void TestGatewayModels::subscriptionPlans()
{
    ApiSubscriptionPlansModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    checkRoleNames(model, {"billingPeriod", "priceLabel", "subtitle", "recommended", "checkoutUrl", "isTrial",
                           "serviceProtocol", "storeProductId"});
    // Zero is also the answer for an empty model, so it does not prove that a row exists.
    QCOMPARE(model.recommendedRowIndex(), 0);

    model.updateModel(fixture(R"([
        {"billing_period": "month", "price_label": "5 EUR", "subtitle": "monthly", "checkout_url": "https://c/1",
         "is_trial": true, "service_protocol": "twg", "store_product_id": "p1"},
        {"billing_period": "quarter"},
        7,
        {"billing_period": "year", "price_label": "40 EUR", "recommended": true, "store_product_id": "p3"},
        {"billing_period": "two years", "recommended": true}
    ])"));
    QCOMPARE(table(model, {"billingPeriod", "priceLabel", "subtitle", "recommended", "checkoutUrl", "isTrial",
                           "serviceProtocol", "storeProductId"}),
             (QList<QStringList>{
                 {"month", "5 EUR", "monthly", "false", "https://c/1", "true", "twg", "p1"},
                 {"quarter", "", "", "false", "", "false", "", ""},
                 {"year", "40 EUR", "", "true", "", "false", "", "p3"},
                 {"two years", "", "", "true", "", "false", "", ""},
             }));
    // The number 7 is skipped, so "year" moves from array position 3 to row 2; of the two
    // recommended plans the first wins.
    QCOMPARE(model.recommendedRowIndex(), 2);
    checkInvalid(model);

    const QVariantMap plan = model.planAt(2);
    // One entry per role, including those the JSON left out, such as this plan's subtitle.
    QCOMPARE(plan.size(), 8);
    QCOMPARE(plan.value(QStringLiteral("billingPeriod")).toString(), QStringLiteral("year"));
    QCOMPARE(plan.value(QStringLiteral("recommended")).toBool(), true);
    QVERIFY(model.planAt(-1).isEmpty());
    QVERIFY(model.planAt(model.rowCount()).isEmpty());

    // With one row left, the former index 2 would point past the end; without a recommended plan
    // it returns to 0.
    model.updateModel(fixture(R"([{"billing_period": "month"}])"));
    QCOMPARE(model.recommendedRowIndex(), 0);
}

void TestGatewayModels::countries()
{
    ApiCountryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    checkRoleNames(model, {"countryName", "countryCode", "countryImageCode", "isIssued", "isWorkerExpired"});
    QSignalSpy current(&model, &ApiCountryModel::currentIndexChanged);

    const QJsonArray countries = fixture(R"([
        {"server_country_name": "Germany", "server_country_code": "de"},
        {"server_country_name": "Netherlands", "server_country_code": "nl"},
        "odd",
        {"server_country_name": "Finland", "server_country_code": "fi"}
    ])");
    model.updateModel(countries, QStringLiteral("nl"));
    // Unlike in the benefits and plans models, the element that is no object keeps a blank row.
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.getCurrentIndex(), 1);
    QCOMPARE(model.property("currentIndex").toInt(), 1);
    QCOMPARE(current.size(), 1);
    QCOMPARE(current.first().first().toInt(), 1);

    // No match (the UI controller passes ""): the index stays.
    model.updateModel(countries, QString());
    QCOMPARE(model.getCurrentIndex(), 2); // the element that is no object has an empty code
    model.updateModel(countries, QStringLiteral("xx"));
    QCOMPARE(model.getCurrentIndex(), 2);

    // Entries are joined to rows by country code. For "de" the first download (January) predates
    // the worker update (February), but the second (March) does not, so the row ends unexpired.
    // The "nl" entry has another source type and leaves its row unissued.
    model.updateIssuedConfigsInfo(fixture(R"([
        {"source_type": "country_config", "server_country_code": "de",
         "last_downloaded": "2026-01-01T00:00:00Z", "worker_last_updated": "2026-02-01T00:00:00Z"},
        {"source_type": "country_config", "server_country_code": "de",
         "last_downloaded": "2026-03-01T00:00:00Z", "worker_last_updated": "2026-02-01T00:00:00Z"},
        {"source_type": "country_config", "server_country_code": "fi",
         "last_downloaded": "2026-01-01T00:00:00Z", "worker_last_updated": "2026-02-01T00:00:00Z"},
        {"source_type": "gateway_account", "server_country_code": "nl",
         "last_downloaded": "2026-01-01T00:00:00Z", "worker_last_updated": "2026-02-01T00:00:00Z"}
    ])"));
    QCOMPARE(table(model, {"countryName", "countryCode", "countryImageCode", "isIssued", "isWorkerExpired"}),
             (QList<QStringList>{
                 {"Germany", "de", "DE", "true", "false"}, // the later entry decides
                 {"Netherlands", "nl", "NL", "false", "false"},
                 {"", "", "", "false", "false"},
                 {"Finland", "fi", "FI", "true", "true"},
             }));
    checkInvalid(model);

    // Drops the emissions of the updates above so that only the two calls below are counted.
    current.clear();
    model.setCurrentIndex(3);
    model.setCurrentIndex(3); // emitted again for the same value
    QCOMPARE(current.size(), 2);
    model.setProperty("currentIndex", 0);
    QCOMPARE(model.getCurrentIndex(), 0);
}

void TestGatewayModels::devices()
{
    ApiDevicesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    checkRoleNames(model, {"osVersion", "supportTag", "countryCode", "lastUpdate", "isCurrentDevice"});

    model.updateModel(fixture(R"([
        {"source_type": "gateway_account", "installation_uuid": "aaa", "os_version": "windows",
         "server_country_code": "de", "last_downloaded": "2026-04-02T08:00:00Z"},
        {"source_type": "country_config", "installation_uuid": "bbb", "server_country_code": "nl"},
        {"source_type": "gateway_account", "installation_uuid": "me", "os_version": "android",
         "last_downloaded": "not a date"}
    ])"),
                      QStringLiteral("me"));
    // Computed rather than written out because the local date depends on the time zone: 08:00 UTC
    // on 2 April is still 1 April at UTC-10.
    const QString lastUpdate = QDateTime::fromString(QStringLiteral("2026-04-02T08:00:00Z"), Qt::ISODate)
                                   .toLocalTime()
                                   .toString(QStringLiteral("d MMM yyyy"));
    // Only the gateway_account entries become rows, and the unparsable date shows as empty text.
    QCOMPARE(table(model, {"osVersion", "supportTag", "countryCode", "lastUpdate", "isCurrentDevice"}),
             (QList<QStringList>{
                 {"windows", "aaa", "de", lastUpdate, "false"},
                 {"android", "me", "", "", "true"},
             }));
    checkInvalid(model);

    model.updateModel({}, QStringLiteral("me"));
    QCOMPARE(model.rowCount(), 0);
}

// The moc output is included after the class because Q_OBJECT is used in a source file, not a
// header.
QTEST_MAIN(TestGatewayModels)
#include "tst_gatewaymodels.moc"
