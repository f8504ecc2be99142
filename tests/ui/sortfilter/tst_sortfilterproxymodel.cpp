// The sort-and-filter proxy types as the pages declare them in QML
// (import SortFilterProxyModel 0.2), over a small list model, checked by
// QAbstractItemModelTester while filters and sorters change.

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

#include "ui/qml/uiresources.h"
#include "ui/sortfilter/sortfilterproxymodel.h"

using tessaro::sortfilter::SortFilterProxyModel;

namespace {

// Each test writes a few lines of QML filters and sorters, lets create() wrap them into a proxy
// over the four rows of makeServers(), and reads the result back with names(). Because names()
// walks the proxy from top to bottom, one list comparison checks both which rows pass and their
// order. The table-driven test covers the declarations. The others change filter, sorter and
// source on a live proxy, and check the translation between proxy and source rows. Engine and
// source model are declared before the proxy, so they outlive it.
enum Roles { NameRole = Qt::UserRole + 1, PortRole, WriteRole, KindRole };

// Servers: name, port, write access, kind.
std::unique_ptr<QStandardItemModel> makeServers()
{
    auto model = std::make_unique<QStandardItemModel>();
    // Filters and sorters name their role by these strings. This call replaces the default role
    // names, so a string outside the list, such as "nope" below, matches no role.
    model->setItemRoleNames({{NameRole, "name"}, {PortRole, "port"}, {WriteRole, "hasWriteAccess"}, {KindRole, "kind"}});
    const struct {
        const char *name;
        int port;
        bool write;
        int kind;
    } rows[] = {{"frankfurt", 443, true, 3}, {"Amsterdam", 51820, false, 4}, {"oslo", 22, true, 4}, {"Berlin", 8443, false, 1}};
    for (const auto &row : rows) {
        // The bare pointer is handed to the model by appendRow(), which owns the item from then
        // on.
        auto *item = new QStandardItem;
        item->setData(QString::fromLatin1(row.name), NameRole);
        item->setData(row.port, PortRole);
        item->setData(row.write, WriteRole);
        item->setData(row.kind, KindRole);
        model->appendRow(item);
    }
    return model;
}

// Reads column 0 through the model interface, so it sees what a view would see, in the order a
// view would show it.
QStringList names(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.data(model.index(row, 0), NameRole).toString();
    return result;
}

} // namespace

class tst_SortFilterProxyModel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with declaredInQml() by the _data suffix and runs that test once for each
    // row added here.
    void declaredInQml_data();
    void declaredInQml();
    void followsChanges();
    void rowMapping();

private:
    std::unique_ptr<SortFilterProxyModel> create(QQmlEngine &engine, QAbstractItemModel *source,
                                                 const QByteArray &body);
};

// Compiles a proxy whose braces contain body and returns it, owned by the caller. The result is
// null if the QML does not compile or its root is another type, so callers check it first. The
// source stays owned by the caller and must live as long as the proxy.
std::unique_ptr<SortFilterProxyModel> tst_SortFilterProxyModel::create(QQmlEngine &engine, QAbstractItemModel *source,
                                                                       const QByteArray &body)
{
    // Has to come before the component is compiled, since the import of SortFilterProxyModel is
    // resolved then.
    tessaro::ui::addQmlImportPaths(engine);
    // The snippet's "sourceModel: Servers" looks this name up while the object is created, so it
    // must be set by then.
    engine.rootContext()->setContextProperty(QStringLiteral("Servers"), source);
    QQmlComponent component(&engine);
    // The text is compiled from memory. The URL only serves as the base address and as the place
    // named in error messages; no such file is needed.
    component.setData("import QtQuick\nimport SortFilterProxyModel 0.2\n"
                      "SortFilterProxyModel { sourceModel: Servers\n"
                          + body + "\n}\n",
                      QUrl::fromLocalFile(QStringLiteral("/proxy.qml")));
    std::unique_ptr<SortFilterProxyModel> proxy(qobject_cast<SortFilterProxyModel *>(component.create()));
    if (!proxy)
        qWarning() << component.errors();
    return proxy;
}

