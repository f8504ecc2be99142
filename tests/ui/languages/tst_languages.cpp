// The language list, the language controller over a real settings store,
// and a change of language that reloads the translation and retranslates a
// visible QML text, wired as the application wires them.

#include "core/controllers/settingscontroller.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureserversrepository.h"
#include "tests/support/settingsstorefixture.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/uitranslator.h"
#include "ui/models/languagemodel.h"

#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QSignalSpy>
#include <QTest>

using LanguageSettings::AvailableLanguageEnum;

namespace {

// Checks language choice at three depths: the model's rows, the values and links the controller
// derives from the stored locale, and the full round trip from a language change to a redrawn QML
// text. Tests that need a store build their own Setup, whose store takes a fresh name from a
// counter ("languages-1", then "languages-2"). Most of them write a locale straight into the
// repository and read the controller back. The last one connects repository, controller and
// translator by signals first, then drives changes through the controller.
QString uniqueApp()
{
    static int n = 0;
    return QStringLiteral("languages-%1").arg(++n);
}

// The members build on one another in declaration order: servers takes the store's settings,
// settings takes servers and the repository, and language takes settings and model. Moving a
// member above one it uses would hand it an object that is not yet constructed. Destruction runs
// the other way, so language goes first.
struct Setup
{
    Setup()
        : store(uniqueApp()), servers(store.settings.get()), settings(&servers, store.repository.get()),
          language(&settings, &model)
    {
    }

    // Writes past the controller, directly to the repository. A failing QVERIFY here marks the
    // test failed but returns only from this helper, so the caller runs on.
    void store_(const QLocale &locale) { QVERIFY(store.repository->setAppLanguage(locale)); }

    tessaro::test::SettingsStoreFixture<SecureAppSettingsRepository> store;
    SecureServersRepository servers;
    SettingsController settings;
    LanguageModel model;
    LanguageUiController language;
};

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    void model();
    void currentLanguage_data();
    void currentLanguage();
    void links();
    void translationFiles();
    void switchingRetranslates();
};

void TestLanguages::model()
{
    LanguageModel model;
    // The order matters: a name's position is the languageIndex its row must report, and
    // currentLanguage_data relies on the same positions, such as 6 for Burmese.
    const QStringList names{"English", "Русский", "简体中文", "Українська", "فارسی", "العربية", "မြန်မာဘာသာ",
                            "اُرْدُوْ", "हिन्दी"};
    QCOMPARE(model.rowCount(), 9);
    // 257 and 258 are Qt::UserRole + 1 and + 2, as Qt::UserRole is 256.
    QCOMPARE(model.roleNames().value(257), QByteArray("languageName"));
    QCOMPARE(model.roleNames().value(258), QByteArray("languageIndex"));
    for (int row = 0; row < names.size(); ++row) {
        QCOMPARE(model.data(model.index(row), 257).toString(), names.at(row));
        QCOMPARE(model.data(model.index(row), 258).toInt(), row);
    }
    // The last row is 8, so 9 is the first one past the end. It, an invalid index and a role the
    // model does not serve must each give an invalid QVariant.
    QVERIFY(!model.data(model.index(9), 257).isValid());
    QVERIFY(!model.data(QModelIndex(), 257).isValid());
    QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    // A language added to the enum needs a row in the model too, and this count, the row count and
    // the names above change with it.
    QCOMPARE(QMetaEnum::fromType<AvailableLanguageEnum>().keyCount(), 9);
}

void TestLanguages::currentLanguage_data()
{
    QTest::addColumn<QLocale>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lineHeight");
    // A stored language that the list lacks falls back to index 0, English.
    QTest::newRow("German shows English") << QLocale(QLocale::German) << 0 << "English" << 0;
    QTest::newRow("English") << QLocale(QLocale::English) << 0 << "English" << 0;
    QTest::newRow("Russian") << QLocale(QLocale::Russian) << 1 << "Русский" << 0;
    QTest::newRow("Chinese") << QLocale(QLocale::Chinese) << 2 << "简体中文" << 0;
    // The one row that expects extra line height, 10 instead of 0.
    QTest::newRow("Burmese") << QLocale(QLocale::Burmese) << 6 << "မြန်မာဘာသာ" << 10;
    QTest::newRow("Hindi") << QLocale(QLocale::Hindi) << 8 << "हिन्दी" << 0;
}

void TestLanguages::currentLanguage()
{
    QFETCH(QLocale, stored);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, lineHeight);
    Setup setup;
    setup.store_(stored);
    QCOMPARE(setup.language.getCurrentLanguageIndex(), index);
    QCOMPARE(setup.language.getCurrentLanguageName(), name);
    QCOMPARE(setup.language.getLineHeightAppend(), lineHeight);
    // Reads the same values by property name, as QML does. An unknown name would read as 0, so the
    // rows with values other than 0 prove that the properties exist.
    QCOMPARE(setup.language.property("currentLanguageIndex").toInt(), index);
    QCOMPARE(setup.language.property("lineHeightAppend").toInt(), lineHeight);
}

