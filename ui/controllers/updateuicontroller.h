#pragma once

// UpdateUiController: the update page's access to the update check
// ("UpdateController" in QML). It relays updateFound, forwards the check
// and the installer start (the update controller starts an installer only
// when its signed release manifest checks out), and gives the page the
// header and the changelog of the found version.
//
// changelogText keeps the sections of the changelog that concern this
// client: "### General" and "### Windows" (exactly that line) with their
// headings; other sections, their headings and lines before the first
// heading are dropped. Both texts come from the update server and are meant
// for plain-text display. The controller may be null: then both texts and
// the version are empty and the slots do nothing. A check that the update
// server failed, and a failed installation, come out as errorOccurred. The
// texts are read again when an update is found and when the interface
// language changes.

#include "core/errorcodes.h"

#include <QObject>
#include <QString>

class UpdateController;

class UpdateUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString changelogText READ getChangelogText NOTIFY textsChanged)
    Q_PROPERTY(QString headerText READ getHeaderText NOTIFY textsChanged)

public:
    explicit UpdateUiController(UpdateController *updateController, QObject *parent = nullptr);

    QString getChangelogText() const;
    QString getHeaderText() const;
    // The found version; empty without controller.
    QString version() const;

    // The kept sections of a changelog text (see above).
    static QString filterChangelog(const QString &changelog);

public slots:
    void checkForUpdates();
    void runInstaller();
    void onTranslationsUpdated();

signals:
    void updateFound();
    void errorOccurred(tessaro::ErrorCode errorCode);
    void textsChanged();

private:
    UpdateController *m_updateController;
};
