/*
 * Converts between the stored QLocale and the language enumeration, and builds links from base
 * URLs fixed at compile time. The current language is not cached: the name, index, line height and
 * documentation link derive it afresh from the settings, so they agree as soon as the setting
 * changes. changeLanguage only writes the setting; the request to load a translation goes out when
 * onAppLanguageChanged is called.
 */
#include "ui/controllers/languageuicontroller.h"

#include "core/controllers/settingscontroller.h"

using LanguageSettings::AvailableLanguageEnum;

namespace {

constexpr int kBurmeseLineHeightAppend = 10;

} // namespace

LanguageUiController::LanguageUiController(SettingsController *settingsController, LanguageModel *languageModel,
                                           QObject *parent)
    : QObject(parent), m_settingsController(settingsController), m_languageModel(languageModel)
{
}

QString LanguageUiController::siteBaseUrl()
{
    return QStringLiteral(TESSARO_SITE_URL);
}

QString LanguageUiController::docsStorageBaseUrl()
{
    return QStringLiteral(TESSARO_DOCS_STORAGE_URL);
}

QString LanguageUiController::docsSiteBaseUrl()
{
    return QStringLiteral(TESSARO_DOCS_SITE_URL);
}

QString LanguageUiController::kestruneUrl()
{
    return QStringLiteral(TESSARO_KESTRUNE_URL);
}

QString LanguageUiController::getKestruneUrl() const
{
    return kestruneUrl();
}

void LanguageUiController::changeLanguage(AvailableLanguageEnum language)
{
    // Only the language is chosen; script and territory are left for QLocale to fill in.
    const QLocale locale(LanguageSettings::localeLanguage(language), QLocale::AnyScript, QLocale::AnyTerritory);
    m_settingsController->setAppLanguage(locale);
}

void LanguageUiController::onAppLanguageChanged(const QLocale &locale)
{
    emit updateTranslations(locale);
}

AvailableLanguageEnum LanguageUiController::currentLanguage() const
{
    return LanguageSettings::fromLocale(m_settingsController->getAppLanguage());
}

int LanguageUiController::getCurrentLanguageIndex() const
{
    // The index is the enumerator's own value, so reordering AvailableLanguageEnum changes the
    // number QML receives.
    return static_cast<int>(currentLanguage());
}

QString LanguageUiController::getCurrentLanguageName() const
{
    return LanguageSettings::nativeName(currentLanguage());
}

int LanguageUiController::getLineHeightAppend() const
{
    return currentLanguage() == AvailableLanguageEnum::Burmese ? kBurmeseLineHeightAppend : 0;
}

AvailableLanguageEnum LanguageUiController::getSystemLanguageEnum() const
{
    return LanguageSettings::fromLocale(QLocale::system());
}

QString LanguageUiController::getCurrentSiteUrl(const QString &path) const
{
    if (path.isEmpty())
        return siteBaseUrl();
    // The slash is added here, so the path comes without a leading one: "a/b" gives the base
    // followed by "/a/b".
    return siteBaseUrl() + QStringLiteral("/%1").arg(path);
}

QString LanguageUiController::getCurrentDocsUrl(const QString &path) const
{
    // Russian uses another base and passes the page as a query value: "a/b" becomes "?m-path=/a/b"
    // there and "/a/b" in other languages. The path is inserted as it stands, without
    // percent-encoding.
    if (currentLanguage() == AvailableLanguageEnum::Russian) {
        if (path.isEmpty())
            return docsStorageBaseUrl();
        return docsStorageBaseUrl() + QStringLiteral("?m-path=/%1").arg(path);
    }
    if (path.isEmpty())
        return docsSiteBaseUrl();
    return docsSiteBaseUrl() + QStringLiteral("/%1").arg(path);
}
