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
// the version are empty and the slots do nothing. A failed installation, and
// a check the user started (checkForUpdates) that failed, at the gateway or
// at the update server, come out as errorOccurred. A check the user did not
// start (the one at start-up) takes nothing from the window: its failure is
// logged. Either failure is shown as checkFailureText (the About page's
// line) until a later check ends without failure. The texts are read again
// when an update is found and when the interface language changes.

#include "core/errorcodes.h"

#include <QObject>
#include <QString>

class UpdateController;

class UpdateUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString changelogText READ getChangelogText NOTIFY textsChanged)
    Q_PROPERTY(QString headerText READ getHeaderText NOTIFY textsChanged)
    // Empty, or why the last check failed.
    Q_PROPERTY(QString checkFailureText READ getCheckFailureText NOTIFY textsChanged)

public:
    explicit UpdateUiController(UpdateController *updateController, QObject *parent = nullptr);

    QString getChangelogText() const;
    QString getHeaderText() const;
    QString getCheckFailureText() const;
    // The found version; empty without controller.
    QString version() const;

    // The kept sections of a changelog text (see above).
    static QString filterChangelog(const QString &changelog);

public slots:
    // A check the user asked for: its failure is shown as an error.
    void checkForUpdates();
    // A check nobody asked for (start-up): its failure only leaves a line.
    void checkForUpdatesQuietly();
    void runInstaller();
    void onTranslationsUpdated();

signals:
    void updateFound();
    void errorOccurred(tessaro::ErrorCode errorCode);
    void textsChanged();

private:
    void onCheckFailed(tessaro::ErrorCode errorCode);
    void onCheckSucceeded();

    UpdateController *m_updateController;
    // Whether the user asked for the running check.
    bool m_checkRequestedByUser = false;
    // The code of the last check's failure (NoError: none).
    tessaro::ErrorCode m_checkFailure = tessaro::ErrorCode::NoError;
};
