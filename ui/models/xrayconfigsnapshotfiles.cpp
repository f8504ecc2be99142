// The snapshots' file export and import (see xrayconfigsnapshotsmodel.h).

#include "ui/controllers/systemcontroller.h"
#include "ui/models/xrayconfigmodel.h"
#include "ui/models/xrayconfigsnapshotsmodel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

// Relies on exportToJson answering an out-of-range row with empty text: such a row, like an empty
// file name, gives false before anything is written, and no signal is sent.
bool XrayConfigSnapshotsModel::exportToFile(int index, const QString &fileName) const
{
    const QString json = exportToJson(index);
    if (json.isEmpty() || fileName.isEmpty())
        return false;
    return SystemController::saveFile(fileName, json);
}

QString XrayConfigSnapshotsModel::exportFileSuggestion(int index) const
{
    QString name = data(this->index(index), ConfigNameRole).toString();
    // Each matching character becomes one underscore, so "a/b:c" is offered as "a_b_c"; a slash
    // left in the name would point into another folder.
    name.replace(QRegularExpression(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])")), QStringLiteral("_"));
    // An out-of-range row arrives here with an empty name and takes the fallback, as do blank
    // names and names such as "..".
    if (name.trimmed().isEmpty() || name.startsWith(QLatin1Char('.')))
        name = QStringLiteral("xray-settings");
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + name +
           QStringLiteral(".json");
}

bool XrayConfigSnapshotsModel::importFromFile(const QString &fileName)
{
    QByteArray data;
    bool isTooLarge = false;
    // An empty name skips the read and leaves isTooLarge false, so it is reported as unreadable.
    if (fileName.isEmpty() || !SystemController::readFile(fileName, data, kMaxImportSize, isTooLarge)) {
        emit importFailed(isTooLarge ? tr("The file is too large") : tr("The file cannot be read"));
        return false;
    }
    // Settings the settings page would refuse are refused here too: the
    // model's own checks, on a model of their own so that the edited
    // settings stay as they are.
    const QJsonDocument document = QJsonDocument::fromJson(data);
    // Text without a settings object is left to importFromJson to judge, so a refusal is reported
    // only once.
    if (document.isObject()) {
        const QJsonValue settings = document.object().value(QLatin1String("serverConfig"));
        if (settings.isObject()) {
            XrayConfigModel check;
            check.applyServerConfig(tessaro::XrayServerConfig::fromJson(settings.toObject()));
            const QStringList errors = check.validationErrors();
            if (!errors.isEmpty()) {
                emit importFailed(errors.join(QLatin1Char('\n')));
                return false;
            }
        }
    }
    return importFromJson(QString::fromUtf8(data));
}
