// The resources the documents and the application name by path: icons,
// tray icons, flags, the interface font with its licence, the translations.

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QTest>
#include <QTranslator>

#include "ui/qml/uiresources.h"

// Checks that resources compiled into the binary can be opened and decoded, not just that their
// paths exist. Qt Test runs the private slots in declaration order and calls a slot once for each
// row built by its partner ending in _data. Images and translations are table driven, so a failure
// names its row; flags and fonts loop inside one slot, where the first failure ends the slot. No
// state is kept in the class between slots.
class tst_UiResources : public QObject {
    Q_OBJECT

private slots:
    void imagesDecode_data();
    void imagesDecode();
    void flagsByUpperCaseCode();
    void fontLoadsUnderItsOwnName();
    void translations_data();
    void translations();
};

void tst_UiResources::imagesDecode_data()
{
    QTest::addColumn<QString>("path");
    // The name serves as row label and path part: "home" becomes :/images/controls/home.svg.
    for (const char *name : {"home", "share-2", "settings", "settings-news", "plus", "info", "eye", "eye-off",
                             "arrow-left", "refresh-cw"})
        QTest::newRow(name) << QStringLiteral(":/images/controls/%1.svg").arg(QLatin1String(name));
    for (const char *name : {"application", "link", "cancel", "default", "active", "error"})
        QTest::newRow(name) << QStringLiteral(":/images/tray/%1.png").arg(QLatin1String(name));
}

void tst_UiResources::imagesDecode()
{
    QFETCH(QString, path);
    const QImage image(path);
    // QImage reports no error itself: a missing path, a damaged file or an absent SVG image plugin
    // all end in a null image.
    QVERIFY2(!image.isNull(), qPrintable(path));
    QVERIFY(image.width() > 0);
}

void tst_UiResources::flagsByUpperCaseCode()
{
    for (const char *code : {"DE", "NL", "US", "JP", "FI"})
        QVERIFY2(!QImage(QStringLiteral(":/countriesFlags/images/flagKit/%1.svg").arg(QLatin1String(code))).isNull(), code);
    // Resource paths are case-sensitive on every platform, so code that builds a flag path must
    // supply upper case.
    QVERIFY(!QFile::exists(QStringLiteral(":/countriesFlags/images/flagKit/de.svg")));
    QVERIFY(QFile::exists(QStringLiteral(":/countriesFlags/LICENSE.iso-flags-svg.txt")));
    QVERIFY(QFile::exists(QStringLiteral(":/images/LICENSE.bootstrap-icons.txt")));
}

void tst_UiResources::fontLoadsUnderItsOwnName()
{
    // Must come before the loop, which asks the application-wide font database for the family
    // names.
    tessaro::ui::loadInterfaceFonts();
    for (const char *family : {"Inter", "Noto Sans Arabic UI", "Noto Sans Devanagari", "Noto Sans Myanmar"})
        QVERIFY2(QFontDatabase::families().contains(QLatin1String(family)), family);
    QVERIFY(QFile::exists(QStringLiteral(":/fonts/LICENSE.Inter.txt")));
    QVERIFY(QFile::exists(QStringLiteral(":/fonts/LICENSE.Noto.txt")));
}

void tst_UiResources::translations_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("direction");
    QTest::newRow("ru_RU") << QStringLiteral("ru_RU") << QStringLiteral("LTR");
    QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << QStringLiteral("LTR");
    QTest::newRow("uk_UA") << QStringLiteral("uk_UA") << QStringLiteral("LTR");
    QTest::newRow("fa_IR") << QStringLiteral("fa_IR") << QStringLiteral("RTL");
    QTest::newRow("ar_EG") << QStringLiteral("ar_EG") << QStringLiteral("RTL");
    QTest::newRow("my_MM") << QStringLiteral("my_MM") << QStringLiteral("LTR");
    QTest::newRow("ur_PK") << QStringLiteral("ur_PK") << QStringLiteral("RTL");
    QTest::newRow("hi_IN") << QStringLiteral("hi_IN") << QStringLiteral("LTR");
}

void tst_UiResources::translations()
{
    QFETCH(QString, language);
    QFETCH(QString, direction);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/tessarovpn_%1.qm").arg(language)));
    // Qt itself looks up this key in this context to choose the layout direction. A missing entry
    // yields an empty string, which matches neither LTR nor RTL.
    QCOMPARE(translator.translate("QGuiApplication", "QT_LAYOUT_DIRECTION"), direction);
    // One known string shows that real text was compiled in. The file count further down runs for
    // each row, so adding a language means a new row and a higher count.
    if (language == QLatin1String("ru_RU"))
        QCOMPARE(translator.translate("PageStart", "Settings"), QStringLiteral("Настройки"));
    // English is the source language: no file of its own.
    QCOMPARE(QDir(QStringLiteral(":/translations")).entryList({QStringLiteral("tessarovpn_*.qm")}).size(), 8);
}

QTEST_MAIN(tst_UiResources)
#include "tst_uiresources.moc"
