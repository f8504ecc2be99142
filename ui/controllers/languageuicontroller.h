#pragma once

// Switches the interface language, reports the current one, and builds the
// web-site and documentation links in the current language. The change of
// language goes through the settings: the stored language's change signal
// comes back as onAppLanguageChanged, which asks for the translation to be
// reloaded (updateTranslations); once it is, translationsUpdated makes QML
// read the properties again.

#include "ui/models/languagemodel.h"

#include <QLocale>
#include <QObject>
#include <QString>

class SettingsController;

class LanguageUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentLanguageName READ getCurrentLanguageName NOTIFY translationsUpdated)
    Q_PROPERTY(int currentLanguageIndex READ getCurrentLanguageIndex NOTIFY translationsUpdated)
    Q_PROPERTY(int lineHeightAppend READ getLineHeightAppend NOTIFY translationsUpdated)

public:
    // Neither object is owned; both must outlive this one.
    LanguageUiController(SettingsController *settingsController, LanguageModel *languageModel,
                         QObject *parent = nullptr);

    // The build's base URLs (no trailing "/").
    static QString siteBaseUrl();
    static QString docsStorageBaseUrl();
    static QString docsSiteBaseUrl();
    static QString kestruneUrl();

public slots:
    void changeLanguage(LanguageSettings::AvailableLanguageEnum language);
    void onAppLanguageChanged(const QLocale &locale);

    int getCurrentLanguageIndex() const;
    QString getCurrentLanguageName() const;
    int getLineHeightAppend() const;
    LanguageSettings::AvailableLanguageEnum getSystemLanguageEnum() const;

    QString getCurrentSiteUrl(const QString &path = QString()) const;
    QString getCurrentDocsUrl(const QString &path = QString()) const;
    // The featured payment service's web site (the same in every language).
    QString getKestruneUrl() const;

signals:
    void updateTranslations(const QLocale &locale);
    void translationsUpdated();

private:
    LanguageSettings::AvailableLanguageEnum currentLanguage() const;

    SettingsController *m_settingsController;
    [[maybe_unused]] LanguageModel *m_languageModel;
};