void tst_SortFilterProxyModel::declaredInQml_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing") << QByteArray() << QStringList{"frankfurt", "Amsterdam", "oslo", "Berlin"};
    QTest::newRow("value bool") << QByteArray("filters: ValueFilter { roleName: \"hasWriteAccess\"; value: true }")
                                << QStringList{"frankfurt", "oslo"};
    QTest::newRow("value number") << QByteArray("filters: ValueFilter { roleName: \"kind\"; value: 4 }")
                                  << QStringList{"Amsterdam", "oslo"};
    // Kind 4 belongs to Amsterdam and oslo; inverting keeps the other two, of kinds 3 and 1.
    QTest::newRow("value inverted")
        << QByteArray("filters: ValueFilter { roleName: \"kind\"; value: 4; inverted: true }")
        << QStringList{"frankfurt", "Berlin"};
    QTest::newRow("value disabled")
        << QByteArray("filters: ValueFilter { roleName: \"kind\"; value: 4; enabled: false }")
        << QStringList{"frankfurt", "Amsterdam", "oslo", "Berlin"};
    // A filter on a role the model lacks lets no row through; it does not act as if it were
    // absent.
    QTest::newRow("unknown role") << QByteArray("filters: ValueFilter { roleName: \"nope\"; value: 4 }") << QStringList{};
    // Matching is case-sensitive unless told otherwise: Amsterdam and Berlin start with capitals,
    // so only the f of frankfurt is in the range.
    QTest::newRow("regexp") << QByteArray("filters: RegExpFilter { roleName: \"name\"; pattern: \"^[a-f]\" }")
                            << QStringList{"frankfurt"};
    QTest::newRow("regexp no case")
        << QByteArray("filters: RegExpFilter { roleName: \"name\"; pattern: \"^[a-f]\"; caseSensitivity: Qt.CaseInsensitive }")
        << QStringList{"frankfurt", "Amsterdam", "Berlin"};
    // The unclosed bracket makes the pattern invalid, and the expected result is an empty list,
    // not an unfiltered one.
    QTest::newRow("regexp invalid") << QByteArray("filters: RegExpFilter { roleName: \"name\"; pattern: \"(\" }")
                                    << QStringList{};
    // The integer port is matched as text: 443 and 8443 both end in 443, while 51820 and 22 do
    // not.
    QTest::newRow("regexp number as text") << QByteArray("filters: RegExpFilter { roleName: \"port\"; pattern: \"443$\" }")
                                           << QStringList{"frankfurt", "Berlin"};
    // Berlin passes by its kind and oslo by its name. They stay in source order, as no sorter is
    // given.
    QTest::newRow("any of") << QByteArray("filters: AnyOf { ValueFilter { roleName: \"kind\"; value: 1 }\n"
                                          "ValueFilter { roleName: \"name\"; value: \"oslo\" } }")
                            << QStringList{"oslo", "Berlin"};
    QTest::newRow("all of") << QByteArray("filters: AllOf { ValueFilter { roleName: \"kind\"; value: 4 }\n"
                                          "ValueFilter { roleName: \"hasWriteAccess\"; value: false } }")
                            << QStringList{"Amsterdam"};
    QTest::newRow("two filters") << QByteArray("filters: [ ValueFilter { roleName: \"kind\"; value: 4 },\n"
                                               "RegExpFilter { roleName: \"name\"; pattern: \"s\" } ]")
                                 << QStringList{"Amsterdam", "oslo"};
    QTest::newRow("sort text") << QByteArray("sorters: RoleSorter { roleName: \"name\" }")
                               << QStringList{"Amsterdam", "Berlin", "frankfurt", "oslo"};
    // Ports compare as numbers: 51820, 8443, 443, 22. Compared as text, 8443 would come first and
    // Berlin would lead.
    QTest::newRow("sort number descending")
        << QByteArray("sorters: RoleSorter { roleName: \"port\"; sortOrder: Qt.DescendingOrder }")
        << QStringList{"Amsterdam", "Berlin", "frankfurt", "oslo"};
    // The first sorter decides and the second breaks ties: kind 1 is Berlin, kind 3 frankfurt, and
    // the two of kind 4 are ordered by port, 22 before 51820.
    QTest::newRow("sort two keys")
        << QByteArray("sorters: [ RoleSorter { roleName: \"kind\" }, RoleSorter { roleName: \"port\" } ]")
        << QStringList{"Berlin", "frankfurt", "oslo", "Amsterdam"};
    QTest::newRow("filter and sort")
        << QByteArray("filters: ValueFilter { roleName: \"hasWriteAccess\"; value: false }\n"
                      "sorters: RoleSorter { roleName: \"name\"; sortOrder: Qt.DescendingOrder }")
        << QStringList{"Berlin", "Amsterdam"};
}

