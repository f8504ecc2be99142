/*
 * Turns the results of an update check into texts for the page and decides whether a failure is
 * reported as an error. A check's end arrives in onCheckSucceeded or onCheckFailed, which share
 * the stored failure code and the mark for a user's request, and textsChanged then makes bound
 * properties read their getters again. The getters build their text on each read, so no finished
 * text is cached here.
 */
#include "ui/controllers/updateuicontroller.h"

#include "core/logging/logger.h"
#include "gateway/updatecontroller.h"

#include <QStringList>

#include <utility>

namespace {
Logger logger(QStringLiteral("UpdateUiController"));
} // namespace

using tessaro::ErrorCode;

UpdateUiController::UpdateUiController(UpdateController *updateController, QObject *parent)
    : QObject(parent), m_updateController(updateController)
{
    if (m_updateController) {
        connect(m_updateController, &UpdateController::updateFound, this, &UpdateUiController::updateFound);
        connect(m_updateController, &UpdateController::checkSucceeded, this, &UpdateUiController::onCheckSucceeded);
        connect(m_updateController, &UpdateController::checkFailed, this, &UpdateUiController::onCheckFailed);
        // An installation is always the user's: its failure is shown.
        connect(m_updateController, &UpdateController::installFailed, this, &UpdateUiController::errorOccurred);
    }
    connect(this, &UpdateUiController::updateFound, this, &UpdateUiController::textsChanged);
}

void UpdateUiController::onCheckFailed(ErrorCode errorCode)
{
    // Reads and clears the mark before any signal goes out, so a slot that starts a new check from
    // errorOccurred does not have its fresh mark wiped.
    const bool requestedByUser = std::exchange(m_checkRequestedByUser, false);
    m_checkFailure = errorCode;
    emit textsChanged();
    if (requestedByUser) {
        emit errorOccurred(errorCode);
        return;
    }
    logger.warning() << "UpdateUiController: the update check at start failed with" << int(errorCode)
                     << "; it is shown on the About page";
}

void UpdateUiController::onCheckSucceeded()
{
    // Cleared even when the return below is taken; otherwise a later quiet check that fails would
    // be reported as the user's.
    m_checkRequestedByUser = false;
    if (m_checkFailure == ErrorCode::NoError)
        return;
    m_checkFailure = ErrorCode::NoError;
    emit textsChanged();
}

QString UpdateUiController::getCheckFailureText() const
{
    if (m_checkFailure == ErrorCode::NoError)
        return {};
    return tr("The last check for updates failed: %1").arg(tessaro::errorString(m_checkFailure));
}

void UpdateUiController::onTranslationsUpdated()
{
    emit textsChanged();
}

QString UpdateUiController::filterChangelog(const QString &changelog)
{
    QStringList kept;
    bool keep = false;
    const QStringList lines = changelog.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // "### General" matches as a prefix, the Windows heading only as a whole line: "###
        // Windows 7" ends the kept section. A "#### " subheading matches no branch for headings
        // and stays with its section. So "intro, ### General, a, ### Linux, b" keeps "### General,
        // a".
        if (line.startsWith(QLatin1String("### General")) || line == QLatin1String("### Windows")) {
            keep = true;
            kept.append(line);
        } else if (line.startsWith(QLatin1String("### "))) {
            keep = false;
        } else if (keep) {
            kept.append(line);
        }
    }
    return kept.join(QLatin1Char('\n'));
}

QString UpdateUiController::getChangelogText() const
{
    if (!m_updateController)
        return {};
    const QString changelog = m_updateController->changelog();
    if (changelog.isEmpty())
        return tr("Failed to load changelog text");
    // A changelog with no kept section gives an empty text, not the failure message.
    return filterChangelog(changelog);
}

QString UpdateUiController::getHeaderText() const
{
    if (!m_updateController)
        return {};
    const QString version = m_updateController->version();
    const QString date = m_updateController->releaseDate();
    if (date.trimmed().isEmpty())
        return tr("New version released: %1").arg(version);
    // Both values go in with one call, so a "%2" inside the version text is not replaced by the
    // date.
    return tr("New version released: %1 (%2)").arg(version, date);
}

QString UpdateUiController::version() const
{
    return m_updateController ? m_updateController->version() : QString();
}

void UpdateUiController::checkForUpdates()
{
    if (!m_updateController)
        return;
    // A check already running is the user's now: its end is shown.
    m_checkRequestedByUser = true;
    m_updateController->checkForUpdates();
}

void UpdateUiController::checkForUpdatesQuietly()
{
    if (!m_updateController)
        return;
    // Leaves the mark alone, so a quiet call during a user's check does not silence its failure.
    m_updateController->checkForUpdates();
}

void UpdateUiController::runInstaller()
{
    if (m_updateController)
        m_updateController->runInstaller();
}