void TestLanguages::links()
{
    Setup setup;
    const QString page = QStringLiteral("troubleshooting/error-codes/#error-205-serverusernotinsudo");
    setup.store_(QLocale(QLocale::Russian));
    // For Russian the page goes into a query parameter after "?m-path=/", while for English it is
    // appended as a path after "/". Without a page both give the bare base, with no separator left
    // over.
    QCOMPARE(setup.language.getCurrentDocsUrl(page),
             LanguageUiController::docsStorageBaseUrl() + QStringLiteral("?m-path=/") + page);
    QCOMPARE(setup.language.getCurrentDocsUrl(), LanguageUiController::docsStorageBaseUrl());
    setup.store_(QLocale(QLocale::English));
    QCOMPARE(setup.language.getCurrentDocsUrl(page), LanguageUiController::docsSiteBaseUrl() + QLatin1Char('/') + page);
    QCOMPARE(setup.language.getCurrentDocsUrl(), LanguageUiController::docsSiteBaseUrl());
    QCOMPARE(setup.language.getCurrentSiteUrl(), LanguageUiController::siteBaseUrl());
    QCOMPARE(setup.language.getCurrentSiteUrl(QStringLiteral("policy")),
             LanguageUiController::siteBaseUrl() + QStringLiteral("/policy"));
    // The build's URLs are absolute https URLs without a trailing "/".
    for (const QString &base : {LanguageUiController::siteBaseUrl(), LanguageUiController::docsSiteBaseUrl(),
                                LanguageUiController::docsStorageBaseUrl()}) {
        // The links add their own "/" before the page, so a base ending in one would give a double
        // slash.
        QVERIFY2(base.startsWith(QLatin1String("https://")) && !base.endsWith(QLatin1Char('/')), qPrintable(base));
    }
}

void TestLanguages::translationFiles()
{
    const QString russian = QStringLiteral(":/translations/tessarovpn_ru_RU.qm");
    QVERIFY(QFile::exists(russian));
    QCOMPARE(UiTranslator::translationFileFor(QLocale(QLocale::Russian)), russian);
    // Another territory of the language takes the language's file.
    QCOMPARE(UiTranslator::translationFileFor(QLocale(QLocale::Russian, QLocale::Ukraine)), russian);
    // English is the language of the source texts, so it has no file and the result is an empty
    // string.
    QCOMPARE(UiTranslator::translationFileFor(QLocale(QLocale::English)), QString());
    // Holds whether or not a Hindi file is built in: without one both sides are true, with one
    // both are false. switchingRetranslates is stricter and expects Hindi to load no file.
    QCOMPARE(UiTranslator::translationFileFor(QLocale(QLocale::Hindi)).isEmpty(),
             !QFile::exists(QStringLiteral(":/translations/tessarovpn_hi_IN.qm")));
}

void TestLanguages::switchingRetranslates()
{
    Setup setup;
    // Stored before the signals are connected, so this write does not run the chain below.
    setup.store_(QLocale(QLocale::English));
    QQmlApplicationEngine engine;
    UiTranslator translator(&engine);
    // The language wiring of the application.
    connect(setup.store.repository.get(), &SecureAppSettingsRepository::appLanguageChanged, &setup.language,
            &LanguageUiController::onAppLanguageChanged);
    // The middle of the chain: a stored change reaches the controller, which asks the translator
    // to load the file, and the translator's answer comes back as the controller's own
    // translationsUpdated.
    connect(&setup.language, &LanguageUiController::updateTranslations, &translator, &UiTranslator::updateTranslator);
    connect(&translator, &UiTranslator::translationsUpdated, &setup.language, &LanguageUiController::translationsUpdated);

    engine.load(QUrl(QStringLiteral("qrc:/tests/languages/fixturetext.qml")));
    QCOMPARE(engine.rootObjects().size(), 1);
    QObject *text = engine.rootObjects().constFirst()->findChild<QObject *>(QStringLiteral("settingsText"));
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(), QStringLiteral("Settings"));

    // Counts the end of the chain. The count is compared right after changeLanguage with no event
    // loop between, so the whole chain has to run inside that call, and once per change.
    QSignalSpy updated(&setup.language, &LanguageUiController::translationsUpdated);
    setup.language.changeLanguage(AvailableLanguageEnum::Russian);
    QCOMPARE(updated.size(), 1);
    QCOMPARE(setup.settings.getAppLanguage().language(), QLocale::Russian);
    QCOMPARE(translator.loadedFile(), QStringLiteral(":/translations/tessarovpn_ru_RU.qm"));
    QCOMPARE(text->property("text").toString(), QStringLiteral("Настройки"));
    QCOMPARE(setup.language.property("currentLanguageName").toString(), QStringLiteral("Русский"));

    // A language without a translation shows the English source texts.
    setup.language.changeLanguage(AvailableLanguageEnum::Hindi);
    QCOMPARE(updated.size(), 2);
    QCOMPARE(translator.loadedFile(), QString());
    QCOMPARE(text->property("text").toString(), QStringLiteral("Settings"));

    // Russian again after a language with no file shows that a translation can be loaded anew once
    // none was active. The change to English then has to take it away again.
    setup.language.changeLanguage(AvailableLanguageEnum::Russian);
    QCOMPARE(text->property("text").toString(), QStringLiteral("Настройки"));
    setup.language.changeLanguage(AvailableLanguageEnum::English);
    QCOMPARE(text->property("text").toString(), QStringLiteral("Settings"));
    QCOMPARE(setup.language.getCurrentLanguageIndex(), 0);
}

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