void tst_SortFilterProxyModel::declaredInQml()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, expected);
    QQmlEngine engine;
    auto servers = makeServers();
    auto proxy = create(engine, servers.get(), body);
    QVERIFY(proxy);
    // Checks the model's structure now and on each later change signal, and reports a violation as
    // a failure of the running test. Declared after the proxy, it is destroyed before it.
    QAbstractItemModelTester tester(proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(names(*proxy), expected);
    QCOMPARE(proxy->count(), expected.size());
}

void tst_SortFilterProxyModel::followsChanges()
{
    QQmlEngine engine;
    auto servers = makeServers();
    // The object names let the test find the filter and the sorter inside the proxy. The empty
    // pattern matches every name, so all four rows start out visible.
    auto proxy = create(engine, servers.get(),
                        "filters: RegExpFilter { objectName: \"search\"; roleName: \"name\"; pattern: \"\" }\n"
                        "sorters: RoleSorter { objectName: \"order\"; roleName: \"name\" }");
    QVERIFY(proxy);
    QAbstractItemModelTester tester(proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy counts(proxy.get(), &SortFilterProxyModel::countChanged);
    QCOMPARE(names(*proxy), (QStringList{"Amsterdam", "Berlin", "frankfurt", "oslo"}));

    QObject *search = proxy->findChild<QObject *>(QStringLiteral("search"));
    QVERIFY(search);
    // Only oslo has no r. No event loop runs before the comparison, so the proxy must filter again
    // within the property change itself.
    search->setProperty("pattern", QStringLiteral("r"));
    QCOMPARE(names(*proxy), (QStringList{"Amsterdam", "Berlin", "frankfurt"}));
    QVERIFY(counts.count() > 0);

    QObject *order = proxy->findChild<QObject *>(QStringLiteral("order"));
    order->setProperty("sortOrder", Qt::DescendingOrder);
    QCOMPARE(names(*proxy), (QStringList{"frankfurt", "Berlin", "Amsterdam"}));

    // The source changes underneath: new rows are filtered and placed.
    auto *item = new QStandardItem;
    // Cork contains an r, so it passes, and in descending order it belongs between frankfurt and
    // Berlin. The data is set before the row is appended, so the proxy sees a complete row.
    item->setData(QStringLiteral("Cork"), NameRole);
    item->setData(1194, PortRole);
    servers->appendRow(item);
    QCOMPARE(names(*proxy), (QStringList{"frankfurt", "Cork", "Berlin", "Amsterdam"}));
    // Row 0 of the source is frankfurt, whatever its place in the proxy. Bergen still contains an
    // r but must move: descending, it follows Berlin, since l comes after g.
    servers->setData(servers->index(0, 0), QStringLiteral("Bergen"), NameRole);
    QCOMPARE(names(*proxy), (QStringList{"Cork", "Berlin", "Bergen", "Amsterdam"}));
    // Again a source row: row 1 is Amsterdam, which the proxy shows last.
    servers->removeRow(1);
    QCOMPARE(names(*proxy), (QStringList{"Cork", "Berlin", "Bergen"}));
    servers->clear();
    QCOMPARE(proxy->count(), 0);
}

void tst_SortFilterProxyModel::rowMapping()
{
    QQmlEngine engine;
    auto servers = makeServers();
    auto proxy = create(engine, servers.get(),
                        "filters: ValueFilter { roleName: \"kind\"; value: 4 }\n"
                        "sorters: RoleSorter { roleName: \"port\" }");
    QVERIFY(proxy);
    // Kind 4 leaves source rows 1 and 2, and sorting by port swaps them: oslo with 22 comes before
    // Amsterdam with 51820.
    QCOMPARE(names(*proxy), (QStringList{"oslo", "Amsterdam"}));
    QCOMPARE(proxy->mapToSource(0), 2);
    QCOMPARE(proxy->mapToSource(1), 1);
    // The proxy has two rows, so 2 is one past the end and maps to -1.
    QCOMPARE(proxy->mapToSource(2), -1);
    QCOMPARE(proxy->mapFromSource(1), 1);
    // Source row 0 exists but is filtered out, and row 99 does not exist; both give -1.
    QCOMPARE(proxy->mapFromSource(0), -1);
    QCOMPARE(proxy->mapFromSource(99), -1);
    // The map is keyed by role name, and get() takes a proxy row: row 1 is Amsterdam, as sorted
    // above.
    const QVariantMap row = proxy->get(1);
    QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("Amsterdam"));
    QCOMPARE(row.value(QStringLiteral("port")).toInt(), 51820);
    QVERIFY(proxy->get(-1).isEmpty());
}

QTEST_MAIN(tst_SortFilterProxyModel)
#include "tst_sortfilterproxymodel.moc"
